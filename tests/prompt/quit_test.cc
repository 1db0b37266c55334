// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// Tests the two-step quit: F10 plays a rising chirp, shows a blinking E over X and waits, and a
// second F10 plays the falling chirp and ends the program. The scripts go through the key loop,
// and afterwards the tests read the final screen, the tones, the keyboard flags and the editor's
// state. Any other second key must beep and leave the design as it was. Break during the falling
// chirp ends the program too, but before the lock keys are changed.
std::vector<int> frequencies(const std::vector<Tone>& tones) {
    std::vector<int> out;
    for (const Tone& t : tones)
        out.push_back(t.frequency);
    return out;
}

// Thirty tones: 37, 237 and so on up to 2837, then 3000, 2800 and so on down to 200.
std::vector<int> quit_chirps() {
    std::vector<int> out;
    for (int k = 0; k < 15; ++k)
        out.push_back(37 + 200 * k);
    for (int k = 0; k < 15; ++k)
        out.push_back(3000 - 200 * k);
    return out;
}

TEST(Quit, F10TwiceEndsTheProgramWithTheDesignShown) {
    // Both positions of the sound switch must give the same tones, because the quit chirps ignore
    // it.
    for (const int sound_switch : {1, 0}) {
        Session s;
        s.prepare();
        s.editor.sound_switch = sound_switch;
        s.editor.cursor_row = Row(5);
        s.editor.cursor_column = Column(9);
        s.editor.current_foreground = 14;
        s.editor.current_background = 1;
        write_text(s.editor, Row(3), Column(1), "design", 14, 1);
        s.run_loop("<F10> <F10>");

        ASSERT_TRUE(s.machine.final_screen().has_value());
        EXPECT_TRUE(s.machine.halted());
        // Each tone lasts 0.6 ticks, whatever the sound switch; the program end cuts the last.
        EXPECT_EQ(frequencies(s.tones()), quit_chirps()) << sound_switch;
        // The last tone is left out since the program's end cuts it short. Writing i + 1 on the
        // left also keeps the unsigned size from wrapping below zero if there are no tones.
        for (std::size_t i = 0; i + 1 < s.tones().size(); ++i)
            EXPECT_EQ(s.tones()[i].end - s.tones()[i].start, tick_fraction(19)) << i;
        EXPECT_EQ(s.tones().back().end, s.host.now());

        const FinalScreen& final = *s.machine.final_screen();
        const auto cell = [&](int row, int column, int byte) {
            // Row and column count from 1; byte 0 is the character and byte 1 the attribute. With
            // 80 columns, cell(3, 1, 0) is 2 * (2 * 80) = 320.
            return final.page[2 * ((row - 1) * final.columns + column - 1) + byte];
        };
        EXPECT_EQ(cell(3, 1, 0), 'd');
        EXPECT_EQ(cell(3, 1, 1), 0x1E);
        // The indicators are gone, and the shell goes on below the editing cursor's row.
        for (const int row : {24, 25}) {
            EXPECT_EQ(cell(row, 80, 0), 0);
            EXPECT_EQ(cell(row, 80, 1), 0);
        }
        // The final screen counts rows from 0, so 5 is the sixth row, one below the editing
        // cursor's row 5.
        EXPECT_EQ(final.cursor_row, 5);
        // Quitting also puts the current colours back from 14 on 1 to 7 on 0.
        EXPECT_EQ(s.editor.current_foreground, 7);
        EXPECT_EQ(s.editor.current_background, 0);
    }
}

