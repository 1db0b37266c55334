// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/screen_primitives.hh"
#include "support/memory_files.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::MemoryFiles;
using test::Session;

// Everything a step puts back, as the editor and the machine hold it.
struct Design {
    // Two bytes a cell, row by row, so byte i belongs to cell i / 2.
    std::vector<std::uint8_t> page;
    DisplayKind display{};
    int width = 0;
    int row = 0;
    int column = 0;
    DisplayKind adapter{};
    // Kept apart from `width` because the two can differ: the row of a cell follows from
    // `columns`, while the indicator column follows from `width`.
    int columns = 0;
    int equipment_video_bits = 0;
    CursorShape normal_cursor;
};

Design design_of(const Session& s) {
    const Editor& ed = s.editor;
    // The values are matched to the fields of Design by position. Many are plain ints, so a field
    // added or moved there without the same change here could still compile and compare the wrong
    // things. A new field also needs its own comparison in difference().
    return {s.page(),
            ed.display.active,
            ed.display.design_width,
            ed.cursor_row.value,
            ed.cursor_column.value,
            s.machine.active_adapter().kind(),
            display_columns(ed),
            s.machine.equipment_byte() & 0x30,
            ed.display.normal_cursor};
}

// The first thing that differs, in words; empty when nothing does.
std::string difference(const Design& got, const Design& want) {
    std::ostringstream out;
    for (std::size_t i = 0; i < got.page.size(); ++i)
        if (got.page[i] != want.page[i]) {
            // The row depends on the display columns: byte 165 is cell 82, which is row 2 at 80
            // columns and row 3 at 40.
            out << "page byte " << i << " (row " << i / 2 / got.columns + 1
                << "): " << int(got.page[i]) << " instead of " << int(want.page[i]);
            return out.str();
        }
    if (got.display != want.display) return "display";
    if (got.width != want.width) return "design width";
    if (got.row != want.row || got.column != want.column) {
        out << "cursor (" << got.row << ", " << got.column << ") instead of (" << want.row << ", "
            << want.column << ")";
        return out.str();
    }
    if (got.adapter != want.adapter) return "adapter";
    if (got.columns != want.columns) return "display columns";
    if (got.equipment_video_bits != want.equipment_video_bits) return "equipment byte";
    if (!(got.normal_cursor == want.normal_cursor)) return "cursor shape";
    return "";
}

// An undo or redo that finds a step sounds one such tone, and one that finds nothing beeps
// instead. Counting both tells how many steps the history really held.
int ticks(const std::vector<Tone>& tones) {
    return test::heard(tones, 2000, clock_tick * 2);
}

// The blank left at the end lets a caller append another key directly, and zero times gives an
// empty script.
std::string repeated(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        keys += key;
        keys += ' ';
    }
    return keys;
}

// A screen file whose image no key in these tests draws.
std::vector<std::uint8_t> screen_file(std::uint8_t seed) {
    // Seven leading bytes, 4096 image bytes and one closing byte make 4104. The image repeats
    // every 256 bytes and takes every byte value once in that span, since 7 is odd; with seed 5 it
    // starts 5, 12, 19. Different seeds make the files distinguishable.
    std::vector<std::uint8_t> bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x10};
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7 + seed));
    bytes.push_back(0x1A);
    return bytes;
}

// The cursor in the work area, and on the display where the editor has it.
void expect_loop_invariants(const Session& s, const std::string& what) {
    const Editor& ed = s.editor;
    EXPECT_GE(ed.cursor_row, 1) << what;
    EXPECT_LE(ed.cursor_row, 25) << what;
    EXPECT_GE(ed.cursor_column, 1) << what;
    // The limit is asked for with the current row, as it need not be the same on all rows.
    EXPECT_LE(ed.cursor_column, last_usable_column(ed, ed.cursor_row)) << what;
    // The editor counts rows and columns from 1, the machine's cursor from 0.
    EXPECT_EQ(s.machine.cursor().row, ed.cursor_row.value - 1) << what;
    EXPECT_EQ(s.machine.cursor().column, ed.cursor_column.value - 1) << what;
}

