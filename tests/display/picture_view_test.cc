// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

// The key after Alt-V only ends the picture; the page, the history and the cursor stay.
TEST(PictureView, TheNextKeyOnlyEndsThePicture) {
    const struct {
        bool shows_pictures;
        const char* keys;
        const char* row; // row 1 after the keys
        int buzzes, shown, ended;
    } cases[] = {
        {true, "<A-v> \"xy\"", "y", 0, 1, 1},
        {true, "<A-v> <Enter> <A-v> <F1> \"z\"", "z", 0, 2, 2},
        // The undo after it finds the typed "a", as the picture was no step.
        {true, "\"a\" <A-v> \"b\" <A-u>", "", 0, 1, 1},
        {false, "<A-v> \"xy\"", "xy", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        test::Session s;
        s.prepare();
        s.host.shows_pictures = c.shows_pictures;
        s.run_loop(c.keys);
        EXPECT_EQ(s.row_text(1, 2), (std::string(c.row) + "  ").substr(0, 2));
        EXPECT_EQ(test::error_buzzes(s.tones()), c.buzzes);
        EXPECT_EQ(s.host.pictures_shown, c.shown);
        EXPECT_EQ(s.host.pictures_ended, c.ended);
    }
}

} // namespace
} // namespace gbw
