// SPDX-License-Identifier: MIT
#include "machine.hh"

#include <algorithm>
#include <string_view>

namespace gbw {

namespace {

// The shape the video services give the cursor on each adapter.
void set_standard_shape(Cursor& cursor, DisplayKind kind) {
    const CursorShape shape =
        kind == DisplayKind::monochrome ? standard_cursor::monochrome : standard_cursor::colour;
    cursor.first_scan_line = shape.first;
    cursor.last_scan_line = shape.last;
}

} // namespace

Machine::Machine(Host& host, Files& files) : host_(host), files_(files) {
    // Kept so that end_program can tell whether the program left the machine in another state, and
    // put it back.
    start_equipment_ = equipment_;
    start_mode_ = active_adapter().mode();
}

Adapter& Machine::active_adapter() {
    return equipment::selects_monochrome(equipment_) ? monochrome_ : colour_;
}

const Adapter& Machine::active_adapter() const {
    return equipment::selects_monochrome(equipment_) ? monochrome_ : colour_;
}

// Changing the video bits can make the other adapter active, with its own memory, so the whole
// page counts as changed. The cursor stays where it was.
void Machine::set_equipment_byte(std::uint8_t value) {
    if (halted_) return;
    equipment_ = value;
    page_changed_whole();
    ++display_version_;
}

void Machine::set_video_mode(int mode) {
    if (halted_) return;
    Adapter& adapter = active_adapter();
    adapter.set_mode(mode);
    cursor_.row = 0;
    cursor_.column = 0;
    set_standard_shape(cursor_, adapter.kind());
    page_changed_whole();
    ++display_version_;
}

std::uint8_t Machine::read_page(int offset) const {
    const auto memory = active_adapter().memory();
    if (offset < 0 || static_cast<std::size_t>(offset) >= memory.size()) return 0;
    return memory[offset];
}

void Machine::write_page(int offset, std::uint8_t value) {
    if (halted_) return;
    const auto memory = active_adapter().memory();
    if (offset < 0 || static_cast<std::size_t>(offset) >= memory.size()) return;
    if (memory[offset] == value) return;
    memory[offset] = value;
    const auto at = static_cast<std::size_t>(offset);
    // page_changes_ is one half-open range of offsets, empty when first is not below last. Writes
    // at 10 and then 4 give 4 to 11, which also covers the untouched bytes between them.
    if (page_changes_.first >= page_changes_.last) {
        page_changes_ = {at, at + 1};
    } else {
        page_changes_.first = std::min(page_changes_.first, at);
        page_changes_.last = std::max(page_changes_.last, at + 1);
    }
    ++display_version_;
}

void Machine::set_cursor_position(int row, int column) {
    if (halted_) return;
    row = std::clamp(row, 0, screen_rows - 1);
    // The limit follows the active adapter's mode: column 60 becomes 39 on a 40-column page.
    column = std::clamp(column, 0, active_adapter().columns() - 1);
    if (row == cursor_.row && column == cursor_.column) return;
    cursor_.row = row;
    cursor_.column = column;
    ++display_version_;
}

void Machine::set_cursor_visible(bool visible) {
    if (halted_ || cursor_.visible == visible) return;
    cursor_.visible = visible;
    ++display_version_;
}

void Machine::set_highlight(const std::optional<Highlight>& highlight) {
    if (halted_ || highlight == highlight_) return;
    highlight_ = highlight;
    ++display_version_;
}

void Machine::set_cursor_shape(std::uint8_t first, std::uint8_t last) {
    if (halted_ || (cursor_.first_scan_line == first && cursor_.last_scan_line == last)) return;
    cursor_.first_scan_line = first;
    cursor_.last_scan_line = last;
    ++display_version_;
}

std::optional<Tone> Machine::sounding_tone() {
    // A finished tone stays in tone_, so only its end against the clock tells whether it still
    // sounds.
    if (tone_ && tone_->end > host_.now()) return tone_;
    return std::nullopt;
}

void Machine::stop_tone() {
    const Pit now = host_.now();
    if (tone_ && tone_->end > now) {
        // Moving the end to now makes the tone count as over; the listener hears of a cut only
        // when a tone was really sounding.
        tone_->end = now;
        if (listener_) listener_->tone_cut(now);
    }
}

// Waits for the tone before it to end, then starts the new one and returns without waiting for
// that. A duration of zero or less just silences the speaker.
void Machine::play_tone(int frequency, Pit duration) {
    if (halted_) return;
    if (duration <= Pit::zero()) {
        stop_tone();
        return;
    }
    Pit start = host_.now();
    // A silent speaker never blocks the program: the listener is told of the tone, but tone_ is
    // left alone.
    if (speaker_silent_) {
        if (listener_) listener_->tone_started({frequency, start, start + duration});
        return;
    }
    if (tone_ && tone_->end > start) {
        const Pit end = tone_->end;
        // wait_until may return early for a key, so each round looks for a break and then checks
        // the clock again. Other keys stay in the buffer for the program.
        while (host_.now() < end) {
            if (keyboard_.take_break()) {
                break_program();
                return;
            }
            host_.wait_until(end);
            // The program may have ended during the wait, and then no new tone may start.
            if (halted_) return;
        }
        // Back to back: the new tone starts where the old one ended, however late we woke.
        start = end;
    }
    tone_ = Tone{frequency, start, start + duration};
    if (listener_) listener_->tone_started(*tone_);
}

// Leaves the screen as it looks after the program's last output on the 0-based row, records it as
// the final screen, puts the machine back in its starting mode and halts it. The order matters, as
// the mode set blanks the memory that the record is copied from.
void Machine::end_program(int row) {
    if (halted_) return;
    Adapter& adapter = active_adapter();
    const int columns = adapter.columns();
    const auto memory = adapter.memory();
    const int row_bytes = columns * 2;
    // Text output from row 24 on scrolls rows 1-24 and stays on row 24 (0-based 23).
    constexpr int last_output_row = 23;
    int next_row = row + 1;
    if (row >= last_output_row && !adapter.graphics()) {
        // At 80 columns a row is 160 bytes, so bytes 160 to 3839 move to 0 and row 23 is then
        // blanked. The bottom row, 24, is not touched. The ranges overlap, which std::copy allows
        // here because the target begins before the source.
        std::copy(memory.begin() + row_bytes, memory.begin() + (last_output_row + 1) * row_bytes,
                  memory.begin());
        for (int i = last_output_row * row_bytes; i < (last_output_row + 1) * row_bytes; i += 2) {
            memory[i] = blank_character;
            memory[i + 1] = blank_attribute;
        }
        next_row = last_output_row;
    }
    cursor_.row = next_row;
    cursor_.column = 0;
    cursor_.visible = true;
    set_standard_shape(cursor_, adapter.kind());

    FinalScreen final;
    final.kind = adapter.kind();
    // 0 columns marks a graphics screen, which has no text page.
    final.columns = adapter.graphics() ? 0 : columns;
    final.page.assign(memory.begin(), memory.begin() + screen_rows * row_bytes);
    final.cursor_row = next_row;
    final_screen_ = std::move(final);

    // When neither the adapter choice nor the mode differs from the start, the page is kept as it
    // stands, without a mode set to blank it.
    if (equipment_ != start_equipment_ || adapter.mode() != start_mode_) {
        equipment_ = start_equipment_;
        // active_adapter is asked again because restoring the equipment byte may have switched
        // adapters.
        active_adapter().set_mode(start_mode_);
        set_standard_shape(cursor_, active_adapter().kind());
    }
    stop_tone();
    page_changed_whole();
    ++display_version_;
    // Set last: from here on the methods above that change the display return without doing
    // anything.
    halted_ = true;
}

// Covers both adapters, since the one not active keeps its own memory and may hold a page too.
void Machine::keep_pages() {
    for (const Adapter* adapter : {&monochrome_, &colour_})
        unsaved_of(*adapter).keep(adapter->segment(), page_image(*adapter));
}

// The active adapter's design comes first. count moves on only when file reports one, so the
// entries of out are filled without gaps and those from the returned count on hold no design.
int Machine::unsaved_designs(std::span<ScreenFileBytes, 2> out) const {
    const Adapter& active = active_adapter();
    const Adapter& other = &active == &colour_ ? monochrome_ : colour_;
    int count = 0;
    for (const Adapter* adapter : {&active, &other})
        if (unsaved_of(*adapter).file(adapter->segment(), page_image(*adapter), out[count]))
            ++count;
    return count;
}

void Machine::break_program() {
    if (halted_) return;
    // Must come before the text below is written, or "*Break*" would become part of the frozen
    // page.
    for (const Adapter* adapter : {&monochrome_, &colour_})
        unsaved_of(*adapter).freeze(adapter->segment(), page_image(*adapter));
    constexpr std::string_view text = "*Break*";
    const int columns = active_adapter().columns();
    for (int i = 0; i < static_cast<int>(text.size()) && i < columns; ++i) {
        // Written from column 0 of the cursor's row, over whatever stands there.
        const int offset = 2 * (cursor_.row * columns + i);
        write_page(offset, static_cast<std::uint8_t>(text[i]));
        write_page(offset + 1, blank_attribute);
    }
    // Comes after the text because end_program halts the machine, and write_page does nothing from
    // then on.
    end_program(cursor_.row);
}

} // namespace gbw
