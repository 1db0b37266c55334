// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "big_text/tdf_font.hh"
#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "support/tdf_builder.hh"

namespace gbw {
namespace {

using test::TestGlyph;

// Keeps the characters and drops the attributes, so colour fonts need a separate check of their
// attributes.
std::string row_text(const GlyphRow& row) {
    std::string s;
    for (const GlyphCell& c : row.cells)
        s += static_cast<char>(c.character);
    return s;
}

// Writes a glyph as one string, with "|" closing each row and "&" before it for a descender row.
// Two rows AB and C, the second a descender, become "AB|C&|", and a glyph without rows becomes the
// empty string.
std::string glyph_text(const Glyph& g) {
    std::string s;
    for (const GlyphRow& row : g.rows)
        s += row_text(row) + (row.descender ? "&" : "") + "|";
    return s;
}

TEST(TdfFont, EachTypeSeveralFontsSharedAndMissingGlyphs) {
    // The arguments after the name are the type and the spacing; a glyph entry gives its
    // character, width, height and data. The fifth value in the entry for 'B' makes it share the
    // offset of 'A', so its own size and data do not show up in what is read.
    const std::string file = test::tdf_file({
        test::tdf_font("LINES", 0, 1, {{'A', 3, 2, "EAF\rGBH"}, {'B', 1, 1, "C", 'A'}}),
        test::tdf_font("BLOCKY", 1, 3, {{'a', 2, 2, "\xDB\xDB\r\xDF\xFF"}, {'~', 1, 1, "~"}}),
        test::tdf_font("PAINT", 2, 0, {{'!', 2, 1, "\xDB\x1F\xB1\x4E"}}),
    });
    const TdfFile r = read_tdf(test::tdf_bytes(file));
    ASSERT_TRUE(r.problem.empty()) << r.problem;
    ASSERT_EQ(r.fonts.size(), 3u);

    const TdfFont& lines = r.fonts[0];
    EXPECT_EQ(lines.name, "LINES");
    EXPECT_EQ(lines.type, FontType::outline);
    EXPECT_EQ(lines.spacing, 1);
    // A missing glyph is a null pointer, so the test has to stop here before the next line follows
    // it.
    ASSERT_NE(lines.own_glyph('A'), nullptr);
    EXPECT_EQ(glyph_text(*lines.own_glyph('A')), "EAF|GBH|");
    EXPECT_EQ(lines.own_glyph('B'), lines.own_glyph('A')); // one offset, one glyph
    // Two characters lead to this glyph, but it is stored once: the reader keeps glyphs by offset,
    // not by character.
    EXPECT_EQ(lines.glyphs.size(), 1u);
    EXPECT_EQ(lines.own_glyph('C'), nullptr);
    EXPECT_EQ(lines.height(), 2);

    const TdfFont& blocky = r.fonts[1];
    EXPECT_EQ(blocky.type, FontType::block);
    EXPECT_EQ(blocky.spacing, 3);
    ASSERT_NE(blocky.own_glyph('a'), nullptr);
    EXPECT_EQ(glyph_text(*blocky.own_glyph('a')), "\xDB\xDB|\xDF\xFF|"); // FF stays a character
    EXPECT_EQ(blocky.own_glyph('A'), nullptr);
    // own_glyph answers for the exact character alone, while glyph_for tries the other case when
    // that has none. 'A' finds the glyph of 'a'; 'b' has neither case and stays null, and so do
    // the space and 0xDB.
    EXPECT_EQ(blocky.glyph_for('A'), blocky.own_glyph('a')); // the other case stands in
    EXPECT_NE(blocky.own_glyph('~'), nullptr);
    EXPECT_EQ(blocky.glyph_for('b'), nullptr);
    EXPECT_EQ(blocky.glyph_for(' '), nullptr);
    EXPECT_EQ(blocky.glyph_for(0xDB), nullptr);

    const TdfFont& paint = r.fonts[2];
    EXPECT_EQ(paint.type, FontType::colour);
    ASSERT_NE(paint.own_glyph('!'), nullptr);
    const GlyphRow& row = paint.own_glyph('!')->rows.at(0);
    // In a colour font a cell takes two bytes, character and then attribute, so the four bytes of
    // data make two cells.
    ASSERT_EQ(row.cells.size(), 2u);
    EXPECT_EQ(row.cells[0].character, 0xDB);
    EXPECT_EQ(row.cells[0].attribute, 0x1F);
    EXPECT_EQ(row.cells[1].character, 0xB1);
    EXPECT_EQ(row.cells[1].attribute, 0x4E);
}

// The rows come from the data and the size from the glyph's stated width and height, and neither
// corrects the other. All cases state 2 by 2, yet "ABCDE\rF" keeps a row of five cells, and the
// empty data keeps its size with no rows.
TEST(TdfFont, RowsAsTheStreamHoldsThem) {
    const struct {
        int type;
        // A std::string rather than a plain literal, because one case holds a zero byte, which
        // would end a C string early.
        std::string data;
        std::string rows;
    } cases[] = {
        {1, "ABCDE\rF", "ABCDE|F|"},    // wider than the stated 2
        {1, "A\rB\rC\rD", "A|B|C|D|"},  // taller than the stated 2
        {1, "AB\rC&\rD&", "AB|C&|D&|"}, // descender rows, the last before the end
        {1, "A&B\r&", "AB|&|"},         // inside a row "&" takes no column
        {1, "AB\r\rC", "AB||C|"},       // an empty row in between
        {1, "AB\r", "AB|"},             // a row end before the end mark
        {1, "", ""},                    // no rows at all
        {0, "EA@O\rQ", "EA@O|Q|"},      // outline letters stay letters
        {2,
         std::string("A\x0D"
                     "B\x00"
                     "C\x1A",
                     6),
         "ABC|"}, // attributes are never control codes
        {2, "A\x07&\rB\x07", "A&|B|"},
    };
    // "&" ends a row as a descender only when a row end or the end of the data follows it. In
    // "A&B\r&" the first one vanishes and the last one marks an otherwise empty row, giving
    // "AB|&|". In colour data it stands without an attribute, and in outline data no case uses it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const std::string file =
            test::tdf_file({test::tdf_font("F", c.type, 1, {{'A', 2, 2, c.data}})});
        const TdfFile r = read_tdf(test::tdf_bytes(file));
        ASSERT_TRUE(r.problem.empty()) << r.problem;
        ASSERT_NE(r.fonts.at(0).own_glyph('A'), nullptr);
        const Glyph& g = *r.fonts[0].own_glyph('A');
        EXPECT_EQ(glyph_text(g), c.rows);
        EXPECT_EQ(g.width, 2);
        EXPECT_EQ(g.height, 2);
    }
    // glyph_text leaves attributes out, so the same bytes are read again here to check them. The
    // literal is split because a hex escape takes in all hex digits after it: "\x0DB" would be one
    // escape, not 0x0D and then 'B'.
    const std::string colour = test::tdf_file({test::tdf_font("F", 2, 1,
                                                              {{'A', 3, 1,
                                                                std::string("A\x0D"
                                                                            "B\x00"
                                                                            "C\x1A",
                                                                            6)}})});
    const TdfFile read = read_tdf(test::tdf_bytes(colour));
    const auto& cells = read.fonts.at(0).own_glyph('A')->rows.at(0).cells;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].attribute, 0x0D);
    EXPECT_EQ(cells[1].attribute, 0x00);
    EXPECT_EQ(cells[2].attribute, 0x1A);
}

