// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen_primitives.hh"
#include "support/figlet_builder.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"
#include "support/tdf_builder.hh"
#include "system/font_shelf.hh"

namespace gbw {
namespace {

using test::Cell;
using test::Session;

// Font 1 draws in the current attribute, with a free column after each letter; font 2
// brings its own colours; font 3 is a FIGlet font smushing universally; font 4 a TOIlet font
// drawn in quadrants, which code page 437 lacks.
struct TestShelf : FontShelf {
    std::vector<std::string> paths() override {
        return {"/fonts/test.tdf", "/fonts/join.flf", "/fonts/quads.tlf"};
    }
    bool read(const std::string& path, std::vector<std::uint8_t>& bytes, std::string&) override {
        std::string file = test::tdf_file({
            test::tdf_font("BLOCK", 1, 2, {{'A', 2, 2, "ab\rcd"}, {'B', 1, 3, "e\rf\rg"}}),
            test::tdf_font("PAINT", 2, 1, {{'A', 1, 1, "p\x4E"}}),
        });
        if (path.ends_with(".flf"))
            file = test::figlet_font("flf2a$ 2 1 4 0 0 0 128", 2,
                                     {{' ', {"$", "$"}}, {'H', {"|_| ", "| | "}}});
        if (path.ends_with(".tlf")) file = test::figlet_font("tlf2a$ 1 1 2 0 0", 1, {{'A', {"▘"}}});
        bytes.assign(file.begin(), file.end());
        return true;
    }
};

// A session with the test fonts and a design of dots in 1Eh, the cursor at row 5, column 10.
struct BigTextSession : Session {
    TestShelf shelf;
    BigTextSession() {
        test::prepare_at(*this, DisplayKind::colour, 80, 5, 10);
        editor.fonts = &shelf;
        test::fill_display(*this, '.', 0x1E);
        editor.current_foreground = 15;
        editor.current_background = 1;
    }
    std::string text(int row, int column, int count) const {
        return row_text(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(count));
    }
};

TEST(BigTextCommand, TypingTakingBackAndNewLines) {
    const struct {
        const char* keys;
        std::vector<std::string> rows; // rows 5 to 8 from column 9
        std::pair<int, int> cursor;
        int beeps;
    } cases[] = {
        // clang-format off
        {"<A-g> \"1\" <Enter> \"AB\" <Esc>",
         {".ab.e....", ".cd.f....", "....g....", "........."}, {5, 15}, 0},
        {"<A-g> \"1\" <Enter> \"A\" <Space> \"A\" <A-g>",
         {".ab..ab..", ".cd..cd..", ".........", "........."}, {5, 17}, 0},
        {"<A-g> \"1\" <Enter> \"ABA\" <BS> <BS> \"B\" <Esc>",
         {".ab.e....", ".cd.f....", "....g....", "........."}, {5, 15}, 0},
        {"<A-g> \"1\" <Enter> \"a\" <BS> <BS> \"b\" <Esc>",
         {".e.......", ".f.......", ".g.......", "........."}, {5, 12}, 1},
        {"<A-g> \"1\" <Enter> \"A\" <Enter> \"B\" <Esc>",
         {".ab......", ".cd......", ".e.......", ".f......."}, {7, 12}, 0},
        {"<A-g> \"1\" <Enter> \"AB\" <Enter> \"A\" <BS> <BS> <Esc>",
         {".ab......", ".cd......", ".........", "........."}, {5, 13}, 0},
        // Spaces and what Backspace takes back of them, one at a time.
        {"<A-g> \"1\" <Enter> \"A\" <Space> <Space> <Space> \"B\" <BS> <BS> \"A\" <Esc>",
         {".ab...ab.", ".cd...cd.", ".........", "........."}, {5, 18}, 0},
        // Letters the font lacks in both cases are refused with the beep.
        {"<A-g> \"1\" <Enter> \"A\" <Up> <F1> <Tab> \"xz\" <A-F1> \"B\" <Esc>",
         {".ab.e....", ".cd.f....", "....g....", "........."}, {5, 15}, 2},
        // A FIGlet letter smushes into the one before it; the blanks keep the design, the
        // hardblank of the space writes a blank cell.
        {"<A-g> \"3\" <Enter> \"HH\" <BS> \" H\" <Esc>",
         {".|_| |_|.", ".|.| |.|.", ".........", "........."}, {5, 18}, 0},
        {"<A-g> \"3\" <Enter> \"H\" <Enter> \"Hx\" <Esc>",
         {".|_|.....", ".|.|.....", ".|_|.....", ".|.|....."}, {7, 14}, 1},
        {"<A-g> \"3\" <Enter> \"HH\" <Esc>",
         {".|_|_|...", ".|.|.|...", ".........", "........."}, {5, 16}, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        BigTextSession s;
        s.run_loop(c.keys);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(s.text(5 + static_cast<int>(r), 9, 9), c.rows[r]) << "row " << 5 + r;
        EXPECT_TRUE(test::cursor_at(s, c.cursor.first, c.cursor.second));
        EXPECT_EQ(test::beeps(s.tones()), c.beeps);
        EXPECT_EQ(test::error_buzzes(s.tones()), 0);
        EXPECT_EQ(s.character(24, 80), 0);
        EXPECT_EQ(s.character(25, 80), 0);
    }
}

// A paste of 100,000 spaces keeps what Backspace needs of each; one that changes more cells
// than Backspace can keep buzzes once and draws no further, until a letter is taken back.
TEST(BigTextCommand, LongPastes) {
    BigTextSession spaces;
    std::string keys = "<A-g> \"1\" <Enter> \"A\" ";
    for (int i = 0; i < 100000; ++i)
        keys += "<Space> ";
    for (int i = 0; i < 99998; ++i)
        keys += "<BS> ";
    spaces.run_loop(keys + "\"B\" <Esc>");
    EXPECT_EQ(spaces.text(5, 9, 9), ".ab...e..");
    EXPECT_EQ(spaces.text(7, 9, 9), "......g..");
    EXPECT_TRUE(test::cursor_at(spaces, 5, 17));

    // Letters as wide as the work area that leave the pen where it is, each changing the cells
    // of the one before.
    struct WideShelf : FontShelf {
        std::vector<std::string> paths() override { return {"/fonts/wide.tdf"}; }
        bool read(const std::string&, std::vector<std::uint8_t>& bytes, std::string&) override {
            std::string a, b;
            for (int r = 0; r < 25; ++r) {
                a += std::string(80, 'a') + "\r";
                b += std::string(80, 'b') + "\r";
            }
            const std::string file =
                test::tdf_file({test::tdf_font("WIDE", 1, 0, {{'A', 0, 25, a}, {'B', 0, 25, b}})});
            bytes.assign(file.begin(), file.end());
            return true;
        }
    } wide;
    BigTextSession s;
    test::prepare_at(s, DisplayKind::colour, 80, 1, 1);
    s.editor.fonts = &wide;
    keys = "<A-g> \"1\" <Enter> ";
    for (int i = 0; i < 300; ++i)
        keys += "\"AB\" ";
    s.run_loop(keys + "<BS> \"A\" <Esc>");
    EXPECT_EQ(test::error_buzzes(s.tones()), 1);
    EXPECT_EQ(s.character(1, 1), 'a');
    EXPECT_EQ(s.character(25, 79), 'a');
}

TEST(BigTextCommand, AttributesAndTheEdgeOfTheWorkArea) {
    BigTextSession s;
    s.run_loop("<A-g> \"1\" <Enter> \"A\" <Esc>");
    EXPECT_EQ(s.attribute(5, 10), 0x1F);
    EXPECT_EQ(s.attribute(5, 12), 0x1E); // the gap keeps the design
    s.run_loop("<A-g> \"2\" <Enter> \"A\" <Esc>");
    EXPECT_EQ(s.character(5, 13), 'p');
    EXPECT_EQ(s.attribute(5, 13), 0x4E);

    BigTextSession edge;
    test::prepare_at(edge, DisplayKind::colour, 80, 24, 78);
    edge.editor.fonts = &edge.shelf;
    edge.run_loop("<A-g> \"1\" <Enter> \"AA\" <Esc>");
    EXPECT_EQ(edge.text(24, 78, 2), "ab");
    EXPECT_EQ(edge.text(25, 78, 2), "cd");
    EXPECT_EQ(edge.character(24, 80), 0);            // the indicator cells are outside
    EXPECT_EQ(edge.row_text(1).substr(0, 3), "   "); // nothing wraps
    EXPECT_TRUE(test::cursor_at(edge, 24, 79));      // as near to the pen as the work area goes

    // Monochrome at 40 columns: rows of 80 display cells, the design 40 wide.
    BigTextSession narrow;
    test::prepare_at(narrow, DisplayKind::monochrome, 40, 2, 39);
    narrow.editor.fonts = &narrow.shelf;
    narrow.run_loop("<A-g> \"1\" <Enter> \"A\" <Esc>");
    EXPECT_EQ(narrow.row_text(2).substr(37, 4), " ab ");
    EXPECT_EQ(narrow.row_text(3).substr(37, 4), " cd ");
    EXPECT_TRUE(test::cursor_at(narrow, 2, 40));
}

TEST(BigTextCommand, OneUndoStep) {
    BigTextSession s;
    const std::vector<std::uint8_t> before = s.page();
    s.run_loop("<A-g> \"1\" <Enter> \"AB\" <Enter> \"A\" <BS> \"B\" <Esc>");
    const std::vector<std::uint8_t> after = s.page();
    ASSERT_NE(after, before);
    s.run_loop("<A-u>");
    EXPECT_EQ(s.page(), before);
    EXPECT_TRUE(test::cursor_at(s, 5, 10));
    s.run_loop("<A-u>");
    EXPECT_EQ(test::beeps(s.tones()), 1); // nothing before it to undo
    s.run_loop("<A-r>");
    EXPECT_EQ(s.page(), after);
}

TEST(BigTextCommand, ANumberWithoutAFont) {
    const struct {
        const char* keys;
        bool shelf;
    } cases[] = {
        {"<A-g> \"5\" <Enter> \"A\"", true},
        {"<A-g> \"4\" <Enter> \"A\"", true}, // drawn in what the display does not have
        {"<A-g> <Enter> \"A\"", true},
        {"<A-g> \"1\" <Enter> \"A\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        BigTextSession s;
        if (!c.shelf) s.editor.fonts = nullptr;
        s.run_loop(c.keys);
        EXPECT_EQ(test::error_buzzes(s.tones()), 1);
        // The letter after the refusal is typed as usual.
        EXPECT_EQ(s.text(5, 9, 4), ".A..");
        EXPECT_EQ(s.text(6, 9, 4), "....");
        EXPECT_EQ(s.character(24, 80), 0);
    }
    BigTextSession s;
    s.run_loop("<A-g> \"*A\"");
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(test::error_buzzes(s.tones()), 0);
    EXPECT_EQ(s.text(5, 9, 4), ".A..");
}

} // namespace
} // namespace gbw
