// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen_primitives.hh"
#include "core/startup.hh"
#include "display/display_setup.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::keys;
using test::Session;

// Checks how the editor learns which displays are installed and how it moves between them and
// between 40 and 80 columns. The first tests start the editor up to the display question and
// answer it by script; the later ones begin from a prepared Session and send Ctrl-F3, Ctrl-F4 and
// Ctrl-F5 through the main key loop. Both compare the editor's own display state with that of the
// machine, meaning the equipment byte, the active adapter and the hardware cursor, since the two
// have to agree after every change.
constexpr std::string_view question =
    "What monitors do you have installed? (M=monochrome, C=color, B=both)...";

std::vector<int> frequencies(const std::vector<Tone>& tones) {
    std::vector<int> out;
    for (const Tone& t : tones)
        out.push_back(t.frequency);
    return out;
}

// Looks at the active display only, over its real columns: on monochrome that is all 80 even at a
// design width of 40. A blank cell is a space with attribute 0x07, so a leftover colour counts as
// much as a leftover character.
bool screen_blank(const Session& s) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= display_columns(s.editor); ++column)
            if (s.character(row, column) != 0x20 || s.attribute(row, column) != 0x07) return false;
    return true;
}

// Start-up up to the display question, then the question with these keys.
void ask(Session& s, std::string_view script) {
    initialise_editor(s.editor);
    // Starting from 40 makes the 80 expected after an answer a proof that answering sets the
    // width.
    s.editor.display.design_width = 40;
    // The keys have to be queued first, because the question reads them before it returns.
    s.host.add_keys(keys(script));
    display_question(s.editor);
}

