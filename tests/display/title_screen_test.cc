// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "core/startup.hh"
#include "display/display_setup.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::keys;
using test::Session;

// Start-up through the display question with these keys.
void start(Session& s, std::string_view script) {
    // The whole script is queued before the question runs. A script that ends early leaves the
    // machine halted at the next key it waits for, which is how a test stops on the title screen
    // to read it.
    initialise_editor(s.editor);
    s.host.add_keys(keys(script));
    display_question(s.editor);
}

// One corner, 77 fill cells and the other corner make 79 cells, the width that the tests pass to
// row_text, so column 80 is never part of a rule.
std::string rule(int left, int fill, int right) {
    return static_cast<char>(left) + std::string(77, static_cast<char>(fill)) +
           static_cast<char>(right);
}

// Frame character, text, blanks up to column 78, frame character: 79 cells.
std::string framed(int side, const std::string& text) {
    // The resize cuts as well as pads: only 77 characters of text fit between the frame cells, and
    // a longer text would lose its end without notice.
    std::string row = static_cast<char>(side) + text;
    row.resize(78, ' ');
    return row + static_cast<char>(side);
}

std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

// Columns first..last of a row carry `attribute`, the rest of columns 1-79 07h.
struct Bright {
    // One-based and inclusive, like the row and column arguments of Session::attribute.
    int row, first, last;
    std::uint8_t attribute;
};

// The script holds just the answer to the display question, so the title screen is still up when
// the page is read. Both answers must give the same panel.
TEST(TitleScreen, NamePanelAsDrawn) {
    for (const char* answer : {"\"m\"", "\"c\""}) {
        Session s;
        start(s, answer);
        ASSERT_TRUE(s.machine.halted()) << "waits for its key";
        // Entry row - 1 belongs to screen row `row`. The empty fifth entry only keeps that index
        // right, as the loop skips row 5. In row 2 the frame cell and 31 padded cells fill columns
        // 1-32, so the 16 letters of the name stand in 33-48, the range marked below.
        const std::string rows[] = {
            rule(201, 205, 187),
            framed(186, padded(" Version 1.0", 31) + "GLYPHBOARDWRIGHT"),
            rule(204, 205, 185),
            framed(186, " Screen design aid, part of the Quorvanta program developement system."),
            "",
            framed(186,
                   " Alt-B marks a block; Alt-C Alt-X Alt-P copy, cut, paste; Alt-K any code."),
            framed(186, " Press any key to continue..."),
            rule(200, 205, 188),
        };
        for (int row = 1; row <= 8; ++row) {
            if (row == 5) continue;
            EXPECT_EQ(s.row_text(row, 79), rows[row - 1]) << answer << " row " << row;
        }
        EXPECT_EQ(s.character(5, 1), 186);
        EXPECT_EQ(s.character(5, 79), 186);
        EXPECT_NE(s.row_text(5, 79), framed(186, "")) << "row 5 holds a note";

        // The ranges follow the texts above. In row 7 the frame is column 1 and the text begins
        // with a blank in column 2, so the three dots after "continue" fall in 28-30. Moving a
        // word in `rows` means moving its range here.
        const Bright marked[] = {{2, 33, 48, 0x09}, {4, 3, 19, 0x0F},  {4, 34, 42, 0x0F},
                                 {6, 3, 7, 0x0F},   {6, 24, 28, 0x0F}, {6, 30, 34, 0x0F},
                                 {6, 36, 40, 0x0F}, {6, 60, 64, 0x0F}, {7, 28, 30, 0x87}};
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 79; ++column) {
                // The ranges do not overlap, so the order of the search does not matter. A cell
                // outside them must be 07h, which also catches a highlight that runs one cell too
                // far.
                std::uint8_t expected = 0x07;
                for (const Bright& b : marked)
                    if (b.row == row && column >= b.first && column <= b.last)
                        expected = b.attribute;
                EXPECT_EQ(s.attribute(row, column), expected) << row << "," << column;
            }
        EXPECT_FALSE(s.machine.cursor().visible);
    }
}

