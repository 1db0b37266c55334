// SPDX-License-Identifier: MIT
#include "terminal_codes.hh"

#include <charconv>

#include "terminfo.hh"

namespace gbw {

namespace {

// The cursor address of every ANSI terminal, written here without terminfo's interpreter.
constexpr std::string_view ansi_cursor_address = "\x1b[%i%p1%d;%p2%dH";
constexpr std::string_view ansi_cursor_right_by = "\x1b[%p1%dC";

// The bits of terminfo's ncv: attributes the terminal cannot show together with colours.
constexpr int no_colour_underline = 1 << 1;
constexpr int no_colour_blink = 1 << 3;
constexpr int no_colour_bold = 1 << 5;

// The DEC cursor save and restore, which keep the rendition too; others (ANSI.SYS's CSI s and
// CSI u) keep the place alone.
constexpr std::string_view decsc = "\x1b"
                                   "7";
constexpr std::string_view decrc = "\x1b"
                                   "8";

// Fewer than any terminal reads in one sequence (xterm takes 30, tmux 24).
constexpr int sgr_parameter_limit = 16;

bool sgr_parameter_character(char c) {
    return (c >= '0' && c <= '9') || c == ';';
}

// The parameters of a code that is one SGR and nothing else (CSI digits and semicolons m);
// a null view for any other.
std::string_view sgr_parameters(std::string_view code) {
    if (code.size() < 3 || code.substr(0, 2) != "\x1b[" || code.back() != 'm') return {};
    const std::string_view params = code.substr(2, code.size() - 3);
    for (const char c : params)
        if (!sgr_parameter_character(c)) return {};
    return params.empty() ? std::string_view(code.data() + 2, 0) : params;
}

// Where the parameters of the SGR that `out` ends with start; npos when it ends otherwise.
std::size_t last_sgr_parameters(const std::string& out) {
    if (out.size() < 3 || out.back() != 'm') return std::string::npos;
    std::size_t start = out.size() - 1;
    while (start > 0 && sgr_parameter_character(out[start - 1]))
        --start;
    if (start < 2 || out[start - 1] != '[' || out[start - 2] != '\x1b') return std::string::npos;
    return start;
}

int parameter_count(std::string_view params) {
    int count = 1;
    for (const char c : params)
        if (c == ';') ++count;
    return count;
}

// Twelve characters hold the longest int, "-2147483648" with its eleven, so to_chars cannot run
// out of room. It writes no terminating zero, hence the append by range.
void append_number(std::string& out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

} // namespace

void TerminalCodes::append_move(std::string& out, int row, int column) const {
    // The "%i" in the template makes both numbers count from 1, so this shortcut adds 1 itself:
    // row 4, column 9 gives "\x1b[5;10H". Other templates get the numbers unchanged, since
    // tiparm() carries out their own "%i".
    if (cursor_address == ansi_cursor_address) {
        out += "\x1b[";
        append_number(out, row + 1);
        out += ';';
        append_number(out, column + 1);
        out += 'H';
        return;
    }
    out += with_numbers(cursor_address, row, column);
}

void TerminalCodes::append_right(std::string& out, int columns) const {
    if (cursor_right_by == ansi_cursor_right_by) {
        out += "\x1b[";
        append_number(out, columns);
        out += 'C';
        return;
    }
    out += with_numbers(cursor_right_by, columns, 0);
}

Pen TerminalCodes::pen_of(const CellLook& look) const {
    Pen pen;
    if (depth == ColourDepth::none) {
        // Without colours the bright foregrounds 8 to 15 become bold and a background other than 0
        // becomes reverse; foreground 7 on background 0 stays plain.
        pen.bold = look.foreground >= 8 && !bold.empty();
        pen.reverse = look.background != 0 && !reverse.empty();
    } else {
        // The masks keep the indices inside the 16 foreground and 8 background strings that
        // append_pen() looks up.
        pen.foreground = look.foreground & 15;
        pen.background = look.background & 7;
        pen.bold = bright_by_bold(look.foreground, depth) && !bold.empty();
    }
    pen.blink = look.blink && !blink.empty();
    pen.underline = look.underline && !underline.empty();
    return pen;
}

void TerminalCodes::append_pen(std::string& out, const Pen& pen) const {
    out += no_attributes;
    if (pen.foreground >= 0) append_attribute(out, foreground[pen.foreground]);
    if (pen.background >= 0) append_attribute(out, background[pen.background]);
    if (pen.bold) append_attribute(out, bold);
    if (pen.reverse) append_attribute(out, reverse);
    if (pen.blink) append_attribute(out, blink);
    if (pen.underline) append_attribute(out, underline);
}

void TerminalCodes::append_attribute(std::string& out, std::string_view code) {
    const std::string_view params = sgr_parameters(code);
    const std::size_t last = last_sgr_parameters(out);
    if (params.data() == nullptr || last == std::string::npos ||
        parameter_count(std::string_view(out).substr(last)) + parameter_count(params) >
            sgr_parameter_limit) {
        out += code;
        return;
    }
    // An SGR without parameters is a reset, which the joined one must keep.
    out.pop_back();
    if (out.size() == last) out += '0';
    if (!params.empty()) {
        out += ';';
        out += params;
    } else {
        out += ";0";
    }
    out += 'm';
}

ColourDepth terminfo_colour_depth() {
    const bool colours = !capability("setaf").empty() && !capability("setab").empty();
    return colours ? colour_depth(number_capability("colors"), number_capability("pairs"))
                   : ColourDepth::none;
}

TerminalCodes TerminalCodes::from_terminfo() {
    TerminalCodes codes;
    codes.cursor_address = capability("cup");
    codes.clear_screen = capability("clear");
    codes.clear_to_end_of_line = capability("el");
    codes.carriage_return = capability("cr");
    codes.cursor_left = capability("cub1");
    codes.cursor_right = capability("cuf1");
    codes.cursor_right_by = capability("cuf");
    codes.enter_alternate_screen = capability("smcup");
    codes.exit_alternate_screen = capability("rmcup");
    codes.hide_cursor = capability("civis");
    codes.show_cursor = capability("cnorm");
    codes.very_visible_cursor = capability("cvvis");
    codes.no_attributes = capability("sgr0");
    codes.bold = capability("bold");
    codes.reverse = capability("rev");
    codes.blink = capability("blink");
    codes.underline = capability("smul");
    codes.default_colours = capability("op");
    codes.wrap_off = capability("rmam");
    codes.wrap_on = capability("smam");
    codes.keypad_on = capability("smkx");
    codes.keypad_off = capability("rmkx");
    codes.bell = capability("bel");
    if (capability("sc") == decsc && capability("rc") == decrc) {
        codes.save_cursor = decsc;
        codes.restore_cursor = decrc;
    }
    codes.insert_character = capability("ich1");
    if (codes.insert_character.empty()) codes.insert_character = capability_with_number("ich", 1);
    codes.insert_on = capability("smir");
    codes.insert_off = capability("rmir");
    codes.wraps_at_margin = flag_capability("am");
    codes.wrap_waits_for_next = flag_capability("xenl");
    codes.erases_with_background = flag_capability("bce");
    codes.has_cursor_style = !capability("Ss").empty();
    codes.depth = terminfo_colour_depth();
    if (codes.depth != ColourDepth::none) {
        for (int c = 0; c < 16; ++c)
            codes.foreground[c] = capability_with_number("setaf", terminal_colour(c, codes.depth));
        for (int c = 0; c < 8; ++c)
            codes.background[c] = capability_with_number("setab", terminal_colour(c, codes.depth));
        // Every cell is written in colours, so what the terminal would show in place of these
        // (the Linux console turns underlined text cyan) is left out.
        if (const int ncv = number_capability("ncv"); ncv > 0) {
            if (ncv & no_colour_underline) codes.underline.clear();
            if (ncv & no_colour_blink) codes.blink.clear();
            if (ncv & no_colour_bold) codes.bold.clear();
        }
    }
    return codes;
}

} // namespace gbw
