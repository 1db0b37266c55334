// SPDX-License-Identifier: MIT
#include "ansi_format.hh"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "cell_look.hh"
#include "cp437.hh"
#include "sauce.hh"
#include "utf8.hh"

namespace gbw {

namespace {

constexpr char escape = '\x1B';

// The ANSI colour of a PC colour 0-7; the same table takes an ANSI colour back to the PC's.
int ansi_colour(int colour) {
    return terminal_colour(colour & 7, ColourDepth::eight);
}

// The SGR state a cell's attribute needs: colours 0-7 of the PC, intensity and bit 7.
struct Sgr {
    bool bold = false;
    bool blink = false;
    int foreground = 7;
    int background = 0;
    friend bool operator==(const Sgr&, const Sgr&) = default;
};

Sgr sgr_of(std::uint8_t attribute) {
    return {(attribute & 0x08) != 0, (attribute & 0x80) != 0, attribute & 0x07,
            (attribute >> 4) & 0x07};
}

// The shortest change from one state to the next; turning bold or blink off needs a reset.
// With `bright_background`, bit 7 gives background codes 100-107 instead of blink.
void change(std::string& out, const Sgr& from, const Sgr& to, bool bright_background) {
    if (from == to) return;
    std::string params;
    auto add = [&](int n) {
        if (!params.empty()) params += ';';
        params += std::to_string(n);
    };
    Sgr base = from;
    if ((from.bold && !to.bold) || (!bright_background && from.blink && !to.blink)) {
        add(0);
        base = Sgr{};
    }
    if (to.bold && !base.bold) add(1);
    if (!bright_background && to.blink && !base.blink) add(5);
    if (to.foreground != base.foreground) add(30 + ansi_colour(to.foreground));
    if (bright_background) {
        if (to.background != base.background || to.blink != base.blink)
            add((to.blink ? 100 : 40) + ansi_colour(to.background));
    } else if (to.background != base.background) {
        add(40 + ansi_colour(to.background));
    }
    out += escape;
    out += '[';
    out += params;
    out += 'm';
}

// The codes a terminal acts on (NUL and DEL it never draws, 1Ah ends the text for a viewer),
// each with a glyph like its own that is no control. An art viewer acts on five of them and
// draws every other code below 20h as its glyph.
struct LookAlike {
    std::uint8_t code;
    std::uint8_t glyph;
    bool viewer_acts_on;
};
constexpr std::array<LookAlike, 15> look_alikes{{
    {0x00, 0x20, false}, // blank: the blank
    {0x05, 0x2A, false}, // club: *
    {0x07, 0xF9, false}, // bullet: the small centred dot
    {0x08, 0xDB, false}, // inverse bullet: the full block
    {0x09, 0x6F, true},  // ring: o
    {0x0A, 0xDB, true},  // inverse ring: the full block
    {0x0B, 0xE5, false}, // male sign: sigma, a ring with a stroke to the upper right
    {0x0C, 0xED, false}, // female sign: phi, a ring on a stroke
    {0x0D, 0xF5, true},  // note: the lower half of the integral, a stem with a hook
    {0x0E, 0x9F, false}, // double note: the florin sign
    {0x0F, 0x2A, false}, // sun: *
    {0x18, 0x5E, false}, // arrow up: ^
    {0x1A, 0xAF, true},  // arrow right: >>
    {0x1B, 0xAE, true},  // arrow left: <<
    {0x7F, 0xEF, false}, // house: the intersection sign, a roof
}};

bool is_blank_cell(std::span<const std::uint8_t> row, int c) {
    return row[2 * c] == blank_character && row[2 * c + 1] == blank_attribute;
}

} // namespace

std::uint8_t terminal_safe_code(std::uint8_t code) {
    for (const LookAlike& l : look_alikes)
        if (code == l.code) return l.glyph;
    return code;
}

std::uint8_t art_viewer_code(std::uint8_t code) {
    if (code == 0x00) return blank_character;
    for (const LookAlike& l : look_alikes)
        if (code == l.code && l.viewer_acts_on) return l.glyph;
    return code;
}

AnsiText encode_ansi(const Screen& screen, const AnsiOptions& options) {
    AnsiText text;
    std::string& out = text.bytes;
    const bool bright_background = options.utf8 && options.ice;
    const Sgr plain{};
    out += "\x1B[0m";
    Sgr state;
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        int end = screen.columns;
        // The last row is written out in full so that viewers keep all 25 rows.
        if (r + 1 < screen_rows)
            while (end > 0 && is_blank_cell(row, end - 1))
                --end;
        // After a full row an art viewer has moved to the next line and a terminal has not:
        // going back to where the row began, then to the next line, works in both. Terminals
        // alone need only the line end, as they move on at the last column only with the next
        // character.
        const bool come_back = end == screen.columns && !options.utf8;
        if (come_back) out += "\x1B[s";
        for (int c = 0; c < end; ++c) {
            const std::uint8_t code = row[2 * c];
            change(out, state, sgr_of(row[2 * c + 1]), bright_background);
            state = sgr_of(row[2 * c + 1]);
            if (options.utf8) {
                append_utf8(out, cp437_glyph(code));
            } else {
                const std::uint8_t drawn = art_viewer_code(code);
                // 00h is drawn blank everywhere, so writing the blank changes nothing.
                if (drawn != code && code != 0x00) ++text.replaced;
                out += static_cast<char>(drawn);
            }
        }
        // Reset before the line ends, so that a scrolling terminal fills no line with colour.
        if (state != plain) {
            out += "\x1B[0m";
            state = plain;
        }
        if (come_back) out += "\x1B[u";
        out += "\r\n";
    }
    if (!options.utf8) {
        Sauce sauce;
        sauce.credits = options.credits;
        sauce.date = options.date;
        sauce.file_size = static_cast<std::uint32_t>(out.size());
        sauce.data_type = sauce_character_data;
        sauce.file_type = sauce_ansi_file;
        sauce.tinfo1 = static_cast<std::uint16_t>(screen.columns);
        sauce.tinfo2 = screen_rows;
        sauce.flags = options.ice ? sauce_ice_colours : 0;
        sauce.font = sauce_vga_font;
        append_sauce(out, sauce);
    }
    return text;
}

