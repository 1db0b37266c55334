// SPDX-License-Identifier: MIT
// Escape sequences this file writes itself (everything else comes from terminfo):
//   DECSCUSR   CSI 1 SP q             blinking block cursor
//   DECSCUSR   CSI 3 SP q             blinking underline cursor
#include "screen_painter.hh"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "formats/cp437.hh"
#include "formats/utf8.hh"

namespace gbw {

namespace {

constexpr std::string_view block_cursor = "\x1b[1 q";
constexpr std::string_view underline_cursor = "\x1b[3 q";

constexpr CellLook blank_look{};

bool marked(const std::optional<Highlight>& highlight, int row, int column) {
    return highlight && highlight->contains(row, column);
}

// Reverse video, or where that would show nothing either (the same colour in front and
// behind) black on light grey, or light grey on black over a light grey cell.
Pen marked_pen(const TerminalCodes& codes, const CellLook& look) {
    Pen pen = codes.pen_of(look);
    if (pen.foreground >= 0 && (look.hidden || pen.foreground == pen.background)) {
        CellLook plain;
        if (look.background != 7) plain = {0, 7};
        return codes.pen_of(plain);
    }
    pen.reverse = !pen.reverse;
    return pen;
}

// A pen in 14 bits, for the cells waiting to be drawn and the order they are drawn in: the
// attributes above the colours, so that from one pen to the next an attribute is added where
// one is.
std::uint16_t pen_key(const Pen& pen) {
    return static_cast<std::uint16_t>((pen.foreground + 1) | (pen.background + 1) << 5 |
                                      int(pen.bold) << 10 | int(pen.reverse) << 11 |
                                      int(pen.underline) << 12 | int(pen.blink) << 13);
}

Pen pen_of_key(std::uint16_t key) {
    return {.foreground = (key & 0x1F) - 1,
            .background = (key >> 5 & 0x1F) - 1,
            .bold = (key >> 10 & 1) != 0,
            .reverse = (key >> 11 & 1) != 0,
            .blink = (key >> 13 & 1) != 0,
            .underline = (key >> 12 & 1) != 0};
}

} // namespace

void ScreenPainter::use_pen(const Pen& pen, std::string& out) {
    if (pen_ == pen) return;
    // Attributes can only be switched off all together, colours one by one, and the
    // terminal's own colours come back with the rest.
    const bool adds_only = pen_ && (!pen_->bold || pen.bold) && (!pen_->reverse || pen.reverse) &&
                           (!pen_->blink || pen.blink) && (!pen_->underline || pen.underline) &&
                           (pen.foreground >= 0 || pen_->foreground < 0) &&
                           (pen.background >= 0 || pen_->background < 0);
    if (!adds_only) {
        codes_.append_pen(out, pen);
    } else {
        const auto add = [&](std::string_view code) { TerminalCodes::append_attribute(out, code); };
        if (pen.foreground != pen_->foreground && pen.foreground >= 0)
            add(codes_.foreground[pen.foreground]);
        if (pen.background != pen_->background && pen.background >= 0)
            add(codes_.background[pen.background]);
        if (pen.bold && !pen_->bold) add(codes_.bold);
        if (pen.reverse && !pen_->reverse) add(codes_.reverse);
        if (pen.blink && !pen_->blink) add(codes_.blink);
        if (pen.underline && !pen_->underline) add(codes_.underline);
    }
    pen_ = pen;
}

void ScreenPainter::move(int row, int column, std::string& out) {
    if (row == row_ && column == column_) return;
    if (row == row_ && column_ >= 0 && column == 0 && !codes_.carriage_return.empty())
        out += codes_.carriage_return;
    else if (row == row_ && column == column_ - 1 && !codes_.cursor_left.empty())
        out += codes_.cursor_left;
    else if (row == row_ && column_ >= 0 && column == column_ + 1 && !codes_.cursor_right.empty())
        out += codes_.cursor_right;
    else if (row == row_ && column_ >= 0 && column > column_ + 1 && !codes_.cursor_right_by.empty())
        move_right(row, column, out);
    else
        codes_.append_move(out, row, column);
    row_ = row;
    column_ = column;
}

// Along the row by cuf or to the place by cup, whichever is shorter.
void ScreenPainter::move_right(int row, int column, std::string& out) const {
    std::string right, address;
    codes_.append_right(right, column - column_);
    codes_.append_move(address, row, column);
    out += right.size() < address.size() ? right : address;
}

// One terminal cell, in the pen already chosen.
void ScreenPainter::put(int row, int column, char32_t glyph, int lines, int columns,
                        std::string& out) {
    const bool last_column = column == columns - 1;
    if (row == lines - 1 && column == columns - 2) before_last_ = {glyph, *pen_};
    // A terminal that wraps at once would scroll on its last cell, unless wrapping is off.
    if (last_column && row == lines - 1 && codes_.wraps_at_margin && !codes_.wrap_waits_for_next) {
        if (codes_.wrap_off.empty()) {
            if (!put_by_inserting(row, column, glyph, out)) return;
        } else {
            move(row, column, out);
            out += codes_.wrap_off;
            append_utf8(out, glyph);
            out += codes_.wrap_on;
        }
    } else {
        move(row, column, out);
        append_utf8(out, glyph);
    }
    if (last_column) {
        // Past the margin the terminals differ on where the cursor is.
        row_ = -1;
        column_ = -1;
    } else {
        ++column_;
    }
}

// The bottom-right cell written one to the left, then pushed into place by inserting the
// cell that belongs there in front of it: the cursor never reaches the margin.
bool ScreenPainter::put_by_inserting(int row, int column, char32_t glyph, std::string& out) {
    const bool by_mode = !codes_.insert_on.empty() && !codes_.insert_off.empty();
    if (column == 0 || (codes_.insert_character.empty() && !by_mode)) return false;
    move(row, column - 1, out);
    append_utf8(out, glyph);
    ++column_;
    move(row, column - 1, out);
    const Written left = before_last_;
    use_pen(left.pen, out);
    if (by_mode) {
        out += codes_.insert_on;
        append_utf8(out, left.glyph);
        out += codes_.insert_off;
    } else {
        out += codes_.insert_character;
        append_utf8(out, left.glyph);
    }
    return true;
}

// The whole terminal blank, light grey on black as an empty design is.
void ScreenPainter::clear(int lines, int columns, std::string& out) {
    painted_status_.reset();
    use_pen(codes_.pen_of(blank_look), out);
    before_last_ = {U' ', *pen_};
    if (!codes_.clear_screen.empty()) {
        out += codes_.clear_screen;
        row_ = 0;
        column_ = 0;
    }
    if (codes_.clear_screen.empty() || !codes_.erases_with_background) {
        // Without background colour erase the cleared cells are in the terminal's own colours.
        for (int r = 0; r < lines; ++r)
            for (int c = 0; c < columns; ++c)
                put(r, c, U' ', lines, columns, out);
    }
}

void ScreenPainter::invalidate() {
    painted_valid_ = false;
    painted_status_.reset();
    row_ = -1;
    column_ = -1;
    pen_.reset();
}

void ScreenPainter::paint(const Machine& machine, Machine::PageChanges changes, int lines,
                          int columns, std::string& out) {
    const Adapter& adapter = machine.active_adapter();
    const int cells = adapter.columns();
    const int cell_width = terminal_cell_width(cells);
    const auto memory = adapter.memory();
    const bool shown = !adapter.graphics();
    const DisplayKind kind = adapter.kind();
    const Layout layout{adapter.kind(), adapter.mode(), cells};
    const bool whole = !painted_valid_ || layout != painted_layout_;
    painted_layout_ = layout;
    painted_valid_ = true;
    if (whole) clear(lines, columns, out);
    const Pen blank_pen = codes_.pen_of(blank_look);
    const std::size_t row_bytes = static_cast<std::size_t>(2 * cells);
    const std::optional<Highlight> highlight =
        shown ? machine.highlight() : std::optional<Highlight>{};
    const std::optional<Highlight> was_highlighted = std::exchange(painted_highlight_, highlight);
    const bool highlight_moved = highlight != was_highlighted;
    const auto in_highlights = [&](int r) {
        return highlight_moved &&
               ((highlight && r >= highlight->top && r <= highlight->bottom) ||
                (was_highlighted && r >= was_highlighted->top && r <= was_highlighted->bottom));
    };
    // Only the rows written or marked anew are looked at: the page is not read while it is cold.
    int first_row = 0;
    int last_row = screen_rows;
    if (!whole && shown) {
        first_row = screen_rows;
        last_row = 0;
        if (changes.first < changes.last) {
            first_row =
                static_cast<int>(std::min<std::size_t>(changes.first / row_bytes, screen_rows));
            last_row = static_cast<int>(
                std::min<std::size_t>((changes.last - 1) / row_bytes + 1, screen_rows));
        }
        for (const std::optional<Highlight>& h : {highlight, was_highlighted})
            if (highlight_moved && h) {
                first_row = std::min(first_row, h->top);
                last_row = std::max(last_row, std::min(h->bottom + 1, screen_rows));
            }
        if (first_row >= last_row) return;
    }
    for (int r = first_row; r < last_row; ++r) {
        const std::size_t row_start = r * row_bytes;
        if (!whole && shown && !in_highlights(r) &&
            std::memcmp(&painted_[row_start], &memory[row_start], row_bytes) == 0)
            continue;
        for (int c = 0; c < cells; ++c) {
            const std::size_t offset = row_start + static_cast<std::size_t>(2 * c);
            const std::uint8_t character = shown ? memory[offset] : blank_character;
            const std::uint8_t attribute = shown ? memory[offset + 1] : 0x00;
            const bool is_marked = marked(highlight, r, c);
            if (!whole && painted_[offset] == character && painted_[offset + 1] == attribute &&
                is_marked == marked(was_highlighted, r, c))
                continue;
            painted_[offset] = character;
            painted_[offset + 1] = attribute;
            const CellLook look = cell_look(kind, attribute);
            const Pen pen = is_marked ? marked_pen(codes_, look) : codes_.pen_of(look);
            const CellGlyphs glyphs = look.hidden ? CellGlyphs{U' ', U' '}
                                                  : cp437_cell_glyphs(character, cell_width == 2);
            // The cleared terminal shows these already.
            if (whole && pen == blank_pen && glyphs.first == U' ' &&
                (cell_width == 1 || glyphs.second == U' '))
                continue;
            const std::uint16_t key = pen_key(pen);
            if (!drawn_.empty() && drawn_.back().pen != key) ++pen_changes_;
            drawn_.push_back({key, static_cast<std::uint8_t>(r),
                              static_cast<std::uint8_t>(c * cell_width), glyphs.first,
                              glyphs.second});
        }
    }
    draw(cell_width, lines, columns, out);
}

void ScreenPainter::draw_one(const Drawn& d, int cell_width, int lines, int columns,
                             std::string& out) {
    use_pen(pen_of_key(d.pen), out);
    put(d.row, d.column, d.first, lines, columns, out);
    if (cell_width == 2) put(d.row, d.column + 1, d.second, lines, columns, out);
}

// The cells in their places' order, or, where that is shorter, pen by pen with the cursor moved
// between them: a screen of many colours costs fewer changes of pen than of place.
void ScreenPainter::draw(int cell_width, int lines, int columns, std::string& out) {
    const std::size_t pen_changes = std::exchange(pen_changes_, 0);
    const std::size_t mark = out.size();
    struct State {
        int row, column;
        std::optional<Pen> pen;
        Written before_last;
    };
    const State start{row_, column_, pen_, before_last_};
    for (const Drawn& d : drawn_)
        draw_one(d, cell_width, lines, columns, out);
    // A few cells, or few changes of pen among many, are drawn best in place.
    if (drawn_.size() < pen_by_pen_least || pen_changes < drawn_.size() / 4) {
        drawn_.clear();
        return;
    }
    const State in_place{row_, column_, pen_, before_last_};
    const auto restore = [&](const State& s) {
        row_ = s.row;
        column_ = s.column;
        pen_ = s.pen;
        before_last_ = s.before_last;
    };
    restore(start);
    // The pen in force first.
    const int in_force = pen_ ? pen_key(*pen_) : -1;
    order_.clear();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const int key = drawn_[i].pen == in_force ? 0 : drawn_[i].pen + 1;
        order_.push_back(static_cast<std::uint32_t>(key) << 16 | static_cast<std::uint32_t>(i));
    }
    std::sort(order_.begin(), order_.end());
    std::string by_pen;
    for (const std::uint32_t o : order_)
        draw_one(drawn_[o & 0xFFFF], cell_width, lines, columns, by_pen);
    if (by_pen.size() < out.size() - mark) {
        out.resize(mark);
        out += by_pen;
    } else {
        restore(in_place);
    }
    drawn_.clear();
}

