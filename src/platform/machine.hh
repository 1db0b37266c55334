// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "adapter.hh"
#include "cursor_shape.hh"
#include "equipment.hh"
#include "highlight.hh"
#include "host.hh"
#include "keyboard.hh"
#include "system/files.hh"
#include "unsaved_design.hh"

namespace gbw {

// The display cursor, 0-based, with its shape as first and last scan line.
struct Cursor {
    int row = 0;
    int column = 0;
    bool visible = true;
    std::uint8_t first_scan_line = standard_cursor::colour.first;
    std::uint8_t last_scan_line = standard_cursor::colour.last;
};

struct Tone {
    int frequency = 0;
    Pit start{};
    Pit end{};
    friend bool operator==(const Tone&, const Tone&) = default;
};

// Told of every tone the speaker starts and of every tone cut short.
class SpeakerListener {
  public:
    virtual ~SpeakerListener() = default;
    virtual void tone_started(const Tone& tone) = 0;
    virtual void tone_cut(Pit at) = 0;
};

// What the display showed when the program ended, before the start-up mode came back.
struct FinalScreen {
    std::vector<std::uint8_t> page; // rows x columns x 2 bytes
    int columns = 80;
    DisplayKind kind = DisplayKind::colour;
    int cursor_row = 0; // 0-based row on which the shell goes on
};

// The emulated PC: both display adapters, the equipment byte, the cursor, the keyboard,
// the speaker and the files.
class Machine {
  public:
    Machine(Host& host, Files& files);

    Host& host() { return host_; }
    Files& files() { return files_; }
    Keyboard& keyboard() { return keyboard_; }
    Pit now() { return host_.now(); }

    // Display.
    Adapter& monochrome() { return monochrome_; }
    Adapter& colour() { return colour_; }
    // The adapter that the equipment byte's bits 5-4 select for the video services.
    Adapter& active_adapter();
    const Adapter& active_adapter() const;
    std::uint8_t equipment_byte() const { return equipment_; }
    void set_equipment_byte(std::uint8_t value);
    void set_video_mode(int mode);

    // The page image of the active adapter from offset 0. Writes are dropped once the
    // machine has stopped, so the last screen stays as it was.
    std::uint8_t read_page(int offset) const;
    void write_page(int offset, std::uint8_t value);

    const Cursor& cursor() const { return cursor_; }
    void set_cursor_position(int row, int column);
    void set_cursor_visible(bool visible);
    void set_cursor_shape(std::uint8_t first, std::uint8_t last);

    // Cells shown marked over the page, never part of it: no page byte changes.
    const std::optional<Highlight>& highlight() const { return highlight_; }
    void set_highlight(const std::optional<Highlight>& highlight);

    // Text handed to the clipboard of the system the machine runs on.
    void hand_to_clipboard(std::string_view text) { host_.hand_to_clipboard(text); }

    // The page as a picture over the display, pixel for pixel, until end_picture(); false
    // where the front end shows no pictures. Nothing of the machine changes.
    bool show_picture() { return host_.show_picture(); }
    void end_picture() { host_.end_picture(); }

    // Speaker: waits for the tone now sounding, then starts this one and returns at once.
    // A duration of 0 stops the sounding tone and plays nothing. A Ctrl-Break found while
    // waiting ends the program.
    void play_tone(int frequency, Pit duration);
    std::optional<Tone> sounding_tone();
    void set_speaker_listener(SpeakerListener* listener) { listener_ = listener; }
    // Where no sound can play: a tone is still told to the listener, but takes no time, so
    // that nothing waits for it.
    void set_speaker_silent(bool silent) { speaker_silent_ = silent; }

    // Program end: the cursor to a new line below `row` (0-based), the standard cursor, the
    // start-up adapter and mode back if they were changed, silence; then the machine stops.
    void end_program(int row);
    // Ctrl-Break: "*Break*" on the cursor's row, then the program end.
    void break_program();

    // A stopped machine runs no more program: waits return at once and writes are dropped.
    bool halted() const { return halted_; }
    void halt() { halted_ = true; }
    // Runs again after halt(); a machine whose program has ended stays stopped.
    void resume() { halted_ = final_screen_.has_value(); }
    const std::optional<FinalScreen>& final_screen() const { return final_screen_; }

    // Bumped on every change of what the display shows, so a front end can skip a redraw.
    std::uint64_t display_version() const { return display_version_; }

    // The offsets of the active page written since the last call, [first, last): a front end
    // looks at those cells only. After a mode or display change, the whole memory.
    struct PageChanges {
        std::size_t first = 0;
        std::size_t last = 0;
    };
    PageChanges take_page_changes() { return std::exchange(page_changes_, PageChanges{}); }

    // The design on the active display is safe as it stands (saved or loaded).
    void keep_page() {
        const Adapter& active = active_adapter();
        unsaved_of(active).keep(active.segment(), page_image(active));
    }
    // The active display's page as last kept; none before the design began.
    std::optional<ScreenImage> kept_page() const { return unsaved_of(active_adapter()).kept(); }
    // The designs on both displays are safe as they stand: the design has just begun.
    void keep_pages();
    // The screen files an unplanned end leaves behind, one for each display whose design is
    // unsaved, the active display's first; how many. Allocation-free, for a crash handler too.
    int unsaved_designs(std::span<ScreenFileBytes, 2> out) const;
    // The program was ended by Ctrl-Break.
    bool broken() const { return unsaved_[0].frozen(); }

  private:
    // Past the end of either adapter's memory.
    static constexpr std::size_t whole_memory = SIZE_MAX;
    void stop_tone();
    void page_changed_whole() { page_changes_ = {0, whole_memory}; }
    static ScreenImage page_image(const Adapter& adapter) {
        return adapter.memory().first<screen_image_length>();
    }
    UnsavedDesign& unsaved_of(const Adapter& adapter) { return unsaved_[&adapter == &colour_]; }
    const UnsavedDesign& unsaved_of(const Adapter& adapter) const {
        return unsaved_[&adapter == &colour_];
    }

    Host& host_;
    Files& files_;
    Keyboard keyboard_;
    Adapter monochrome_{DisplayKind::monochrome};
    Adapter colour_{DisplayKind::colour};
    std::uint8_t equipment_ = equipment::start_byte;
    std::uint8_t start_equipment_ = equipment::start_byte;
    int start_mode_ = video_mode::start_mode;
    Cursor cursor_;
    std::optional<Highlight> highlight_;
    std::optional<Tone> tone_;
    SpeakerListener* listener_ = nullptr;
    bool speaker_silent_ = false;
    bool halted_ = false;
    std::optional<FinalScreen> final_screen_;
    std::uint64_t display_version_ = 0;
    PageChanges page_changes_{0, whole_memory};
    // One for each display, monochrome then colour.
    std::array<UnsavedDesign, 2> unsaved_;
};

} // namespace gbw
