// SPDX-License-Identifier: MIT
// A FIGlet or TOIlet font file (zipped or not) read through the font folders' reader, and
// every character it may hold laid out on many lines of a screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "big_text/big_font.hh"
#include "big_text/big_text.hh"
#include "font_file.hh"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::vector<gbw::ShelfFont> fonts =
        gbw::fuzz::fonts_of_input(data, size, ".flf", problem);
    // A TheDraw font's signature makes the file one whatever its name: the other target's.
    if (!fonts.empty() && std::holds_alternative<gbw::TdfFont>(fonts.front().font)) return 0;
    // An empty list passes only with a problem set, and then the loop over the fonts below does
    // nothing.
    gbw::fuzz::check(fonts.size() == 1 || !problem.empty(), "a file without a font says why");
    std::u32string text;
    for (int line = 0; line < 40; ++line) {
        for (char32_t c = ' ' + static_cast<char32_t>(line % 3); c <= '~'; c += 1 + line % 3)
            text += c;
        // Three characters beyond ASCII end each line, and the newline is what moves the pen down.
        text += U"\u00C4\u00DF\u2591\n";
    }
    // Two bytes a cell for 25 rows of 80. Forty lines from row 3 run past the last row even at
    // height 1, so the drawing has to be clipped to the page.
    std::array<std::uint8_t, 2 * 25 * 80> page{};
    std::array<int, 25> widths;
    widths.fill(80);
    gbw::Canvas canvas{page, 80, widths};
    for (const gbw::ShelfFont& shelf : fonts) {
        // std::get throws on another kind of font, which is why the TheDraw case returns early
        // above.
        const auto& font = std::get<gbw::FigletFont>(shelf.font);
        gbw::fuzz::check(font.height >= 1 && font.height <= 255, "a height of 1 to 255");
        for (std::size_t i = 0; i < font.places.size(); ++i) {
            const gbw::FigletFont::Place& place = font.places[i];
            // The strict comparison rejects a repeated code as well as one out of order.
            gbw::fuzz::check(i == 0 || font.places[i - 1].code < place.code,
                             "each character once, in code order");
            const std::optional<gbw::FigletGlyph> glyph = font.glyph(place.code);
            gbw::fuzz::check(glyph && glyph->height == font.height,
                             "a glyph has the font's height");
            // The first half keeps the glyph's slice inside the shared cell array. Both factors
            // are widened before the multiplication, so the product is not formed in int.
            gbw::fuzz::check(place.first + glyph->cells.size() <= font.cells.size() &&
                                 glyph->cells.size() == static_cast<std::size_t>(glyph->width) *
                                                            static_cast<std::size_t>(glyph->height),
                             "the rows of a glyph are alike wide, within the font's cells");
        }
        gbw::BigTextPen pen = gbw::pen_at(3, 5);
        gbw::draw_big_text(canvas, shelf.font, {0x07, 0}, pen, text);
        // The text holds 40 newlines, the last one at its very end, so a font of height 3 must
        // leave the pen at row 123, though most of that lies below the page.
        gbw::fuzz::check(pen.row == 3 + 40 * font.height, "each line the font's height lower");
        gbw::FigletLine line;
        int widths_added = 0;
        // Only the first line is used, the one with every printable ASCII character, and
        // characters the font lacks are passed over.
        for (const char32_t c : text.substr(0, text.find(U'\n')))
            if (const std::optional<gbw::FigletGlyph> g = font.glyph(c)) {
                const int before = line.width();
                const gbw::FigletChange change = line.add(font, *g);
                widths_added += g->width;
                gbw::fuzz::check(line.width() >= before, "a letter makes a line no narrower");
                gbw::fuzz::check(0 <= change.from && change.from <= change.to &&
                                     change.to <= line.width(),
                                 "the columns changed are the line's");
                // Right to left, the change must start at column 0. Otherwise it may reach back
                // into the old line but must run to the new end: a 6-wide letter overlapping a
                // 10-wide line by 2 gives width 14, with from at most 10 and to equal to 14.
                gbw::fuzz::check(font.right_to_left
                                     ? change.from == 0
                                     : change.from <= before && change.to == line.width(),
                                 "a letter joins the line's end");
            }
        // The sum of the glyph widths is the width with no overlap at all, so it is the upper
        // bound.
        gbw::fuzz::check(line.width() <= widths_added, "smushing makes a line no wider");

        // Read for a text alone, the font draws it and says what code page 437 lacks as read
        // whole: the text a few characters of the input's own.
        std::u32string some = U"Hi\u00C4 ";
        // Takes the last four bytes, or all of a shorter input. A newline becomes '~' so that the
        // text stays on one line.
        for (std::size_t i = size > 4 ? size - 4 : 0; i < size; ++i)
            some += data[i] == '\n' ? U'~' : char32_t{data[i]};
        const gbw::FigletFile part =
            gbw::read_figlet({data, size}, gbw::largest_font_file, gbw::FontUse::drawn, some);
        // This has to come first, since the checks below dereference the optional.
        gbw::fuzz::check(part.font.has_value(), "a font read whole is read for a text");
        gbw::fuzz::check(part.font->outside_cp437 == font.outside_cp437,
                         "the same character code page 437 lacks, read for a text or whole");
        gbw::fuzz::check(gbw::missing_characters(*part.font, some) ==
                             gbw::missing_characters(shelf.font, some),
                         "the same characters missing, read for a text or whole");
        std::array<std::uint8_t, 2 * 25 * 80> whole_page{}, part_page{};
        gbw::Canvas whole_canvas{whole_page, 80, widths}, part_canvas{part_page, 80, widths};
        // Both pens start at the same place on zeroed pages with the same attribute, so a
        // difference can come only from how the font was read.
        gbw::BigTextPen whole_pen = gbw::pen_at(1, 2), part_pen = gbw::pen_at(1, 2);
        gbw::draw_big_text(whole_canvas, shelf.font, {0x07, 0}, whole_pen, some);
        gbw::draw_big_text(part_canvas, gbw::BigFont{*part.font}, {0x07, 0}, part_pen, some);
        // The pen column is compared too, because a wrong advance after the last visible cell
        // would leave the pages equal.
        gbw::fuzz::check(whole_page == part_page && whole_pen.column == part_pen.column,
                         "the same drawing, read for a text or whole");
    }
    return 0;
}