// A change of the display, its width, or a cell other than the two indicator cells, which a
// prompt clears even when it is given up.
bool made_step(const Design& before, const Design& after) {
    // This comes before the page comparison because cell positions are worked out from the old
    // layout alone, which says nothing once the display or the width has changed.
    if (after.display != before.display || after.width != before.width) return true;
    for (std::size_t i = 0; i < before.page.size(); ++i) {
        const std::size_t cell = i / 2;
        // Zero-based rows 23 and 24 are screen rows 24 and 25. With 80 columns and width 80 the
        // two cells are 23 * 80 + 79 = 1919 and 1999. With width 40 on 80 columns they move to
        // column 40, though a row is still 80 cells long.
        const bool indicator = cell % before.columns == std::size_t(before.width - 1) &&
                               (cell / before.columns == 23 || cell / before.columns == 24);
        if (!indicator && before.page[i] != after.page[i]) return true;
    }
    return false;
}

// Three rows of text in three attributes, the cursor on row 2, column 3.
constexpr const char* drawn =
    R"(<A-F2> "Hello there" <Enter> <A-F3> "  a second row of cells" <Enter>)"
    R"( <A-F1> "third" <Up> <Ins> <Right> <Right>)";

TEST(UndoRedo, EachKindOfStepIsTakenBackAndDoneAgain) {
    const struct {
        const char* what;
        DisplayKind display;
        int width;
        // Runs before the first design is taken. Its own steps lie deeper in the history, and the
        // undos below must stop short of them.
        std::string setup;
        const char* keys;
        // History steps, not keys. "abc" <Enter> "d" is 4, because <Enter> only moves the cursor,
        // and a load with its confirmation, number and <Enter> is 1.
        int steps;
    } cases[] = {
        {"typed characters", DisplayKind::colour, 80, drawn, R"("abc")", 3},
        {"typed at width 40", DisplayKind::colour, 40, drawn, R"("abc" <Enter> "d")", 4},
        {"arrow and box characters", DisplayKind::colour, 80, drawn, "<C-End> <A-1> <A-0>", 3},
        {"Backspace", DisplayKind::colour, 80, drawn, "<BS> <BS>", 2},
        {"Esc", DisplayKind::colour, 80, drawn, "<Esc>", 1},
        {"rows deleted", DisplayKind::colour, 80, drawn, R"(<S-F1> "1" <Enter> <S-F2> "2" <Enter>)",
         2},
        {"rows inserted", DisplayKind::colour, 80, drawn, R"(<S-F4> "3" <Enter>)", 1},
        {"cells deleted and inserted", DisplayKind::colour, 80, drawn,
         R"(<S-F6> "4" <Enter> <S-F7> "2" <Enter>)", 2},
        {"repetitions", DisplayKind::colour, 80, drawn,
         R"(<F2> "5" <Enter> <S-F10> "3" <Enter> <F5> "2" <Enter> <F6> "2" <Enter>)", 4},
        {"centring", DisplayKind::colour, 80, drawn, "<F3>", 1},
        {"row copy", DisplayKind::colour, 80, drawn, "<F4> <Down> <Down> <Enter>", 1},
        {"recolour", DisplayKind::colour, 80, drawn, "<A-F4> <F1> <F1>", 2},
        {"Ctrl-L", DisplayKind::colour, 80, drawn, "<C-l>", 1},
        {"load", DisplayKind::colour, 80, drawn, R"(<C-F1> <C-F1> "1" <Enter>)", 1},
        {"load at width 40", DisplayKind::colour, 40, drawn, R"(<C-F1> <C-F1> "1" <Enter>)", 1},
        {"colour to monochrome", DisplayKind::colour, 80, drawn, "<C-F3>", 1},
        {"monochrome to colour", DisplayKind::monochrome, 40, drawn, "<C-F4>", 1},
        {"monochrome again", DisplayKind::monochrome, 80, drawn, "<C-F3>", 1},
        {"width on colour", DisplayKind::colour, 80, drawn, "<C-F5>", 1},
        {"width on colour, 40 to 80", DisplayKind::colour, 40, drawn, "<C-F5>", 1},
        {"width on monochrome", DisplayKind::monochrome, 80, std::string(drawn) + " <End> <End>",
         "<C-F5>", 1},
        {"a mixture", DisplayKind::monochrome, 80, drawn,
         R"("x" <C-F5> "y" <C-F4> "z" <C-F5> <C-F1> <C-F1> "1" <Enter> <C-F3>)", 8},
    };
    for (const auto& c : cases) {
        // Declared before the session, which works on this store, so that it is destroyed after
        // it.
        MemoryFiles files;
        // The name that a load with number 1 reaches from the default prefix A:Z and suffix HLP.
        files.stored["A:Z1.HLP"] = screen_file(5);
        Session s{files};
        s.prepare(c.display, c.width);
        s.run_loop(c.setup);
        const Design before = design_of(s);
        s.run_loop(c.keys);
        const Design after = design_of(s);
        // Without this a case whose keys had no effect could pass the comparisons below while
        // testing nothing.
        ASSERT_TRUE(made_step(before, after)) << c.what << ": the keys changed nothing";

        // Drops the sounds of the setup and of the keys, so that the tick count belongs to the
        // undos alone.
        s.host.clear_tones();
        s.run_loop(repeated("<A-u>", c.steps));
        EXPECT_EQ(difference(design_of(s), before), "") << c.what << ", undone";
        EXPECT_EQ(ticks(s.tones()), c.steps) << c.what;
        EXPECT_EQ(test::beeps(s.tones()), 0) << c.what;
        expect_loop_invariants(s, c.what);

        s.run_loop(repeated("<A-r>", c.steps));
        EXPECT_EQ(difference(design_of(s), after), "") << c.what << ", redone";
        expect_loop_invariants(s, c.what);

        // The second round of undos tries the other key and also shows that the redos put the
        // steps back on the undo side intact.
        s.run_loop(repeated("<A-BS>", c.steps));
        EXPECT_EQ(difference(design_of(s), before), "") << c.what << ", undone with Alt-Backspace";
    }
}