TEST(DisplayQuestion, EachAnswerSetsUpItsDisplayAndGoesOnToTheTitleScreen) {
    const struct {
        const char* answer;
        bool monochrome, colour;
        DisplayKind active;
    } cases[] = {
        {"M", true, false, DisplayKind::monochrome}, {"m", true, false, DisplayKind::monochrome},
        {"C", false, true, DisplayKind::colour},     {"c", false, true, DisplayKind::colour},
        {"B", true, true, DisplayKind::monochrome},  {"b", true, true, DisplayKind::monochrome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Session s;
        // The script ends while the title screen waits for its key.
        ask(s, std::string("\"") + c.answer + "\"");
        const DisplayState& d = s.editor.display;
        EXPECT_EQ(d.monochrome_installed, c.monochrome);
        EXPECT_EQ(d.colour_installed, c.colour);
        // With both displays installed, monochrome is the one that starts active.
        EXPECT_EQ(d.active, c.active);
        EXPECT_EQ(d.design_width, 80);
        EXPECT_TRUE(s.editor.first_start);
        EXPECT_EQ(frequencies(s.tones()), std::vector<int>{800});

        const bool mono = c.active == DisplayKind::monochrome;
        // Bits 4 and 5 of the equipment byte name the display: both set for monochrome, 0x10 for
        // colour. The colour value is the same at 80 columns as at 40.
        EXPECT_EQ(s.machine.equipment_byte() & 0x30, mono ? 0x30 : 0x10);
        EXPECT_EQ(s.machine.active_adapter().kind(),
                  mono ? DisplayKind::monochrome : DisplayKind::colour);
        // Mode 7 is monochrome text and mode 2 is 80-column text on the colour adapter.
        EXPECT_EQ(s.machine.active_adapter().mode(), mono ? 7 : 2);
        EXPECT_EQ(display_columns(s.editor), 80);
        EXPECT_EQ(d.normal_cursor, (mono ? CursorShape{13, 0} : CursorShape{6, 7}));
        EXPECT_EQ(d.block_cursor, (mono ? CursorShape{0, 13} : CursorShape{0, 7}));
        EXPECT_EQ(s.machine.cursor().first_scan_line, d.normal_cursor.first);
        EXPECT_EQ(s.machine.cursor().last_scan_line, d.normal_cursor.last);
        // The title screen is up.
        EXPECT_EQ(s.character(1, 1), 201);
        // Offset 32 in the text is column 33, so this reads columns 33 to 48, where the 16 letters
        // stand in the middle of 80 columns.
        EXPECT_EQ(s.row_text(2, 48).substr(32), "GLYPHBOARDWRIGHT");
    }
}

TEST(DisplayQuestion, WaitsWithTheQuestionShown) {
    Session s;
    ask(s, "");
    EXPECT_EQ(s.row_text(1, static_cast<int>(question.size())), question);
    for (int column = 1; column <= 80; ++column)
        EXPECT_EQ(s.attribute(1, column), 0x07);
    EXPECT_EQ(s.row_text(1).substr(question.size()), std::string(80 - question.size(), ' '));
    // The machine counts rows and columns from 0, so this is the start of the second row, just
    // below the question.
    EXPECT_EQ(s.machine.cursor().row, 1);
    EXPECT_EQ(s.machine.cursor().column, 0);
    EXPECT_TRUE(s.machine.cursor().visible);
    // The flag is set only once an answer has been accepted.
    EXPECT_FALSE(s.editor.first_start);
    EXPECT_TRUE(s.tones().empty());
}

TEST(DisplayQuestion, RefusedAnswersBeepAndTheQuestionAsksAgain) {
    Session s;
    ask(s, "\"x\" <Left> <F3> <Enter> \"1\" <A-m>");
    // Six keys give six beeps. Alt-M is among those refused, although a plain m is a valid answer.
    EXPECT_EQ(frequencies(s.tones()), std::vector<int>(6, 800));
    EXPECT_EQ(s.row_text(1, static_cast<int>(question.size())), question);
    EXPECT_FALSE(s.editor.display.monochrome_installed);
    EXPECT_FALSE(s.editor.display.colour_installed);
    EXPECT_FALSE(s.editor.first_start);

    Session t;
    ask(t, "\"?\" \"C\"");
    // The accepted answer beeps just like the refused one before it.
    EXPECT_EQ(frequencies(t.tones()), (std::vector<int>{800, 800}));
    EXPECT_TRUE(t.editor.display.colour_installed);
    EXPECT_EQ(t.editor.display.active, DisplayKind::colour);
    EXPECT_EQ(t.character(1, 1), 201);
}

// Counted from 1, as the editor does; the machine's cursor is one less in both.
struct Position {
    int row, column;
};

// Ctrl-F3, Ctrl-F4 and Ctrl-F5 from the main key loop, after start-up.
TEST(DisplaySwitching, Cases) {
    constexpr int buzz = 37, beep = 800;
    const struct {
        const char* name;
        // A switch to a display that is not installed buzzes and changes nothing else.
        bool monochrome_installed, colour_installed;
        DisplayKind display;
        // The design width, not the width of the display: monochrome keeps 80 columns when this is
        // 40.
        int width;
        Position cursor;
        const char* keys;
        DisplayKind active_after;
        int width_after;
        // Going from 80 to 40 takes 40 off a column in the right half, so 70 becomes 30, while 40
        // itself stays. On rows 24 and 25 column 40 is not open to the cursor, so it moves to 39
        // there, yet 41 still becomes 1. Going back to 80 leaves the column alone, so 70 ends at
        // 30 after two toggles. Ctrl-F4 puts the cursor in column 1 and Ctrl-F3 leaves it where it
        // is.
        Position cursor_after;
        // A successful Ctrl-F3 or Ctrl-F4 clears even when that display is already active. Ctrl-F5
        // clears on colour but not on monochrome.
        bool cleared; // otherwise every byte of the page is as it was
        std::vector<int> tones;
    } cases[] = {
        {"colour only: Ctrl-F3 refused",
         false,
         true,
         DisplayKind::colour,
         80,
         {5, 70},
         "<C-F3>",
         DisplayKind::colour,
         80,
         {5, 70},
         false,
         {buzz}},
        {"colour only: Ctrl-F4 to column 1",
         false,
         true,
         DisplayKind::colour,
         80,
         {5, 70},
         "<C-F4>",
         DisplayKind::colour,
         80,
         {5, 1},
         true,
         {beep}},
        {"monochrome only: Ctrl-F4 refused",
         true,
         false,
         DisplayKind::monochrome,
         80,
         {5, 70},
         "<C-F4>",
         DisplayKind::monochrome,
         80,
         {5, 70},
         false,
         {buzz}},
        {"both: Ctrl-F4 then Ctrl-F3",
         true,
         true,
         DisplayKind::monochrome,
         80,
         {5, 70},
         "<C-F4> <C-F3>",
         DisplayKind::monochrome,
         80,
         {5, 1},
         true,
         {beep, beep}},
        {"monochrome again: still clears, cursor stays",
         true,
         true,
         DisplayKind::monochrome,
         80,
         {5, 70},
         "<C-F3>",
         DisplayKind::monochrome,
         80,
         {5, 70},
         true,
         {beep}},
        {"monochrome at 40: colour at 40 columns",
         true,
         true,
         DisplayKind::monochrome,
         40,
         {5, 30},
         "<C-F4>",
         DisplayKind::colour,
         40,
         {5, 1},
         true,
         {beep}},
        {"colour at 40: monochrome keeps 80 columns",
         true,
         true,
         DisplayKind::colour,
         40,
         {5, 30},
         "<C-F3>",
         DisplayKind::monochrome,
         40,
         {5, 30},
         true,
         {beep}},
        {"monochrome toggle keeps the screen",
         true,
         false,
         DisplayKind::monochrome,
         80,
         {5, 70},
         "<C-F5>",
         DisplayKind::monochrome,
         40,
         {5, 30},
         false,
         {beep}},
        {"monochrome toggle twice",
         true,
         false,
         DisplayKind::monochrome,
         80,
         {5, 70},
         "<C-F5> <C-F5>",
         DisplayKind::monochrome,
         80,
         {5, 30},
         false,
         {beep, beep}},
        {"monochrome toggle at (10, 40)",
         true,
         false,
         DisplayKind::monochrome,
         80,
         {10, 40},
         "<C-F5>",
         DisplayKind::monochrome,
         40,
         {10, 40},
         false,
         {beep}},
        {"colour toggle 40 to 80 clears",
         false,
         true,
         DisplayKind::colour,
         40,
         {7, 33},
         "<C-F5>",
         DisplayKind::colour,
         80,
         {7, 33},
         true,
         {beep}},
        {"colour toggle at (24, 79)",
         false,
         true,
         DisplayKind::colour,
         80,
         {24, 79},
         "<C-F5>",
         DisplayKind::colour,
         40,
         {24, 39},
         true,
         {beep}},
        {"column 40 of row 24",
         true,
         false,
         DisplayKind::monochrome,
         80,
         {24, 40},
         "<C-F5>",
         DisplayKind::monochrome,
         40,
         {24, 39},
         false,
         {beep}},
        {"column 40 of row 25",
         false,
         true,
         DisplayKind::colour,
         80,
         {25, 40},
         "<C-F5>",
         DisplayKind::colour,
         40,
         {25, 39},
         true,
         {beep}},
        {"column 41 of row 25",
         false,
         true,
         DisplayKind::colour,
         80,
         {25, 41},
         "<C-F5>",
         DisplayKind::colour,
         40,
         {25, 1},
         true,
         {beep}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.prepare(c.display, c.width);
        // Set after prepare, so that the values of the case are the ones in force.
        s.editor.display.monochrome_installed = c.monochrome_installed;
        s.editor.display.colour_installed = c.colour_installed;
        s.editor.cursor_row = Row(c.cursor.row);
        s.editor.cursor_column = Column(c.cursor.column);
        write_text(s.editor, Row(2), Column(1), "left half", 14, 1);
        // For a monochrome toggle from 80 this text lies beyond column 40, so an unchanged page
        // shows that the right half is kept as well.
        write_text(s.editor, Row(2), Column(60), "right half", 14, 1);
        // Taken after both texts are written, so a page equal to this one still holds them.
        const auto before = s.page();
        s.run_loop(c.keys);

        const DisplayState& d = s.editor.display;
        EXPECT_EQ(d.active, c.active_after);
        EXPECT_EQ(d.design_width, c.width_after);
        EXPECT_EQ(s.editor.cursor_row, c.cursor_after.row);
        EXPECT_EQ(s.editor.cursor_column, c.cursor_after.column);
        // The whole list is compared in order, which also rules out extra tones.
        EXPECT_EQ(frequencies(s.tones()), c.tones);
        const bool mono = c.active_after == DisplayKind::monochrome;
        EXPECT_EQ(s.machine.equipment_byte() & 0x30, mono ? 0x30 : 0x10);
        EXPECT_EQ(display_columns(s.editor), mono ? 80 : c.width_after);
        if (c.cleared) {
            EXPECT_TRUE(screen_blank(s));
        } else {
            EXPECT_EQ(s.page(), before);
        }
        EXPECT_EQ(d.normal_cursor, (mono ? CursorShape{13, 0} : CursorShape{6, 7}));
        EXPECT_EQ(d.block_cursor, (mono ? CursorShape{0, 13} : CursorShape{0, 7}));
        EXPECT_EQ(s.machine.cursor().first_scan_line, d.normal_cursor.first);
        EXPECT_EQ(s.machine.cursor().last_scan_line, d.normal_cursor.last);
        EXPECT_EQ(s.machine.cursor().row, c.cursor_after.row - 1);
        EXPECT_EQ(s.machine.cursor().column, c.cursor_after.column - 1);
        // Switching from the key loop must not pass for a first start.
        EXPECT_FALSE(s.editor.first_start);
    }
}

TEST(DisplaySwitching, WhatWasOnTheDisplayThatWasLeftIsNotCarriedOver) {
    Session s;
    s.prepare(DisplayKind::monochrome, 80);
    write_text(s.editor, Row(1), Column(1), "on mono", 7, 0);
    // Without text on the page first, the blank screens below would prove nothing.
    ASSERT_EQ(s.row_text(1, 7), "on mono");
    s.run_loop("<C-F4>");
    EXPECT_TRUE(screen_blank(s));
    write_text(s.editor, Row(1), Column(1), "on colour", 7, 0);
    ASSERT_EQ(s.row_text(1, 9), "on colour");
    // Monochrome held "on mono" when it was left, so a blank screen here means that coming back
    // clears it.
    s.run_loop("<C-F3>");
    EXPECT_TRUE(screen_blank(s));
    // The same the other way round, for the text left on colour.
    s.run_loop("<C-F4>");
    EXPECT_TRUE(screen_blank(s));
}

} // namespace
} // namespace gbw
