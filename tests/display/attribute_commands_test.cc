// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/attribute.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::chirp_tones;
using test::error_buzzes;
using test::heard;
using test::Session;

// Checks the ten colour pairs behind the function keys: Alt selects one for typing, while Ctrl
// with Alt asks for a new foreground and then a new background. Each test feeds a key script to a
// new Session through run_loop, then reads the page, the table, the current pair and the recorded
// tones. A script that runs out stops the loop where it is, so one that ends inside a dialogue
// leaves the question open for checking. The tick counted here marks a finished command; a number
// out of range buzzes instead, and giving up beeps.
int ticks(const std::vector<Tone>& tones) {
    return heard(tones, 2000, clock_tick * 2);
}

ColourPair current(const Session& s) {
    return {s.editor.current_foreground, s.editor.current_background};
}

// Entry n stands at index n - 1. Foregrounds run from 0 to 31, where 16 and above blink, and
// backgrounds from 0 to 7. Entry 5, {23, 0}, is thus colour 23 - 16 = 7, blinking, on black.
constexpr ColourPair start_values[10] = {{7, 0},  {15, 0}, {1, 0},  {9, 0}, {23, 0},
                                         {31, 0}, {17, 0}, {25, 0}, {0, 7}, {16, 7}};

TEST(AttributeSelection, EachAltFunctionKeySelectsItsEntryForWhatIsTypedNext) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("Alt-F" + std::to_string(n));
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 4, 9);
        const auto before = s.page();
        s.run_loop("<A-F" + std::to_string(n) + ">");
        EXPECT_EQ(s.page(), before);
        EXPECT_EQ(current(s), start_values[n - 1]);
        // One tone in all, and that one a tick, rules out any further sound.
        EXPECT_EQ(s.tones().size(), 1u);
        EXPECT_EQ(ticks(s.tones()), 1);
        EXPECT_EQ(s.editor.cursor_row, 4);
        EXPECT_EQ(s.editor.cursor_column, 9);

        // This second run goes on from the state the first one left, so the x shows that the
        // selection outlives its own command.
        s.run_loop("\"x\"");
        EXPECT_EQ(s.character(4, 9), 'x');
        const ColourPair pair = start_values[n - 1];
        EXPECT_EQ(s.attribute(4, 9), compose_attribute(pair.foreground, pair.background));
    }
}

TEST(AttributeSelection, AltF10AfterStartUpTypesBlinkingBlackOnLightGrey) {
    Session s;
    s.prepare();
    s.run_loop("<A-F10> \"ab\"");
    EXPECT_EQ(current(s), (ColourPair{16, 7}));
    // Foreground 16 gives the blink bit 0x80 and colour 0, background 7 gives 0x70, and together
    // they make 0xF0.
    EXPECT_EQ(s.attribute(1, 1), 0xF0);
    EXPECT_EQ(s.attribute(1, 2), 0xF0);
}

// Only Ctrl and Alt held together open the dialogue; the Shift bits play no part.
TEST(AttributeKey, FlagByteDecidesBetweenSelectionAndRedefinition) {
    const struct {
        std::uint8_t shift;
        bool redefines;
    } cases[] = {
        {0, false},
        {key_flag::alt, false},
        {key_flag::ctrl, false},
        {key_flag::alt | key_flag::left_shift, false},
        {key_flag::alt | key_flag::right_shift | key_flag::left_shift, false},
        {key_flag::ctrl | key_flag::alt, true},
        {key_flag::ctrl | key_flag::alt | key_flag::left_shift, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.shift));
        Session s;
        s.prepare();
        // No entry of the table holds {2, 3}, so a current pair left alone cannot be mistaken for
        // a selected one.
        s.editor.current_foreground = 2;
        s.editor.current_background = 3;
        // The code is that of Alt-F5 in every case, which leaves the flag byte as the only
        // difference between them.
        s.machine.keyboard().press(PcKey{scan::alt_f1 + 4, true, c.shift});
        // With no more keys the dialogue, if any, stays open with its indicators shown.
        s.run_loop("");
        if (c.redefines) {
            EXPECT_EQ(current(s), (ColourPair{2, 3}));
            EXPECT_EQ(ticks(s.tones()), 0);
            EXPECT_EQ(chirp_tones(s.tones()), 30);
            // These are the tens and units of 23, the foreground of entry 5, one above the other.
            // They are not the current pair {2, 3}, whose foreground would show as 0 over 2.
            EXPECT_EQ(s.character(24, 80), '2');
            EXPECT_EQ(s.character(25, 80), '3');
        } else {
            EXPECT_EQ(current(s), (ColourPair{23, 0}));
            EXPECT_EQ(s.tones().size(), 1u);
            EXPECT_EQ(ticks(s.tones()), 1);
            EXPECT_EQ(s.character(24, 80), 0x20);
        }
    }
}

