// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen_primitives.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Drives the editor with scripted keys to test the commands that repeat the cursor cell or a
// marker a typed number of times. The table tests give each case a fresh Session, fill the page
// through prepare, copy that page, change in the copy the cells the run should reach, then play
// the keys through run_and_check and compare pages. The copy must be taken after the filling and
// before the keys run. Later tests look at exact bytes, at the screen while a count is awaited and
// at the cursor while the tones sound.
constexpr DisplayKind colour = DisplayKind::colour;
constexpr DisplayKind mono = DisplayKind::monochrome;

// The cursor cell: a control code in a blinking attribute.
constexpr std::uint8_t pattern_character = 13;
// Differs from current_attribute, so a copied cell (0x9C) can be told from one written in the
// current colours (0xAE).
constexpr std::uint8_t pattern_attribute = 0x9C;
// Foreground 30 (blinking 14) on background 2.
constexpr int current_foreground = 30;
constexpr int current_background = 2;
// Blink bit 0x80, background 2 as 0x20 and foreground 14 as 0x0E add up to 0xAE; it must be
// changed together with the two constants above.
constexpr std::uint8_t current_attribute = 0xAE;

// The sound expected after the two chirps. F2, F5 and F6 answer a run that does not fit with the
// error buzz and a stray key with the beep; the vertical commands use the beep for both.
enum class After { nothing, error_buzz, beep };

// Where a case starts, and also where run_and_check expects the cursor to end.
struct Place {
    DisplayKind display;
    // Width is that of the design, which on the monochrome display can be narrower than the
    // screen. Row and column count from 1, while the machine's cursor counts from 0.
    int width, row, column;
};

// Labels a failing case in the trace, for example "<F2> <Enter> at 5,10 width 80 colour".
std::string describe(const Place& p, const std::string& keys) {
    return keys + " at " + std::to_string(p.row) + "," + std::to_string(p.column) + " width " +
           std::to_string(p.width) + (p.display == mono ? " mono" : " colour");
}

// Every display cell but the indicator cells holds a character and attribute of its own; the
// cursor cell holds the pattern.
void prepare(Session& s, const Place& p) {
    test::prepare_at(s, p.display, p.width, p.row, p.column);
    s.editor.current_foreground = current_foreground;
    s.editor.current_background = current_background;
    // The sums wrap at 256, but the factors are odd, so no two cells within one row or one column
    // share a character or an attribute, and a write at the wrong place shows up. Row 5, column 10
    // gets character 155 + 70 = 225 and attribute 65 + 290 + 1 = 356, stored as 100.
    test::fill_display(s, [](int r, int c) {
        return test::Cell{static_cast<std::uint8_t>(r * 31 + c * 7),
                          static_cast<std::uint8_t>(r * 13 + c * 29 + 1)};
    });
    // The prompt draws its pair in these two cells while a count is typed. Since the expected page
    // holds zeros here, the page comparison also proves that the pair was taken away again.
    for (const int r : {24, 25})
        store_cell(s.editor, Row(r), Column(p.width), 0, 0);
    // Has to come after the filling, which covers the cursor cell as well.
    store_cell(s.editor, Row(p.row), Column(p.column), pattern_character, pattern_attribute);
}

// Runs `keys` and checks everything that must hold afterwards besides the page.
void run_and_check(Session& s, const Place& p, const std::string& keys, After after) {
    s.run_loop(keys);
    // Fails if the loop stopped before it had taken all the keys, in which case the checks below
    // would look at a half-run command.
    EXPECT_TRUE(s.host.script_done());
    EXPECT_EQ(s.editor.cursor_row, p.row);
    EXPECT_EQ(s.editor.cursor_column, p.column);
    // Repeating a cell in another attribute must not pick up that attribute as the current one.
    EXPECT_EQ(s.editor.current_foreground, current_foreground);
    EXPECT_EQ(s.editor.current_background, current_background);
    const Cursor& cursor = s.machine.cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, p.row - 1);
    EXPECT_EQ(cursor.column, p.column - 1);
    // The prompt shows the block cursor, so the normal shape here means it was put back, after a
    // refusal too.
    const CursorShape normal = s.editor.display.normal_cursor;
    EXPECT_EQ(cursor.first_scan_line, normal.first);
    EXPECT_EQ(cursor.last_scan_line, normal.last);

    // The rising and the falling chirp, then at most the one refusal sound.
    const auto& tones = s.tones();
    // The tones are indexed up to 29 below, so the count is asserted first. A failed assertion
    // leaves only this function; the caller still goes on to compare the pages.
    ASSERT_EQ(tones.size(), after == After::nothing ? 30u : 31u);
    // Tones 0 to 14 are the rising chirp and 15 to 29 the falling one; only the ends of each are
    // pinned down. A refusal sound, if there is one, is the 31st tone.
    EXPECT_EQ(tones[0].frequency, 37);
    EXPECT_EQ(tones[14].frequency, 2837);
    EXPECT_EQ(tones[15].frequency, 3000);
    EXPECT_EQ(tones[29].frequency, 200);
    EXPECT_EQ(test::error_buzzes(tones), after == After::error_buzz ? 1 : 0);
    EXPECT_EQ(test::beeps(tones), after == After::beep ? 1 : 0);
}

