// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// Runs the Alt-K command through the key loop and checks what it leaves in the page, the cursor,
// the tones and the undo history. A number from 0 to 255 is stored as a character, a larger or
// empty one buzzes, and "*" beeps and gives up. A second test stops inside the prompt to see its
// indicators.
TEST(CharacterByCode, TypesTheCodeInTheCurrentAttributeAndMovesOn) {
    const struct {
        const char* keys;
        int code; // -1: nothing typed
        int buzzes, beeps;
    } cases[] = {
        {"\"0\" <Enter>", 0, 0, 0},
        {"\"176\" <Enter>", 176, 0, 0},
        {"\"0255\" <Enter>", 255, 0, 0},
        {"\"256\" <Enter>", -1, 1, 0},
        {"<Enter>", -1, 1, 0},
        {"\"17\" \"*\"", -1, 0, 1},
        {"\"9\" <Esc> \"65\" <Enter>", 'A', 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 24, 79);
        s.editor.current_foreground = 14;
        s.editor.current_background = 1;
        // As the prompt leaves the indicator cells.
        for (const int r : {24, 25})
            store_cell(s.editor, Row(r), Column(80), 0, 0);
        // Taken after the indicator cells are cleared, since the prompt clears them too; a refused
        // code must then leave the whole page equal to this copy.
        const auto before = s.page();
        s.run_loop(std::string("<A-k> ") + c.keys);
        EXPECT_EQ(test::error_buzzes(s.tones()), c.buzzes);
        EXPECT_EQ(test::beeps(s.tones()), c.beeps);
        if (c.code < 0) {
            EXPECT_EQ(s.page(), before);
            EXPECT_TRUE(test::cursor_at(s, 24, 79));
            continue;
        }
        EXPECT_EQ(s.character(24, 79), c.code);
        // Background 1 in the high four bits and foreground 14 in the low four give 0x1E.
        EXPECT_EQ(s.attribute(24, 79), 0x1E);
        // As typing does, from the last usable column of row 24 to row 25.
        EXPECT_TRUE(test::cursor_at(s, 25, 1));
        EXPECT_EQ(s.editor.history.undo_steps(), 1u);
    }
}

TEST(CharacterByCode, ShowsItsIndicatorsWhileItWaits) {
    Session s;
    s.prepare(DisplayKind::colour, 40);
    // The script ends with the prompt still waiting, so its indicators stay on the screen.
    s.run_loop("<A-k>");
    EXPECT_EQ(s.character(24, 40), '#');
    EXPECT_EQ(s.character(25, 40), 'K');
}

} // namespace
} // namespace gbw