TEST(AttributeRedefinition, Dialogues) {
    // Each half is stored at its own Enter. After "4" <Enter> "8" <Enter> the 8 is refused, as
    // backgrounds end at 7, but the foreground 4 stays in both the entry and the current pair. Esc
    // only drops the digits typed so far, so "12" <Esc> "3" gives 3. The value 4294967297 is 2^32
    // + 1 and would pass as 1 if it wrapped in 32 bits.
    const struct {
        const char* script;
        int entry;
        ColourPair entry_after;
        // This can differ from the entry, because an empty answer leaves both as they were. After
        // Alt-F2 the current pair is {15, 0}; answering 4 and then nothing for entry 9 gives {4,
        // 7} in the table but {4, 0} here.
        ColourPair current_after;
        // A plain Alt selection ticks as well, so the script that starts with Alt-F2 counts 2.
        int ticks, buzzes, beeps;
    } cases[] = {
        {"<C-A-F3> <Enter> <Enter>", 3, {1, 0}, {7, 0}, 1, 0, 0},
        {"<C-A-F9> \"15\" <Enter> \"1\" <Enter>", 9, {15, 1}, {15, 1}, 1, 0, 0},
        {"<C-A-F1> \"32\" <Enter>", 1, {7, 0}, {7, 0}, 0, 1, 0},
        {"<C-A-F1> \"4\" <Enter> \"8\" <Enter>", 1, {4, 0}, {4, 0}, 0, 1, 0},
        {"<A-F2> <C-A-F9> \"4\" <Enter> <Enter>", 9, {4, 7}, {4, 0}, 2, 0, 0},
        // A half left empty keeps what the current attribute held.
        {"<C-A-F5> <Enter> \"3\" <Enter>", 5, {23, 3}, {7, 3}, 1, 0, 0},
        {"<C-A-F4> \"007\" <Enter> \"07\" <Enter>", 4, {7, 7}, {7, 7}, 1, 0, 0},
        {"<C-A-F10> \"31\" <Enter> \"0\" <Enter>", 10, {31, 0}, {31, 0}, 1, 0, 0},
        {"<C-A-F2> \"0\" <Enter> \"7\" <Enter>", 2, {0, 7}, {0, 7}, 1, 0, 0},
        {"<C-A-F6> \"12\" <Esc> \"3\" <Enter> <Enter>", 6, {3, 0}, {3, 0}, 1, 0, 0},
        // Numbers too long for any count are out of range too.
        {"<C-A-F7> \"99999999999999999999\" <Enter>", 7, {17, 0}, {7, 0}, 0, 1, 0},
        {"<C-A-F7> \"1\" <Enter> \"4294967297\" <Enter>", 7, {1, 0}, {1, 0}, 0, 1, 0},
        {"<C-A-F8> \"5\" \"*\"", 8, {25, 0}, {7, 0}, 0, 0, 1},
        {"<C-A-F8> \"5\" <Enter> \"*\"", 8, {5, 0}, {5, 0}, 0, 0, 1},
        {"<C-A-F8> \"5\" <Enter> \"6\" \"*\"", 8, {5, 0}, {5, 0}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session s;
        test::prepare_at(s, DisplayKind::colour, 80, 6, 20);
        // A cell written before keeps its look whatever happens to the table.
        s.run_loop("\"a\"");
        // The counts below must cover the script of the case alone.
        s.host.clear_tones();
        auto before = s.page();
        // Every dialogue ends with the indicator cells (24, 80) and (25, 80) cleared.
        for (const int row : {24, 25})
            test::set_cell(s, before, row, 80, {0, 0});
        s.run_loop(c.script);
        EXPECT_EQ(s.page(), before);
        EXPECT_EQ(s.editor.attributes.entry(c.entry), c.entry_after);
        for (int n = 1; n <= 10; ++n)
            if (n != c.entry) {
                EXPECT_EQ(s.editor.attributes.entry(n), start_values[n - 1]);
            }
        EXPECT_EQ(current(s), c.current_after);
        EXPECT_EQ(ticks(s.tones()), c.ticks);
        EXPECT_EQ(error_buzzes(s.tones()), c.buzzes);
        EXPECT_EQ(test::beeps(s.tones()), c.beeps);
        EXPECT_EQ(s.editor.sound_switch, 1);
        EXPECT_EQ(s.editor.cursor_row, 6);
        EXPECT_EQ(s.editor.cursor_column, 21);

        // Whatever the dialogue ended with, the next key is typed in the current attribute.
        s.run_loop("\"z\"");
        EXPECT_EQ(s.character(6, 21), 'z');
        EXPECT_EQ(s.attribute(6, 21),
                  compose_attribute(c.current_after.foreground, c.current_after.background));
    }
}

TEST(AttributeRedefinition, EachQuestionShowsTheValueItChangesAsTwoDigits) {
    const struct {
        const char* script;
        std::uint8_t top, bottom;
    } cases[] = {
        {"<C-A-F1>", '0', '7'},         {"<C-A-F5>", '2', '3'},
        {"<C-A-F9>", '0', '0'},         {"<C-A-F1> <Enter>", '0', '0'},
        {"<C-A-F9> <Enter>", '0', '7'}, {"<C-A-F9> \"12\" <Enter>", '0', '7'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session s;
        // The indicators follow the design width, so at 40 they stand in column 40 even though the
        // monochrome display still has 80 columns.
        s.prepare(DisplayKind::monochrome, 40);
        // The script ends while the question waits.
        s.run_loop(c.script);
        EXPECT_EQ(s.character(24, 40), c.top);
        EXPECT_EQ(s.character(25, 40), c.bottom);
        EXPECT_EQ(s.attribute(24, 40), 0x70);
        EXPECT_EQ(s.attribute(25, 40), 0x70);
        EXPECT_EQ(s.character(24, 80), 0x20);
    }
}

TEST(AttributeRedefinition, SecondQuestionIsSilentAndTheSoundSwitchComesBack) {
    for (const int sound_switch : {1, 0}) {
        SCOPED_TRACE(std::to_string(sound_switch));
        Session s;
        s.prepare();
        s.editor.sound_switch = sound_switch;
        s.run_loop("<C-A-F3> <Enter> <Enter>");
        // Only the first question's two chirps, and only with the switch on; the silent
        // chirps of the second cut off the last tone of the first.
        std::vector<int> expected;
        // Rising from 37 in steps of 200 ends at 2837 and falling from 3000 ends at 200, which
        // makes 15 tones each way.
        for (int f = 37; sound_switch && f <= 3000; f += 200)
            expected.push_back(f);
        for (int f = 3000; sound_switch && f >= 37; f -= 200)
            expected.push_back(f);
        // The closing tick is expected with the switch off too.
        expected.push_back(2000);
        std::vector<int> frequencies;
        for (const Tone& t : s.tones())
            frequencies.push_back(t.frequency);
        EXPECT_EQ(frequencies, expected);
        // All 30 frequencies are in the list, but the last tone was cut short and no longer counts
        // as a whole chirp tone.
        EXPECT_EQ(chirp_tones(s.tones()), 29 * sound_switch);
        EXPECT_EQ(ticks(s.tones()), 1);
        EXPECT_EQ(s.editor.sound_switch, sound_switch);
    }
}

TEST(AttributeRedefinition, SoundSwitchComesBackWhenTheMachineStopsInTheSecondQuestion) {
    Session s;
    s.prepare();
    // The keys run out after the foreground is stored, while the second question has the sound
    // turned off.
    s.run_loop("<C-A-F3> \"2\" <Enter>");
    EXPECT_EQ(s.editor.attributes.entry(3), (ColourPair{2, 0}));
    EXPECT_EQ(s.editor.sound_switch, 1);
}

} // namespace
} // namespace gbw
