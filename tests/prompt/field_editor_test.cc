// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "prompt/field_editor.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Tests the editor for a single text field by running key scripts through edit_field at a fixed
// place on the screen. The helper edit queues the keys, runs one edit and gathers the text, the
// number of clicks and whether the script was used up. The field has a fixed width set by its
// initial text, and typing overwrites it in place. Most tests look at that result, and the last
// one also at the colours and the cursor during the edit and after it.
constexpr Row field_row{3};
constexpr Column field_column{10};

struct Edit {
    std::string text;
    int clicks = 0;
    bool script_done = false;
};

// Use a fresh session for each call: the clicks are counted over all tones the session has heard,
// so those of an earlier edit would be added in.
Edit edit(Session& s, const std::string& initial, std::string_view keys) {
    s.host.add_keys(test::keys(keys));
    Edit e;
    // The last two values are the colours while editing, foreground 9 on background 0, which show
    // up as attribute 0x09.
    e.text = edit_field(s.editor, {initial, field_row, field_column, 9, 0});
    // A click is told by its pitch and length, 3000 for 16/32 of a tick. The next check compares
    // this count with all the tones, so a sound of another kind fails the test.
    e.clicks = test::heard(s.tones(), 3000, tick_fraction(16));
    EXPECT_EQ(e.clicks, static_cast<int>(s.tones().size())) << "only clicks sound";
    e.script_done = s.host.script_done();
    return e;
}

TEST(FieldEditor, KeysAsTheirTablesSay) {
    // A click marks a wrap from one end of the field to the other. In "ABC" the keys "xyz" fill
    // the field, the "z" clicks and wraps, and "w" replaces the "x": "wyz" with one click. Left
    // from the first position clicks and lands on the last, where typing "Q" clicks again, hence
    // two. F7 types 12345, so 4 and 5 overwrite 1 and 2 and leave "453".
    const struct {
        const char* what;
        const char* initial;
        const char* keys;
        const char* result;
        int clicks;
    } cases[] = {
        {"typing in the last position wraps to the first", "ABC", R"("xyzw" <Enter>)", "wyz", 1},
        {"Right in the last position wraps", "ABC", R"(<End> <Right> "Q" <Enter>)", "QBC", 1},
        {"Left in the first position wraps", "ABC", R"(<Left> "Q" <Enter>)", "ABQ", 2},
        {"Home and End never click", "ABC", R"(<Right> <End> <Home> "X" <End> <Enter>)", "XBC", 0},
        {"Backspace in the first position wraps, erasing nothing", "ABC", R"(<BS> "Q" <Enter>)",
         "ABQ", 2},
        {"Backspace steps back without erasing", "ABC", R"(<Right> <Right> <BS> "Q" <Enter>)",
         "AQC", 0},
        {"Esc blanks and does not end", "ABC", R"(<Right> <Esc> "Q" <Enter>)", "Q  ", 0},
        {"Esc then Enter returns all blanks", "ABC", "<Esc> <Enter>", "   ", 0},
        {"Tab in the first position blanks all and ends", "ABC", "<Tab>", "   ", 0},
        {"Tab keeps what is left of the cursor", "ABCD", "<Right> <Tab>", "A   ", 0},
        {"Ctrl-End blanks to the end and does not end", "ABCD", R"(<Right> <C-End> "Q" <Enter>)",
         "AQ  ", 0},
        {"Up ends", "ABC", R"("Q" <Up>)", "QBC", 0},
        {"Down ends", "ABC", R"("Q" <Down>)", "QBC", 0},
        {"F9 ends", "ABC", R"("Q" <F9>)", "QBC", 0},
        {"control characters go into the field", "ABC", R"(<C-a> <C-z> <C-\> <Enter>)",
         "\x01\x1a\x1c", 1},
        {"F7 types its five characters with the wrap", "ABC", "<F7> <Enter>", "453", 1},
        {"10, 11 and 12 are ignored", "ABC", R"(<#10> <#11> <#12> "Q" <Enter>)", "QBC", 0},
        {"other extended keys are ignored", "ABC",
         R"(<Ins> <Del> <PgUp> <PgDn> <F1> <C-F6> <S-Tab> "Q" <Enter>)", "QBC", 0},
        {"one-character field clicks on every character", "A", R"("xy" <Enter>)", "y", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.prepare();
        const Edit e = edit(s, c.initial, c.keys);
        // The width never changes: erased positions come back as blanks, so Esc and then "Q" in a
        // field of three gives "Q" and two blanks.
        EXPECT_EQ(e.text, c.result);
        EXPECT_EQ(e.clicks, c.clicks);
        EXPECT_TRUE(e.script_done);
    }
}

TEST(FieldEditor, EndingKeyLeavesTheRestUnread) {
    Session s;
    s.prepare();
    const Edit e = edit(s, "ABC", R"("Q" <Down> "R")");
    EXPECT_EQ(e.text, "QBC");
    // Down has ended the edit, so the "R" must stay queued for whoever reads keys next.
    EXPECT_FALSE(e.script_done);
}

TEST(FieldEditor, ShownInFieldColoursWhileEditedThenInCurrentAttribute) {
    Session s;
    s.prepare();
    s.editor.current_foreground = 14;
    s.editor.current_background = 1;
    // A block shape set beforehand, so that the check for the normal shape below holds only if the
    // edit sets it itself.
    s.machine.set_cursor_shape(0, 7);
    // The script ends inside the edit: the screen then shows the edit as it stood.
    edit(s, "ABCDE", R"("QR" <Left>)");
    // The string counts from 0, so index 9 is column 10, the first cell of the field.
    EXPECT_EQ(s.row_text(3).substr(9, 5), "QRCDE");
    for (int c = 10; c <= 14; ++c)
        EXPECT_EQ(s.attribute(3, c), 0x09) << c;
    // The cells on either side, columns 9 and 15, keep their attribute: the colours stop at the
    // edges of the field.
    EXPECT_EQ(s.attribute(3, 9), 0x07);
    EXPECT_EQ(s.attribute(3, 15), 0x07);
    EXPECT_TRUE(s.machine.cursor().visible);
    EXPECT_EQ(s.machine.cursor().row, 2);
    // Two letters take the cursor from column 10 to 12 and Left takes it back to 11, which the
    // machine counts as 10.
    EXPECT_EQ(s.machine.cursor().column, 10);
    EXPECT_EQ(s.machine.cursor().first_scan_line, s.editor.display.normal_cursor.first);
    EXPECT_EQ(s.machine.cursor().last_scan_line, s.editor.display.normal_cursor.last);

    // A second session, because the first one ran out of keys in the middle of its edit.
    Session t;
    t.prepare();
    t.editor.current_foreground = 14;
    t.editor.current_background = 1;
    edit(t, "ABCDE", R"("Q" <Enter>)");
    EXPECT_EQ(t.row_text(3).substr(9, 5), "QBCDE");
    for (int c = 10; c <= 14; ++c)
        EXPECT_EQ(t.attribute(3, c), 0x1E) << c;
    EXPECT_EQ(t.attribute(3, 15), 0x07);
    // An edit that ends hides the cursor and leaves the editor's own position alone, so showing
    // the cursor again is up to the caller.
    EXPECT_FALSE(t.machine.cursor().visible);
    EXPECT_EQ(t.editor.cursor_row, 1);
    EXPECT_EQ(t.editor.cursor_column, 1);
}

} // namespace
} // namespace gbw