// A prompt given up between an undo and a redo clears the indicator cells of the undone page;
// the redo still gives back the whole page the step made, and the rescue keeps that page for its
// display (nothing when a display switch has just cleared it).
TEST(UndoRedo, ARedoAfterAPromptGivenUpGivesBackThePageTheStepMade) {
    const struct {
        const char* what;
        DisplayKind display;
        int width;
        // Only the last step is undone and redone. In "typed, then 40 columns" that is the "c"
        // typed at width 40; in "typed, then the other display" it is the switch itself.
        const char* steps;
        const char* given_up;
        // Whether the rescue must hold a file for the display in use at the end.
        bool rescued;
    } cases[] = {
        {"rows, 40 columns, monochrome again", DisplayKind::monochrome, 80,
         R"(<S-F4> "24" <Enter> <C-F5> <C-F3>)", "<S-F9> <Enter>", false},
        {"typed, then 40 columns", DisplayKind::colour, 80, R"("ab" <C-F5> "c")", R"(<S-F1> "*")",
         true},
        {"typed at 40, then 80 columns", DisplayKind::colour, 40, R"(<C-F5> "ab")",
         "<S-F9> <Enter>", true},
        {"typed, then the other display", DisplayKind::monochrome, 80, R"("ab" <End> <C-F4>)",
         "<F2> <Enter>", false},
        {"the only step", DisplayKind::monochrome, 40, R"(<S-F4> "24" <Enter>)", "<S-F9> <Enter>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.prepare(c.display, c.width);
        s.machine.keep_pages();
        s.run_loop(drawn);
        s.run_loop(c.steps);
        const Design made = design_of(s);
        // One undo, the abandoned prompt and one redo. If the redo merely reapplied the cells that
        // the step had changed, the indicator cells cleared in between would stay cleared and the
        // comparison would fail.
        s.run_loop(std::string("<A-u> ") + c.given_up + " <A-r>");
        EXPECT_EQ(difference(design_of(s), made), "");

        std::array<ScreenFileBytes, 2> rescued;
        const int count = s.machine.unsaved_designs(rescued);
        const std::uint16_t segment =
            made.adapter == DisplayKind::colour ? colour_segment : monochrome_segment;
        ScreenFileBytes expected;
        encode_screen_file(segment, ScreenImage(made.page.data(), screen_image_length), expected);
        bool found = false;
        // Byte 2 of a screen file is the high byte of its segment. It picks out the file of the
        // display in use, since the other display may have a rescued design too.
        for (int i = 0; i < count; ++i)
            if (rescued[i][2] == segment >> 8) {
                EXPECT_EQ(rescued[i], expected);
                found = true;
            }
        // Compared as a value, so a file that turns up where none is expected fails as well.
        EXPECT_EQ(found, c.rescued);
    }
}

TEST(UndoRedo, OneUndoTakesBackTheNewestStepOnly) {
    Session s;
    s.prepare();
    // The width switch empties the page but leaves the cursor at column 3, so "c" lands there.
    // Undoing "d" leaves "  c " with the cursor at 4; two more undos take back "c" and the switch,
    // and the 80-column page with "ab" returns.
    s.run_loop(R"("ab" <C-F5> "cd")");
    s.run_loop("<A-u>");
    EXPECT_EQ(s.row_text(1, 4), "  c ");
    EXPECT_EQ(s.editor.cursor_column, 4);
    s.run_loop("<A-u> <A-u>");
    EXPECT_EQ(s.editor.display.design_width, 80);
    EXPECT_EQ(display_columns(s.editor), 80);
    EXPECT_EQ(s.row_text(1, 4), "ab  ");
    EXPECT_EQ(s.editor.cursor_column, 3);
}

TEST(UndoRedo, NothingToUndoOrRedoBeepsAndChangesNothing) {
    Session s;
    s.prepare();
    s.run_loop(R"("x")");
    // Taken with the "x" on the page, so the redo at the end must come back to this design and not
    // to an empty one.
    const Design start = design_of(s);
    s.run_loop("<A-r>");
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(difference(design_of(s), start), "");

    s.host.clear_tones();
    // One step is on record, so the first undo ticks and the other two beep. Alt-Backspace has to
    // fail in the same way as Alt-U.
    s.run_loop("<A-u> <A-u> <A-BS>");
    EXPECT_EQ(ticks(s.tones()), 1);
    EXPECT_EQ(test::beeps(s.tones()), 2);
    EXPECT_EQ(s.character(1, 1), ' ');

    s.host.clear_tones();
    s.run_loop("<A-r> <A-r>");
    EXPECT_EQ(ticks(s.tones()), 1);
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(difference(design_of(s), start), "");
}

TEST(UndoRedo, AChangeAfterUndoDropsWhatCouldBeRedone) {
    Session s;
    s.prepare();
    // The undos leave "a" and the new "x" goes to column 2. From then on "b" and "c" are out of
    // reach: the redo beeps, and the two undos below find just "x" and "a".
    s.run_loop(R"("abc" <A-u> <A-u> "x")");
    EXPECT_EQ(s.row_text(1, 3), "ax ");
    s.host.clear_tones();
    s.run_loop("<A-r>");
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(s.row_text(1, 3), "ax ");
    s.run_loop("<A-u>");
    EXPECT_EQ(s.row_text(1, 3), "a  ");
    s.run_loop("<A-u>");
    EXPECT_EQ(s.row_text(1, 3), "   ");
}

// What the history leaves alone: the attribute table, the current attribute, the sound
// switch, the file names and the disk.
TEST(UndoRedo, RestoresTheDesignAndNothingElse) {
    MemoryFiles files;
    files.stored["A:Z1.HLP"] = screen_file(5);
    Session s{files};
    s.prepare();
    // Only the typed "a" and the load are design steps here. The attribute choice, the sound
    // switch and the save come after them, so a history that recorded any of these would spend the
    // two undos on it and leave the page changed.
    s.run_loop(R"("a" <C-F1> <C-F1> "1" <Enter> <A-F6> <F9> <C-F2> <C-F2> "2" <Enter>)");
    const auto attributes = s.editor.attributes;
    s.run_loop("<A-u> <A-u>");
    EXPECT_EQ(s.character(1, 1), ' ');
    EXPECT_EQ(s.editor.current_foreground, attributes.entry(6).foreground);
    EXPECT_EQ(s.editor.sound_switch, 0);
    // The save gave this name, and undoing earlier steps neither brings back the old name nor
    // removes the saved file.
    EXPECT_EQ(s.editor.last_file_name, "A:Z2.HLP");
    EXPECT_EQ(files.stored.count("A:Z2.HLP"), 1u);
}

TEST(UndoRedo, CommandsThatChangeNothingAreNoStep) {
    const char* const no_steps[] = {
        "<Right> <Down> <C-Right> <PgDn> <Home> <Tab> <Enter>",
        R"(<S-F1> "*")",
        R"(<F2> "*")",
        "<F4> <Down> \"*\"",
        "<C-F1> <Esc>",
        R"(<C-F1> <C-F1> "9" <Enter>)",
        R"(<C-F2> <C-F2> "3" <Enter>)",
        "<C-F6> <Esc>",
        "<F9> <A-F3>",
        "<C-F4>",
        "<PgDn> <F3> <C-l>",
        "<F10> <Esc>",
    };
    for (const char* keys : no_steps) {
        // The store starts empty, so the load with number 9 in the list finds no file.
        MemoryFiles files;
        Session s{files};
        s.prepare(DisplayKind::monochrome);
        // With no colour display installed, <C-F4> has nothing to switch to and must leave the
        // history alone.
        s.editor.display.colour_installed = false;
        const Design start = design_of(s);
        // After the one step, the keys; Ctrl-L and F3 then work on an empty screen.
        s.run_loop(R"("x" <C-l>)");
        s.run_loop(keys);
        s.host.clear_tones();
        // The "x" and the Ctrl-L are the two steps to take back, so the third undo must beep. Had
        // the keys under test recorded a step, there would be three ticks and no beep.
        s.run_loop("<A-u> <A-u> <A-u>");
        EXPECT_EQ(ticks(s.tones()), 2) << keys;
        EXPECT_EQ(test::beeps(s.tones()), 1) << keys;
        EXPECT_EQ(difference(design_of(s), start), "") << keys;
    }
}

TEST(UndoRedo, KeepsTenThousandSteps) {
    Session s;
    s.prepare();
    const Design start = design_of(s);
    std::string typed;
    // Typed as character codes, 65 to 90 over and over. There are more letters than the 25 * 80 =
    // 2000 cells of a page, so cells are typed over, and neighbouring letters in the stream always
    // differ.
    for (int i = 0; i < 10000; ++i)
        typed += "<#" + std::to_string('A' + i % 26) + "> ";
    s.run_loop(typed);
    // The exact count shows that no old step was dropped to make room.
    EXPECT_EQ(s.editor.history.undo_steps(), 10000u);
    s.host.clear_tones();
    s.run_loop(repeated("<A-u>", 10000));
    EXPECT_EQ(ticks(s.tones()), 10000);
    EXPECT_EQ(difference(design_of(s), start), "");
    // 2 MiB for 10000 steps leaves about 209 bytes a step. A copy of the 4000 bytes of a page for
    // every step would need some 40 million, so steps have to be kept as small changes.
    EXPECT_LT(s.editor.history.bytes(), std::size_t{2} << 20);
}

// A random stream of commands, then as many undos as it made changes: the design of the start
// comes back, and as many redos give the end.
TEST(UndoRedo, RandomCommandsAreAllTakenBack) {
    const std::vector<std::string> commands = {"<Right>",
                                               "<Down>",
                                               "<Up>",
                                               "<End>",
                                               "<PgDn>",
                                               "<Ins>",
                                               "<Del>",
                                               "<C-Right>",
                                               "<Tab>",
                                               "<Enter>",
                                               "<BS>",
                                               "<Esc>",
                                               "<C-l>",
                                               "<F1>",
                                               "<F3>",
                                               "<C-End>",
                                               "<A-5>",
                                               "<F4> <Down> <Down> <Down> <Enter>",
                                               "<F4> <Up> <Enter>",
                                               "<F4> \"*\"",
                                               R"(<S-F1> "*")",
                                               R"(<C-F1> <C-F1> "1" <Enter>)",
                                               R"(<C-F1> <C-F1> "2" <Enter>)",
                                               R"(<C-F1> <C-F1> "8" <Enter>)",
                                               R"(<C-F2> <C-F2> "3" <Enter>)",
                                               "<C-F3>",
                                               "<C-F4>",
                                               "<C-F5>",
                                               "<A-F2>",
                                               "<A-F7>",
                                               "<F9>"};
    const std::vector<std::string> counted = {"<F2>",   "<F5>",   "<F6>",   "<S-F1>", "<S-F2>",
                                              "<S-F3>", "<S-F4>", "<S-F5>", "<S-F6>", "<S-F7>",
                                              "<S-F8>", "<S-F9>", "<S-F10>"};
    // Fixed seeds make a failure repeatable with the same standard library. The engine's numbers
    // are laid down by the C++ standard but the distribution's are not, so another library may
    // produce other streams; the trace therefore prints the script.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        // The distribution includes both ends, so n - 1 keeps the result a valid index. n must not
        // be 0.
        auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        std::vector<std::string> stream;
        for (int i = 0; i < 80; ++i) {
            // Half of the stream is typed characters, a quarter plain commands and a quarter
            // commands with a count. The characters are codes 32-126 or 4-7, with an even chance
            // for either group.
            switch (pick(4)) {
            case 0:
            case 1:
                // Printable characters and the control codes that type glyphs.
                stream.push_back("<#" + std::to_string(pick(2) ? 32 + pick(95) : 4 + pick(4)) +
                                 ">");
                break;
            case 2:
                stream.push_back(commands[pick(commands.size())]);
                break;
            default:
                // Counts run from 0 to 11, so zero and two-digit answers come up too.
                stream.push_back(counted[pick(counted.size())] + " \"" + std::to_string(pick(12)) +
                                 "\" <Enter>");
            }
        }
        std::string script;
        for (const std::string& command : stream)
            script += command + "  ";
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + script);

        MemoryFiles files;
        files.stored["A:Z1.HLP"] = screen_file(3);
        files.stored["A:Z2.HLP"] = screen_file(11);
        Session s{files};
        // Answers the display question, ends the title screen with the blank and accepts the
        // default prefix and suffix, which name the two files stored above.
        s.start_program(R"("b" <Space> <Enter> <Enter>)");
        // Moving the cursor is no step: undo puts it where it stood before the first step,
        // redo where the last step left it.
        Design start = design_of(s);
        Design end = start;
        int steps = 0;
        // Run one command at a time so that the designs before and after can be compared. Each
        // entry must therefore finish its own prompts and make at most one step, or the count
        // would be wrong.
        for (const std::string& command : stream) {
            const Design before = design_of(s);
            s.run_loop(command);
            const Design after = design_of(s);
            if (!made_step(before, after)) continue;
            if (steps++ == 0) {
                start.row = before.row;
                start.column = before.column;
            }
            end = after;
        }
        // Commands after the last step may still have cleared the indicator cells, which made_step
        // leaves out. The page is therefore taken as it stands now, while the cursor stays that of
        // the last step.
        end.page = s.page();

        s.host.clear_tones();
        // One undo more than there are steps: its beep shows that the history held nothing beyond
        // the changes counted here.
        s.run_loop(repeated("<A-u>", steps) + "<A-u>");
        EXPECT_EQ(difference(design_of(s), start), "");
        EXPECT_EQ(ticks(s.tones()), steps);
        EXPECT_EQ(test::beeps(s.tones()), 1);
        expect_loop_invariants(s, "undone");

        s.run_loop(repeated("<A-r>", steps));
        EXPECT_EQ(difference(design_of(s), end), "");
        expect_loop_invariants(s, "redone");
    }
}

} // namespace
} // namespace gbw