void ScreenPainter::paint_status(const StatusLine& line, int lines, int columns, std::string& out) {
    if (!fits(lines, columns) || lines <= screen_rows) {
        painted_status_.reset();
        return;
    }
    const int row = screen_rows;
    const std::optional<StatusLine> was = std::exchange(painted_status_, line);
    // Drawn between a cursor save and restore where those keep the pen, so that the design's
    // next cell needs neither its pen nor a move again.
    const bool keeps = !codes_.save_cursor.empty();
    const std::optional<Pen> design_pen = pen_;
    const int design_row = row_;
    const int design_column = column_;
    bool saved = false;
    const auto same_sample = [&] {
        return was->sample_column == line.sample_column &&
               was->sample_attribute == line.sample_attribute &&
               was->sample_kind == line.sample_kind;
    };
    for (int c = 0; c < status_columns; ++c) {
        const bool sample = c == line.sample_column;
        if (was && was->glyphs[c] == line.glyphs[c] &&
            ((!sample && c != was->sample_column) || same_sample()))
            continue;
        char32_t glyph = line.glyphs[c];
        Pen pen;
        if (sample) {
            const CellLook look = cell_look(line.sample_kind, line.sample_attribute);
            pen = codes_.pen_of(look);
            if (look.hidden) glyph = U' ';
        }
        if (keeps && !saved) {
            out += codes_.save_cursor;
            saved = true;
        }
        use_pen(pen, out);
        put(row, c, glyph, lines, columns, out);
    }
    if (saved) {
        out += codes_.restore_cursor;
        pen_ = design_pen;
        row_ = design_row;
        column_ = design_column;
    }
}