// A run fits if column + count - 1 is at most the last usable column: the width, or one less on
// rows 24 and 25. From column 1 of row 24 a count of 79 fits and 80 is refused. A refused run
// writes nothing, not even the part that would fit. An empty count or zero is no error, Esc drops
// the digits typed so far, and keys such as Right or a letter are passed over.
TEST(RepeatCellRight, RunsWithinTheRowAndRefusesLongerOnes) {
    const struct {
        Place place;
        const char* keys;
        // Runs of 0 and 1 give the same page, because the first cell written is the cursor cell
        // copied onto itself.
        int run; // cells written from the cursor on
        After after;
    } cases[] = {
        {{colour, 80, 5, 10}, "<F2> <Enter>", 0, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"0\" <Enter>", 0, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"1\" <Enter>", 1, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"5\" <Enter>", 5, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"007\" <Enter>", 7, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"12\" <Esc> \"3\" <Enter>", 3, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"1\" <Right> <F2> \"a\" \"2\" <Enter>", 12, After::nothing},
        {{colour, 80, 5, 10}, "<F2> \"3\" \"*\"", 0, After::beep},
        {{colour, 80, 5, 10}, "<F2> \"99999999999999999999\" <Enter>", 0, After::error_buzz},
        {{colour, 80, 7, 80}, "<F2> \"1\" <Enter>", 1, After::nothing},
        {{colour, 80, 7, 80}, "<F2> \"2\" <Enter>", 0, After::error_buzz},
        {{colour, 80, 9, 1}, "<F2> \"80\" <Enter>", 80, After::nothing},
        {{colour, 80, 9, 1}, "<F2> \"81\" <Enter>", 0, After::error_buzz},
        {{colour, 80, 23, 1}, "<F2> \"80\" <Enter>", 80, After::nothing},
        {{colour, 80, 24, 1}, "<F2> \"79\" <Enter>", 79, After::nothing},
        {{colour, 80, 25, 1}, "<F2> \"80\" <Enter>", 0, After::error_buzz},
        {{colour, 80, 24, 79}, "<F2> \"1\" <Enter>", 1, After::nothing},
        {{colour, 80, 25, 79}, "<F2> \"2\" <Enter>", 0, After::error_buzz},
        {{colour, 40, 3, 1}, "<F2> \"40\" <Enter>", 40, After::nothing},
        {{colour, 40, 3, 1}, "<F2> \"41\" <Enter>", 0, After::error_buzz},
        {{colour, 40, 25, 1}, "<F2> \"39\" <Enter>", 39, After::nothing},
        {{colour, 40, 24, 1}, "<F2> \"40\" <Enter>", 0, After::error_buzz},
        // The monochrome display keeps columns 41-80 beside a 40-column design.
        {{mono, 40, 3, 1}, "<F2> \"40\" <Enter>", 40, After::nothing},
        {{mono, 40, 3, 30}, "<F2> \"12\" <Enter>", 0, After::error_buzz},
        {{mono, 40, 24, 39}, "<F2> \"1\" <Enter>", 1, After::nothing},
        {{mono, 80, 12, 41}, "<F2> \"40\" <Enter>", 40, After::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.place, c.keys));
        Session s;
        prepare(s, c.place);
        // A copy of the whole page, so the comparison at the end also catches cells changed
        // outside the run.
        auto expected = s.page();
        for (int i = 0; i < c.run; ++i)
            test::set_cell(s, expected, c.place.row, c.place.column + i,
                           {pattern_character, pattern_attribute});
        run_and_check(s, c.place, c.keys, c.after);
        EXPECT_EQ(s.page(), expected);
    }
}