namespace {

constexpr int row_limit = 1 << 20;
constexpr int most_parameters = 16;

class AnsiReader {
  public:
    // height: the rows a cursor movement can reach, as in a terminal of that height.
    AnsiReader(ImportResult& result, int width, int height)
        : result_(result), width_(width), height_(height) {}

    void character(std::uint8_t code) {
        if (pending_wrap_) {
            pending_wrap_ = false;
            column_ = 0;
            row_ = std::min(row_ + 1, row_limit);
        }
        put(column_, code);
        if (column_ + 1 < width_)
            ++column_;
        else
            pending_wrap_ = true;
    }
    void carriage_return() {
        column_ = 0;
        pending_wrap_ = false;
    }
    void line_feed() {
        row_ = std::min(row_ + 1, row_limit);
        column_ = 0;
        pending_wrap_ = false;
    }
    void tab() {
        if (pending_wrap_) return;
        column_ = std::min(width_ - 1, (column_ / 8 + 1) * 8);
    }
    void escape_sequence(std::uint8_t final_byte) {
        if (final_byte == '7')
            save();
        else if (final_byte == '8')
            restore();
        else
            ++result_.counts.codes_ignored;
    }
    void control_sequence(std::uint8_t final_byte, const std::vector<int>& p, bool private_mode) {
        auto count = [&](int fallback) { return p.empty() || p[0] <= 0 ? fallback : p[0]; };
        if (private_mode) {
            ++result_.counts.codes_ignored;
            return;
        }
        switch (final_byte) {
        case 'm':
            select_graphic_rendition(p);
            return;
        case 'A':
            move_to(row_ - count(1), column_);
            return;
        case 'B': // below the last row only by line feeds, as the screen scrolled
            move_to(std::max(row_, std::min(row_ + count(1), height_ - 1)), column_);
            return;
        case 'C':
            move_to(row_, column_ + count(1));
            return;
        case 'D':
            move_to(row_, column_ - count(1));
            return;
        case 'H':
        case 'f':
            move_to(std::min(count(1), height_) - 1, p.size() > 1 && p[1] > 0 ? p[1] - 1 : 0);
            return;
        case 'J':
            erase_in_display(p.empty() ? 0 : p[0]);
            return;
        case 'K':
            erase_in_line(p.empty() ? 0 : p[0]);
            return;
        case 's':
            save();
            return;
        case 'u':
            restore();
            return;
        default:
            ++result_.counts.codes_ignored;
            return;
        }
    }

