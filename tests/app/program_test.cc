// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

constexpr std::string_view prefix_prompt = "ENTER PREFIX: (Drive:\\path\\prefix):  ";
constexpr std::string_view suffix_prompt = "ENTER SUFFIX: (EXTension):  ";

TEST(Program, StartUpRunsQuestionTitleNamingThenTheKeyLoop) {
    Session s;
    // A refused answer, "c", a key for the title screen, Enter at both questions, then typing.
    s.start_program("\"x\" \"c\" <Down> <Enter> <Enter> <PgDn> \"Hi\"");
    EXPECT_FALSE(s.editor.first_start);
    EXPECT_EQ(s.editor.display.active, DisplayKind::colour);
    EXPECT_EQ(s.machine.active_adapter().columns(), 80);
    // The title screen's key did nothing; the naming dialogue left its texts on row 1.
    const std::string naming_row = std::string(suffix_prompt) + "HLP" +
                                   std::string(prefix_prompt.substr(31, 5)) + "A:Z" +
                                   std::string(17, ' ');
    EXPECT_EQ(s.row_text(1, 56), naming_row);
    EXPECT_EQ(s.row_text(18, 3), "Hi ");
    EXPECT_EQ(s.editor.cursor_row, 18);
    EXPECT_EQ(s.editor.cursor_column, 3);
    EXPECT_EQ(s.editor.file_prefix, "A:Z" + std::string(17, ' '));
    EXPECT_EQ(s.editor.file_suffix, "HLP");
    // Beep for "x", beep for the selection, then rising and falling chirp with no key between.
    ASSERT_GE(s.tones().size(), 32u);
    EXPECT_EQ(s.tones()[0].frequency, 800);
    EXPECT_EQ(s.tones()[1].frequency, 800);
    EXPECT_EQ(s.tones()[2].frequency, 37);
    EXPECT_EQ(s.tones()[17].frequency, 3000);
    EXPECT_EQ(s.machine.keyboard().flags() & 0x60, 0); // Caps Lock and Num Lock off
}

TEST(Program, BreakWhileAToneWaitsEndsTheProgramOnTheCursorRow) {
    Session s;
    s.start_program("\"c\" <Space> <Enter> <Enter> <PgDn> \"abc\" <C-F2> <Break> \"zzz\"");
    ASSERT_TRUE(s.machine.halted());
    ASSERT_TRUE(s.machine.final_screen());
    const auto& final = *s.machine.final_screen();
    auto row = [&](int r, int n) {
        std::string text;
        for (int c = 0; c < n; ++c)
            text += static_cast<char>(final.page[2 * (r * 80 + c)]);
        return text;
    };
    EXPECT_EQ(row(17, 8), "*Break* ");
    EXPECT_EQ(final.cursor_row, 18);
    // The prompt never got as far as its indicators: the cell is as file naming cleared it.
    EXPECT_EQ(final.page[2 * (23 * 80 + 79)], 0);
    EXPECT_EQ(s.editor.cursor_column, 4); // "zzz" was never typed
    EXPECT_FALSE(s.machine.sounding_tone());
    EXPECT_EQ(s.machine.keyboard().flags() & 0x60, 0); // the quit's lock changes do not happen
}

TEST(Program, QuitLeavesTheDesignAndSetsTheLockStates) {
    Session s;
    s.start_program("\"m\" <Space> <Enter> <Enter> <PgDn> \"Bye\" <F10> <F10> \"late\"");
    ASSERT_TRUE(s.machine.final_screen());
    const auto& final = *s.machine.final_screen();
    EXPECT_EQ(final.kind, DisplayKind::monochrome);
    EXPECT_EQ(final.page[2 * (17 * 80)], 'B');
    EXPECT_EQ(final.cursor_row, 18);
    EXPECT_EQ(s.machine.keyboard().flags() & 0x60, 0x40);
    // The monochrome adapter was not the start-up one: the start-up colour mode is back.
    EXPECT_EQ(&s.machine.active_adapter(), &s.machine.colour());
}

} // namespace
} // namespace gbw