TEST(Quit, CapsLockOnAndNumLockOffWhateverTheyWere) {
    // The flag bits are 0x10 Scroll Lock, 0x20 Num Lock, 0x40 Caps Lock and 0x80 Insert. The cases
    // are none set, Num Lock alone, everything but Caps Lock, and Caps Lock alone.
    for (const std::uint8_t before :
         {std::uint8_t{0x00}, std::uint8_t{0x20}, std::uint8_t{0xB0}, std::uint8_t{0x40}}) {
        Session s;
        s.prepare();
        s.machine.keyboard().set_flags(before);
        s.run_loop("<F10> <F10>");
        ASSERT_TRUE(s.machine.final_screen().has_value());
        const std::uint8_t after = s.machine.keyboard().flags();
        EXPECT_EQ(after & key_flag::caps_lock, key_flag::caps_lock) << int(before);
        EXPECT_EQ(after & key_flag::num_lock, 0) << int(before);
        // Scroll Lock and Insert keep their values.
        EXPECT_EQ(after & 0x90, before & 0x90) << int(before);
    }
}

TEST(Quit, BlinkingEOverXWhileItWaits) {
    Session s;
    s.prepare(DisplayKind::monochrome, 40);
    s.run_loop("<F10>");
    EXPECT_FALSE(s.machine.final_screen().has_value());
    EXPECT_EQ(s.character(24, 40), 'E');
    // The top bit makes the cell blink, and the rest is foreground 15 on background 0.
    EXPECT_EQ(s.attribute(24, 40), 0x8F);
    EXPECT_EQ(s.character(25, 40), 'X');
    EXPECT_EQ(s.attribute(25, 40), 0x8F);
    // Only the rising chirp so far; the falling one waits for the second F10.
    EXPECT_EQ(s.tones().size(), 15u);
}

TEST(Quit, AnyOtherSecondKeyBeepsAndEditingGoesOn) {
    // F10 with Shift or Ctrl is among them: only the plain key confirms.
    for (const char* second :
         {"<Enter>", "<Esc>", "\"a\"", "<F9>", "<S-F10>", "<C-F10>", "<Down>"}) {
        SCOPED_TRACE(second);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 4, 6);
        write_text(s.editor, Row(4), Column(1), "keep me", 7, 0);
        // Becomes the expected page: a copy of the screen in which only the two indicator cells
        // are then set to zeros.
        auto before = s.page();
        // The indicator cells end cleared; every other cell stays.
        for (const int row : {24, 25})
            test::set_cell(s, before, row, 80, {0, 0});
        const int sound_switch = s.editor.sound_switch;
        s.run_loop(std::string("<F10> ") + second);

        EXPECT_FALSE(s.machine.final_screen().has_value());
        EXPECT_EQ(s.page(), before);
        EXPECT_EQ(s.editor.cursor_row, 4);
        EXPECT_EQ(s.editor.cursor_column, 6);
        // Matters for F9, which toggles the switch in normal editing: as a second key it is used
        // up by the question and must not act as a command.
        EXPECT_EQ(s.editor.sound_switch, sound_switch);
        // Fifteen tones of the rising chirp and one beep, so no falling chirp was started.
        ASSERT_EQ(s.tones().size(), 16u);
        EXPECT_EQ(s.tones().back().frequency, 800);
    }
}

} // namespace
} // namespace gbw

namespace gbw {
namespace {

TEST(Quit, BreakDuringTheFallingChirpEndsWithoutTheLockChanges) {
    test::Session s;
    s.prepare();
    // The letters put something in row 1, where the cursor is; the break text must then overwrite
    // them from the first column.
    s.run_loop("\"ab\" <F10> <F10> <Break>");
    ASSERT_TRUE(s.machine.final_screen().has_value());
    const auto& page = s.machine.final_screen()->page;
    EXPECT_EQ(std::string(page.begin(), page.begin() + 14), std::string("*\x07"
                                                                        "B\x07"
                                                                        "r\x07"
                                                                        "e\x07"
                                                                        "a\x07"
                                                                        "k\x07"
                                                                        "*\x07"));
    // Caps Lock would be on had the quit run to its end, so both bits still being 0 shows that the
    // break stopped it earlier.
    EXPECT_EQ(s.machine.keyboard().flags() & (key_flag::caps_lock | key_flag::num_lock), 0);
    // The break came while the falling chirp's first tone waited for the rising chirp's last.
    EXPECT_EQ(s.tones().size(), 15u);
}

} // namespace
} // namespace gbw