// The bytes after a font decide whether another follows. The second font is put behind the 1A and
// the 00 on purpose: a reader that went on searching would find it and count 2 instead of 1.
TEST(TdfFont, WhereTheFontsEnd) {
    const std::string one = test::tdf_font("ONE", 1, 1, {{'A', 1, 1, "A"}});
    const std::string two = test::tdf_font("TWO", 1, 1, {{'B', 1, 1, "B"}});
    const struct {
        const char* what;
        std::string file;
        std::size_t fonts;
    } cases[] = {
        {"the end of the file", test::tdf_file({one, two}), 2},
        {"1A and a SAUCE record",
         test::tdf_file({one}) +
             "\x1A"
             "SAUCE00" +
             two,
         1},
        {"00 and anything", test::tdf_file({one}) + std::string(1, '\0') + two, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TdfFile r = read_tdf(test::tdf_bytes(c.file));
        EXPECT_TRUE(r.problem.empty()) << r.problem;
        EXPECT_EQ(r.fonts.size(), c.fonts);
    }
    // The length of 5 carries the zero byte into the name field, and the reader has to cut the
    // name there, giving "AB".
    const std::string name_with_nul = test::tdf_font(std::string("AB\0CD", 5), 1, 1, {});
    std::string long_name = test::tdf_font("TWELVE CHARS", 1, 1, {});
    // Byte 4 is the name's length, right after the four signature bytes. The reader has to limit
    // it to the field; a length of 40 taken as it stands would run on into the bytes after the
    // name.
    long_name[4] = 40; // a length beyond the 12-byte field
    const TdfFile r = read_tdf(test::tdf_bytes(test::tdf_file({name_with_nul, long_name})));
    ASSERT_EQ(r.fonts.size(), 2u);
    EXPECT_EQ(r.fonts[0].name, "AB");
    EXPECT_EQ(r.fonts[1].name, "TWELVE CHARS");
}

TEST(TdfFont, MalformedFilesAreRefusedWithAReason) {
    const std::string good = test::tdf_font("GOOD", 1, 1, {{'A', 2, 1, "AB"}});
    const std::string file = test::tdf_file({good});
    std::string unknown_type = good;
    // Byte 21 of a font is its type, and 0, 1 and 2 are the known ones, so 3 is the first value to
    // refuse.
    unknown_type[21] = 3;
    std::string past_block = good;
    // The table of glyph offsets starts at byte 25, with two bytes for a character, counted from
    // '!'. 'A' is 32 places after '!', so its entry starts at byte 25 + 64 = 89. The five bytes of
    // the block are width, height, 'A', 'B' and the end mark, so offset 9 lies past them.
    past_block[25 + 2 * ('A' - '!')] = 9; // the block is 5 bytes long
    std::string no_end = good;
    no_end.back() = 'C'; // the end mark overwritten: the glyph runs on
    std::string colour_cut = test::tdf_font("C", 2, 1, {{'A', 1, 1, std::string("A", 1)}});
    colour_cut.pop_back(); // the end mark goes, the character lacks its attribute
    // Byte 23 belongs to the stated block size. It is lowered along with the removed byte so that
    // size and file agree; otherwise the file would be refused as a cut block before the glyph is
    // looked at.
    colour_cut[23] = static_cast<char>(colour_cut[23] - 1);
    const struct {
        const char* what;
        std::string file;
        const char* reason;
        // Fonts read before the faulty one are kept: a fault in font 2 leaves 1, a fault in font 1
        // leaves 0.
        std::size_t fonts;
    } cases[] = {
        {"no signature", "\x13TheDraw FONTS fil", "not a TheDraw font file", 0},
        {"another file", "GIF89a" + file, "not a TheDraw font file", 0},
        {"no fonts", test::tdf_file({}), "holds no font", 0},
        {"a cut header", file.substr(0, 20 + 100), "ends inside the header of font 1", 0},
        {"a cut block", file.substr(0, file.size() - 2),
         "ends inside the characters of font 1 (\"GOOD\") (3 of 5 bytes)", 0},
        {"a second font cut", test::tdf_file({good, good}).substr(0, file.size() + 50),
         "ends inside the header of font 2", 1},
        {"junk after a font", file + "junk", "font 2 does not begin with 55 AA 00 FF", 1},
        {"unknown type", test::tdf_file({unknown_type}), "font 1 (\"GOOD\") is of unknown type 3",
         0},
        {"offset past the block", test::tdf_file({past_block}),
         "character \"A\" of font 1 (\"GOOD\") starts past the end of its block", 0},
        {"glyph without end", test::tdf_file({good, no_end}),
         "character \"A\" of font 2 (\"GOOD\") runs past the end of its block", 1},
        {"colour cell cut", test::tdf_file({colour_cut}), "runs past the end of its block", 0},
    };
    // The cuts are measured from the layout: 20 bytes of file header plus 100 end inside the first
    // font's header, two bytes off the end leave 3 of the 5 block bytes, and file.size() + 50
    // holds one whole font and 50 bytes of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TdfFile r = read_tdf(test::tdf_bytes(c.file));
        // Looks for a part of the message, so a case may give just the words that matter to it.
        EXPECT_NE(r.problem.find(c.reason), std::string::npos) << r.problem;
        EXPECT_EQ(r.fonts.size(), c.fonts);
    }
}

