// SPDX-License-Identifier: MIT
#include "html_format.hh"

#include <array>
#include <cstdio>
#include <optional>

#include "cell_look.hh"
#include "cp437.hh"
#include "utf8.hh"

namespace gbw {

namespace {

std::string hex_colour(int colour) {
    const Rgb c = pc_colours[static_cast<std::size_t>(colour & 15)];
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
}

// A file name is any bytes; the page is UTF-8, so a byte that starts no character is shown as
// the replacement character.
void append_title(std::string& out, std::string_view title) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(title.data()), title.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (next_utf8(bytes, at))
            append_escaped(out, title.substr(start, at - start));
        else
            append_utf8(out, U'\uFFFD');
    }
}

// Classes: fN the foreground, bN the background, k blinking, u underlined.
std::string classes_of(const CellLook& look) {
    std::string c = "f" + std::to_string(look.foreground) + " b" + std::to_string(look.background);
    if (look.blink) c += " k";
    if (look.underline) c += " u";
    return c;
}

// The fonts of the PC's character ROMs by the names Debian's fonts-pc gives them, then by
// other names of the same outlines. At the size where a dot is one pixel each line is one
// cell high, so the page shows the screen dot for dot as the PNG export draws it.
std::string_view font_of(DisplayKind display, const HtmlOptions& options) {
    if (display == DisplayKind::monochrome)
        return "16px/14px \"Px IBM MDA\",\"Px437 IBM MDA\",monospace";
    if (options.nine_dots) return "16px/16px \"Px IBM VGA9\",\"Px437 IBM VGA 9x16\",monospace";
    return "16px/16px \"Px IBM VGA8\",\"Px437 IBM VGA 8x16\",\"Perfect DOS VGA 437\",monospace";
}

} // namespace

std::string encode_html(const Screen& screen, std::string_view title, const HtmlOptions& options) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    append_title(out, title);
    out += "</title>\n<style>\n"
           "body{margin:0;background:#000000}\n"
           "pre.screen{display:inline-block;margin:0;padding:0;font:";
    out += font_of(screen.display, options);
    out += ";background:#000000}\n"
           "pre.screen span{white-space:pre}\n"
           // A dot a font draws outside its cell never reached the screen.
           "pre.screen div{overflow:hidden}\n";
    if (screen.columns == 40)
        out += "pre.screen{transform:scaleX(2);transform-origin:left top;margin-right:40ch}\n";
    for (int c = 0; c < 16; ++c)
        out += ".f" + std::to_string(c) + "{color:" + hex_colour(c) + "}\n";
    for (int c = 0; c < 16; ++c)
        out += ".b" + std::to_string(c) + "{background:" + hex_colour(c) + "}\n";
    // The PC shows blinking text for 16 frames and hides it for 16, at 70 frames a second.
    // Drawn on the cell's last line, where the monochrome display underlines.
    out += ".u{background-image:linear-gradient(to top,currentColor 1px,transparent 1px)}\n"
           ".k{animation:blink 0.457s step-end infinite}\n"
           "@keyframes blink{50%{color:transparent}}\n"
           "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
           "</style>\n</head>\n<body>\n<pre class=\"screen\">";
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        std::optional<CellLook> current;
        std::string run;
        auto flush = [&] {
            if (!current) return;
            out += "<span class=\"" + classes_of(*current) + "\">";
            out += run;
            out += "</span>";
            run.clear();
        };
        out += "<div>";
        for (int c = 0; c < screen.columns; ++c) {
            const CellLook look = cell_look(screen.display, row[2 * c + 1]);
            if (look != current) {
                flush();
                current = look;
            }
            std::string glyph;
            append_utf8(glyph, look.hidden ? U' ' : cp437_glyph(row[2 * c]));
            append_escaped(run, glyph);
        }
        flush();
        out += "\n</div>";
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

} // namespace gbw