// Only the count is checked against rows 1 and 25: from row 10, 10 upwards and 16 downwards still
// fit, 11 and 17 do not. Unlike F2, an empty count or zero is refused here. A row that is too
// short for the cursor column uses up one of the count without being written and without a sound,
// so 3 from row 23, column 80 writes row 23 alone.
TEST(RepeatCellVertically, RunsWithinTheColumnAndRefusesWithTheBeep) {
    const struct {
        Place place;
        const char* keys;
        // Empty for a refusal. Rows that are passed over are left out, so the list can be shorter
        // than the count typed.
        std::vector<int> rows; // rows written in the cursor column
        After after;
    } cases[] = {
        {{colour, 80, 10, 5}, "<S-F9> \"3\" <Enter>", {10, 9, 8}, After::nothing},
        {{colour, 80, 10, 5},
         "<S-F9> \"10\" <Enter>",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         After::nothing},
        {{colour, 80, 10, 5}, "<S-F9> \"11\" <Enter>", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F9> <Enter>", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F9> \"0\" <Enter>", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F9> \"4\" \"*\"", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F9> \"99999999999999999999\" <Enter>", {}, After::beep},
        {{colour, 80, 1, 5}, "<S-F9> \"1\" <Enter>", {1}, After::nothing},
        {{colour, 80, 1, 5}, "<S-F9> \"2\" <Enter>", {}, After::beep},
        {{colour, 80, 25, 79}, "<S-F9> \"2\" <Enter>", {25, 24}, After::nothing},
        {{colour, 80, 10, 5}, "<S-F10> \"2\" <Enter>", {10, 11}, After::nothing},
        {{colour, 80, 10, 5},
         "<S-F10> \"16\" <Enter>",
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
         After::nothing},
        {{colour, 80, 10, 5}, "<S-F10> \"17\" <Enter>", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F10> <Enter>", {}, After::beep},
        {{colour, 80, 10, 5}, "<S-F10> \"99999999999999999999\" <Enter>", {}, After::beep},
        {{colour, 80, 25, 5}, "<S-F10> \"1\" <Enter>", {25}, After::nothing},
        {{colour, 80, 25, 5}, "<S-F10> \"2\" <Enter>", {}, After::beep},
        // Rows 24 and 25 end one column short of the design width, so they are skipped.
        {{colour, 80, 23, 80}, "<S-F10> \"3\" <Enter>", {23}, After::nothing},
        {{colour, 80, 22, 80}, "<S-F10> \"4\" <Enter>", {22, 23}, After::nothing},
        {{colour, 40, 20, 40}, "<S-F10> \"6\" <Enter>", {20, 21, 22, 23}, After::nothing},
        {{mono, 40, 23, 40}, "<S-F10> \"3\" <Enter>", {23}, After::nothing},
        {{mono, 40, 24, 39}, "<S-F10> \"2\" <Enter>", {24, 25}, After::nothing},
        {{colour, 40, 24, 39},
         "<S-F9> \"24\" <Enter>",
         {24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         After::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.place, c.keys));
        Session s;
        prepare(s, c.place);
        auto expected = s.page();
        for (const int row : c.rows)
            test::set_cell(s, expected, row, c.place.column,
                           {pattern_character, pattern_attribute});
        run_and_check(s, c.place, c.keys, c.after);
        EXPECT_EQ(s.page(), expected);
    }
}

// The marker replaces the cursor cell before the count is known, so a refused, empty or zero count
// still leaves one marker. The count includes that first cell: on row 25 of a 40-column design, 10
// from column 30 ends at column 39, and 11 would reach the indicator cell.
TEST(MarkerRun, MarkerStaysInEveryOutcomeAndRunsInTheCurrentAttribute) {
    const struct {
        Place place;
        const char* keys;
        std::uint8_t marker;
        // Never below 1, because the marker is not taken back.
        int run; // markers from the cursor on, the cursor cell included
        After after;
    } cases[] = {
        {{colour, 80, 5, 10}, "<F5> \"5\" <Enter>", '~', 5, After::nothing},
        {{colour, 80, 5, 10}, "<F5> \"*\"", '~', 1, After::beep},
        {{colour, 80, 5, 10}, "<F5> \"2\" <Esc> \"*\"", '~', 1, After::beep},
        {{colour, 80, 5, 10}, "<F5> <Enter>", '~', 1, After::nothing},
        {{colour, 80, 5, 10}, "<F5> \"0\" <Enter>", '~', 1, After::nothing},
        {{colour, 80, 5, 80}, "<F5> \"2\" <Enter>", '~', 1, After::error_buzz},
        {{colour, 80, 5, 10}, "<F5> \"99999999999999999999\" <Enter>", '~', 1, After::error_buzz},
        {{colour, 80, 1, 1}, "<F5> \"80\" <Enter>", '~', 80, After::nothing},
        {{colour, 80, 5, 10}, "<F6> \"3\" <Enter>", 127, 3, After::nothing},
        {{colour, 80, 5, 10}, "<F6> \"*\"", 127, 1, After::beep},
        {{colour, 80, 24, 1}, "<F6> \"79\" <Enter>", 127, 79, After::nothing},
        {{colour, 80, 24, 1}, "<F6> \"80\" <Enter>", 127, 1, After::error_buzz},
        {{colour, 40, 12, 40}, "<F6> \"1\" <Enter>", 127, 1, After::nothing},
        {{mono, 40, 25, 30}, "<F6> \"10\" <Enter>", 127, 10, After::nothing},
        {{mono, 40, 25, 30}, "<F6> \"11\" <Enter>", 127, 1, After::error_buzz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.place, c.keys));
        Session s;
        prepare(s, c.place);
        auto expected = s.page();
        for (int i = 0; i < c.run; ++i)
            test::set_cell(s, expected, c.place.row, c.place.column + i,
                           {c.marker, current_attribute});
        run_and_check(s, c.place, c.keys, c.after);
        EXPECT_EQ(s.page(), expected);
    }
}

