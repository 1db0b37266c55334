#include "terminal_codes.hh"

#include <charconv>

#include "terminfo.hh"

namespace gbw {

namespace {

// The cursor address of every ANSI terminal, written here without terminfo's interpreter.
constexpr std::string_view ansi_cursor_address = "\x1b[%i%p1%d;%p2%dH";

// The bits of terminfo's ncv: attributes the terminal cannot show together with colours.
constexpr int no_colour_underline = 1 << 1;
constexpr int no_colour_blink = 1 << 3;
constexpr int no_colour_bold = 1 << 5;

void append_number(std::string& out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

} // namespace

void TerminalCodes::append_move(std::string& out, int row, int column) const {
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

Pen TerminalCodes::pen_of(const CellLook& look) const {
    Pen pen;
    if (depth == ColourDepth::none) {
        pen.bold = look.foreground >= 8 && !bold.empty();
        pen.reverse = look.background != 0 && !reverse.empty();
    } else {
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
    if (pen.foreground >= 0) out += foreground[pen.foreground];
    if (pen.background >= 0) out += background[pen.background];
    if (pen.bold) out += bold;
    if (pen.reverse) out += reverse;
    if (pen.blink) out += blink;
    if (pen.underline) out += underline;
}

TerminalCodes TerminalCodes::from_terminfo() {
    TerminalCodes codes;
    codes.cursor_address = capability("cup");
    codes.clear_screen = capability("clear");
    codes.clear_to_end_of_line = capability("el");
    codes.carriage_return = capability("cr");
    codes.cursor_left = capability("cub1");
    codes.cursor_right = capability("cuf1");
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
    codes.insert_character = capability("ich1");
    if (codes.insert_character.empty()) codes.insert_character = capability_with_number("ich", 1);
    codes.insert_on = capability("smir");
    codes.insert_off = capability("rmir");
    codes.wraps_at_margin = flag_capability("am");
    codes.wrap_waits_for_next = flag_capability("xenl");
    codes.erases_with_background = flag_capability("bce");
    codes.has_cursor_style = !capability("Ss").empty();
    const bool colours = !capability("setaf").empty() && !capability("setab").empty();
    codes.depth = colours ? colour_depth(number_capability("colors"), number_capability("pairs"))
                          : ColourDepth::none;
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