// Puts the letters A to R, the ones an outline style replaces, through one style and writes the
// result as UTF-8, so that it can be compared with a row of the table below.
std::string style_text(int style) {
    std::string s;
    for (char letter = 'A'; letter <= 'R'; ++letter)
        append_utf8(s, cp437_glyph(outline_character(style, static_cast<std::uint8_t>(letter))));
    return s;
}

TEST(TdfFont, OutlineStylesAreTheFormatsTable) {
    // Letters A-N, then O-R drawn blank.
    const char* const styles[outline_styles] = {
        "──││┌┐┌┐└┘└┘┤├    ", // 0
        "═─││╒╕┌┐╘╛└┘╡├    ", // 1
        "─═││┌┐╒╕└┘╘╛┤╞    ", // 2
        "══││╒╕╒╕╘╛╘╛╡╞    ", // 3
        "──║│╓┐┌╖└╜╙┘╢├    ", // 4
        "═─║│╔╕┌╖╘╝╙┘╣├    ", // 5
        "─═║│╓┐╒╗└╜╚╛╢╞    ", // 6
        "══║│╔╕╒╗╘╝╚╛╣╞    ", // 7
        "──│║┌╖╓┐╙┘└╜┤╟    ", // 8
        "═─│║╒╗╓┐╚╛└╜╡╟    ", // 9
        "─═│║┌╖╔╕╙┘╘╝┤╠    ", // 10
        "══│║╒╗╔╕╚╛╘╝╡╠    ", // 11
        "──║║╓╖╓╖╙╜╙╜╢╟    ", // 12
        "═─║║╔╗╓╖╚╝╙╜╣╟    ", // 13
        "─═║║╓╖╔╗╙╜╚╝╢╠    ", // 14
        "══║║╔╗╔╗╚╝╚╝╣╠    ", // 15
        "▄▄██▄▄▄▄██████    ", // 16
        "▀▀██████▀▀▀▀██    ", // 17
        "▀▄▐▌▐▌▄▄▀▀▐▌██    ", // 18
    };
    for (int style = 0; style < outline_styles; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(style_text(style), styles[style]);
        // Characters that are not outline letters come back unchanged. '@' and 'S' stand directly
        // before and after the range A to R, and 'a' shows that lower case is not taken for upper
        // case.
        for (const std::uint8_t other : {std::uint8_t{'@'}, std::uint8_t{'S'}, std::uint8_t{'a'},
                                         std::uint8_t{' '}, std::uint8_t{0xDB}})
            EXPECT_EQ(outline_character(style, other), other);
    }
    // A style number outside the table falls back to style 0, on both sides: -1 and the first
    // number past the end.
    EXPECT_EQ(style_text(-1), style_text(0));
    EXPECT_EQ(style_text(outline_styles), style_text(0));
}