// Copies keep the exact byte, blink included, and control codes stay plain characters.
TEST(CellRepetition, RepeatedCellsKeepTheirExactBytes) {
    const std::uint8_t characters[] = {0, 7, 10, 12, 13, 255};
    const std::uint8_t attributes[] = {0x00, 0x7F, 0x80, 0x87, 0xF0, 0xFF};
    const Place place{colour, 80, 10, 20};
    for (const std::uint8_t character : characters)
        for (const std::uint8_t attribute : attributes) {
            SCOPED_TRACE(std::to_string(character) + " in " + std::to_string(attribute));
            Session s;
            prepare(s, place);
            // Replaces the pattern that prepare has put in the cursor cell.
            store_cell(s.editor, Row(10), Column(20), character, attribute);
            // The cursor stays where it is after each command, so all three start from row 10,
            // column 20 and copy the same cell: two more to the right, one above and one below.
            s.run_loop("<F2> \"3\" <Enter> <S-F9> \"2\" <Enter> <S-F10> \"2\" <Enter>");
            EXPECT_TRUE(s.host.script_done());
            // Three commands with 30 chirp tones each; a refusal would add another.
            EXPECT_EQ(s.tones().size(), 90u);
            for (const auto& [row, column] :
                 {std::pair{10, 20}, {10, 21}, {10, 22}, {9, 20}, {11, 20}}) {
                EXPECT_EQ(s.character(row, column), character);
                EXPECT_EQ(s.attribute(row, column), attribute);
            }
            // The cells just past the run to the right and the run upwards keep their filling, 215
            // and 132. Neither value is among the characters tested, so a run one cell too long
            // cannot go unnoticed.
            EXPECT_EQ(s.character(10, 23), static_cast<std::uint8_t>(10 * 31 + 23 * 7));
            EXPECT_EQ(s.character(8, 20), static_cast<std::uint8_t>(8 * 31 + 20 * 7));
        }
}

TEST(CellRepetition, TypingAfterARunUsesTheCurrentAttribute) {
    const Place place{colour, 80, 4, 6};
    Session s;
    prepare(s, place);
    // The run leaves the cursor on its first cell, so the typed letter replaces that one and the
    // three copies after it stay.
    s.run_loop("<F2> \"4\" <Enter> \"x\"");
    EXPECT_EQ(s.character(4, 6), 'x');
    EXPECT_EQ(s.attribute(4, 6), current_attribute);
    for (int column = 7; column <= 9; ++column) {
        EXPECT_EQ(s.character(4, column), pattern_character);
        EXPECT_EQ(s.attribute(4, column), pattern_attribute);
    }
    EXPECT_EQ(s.editor.cursor_column, 7);
}