TEST(TitleScreen, NoticePanelFrameAndSections) {
    Session s;
    start(s, "\"b\"");
    EXPECT_EQ(s.row_text(9, 79), rule(218, 196, 191));
    EXPECT_EQ(s.row_text(25, 79), rule(192, 196, 217));
    std::string text;
    bool some_bright = false;
    for (int row = 10; row <= 24; ++row) {
        // These three rules split rows 10-24 into sections of 2, 3, 3 and 4 rows.
        if (row == 12 || row == 16 || row == 20) {
            EXPECT_EQ(s.row_text(row, 79), rule(198, 205, 181)) << row;
            continue;
        }
        EXPECT_EQ(s.character(row, 1), 179) << row;
        EXPECT_EQ(s.character(row, 79), 179) << row;
        EXPECT_EQ(s.attribute(row, 1), 0x07) << row;
        EXPECT_EQ(s.attribute(row, 79), 0x07) << row;
        // Taking 78 cells and dropping the first leaves columns 2-78, the 77 cells between the
        // frame characters.
        const std::string inner = s.row_text(row, 78).substr(1);
        EXPECT_NE(inner, std::string(77, ' ')) << "every section row has text: " << row;
        // The rows are joined into one string for the key search below. There the blank in "Alt-F
        // " matters: without it, the text "Alt-F1" would satisfy the search too.
        text += inner;
        for (int column = 2; column <= 78; ++column) {
            const std::uint8_t a = s.attribute(row, column);
            EXPECT_TRUE(a == 0x07 || a == 0x0F) << row << "," << column;
            some_bright = some_bright || a == 0x0F;
        }
    }
    EXPECT_TRUE(some_bright);
    // What a new user needs: save, load, quit, undo and redo, the attributes, the sound switch,
    // lines and frames.
    for (const char* key : {"Ctrl-F2", "Ctrl-F1", "Enter", "F10", "Alt-U", "Alt-Backspace", "Alt-R",
                            "Alt-F1", "Ctrl+Alt", "F9", "Alt-D", "Alt-F "})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST(TitleScreen, ColumnEightyBlankNoScrollOnlyTheDotsBlink) {
    Session s;
    start(s, "\"c\"");
    std::set<std::uint8_t> attributes;
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(s.character(row, 80), ' ') << row;
        EXPECT_EQ(s.attribute(row, 80), 0x07) << row;
        for (int column = 1; column <= 80; ++column) {
            const std::uint8_t a = s.attribute(row, column);
            attributes.insert(a);
            const bool dot = row == 7 && column >= 28 && column <= 30;
            // Comparing the two conditions for equality tests both directions: the dots must have
            // bit 7 set and no other cell may.
            EXPECT_EQ((a & 0x80) != 0, dot) << row << "," << column;
        }
    }
    // The set is compared whole, so a stray fifth attribute fails just as a missing one does.
    EXPECT_EQ(attributes, (std::set<std::uint8_t>{0x07, 0x09, 0x0F, 0x87}));
    // Row 25 was written last and nothing moved up.
    EXPECT_EQ(s.character(1, 1), 201);
    EXPECT_EQ(s.character(25, 1), 192);
}

TEST(TitleScreen, AnyKeyEndsItAndIsThrownAway) {
    for (const char* key : {"<Left>", "\"a\"", "<F10>", "<Enter>", "<C-F3>", "<Esc>"}) {
        SCOPED_TRACE(key);
        Session s;
        start(s, std::string("\"c\" ") + key);
        // An empty script shows that the key was read, and no waiting key that it was not passed
        // on. Not being halted shows that nothing asked for a further key.
        EXPECT_TRUE(s.host.script_done());
        EXPECT_FALSE(s.machine.halted());
        EXPECT_FALSE(s.machine.keyboard().key_waiting());
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(s.row_text(row), std::string(80, ' ')) << "row " << row;
        // This cell held the first blinking dot. Blank text alone would not show that the
        // attributes were cleared as well.
        EXPECT_EQ(s.attribute(7, 28), 0x07);
        EXPECT_EQ(s.editor.cursor_row, 1);
        EXPECT_EQ(s.editor.cursor_column, 1);
        EXPECT_EQ(s.editor.current_foreground, 7);
        EXPECT_EQ(s.editor.current_background, 0);
        // The count is the same whichever key ends the screen.
        EXPECT_EQ(s.tones().size(), 1u);
        // Still set: file naming comes next and clears it.
        EXPECT_TRUE(s.editor.first_start);
    }
}

// A soft key puts several characters in the keyboard buffer at once. The title screen takes one,
// so the others must still be there for whatever reads next.
TEST(TitleScreen, SoftKeyEndsItWithItsFirstCharacterAndLeavesTheRest) {
    Session s;
    start(s, "\"m\" <F7>");
    EXPECT_EQ(s.row_text(1), std::string(80, ' '));
    std::string rest;
    // read_key gives an empty result once the buffer is drained, which ends the loop.
    for (KeyText k = s.machine.keyboard().read_key(); !k.empty();
         k = s.machine.keyboard().read_key())
        rest += static_cast<char>(k.code());
    EXPECT_EQ(rest, "2345");
}

TEST(TitleScreen, ShownByTheProgramAtStartUpAfterTheQuestion) {
    Session s;
    // "z" is not an accepted answer, so the question stays open until "B" picks the monochrome
    // display. No key follows, and the title screen is left waiting.
    s.start_program("\"z\" \"B\"");
    ASSERT_TRUE(s.machine.halted());
    EXPECT_EQ(s.machine.active_adapter().kind(), DisplayKind::monochrome);
    EXPECT_EQ(s.row_text(2, 48).substr(32), "GLYPHBOARDWRIGHT");
    EXPECT_EQ(s.attribute(7, 29), 0x87);
    EXPECT_EQ(s.tones().size(), 2u);
}

// A title screen after the first switch would swallow the second key, and one after the second
// switch would leave its text on the page. Blank rows and a finished script rule out both.
TEST(TitleScreen, NotShownByLaterDisplaySelections) {
    Session s;
    s.prepare(DisplayKind::monochrome, 80);
    s.run_loop("<C-F4> <C-F3>");
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(s.row_text(row), std::string(80, ' ')) << row;
    EXPECT_TRUE(s.host.script_done());
}

} // namespace
} // namespace gbw