  private:
    std::uint8_t attribute() const {
        int foreground = foreground_, background = background_;
        if (reverse_) std::swap(foreground, background);
        return static_cast<std::uint8_t>(foreground | (bold_ ? 0x08 : 0) | (background << 4) |
                                         (blink_ ? 0x80 : 0));
    }
    void put(int column, std::uint8_t code) {
        Screen& s = result_.screen;
        if (row_ >= screen_rows || column >= s.columns) {
            ++result_.counts.cells_outside;
            return;
        }
        auto row = s.row(row_);
        row[2 * column] = code;
        row[2 * column + 1] = attribute();
    }
    void erase(int row, int from, int to) {
        if (row >= screen_rows) return;
        auto cells = result_.screen.row(row);
        const int last = std::min(to, result_.screen.columns);
        const std::uint8_t a = attribute();
        for (int c = std::max(0, from); c < last; ++c) {
            cells[2 * c] = blank_character;
            cells[2 * c + 1] = a;
        }
    }
    void erase_in_line(int mode) {
        if (mode == 0)
            erase(row_, column_, width_);
        else if (mode == 1)
            erase(row_, 0, column_ + 1);
        else if (mode == 2)
            erase(row_, 0, width_);
        else
            ++result_.counts.codes_ignored;
    }
    void erase_in_display(int mode) {
        if (mode == 0) {
            erase_in_line(0);
            for (int r = row_ + 1; r < screen_rows; ++r)
                erase(r, 0, width_);
        } else if (mode == 1) {
            for (int r = 0; r < std::min(row_, screen_rows); ++r)
                erase(r, 0, width_);
            erase_in_line(1);
        } else if (mode == 2) {
            for (int r = 0; r < screen_rows; ++r)
                erase(r, 0, width_);
            move_to(0, 0); // as the PC's console driver does
        } else {
            ++result_.counts.codes_ignored;
        }
    }
    void move_to(int row, int column) {
        row_ = std::clamp(row, 0, row_limit);
        column_ = std::clamp(column, 0, width_ - 1);
        pending_wrap_ = false;
    }
    void save() {
        saved_row_ = row_;
        saved_column_ = column_;
    }
    void restore() { move_to(saved_row_, saved_column_); }

    void select_graphic_rendition(const std::vector<int>& p) {
        if (p.empty()) {
            reset();
            return;
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            const int n = p[i];
            if (n == 0)
                reset();
            else if (n == 1)
                bold_ = true;
            else if (n == 5)
                blink_ = true;
            else if (n == 7)
                reverse_ = true;
            else if (n == 22)
                bold_ = false;
            else if (n == 25)
                blink_ = false;
            else if (n == 27)
                reverse_ = false;
            else if (n >= 30 && n <= 37)
                foreground_ = ansi_colour(n - 30);
            else if (n == 39)
                foreground_ = 7;
            else if (n >= 40 && n <= 47)
                background_ = ansi_colour(n - 40);
            else if (n == 49)
                background_ = 0;
            else if (n >= 90 && n <= 97)
                foreground_ = ansi_colour(n - 90), bold_ = true;
            else if (n >= 100 && n <= 107)
                background_ = ansi_colour(n - 100), blink_ = true;
            else {
                ++result_.counts.codes_ignored;
                // A colour by number or by value carries its own parameters.
                if ((n == 38 || n == 48) && i + 1 < p.size())
                    i += p[i + 1] == 5 ? 2 : p[i + 1] == 2 ? 4 : 1;
            }
        }
    }
    void reset() {
        bold_ = blink_ = reverse_ = false;
        foreground_ = 7;
        background_ = 0;
    }