// While the count is typed: the block cursor on the cursor cell and the command's pair at
// column W of rows 24 and 25; F5 and F6 have already written their marker.
TEST(CellRepetition, IndicatorsWhileTheCountIsTyped) {
    const struct {
        const char* key;
        std::uint8_t top, bottom;
        // An int, because -1 has to lie outside the range of a character code.
        int marker; // -1: the cursor cell is untouched
    } commands[] = {
        {"<F2>", 26, 26, -1},    {"<S-F9>", 24, 24, -1},  {"<S-F10>", 25, 25, -1},
        {"<F5>", 'D', 'C', '~'}, {"<F6>", 'D', '#', 127},
    };
    const Place places[] = {{colour, 80, 8, 30}, {mono, 40, 8, 30}, {colour, 40, 8, 30}};
    for (const auto& c : commands)
        for (const Place& p : places) {
            SCOPED_TRACE(describe(p, c.key));
            Session s;
            prepare(s, p);
            // The script ends while digits are awaited, so the machine stops with the prompt
            // showing.
            s.run_loop(std::string(c.key) + " \"2\"");
            // The pair stands at the last column of the design, which is column 40 even on a
            // monochrome screen that shows 80.
            EXPECT_EQ(s.character(24, p.width), c.top);
            EXPECT_EQ(s.attribute(24, p.width), 0x70);
            EXPECT_EQ(s.character(25, p.width), c.bottom);
            EXPECT_EQ(s.attribute(25, p.width), 0x70);
            const Cursor& cursor = s.machine.cursor();
            EXPECT_TRUE(cursor.visible);
            EXPECT_EQ(cursor.row, 7);
            EXPECT_EQ(cursor.column, 29);
            EXPECT_EQ(cursor.first_scan_line, s.editor.display.block_cursor.first);
            EXPECT_EQ(cursor.last_scan_line, s.editor.display.block_cursor.last);
            EXPECT_EQ(s.character(8, 30), c.marker < 0 ? pattern_character : c.marker);
            EXPECT_EQ(s.attribute(8, 30), c.marker < 0 ? pattern_attribute : current_attribute);
            // Nothing beyond the cursor cell yet.
            EXPECT_EQ(s.character(8, 31), static_cast<std::uint8_t>(8 * 31 + 31 * 7));
            // Both chirps have already sounded although Enter was never pressed, so they belong to
            // the start of the command and not to its end.
            EXPECT_EQ(s.tones().size(), 30u);
        }
}

// Records the display cursor as each tone starts, and passes the tone on to the log.
class CursorAtTones : public SpeakerListener {
  public:
    // Takes the place of the session's host as listener, and the destructor gives it back. An
    // object of this class must therefore be declared after its Session, so that it is destroyed
    // first.
    explicit CursorAtTones(Session& s) : s_(s) { s.machine.set_speaker_listener(this); }
    ~CursorAtTones() override { s_.machine.set_speaker_listener(&s_.host); }
    void tone_started(const Tone& tone) override {
        seen.push_back(s_.machine.cursor());
        // Without this the session's own log of tones would stay empty while the recorder is in
        // place.
        s_.host.tone_started(tone);
    }
    void tone_cut(Pit at) override { s_.host.tone_cut(at); }
    // One snapshot per tone, in the order in which the tones start.
    std::vector<Cursor> seen;

  private:
    Session& s_;
};

// F5 and F6 show the block cursor on the marker before they announce themselves; F2 announces
// with the editing cursor as it was.
TEST(CellRepetition, CursorDuringTheRisingChirp) {
    const struct {
        const char* keys;
        bool block;
    } cases[] = {{"<F5> <Enter>", true}, {"<F6> <Enter>", true}, {"<F2> <Enter>", false}};
    for (const auto& c : cases)
        for (const DisplayKind display : {colour, mono}) {
            const Place place{display, 80, 6, 44};
            SCOPED_TRACE(describe(place, c.keys));
            Session s;
            prepare(s, place);
            CursorAtTones cursors(s);
            s.run_loop(c.keys);
            // The empty count ends each command without a refusal sound, which leaves exactly the
            // two chirps. Asserted because the loop below indexes the snapshots.
            ASSERT_EQ(cursors.seen.size(), 30u);
            const CursorShape shape =
                c.block ? s.editor.display.block_cursor : s.editor.display.normal_cursor;
            // Only the 15 tones of the rising chirp are checked; the cursor during the falling one
            // is left open.
            for (int i = 0; i < 15; ++i) {
                SCOPED_TRACE("tone " + std::to_string(i));
                const Cursor& cursor = cursors.seen[i];
                EXPECT_TRUE(cursor.visible);
                EXPECT_EQ(cursor.row, 5);
                EXPECT_EQ(cursor.column, 43);
                EXPECT_EQ(cursor.first_scan_line, shape.first);
                EXPECT_EQ(cursor.last_scan_line, shape.last);
            }
        }
}

} // namespace
} // namespace gbw