void ScreenPainter::erase_status(std::string& out) {
    if (!painted_status_) return;
    painted_status_.reset();
    use_pen(Pen{}, out);
    move(screen_rows, 0, out);
    out += codes_.clear_to_end_of_line;
}

void ScreenPainter::paint_notice(int lines, int columns, std::string& out) {
    constexpr std::string_view notice =
        "GLYPHBOARDWRIGHT needs a terminal of at least 80 x 25 characters. Please enlarge it.";
    invalidate();
    clear(lines, columns, out);
    painted_valid_ = false;
    if (columns <= 0) return;
    int row = 0;
    for (std::size_t i = 0; i < notice.size() && row < lines; ++row) {
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(columns), notice.size() - i);
        for (std::size_t k = 0; k < take; ++k)
            put(row, static_cast<int>(k), static_cast<unsigned char>(notice[i + k]), lines, columns,
                out);
        i += take;
    }
}

void ScreenPainter::place_cursor(bool visible, int row, int column, bool block, std::string& out) {
    const bool appears = visible && cursor_visible_ != true;
    if (visible) move(row, column, out);
    // Without a cursor-shape sequence the "very visible" cursor is the block.
    const bool very_visible = block && !codes_.has_cursor_style;
    if (appears) {
        out += codes_.show_cursor;
        if (very_visible) out += codes_.very_visible_cursor;
    } else if (!visible && cursor_visible_ != false) {
        out += codes_.hide_cursor;
    } else if (visible && !codes_.has_cursor_style && block != cursor_block_) {
        out += block ? codes_.very_visible_cursor : codes_.show_cursor;
    }
    cursor_visible_ = visible;
    // Showing the cursor may reset its shape (cnorm), so the shape is sent again then.
    if (visible && codes_.has_cursor_style && (appears || block != cursor_block_ || !shape_sent_)) {
        out += block ? block_cursor : underline_cursor;
        shape_sent_ = true;
    }
    if (visible) cursor_block_ = block;
}

void ScreenPainter::place_cursor(const Machine& machine, std::string& out) {
    const Adapter& adapter = machine.active_adapter();
    const Cursor& cursor = machine.cursor();
    const int cell_width = terminal_cell_width(adapter.columns());
    place_cursor(cursor.visible && !adapter.graphics(), cursor.row, cursor.column * cell_width,
                 cursor.first_scan_line == 0, out);
}

} // namespace gbw