    ImportResult& result_;
    int width_;
    int height_;
    int row_ = 0, column_ = 0;
    int saved_row_ = 0, saved_column_ = 0;
    bool pending_wrap_ = false;
    bool bold_ = false, blink_ = false, reverse_ = false;
    int foreground_ = 7, background_ = 0;
};

// A control sequence: what follows ESC [ up to its final byte.
struct ControlSequence {
    std::vector<int> parameters;
    bool private_mode = false;
    std::uint8_t final_byte = 0;
};

// Reads the control sequence that starts at `at`, past its ESC [, and moves past it; false when
// the text ends inside it. A final byte outside 40h-7Eh makes a sequence that is no sequence.
bool read_control_sequence(std::span<const std::uint8_t> text, std::size_t& at,
                           ControlSequence& sequence) {
    sequence.parameters.clear();
    sequence.private_mode = false;
    bool has_digits = false;
    int value = 0;
    while (at < text.size() && text[at] >= 0x20 && text[at] <= 0x3F) {
        const std::uint8_t b = text[at++];
        if (b >= '0' && b <= '9') {
            value = std::min(value * 10 + (b - '0'), 9999);
            has_digits = true;
        } else if (b == ';') {
            if (sequence.parameters.size() < most_parameters) sequence.parameters.push_back(value);
            value = 0;
            has_digits = false;
        } else {
            sequence.private_mode = true;
        }
    }
    if (has_digits || !sequence.parameters.empty())
        if (sequence.parameters.size() < most_parameters) sequence.parameters.push_back(value);
    if (at >= text.size()) return false;
    sequence.final_byte = text[at++];
    return true;
}

} // namespace

ImportResult import_ansi(std::span<const std::uint8_t> file, const ImportOptions& options) {
    ImportResult result;
    int width = import_columns(options, 0);
    int height = screen_rows;
    bool utf8 = false;
    std::span<const std::uint8_t> text = file;
    if (const auto found = find_sauce(file)) {
        text = file.first(found->start);
        const Sauce& s = found->sauce;
        if (s.data_type == sauce_character_data && s.tinfo1 > 0)
            width = std::min<int>(s.tinfo1, 1000);
        if (s.data_type == sauce_character_data && s.tinfo2 > screen_rows)
            height = std::min<int>(s.tinfo2, row_limit);
        result.counts.bright_backgrounds = (s.flags & sauce_ice_colours) != 0;
    } else {
        const auto end = std::find(file.begin(), file.end(), dos_end_of_file);
        utf8 = looks_like_utf8(file.first(static_cast<std::size_t>(end - file.begin())));
    }
    const int columns = import_columns(options, width);
    result.screen = Screen::blank(columns, options.display);
    result.counts.source_columns = width;

    AnsiReader reader(result, width, height);
    ControlSequence sequence;
    for (std::size_t at = 0; at < text.size();) {
        const std::uint8_t byte = text[at];
        if (byte == dos_end_of_file) break;
        if (byte == '\r') {
            reader.carriage_return(), ++at;
        } else if (byte == '\n') {
            reader.line_feed(), ++at;
        } else if (byte == '\t') {
            reader.tab(), ++at;
        } else if (byte == static_cast<std::uint8_t>(escape)) {
            ++at;
            if (at >= text.size()) break;
            if (text[at] != '[') {
                reader.escape_sequence(text[at++]);
                continue;
            }
            ++at;
            if (!read_control_sequence(text, at, sequence)) break;
            if (sequence.final_byte < 0x40 || sequence.final_byte > 0x7E) {
                ++result.counts.codes_ignored;
                continue;
            }
            reader.control_sequence(sequence.final_byte, sequence.parameters,
                                    sequence.private_mode);
        } else if (utf8) {
            const auto glyph = next_utf8(text, at);
            const auto code = glyph ? cp437_code(*glyph) : std::nullopt;
            if (!code) ++result.counts.characters_replaced;
            reader.character(code.value_or('?'));
        } else {
            reader.character(byte);
            ++at;
        }
    }
    result.ok = true;
    return result;
}

} // namespace gbw