// The arms of code page 437's line pieces: up, down, left, right, 1 single and 2 double.
struct Arms {
    int up = 0, down = 0, left = 0, right = 0;
};
// A code that is not in the map has no arms at all, which makes a space and a missing neighbour
// look the same to the caller. 0xC9, the double top left corner, gives down 2 and right 2.
Arms arms_of(std::uint8_t code) {
    static const std::map<std::uint8_t, Arms> pieces{
        {0xB3, {1, 1, 0, 0}}, {0xB4, {1, 1, 1, 0}}, {0xB5, {1, 1, 2, 0}}, {0xB6, {2, 2, 1, 0}},
        {0xB7, {0, 2, 1, 0}}, {0xB8, {0, 1, 2, 0}}, {0xB9, {2, 2, 2, 0}}, {0xBA, {2, 2, 0, 0}},
        {0xBB, {0, 2, 2, 0}}, {0xBC, {2, 0, 2, 0}}, {0xBD, {2, 0, 1, 0}}, {0xBE, {1, 0, 2, 0}},
        {0xBF, {0, 1, 1, 0}}, {0xC0, {1, 0, 0, 1}}, {0xC3, {1, 1, 0, 1}}, {0xC4, {0, 0, 1, 1}},
        {0xC6, {1, 1, 0, 2}}, {0xC7, {2, 2, 0, 1}}, {0xC8, {2, 0, 0, 2}}, {0xC9, {0, 2, 0, 2}},
        {0xCC, {2, 2, 0, 2}}, {0xCD, {0, 0, 2, 2}}, {0xD3, {2, 0, 0, 1}}, {0xD4, {1, 0, 0, 2}},
        {0xD5, {0, 1, 0, 2}}, {0xD6, {0, 2, 0, 1}}, {0xD9, {1, 0, 1, 0}}, {0xDA, {0, 1, 0, 1}},
    };
    const auto it = pieces.find(code);
    return it == pieces.end() ? Arms{} : it->second;
}

