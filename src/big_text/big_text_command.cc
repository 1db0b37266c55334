// SPDX-License-Identifier: MIT
#include "big_text_command.hh"

#include <algorithm>
#include <array>
#include <vector>

#include "big_text.hh"
#include "big_text_trail.hh"
#include "core/key_loop.hh"
#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"
#include "shelf_fonts.hh"

namespace gbw {

namespace {

constexpr IndicatorPair big_text_indicators{'T', 'G', "big text: font?"};

// The page as the layout sees it: the work area of the active display.
struct Page {
    PageCopy bytes{};
    std::array<int, screen_rows> widths{};

    explicit Page(const Editor& ed) {
        read_page_image(ed, bytes);
        for (int r = 0; r < screen_rows; ++r)
            widths[static_cast<std::size_t>(r)] = last_usable_column(ed, Row(r + 1)).value;
    }
    Canvas canvas(const Editor& ed) { return {bytes, display_columns(ed), widths}; }
};

// The cells of the work area that differ between the page before a letter and after it, as
// they were before.
void changed_cells(const Editor& ed, const Page& before, const Page& after,
                   std::vector<KeptCell>& cells) {
    cells.clear();
    for (Row r(1); r <= screen_rows; r += 1)
        for (Column c(1); c <= last_usable_column(ed, r); c += 1) {
            const auto at = static_cast<std::size_t>(cell_offset(ed, r, c));
            if (before.bytes[at] != after.bytes[at] || before.bytes[at + 1] != after.bytes[at + 1])
                cells.push_back({static_cast<std::uint8_t>(r.value),
                                 static_cast<std::uint8_t>(c.value), before.bytes[at],
                                 before.bytes[at + 1]});
        }
}

void show_cells(Editor& ed, const Page& page, const std::vector<KeptCell>& cells) {
    for (const KeptCell& cell : cells) {
        const Row r(cell.row);
        const Column c(cell.column);
        const auto at = static_cast<std::size_t>(cell_offset(ed, r, c));
        store_cell(ed, r, c, page.bytes[at], page.bytes[at + 1]);
    }
}

// The editing cursor at the pen, or as near as the work area allows.
void follow_pen(Editor& ed, const BigTextPen& pen) {
    ed.cursor_row = Row(std::clamp(pen.row + 1, 1, screen_rows));
    ed.cursor_column = Column(std::clamp(pen.column + 1, 1, last_usable_column(ed).value));
    place_cursor(ed, ed.cursor_row, ed.cursor_column, true);
}

} // namespace

void big_text(Editor& ed) {
    // Its own key ends the big text, as Esc does.
    const KeyText own_key = ed.key_text;
    const Argument argument = ask_for_argument(ed, {big_text_indicators});
    if (!argument.accepted()) return;
    const std::optional<ShelfFont> shelf =
        ed.fonts ? shelf_font(*ed.fonts, argument_value(argument)) : std::nullopt;
    // A font drawn with characters the display does not have is none to draw with.
    if (!shelf || !character_outside_cp437(shelf->font).empty()) {
        error_buzz(ed);
        return;
    }
    const BigFont& font = shelf->font;
    const BigTextStyle style{compose_attribute(ed.current_foreground, ed.current_background), 0};
    BigTextPen pen = pen_at(ed.cursor_row.value - 1, ed.cursor_column.value - 1);
    BigTextTrail trail;
    std::vector<KeptCell> cells;
    // Past what the trail can keep the text is full: the first letter refused buzzes, the rest
    // of a paste is dropped without a sound, until Backspace makes room.
    bool full = false;
    ed.prompt_name = "big text: letters";
    show_indicators(ed, big_text_indicators.top, indicator_attribute, big_text_indicators.bottom,
                    indicator_attribute);
    for (;;) {
        follow_pen(ed, pen);
        const KeyText key = wait_key(ed);
        if (key.empty()) return;
        if (key.is_extended()) {
            if (key == own_key) break;
            continue;
        }
        const std::uint8_t code = key.code();
        if (code == ascii::escape) break;
        if (code == ascii::enter) {
            next_line(font, pen);
        } else if (code == ascii::backspace) {
            full = false;
            if (trail.empty()) {
                beep(ed);
                continue;
            }
            pen = trail.take_back(cells);
            for (const KeptCell& cell : cells)
                store_cell(ed, Row(cell.row), Column(cell.column), cell.character, cell.attribute);
        } else if (code >= ' ' && !full) {
            const Page shown(ed);
            Page page = shown;
            Canvas canvas = page.canvas(ed);
            const BigTextPen before = pen;
            if (!draw_letter(canvas, font, style, pen, typed_character(code))) {
                beep(ed);
                continue;
            }
            changed_cells(ed, shown, page, cells);
            if (!trail.keep(before, pen, cells)) {
                pen = before;
                full = true;
                error_buzz(ed);
                continue;
            }
            show_cells(ed, page, cells);
        }
    }
    clear_indicators(ed);
}

} // namespace gbw
