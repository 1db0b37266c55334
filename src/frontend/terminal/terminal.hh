#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <termkey.h>

#include "formats/cell_look.hh"
#include "keymap.hh"
#include "platform/machine.hh"

namespace gbw {

// The controlling terminal while the program runs: ncurses draws, libtermkey decodes keys,
// the signals that must end the program are caught, and at the end (or on a fatal signal)
// the terminal gets back its modes, colours and cursor.
class Terminal {
  public:
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() { finish(nullptr); }

    // False when standard input and output are not a usable terminal.
    bool start();
    // Gives the terminal back; the final screen, if any, is written onto the normal screen
    // with the cursor at the start of its row `cursor_row`.
    void finish(const FinalScreen* final_screen);
    bool active() const { return active_; }

    TermKey* keys() { return keys_; }
    KeyMap& key_map() { return key_map_; }
    ColourDepth depth() const { return depth_; }
    int lines() const;
    int columns() const;

    enum class Wake { input, timeout, interrupted };
    // Sleeps until the terminal has input, the timeout passes (none: no limit) or a signal
    // comes; no signal is lost between a check and the sleep.
    Wake wait(std::optional<std::chrono::nanoseconds> timeout);

    // Reads what the terminal has sent: 0 bytes when it has gone away (its input ended or
    // failed), empty when there was nothing after all.
    std::optional<std::size_t> read_input(char* bytes, std::size_t capacity);

    // A size change since the last call: ncurses is told the new size.
    bool take_resize();
    // The signal that asked the program to stop, 0 if none.
    int stop_signal() const;

    // Shows what was drawn, with the cursor at (row, column) when visible.
    void update(bool cursor_visible, int row, int column, bool block_cursor);

  private:
    void write_out(std::string_view bytes);
    void restore_stderr();
    std::string emergency_restore() const;

    bool active_ = false;
    void* screen_ = nullptr; // ncurses SCREEN
    TermKey* keys_ = nullptr;
    KeyMap key_map_;
    ColourDepth depth_ = ColourDepth::none;
    bool has_cursor_style_ = false;
    bool cursor_visible_ = false;
    bool cursor_block_ = false;
    bool style_sent_ = false;
    int saved_stderr_ = -1;
};

} // namespace gbw