// A ring is closed when each arm of a cell meets an arm of the same weight in the neighbour, and a
// side without an arm faces none. In style 0, 'E' has arms down 1 and right 1; 'A' to its right
// has left 1, and 'C' below it has up 1. The third shape sets two rings side by side, which must
// not join.
TEST(TdfFont, OutlineShapesCloseInEveryStyle) {
    // Rings as outline fonts draw them, lit from the top left and from the bottom right:
    // letters A-L each in its role.
    const std::vector<std::vector<std::string>> shapes = {
        {"EAAF", "C@@D", "KBBL"},
        {"GBBH", "D@@C", "IAAJ"},
        {"EAFGBH", "C@DD@C", "KBLIAJ"},
    };
    for (int style = 0; style < outline_styles; ++style)
        for (const auto& shape : shapes) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", " << shape[0]);
            // Answers a blank for the hole '@' and for places outside the shape, so that the
            // neighbour checks below need no case of their own for the lower and right edges.
            const auto at = [&](std::size_t r, std::size_t c) -> std::uint8_t {
                if (r >= shape.size() || c >= shape[r].size() || shape[r][c] == '@') return ' ';
                return outline_character(style, static_cast<std::uint8_t>(shape[r][c]));
            };
            for (std::size_t r = 0; r < shape.size(); ++r)
                for (std::size_t c = 0; c < shape[r].size(); ++c) {
                    if (shape[r][c] == '@') continue;
                    const std::uint8_t piece = at(r, c);
                    // Block characters are not in the map of arms, so the comparison of arms says
                    // nothing about these styles.
                    if (style >= 16) {
                        // The block styles draw every line cell, none of them blank.
                        EXPECT_NE(piece, ' ') << r << "," << c;
                        continue;
                    }
                    const Arms a = arms_of(piece);
                    // In the top row and the first column the expected arm is 0, so a line that
                    // points out of the shape fails.
                    EXPECT_EQ(a.up, r > 0 ? arms_of(at(r - 1, c)).down : 0) << r << "," << c;
                    EXPECT_EQ(a.down, arms_of(at(r + 1, c)).up) << r << "," << c;
                    EXPECT_EQ(a.left, c > 0 ? arms_of(at(r, c - 1)).right : 0) << r << "," << c;
                    EXPECT_EQ(a.right, arms_of(at(r, c + 1)).left) << r << "," << c;
                }
        }
}

} // namespace
} // namespace gbw
