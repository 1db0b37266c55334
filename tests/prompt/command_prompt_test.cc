// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen_primitives.hh"
#include "platform/pc_key.hh"
#include "prompt/command_prompt.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::beeps;
using test::is_beep;
using test::keys;
using test::Session;

// Checks the dialogue that asks for a command's number. ask_for_argument plays the rising chirp,
// waits for a confirming key if the request wants one, and then has the digits typed;
// collect_argument is that second half on its own. Each test queues its keys before the call,
// because the call returns only when the dialogue ends or the machine halts for want of keys. What
// counts afterwards is the returned text and result, the tones, the two indicator cells in the
// last column and the cursor shape.
constexpr IndicatorPair save_pair{'S', 'V'};
// With the flag set, the command key has to be pressed again before digits are taken;
// count_request leaves it out and goes straight to the digits.
constexpr PromptRequest save_request{save_pair, true};
constexpr PromptRequest count_request{{25, 'D'}};
// The key that ran the command, as the key loop leaves it.
constexpr KeyText save_key = KeyText::extended(scan::ctrl_f2);

// Runs the prompt with `script` and asserts what every call ends with.
Argument run_prompt(Session& s, const PromptRequest& request, std::string_view script) {
    SCOPED_TRACE(script);
    s.host.add_keys(keys(script));
    // No key loop runs here, so the command key is put in place by hand. A request that wants
    // confirmation accepts only this same key.
    s.editor.key_text = save_key;
    const Argument argument = ask_for_argument(s.editor, request);
    // Together with the check below, this shows that the prompt ended exactly on the last key:
    // none was left over and no further one was wanted.
    EXPECT_TRUE(s.host.script_done());
    EXPECT_FALSE(s.machine.halted()) << "the prompt waited for more keys";
    for (const int row : {24, 25}) {
        EXPECT_EQ(s.character(row, 80), 0);
        EXPECT_EQ(s.attribute(row, 80), 0);
    }
    // The block cursor shown during entry must be gone again, whether the prompt was accepted or
    // cancelled; 6 to 7 is the normal shape on the colour display.
    EXPECT_TRUE(s.machine.cursor().visible);
    EXPECT_EQ(s.machine.cursor().first_scan_line, 6);
    EXPECT_EQ(s.machine.cursor().last_scan_line, 7);
    return argument;
}

// The text is one blank followed by the digits as typed, so "007" comes back as " 007" with the
// value 7. Esc drops the digits but keeps the prompt open: after "12", Esc and "3" only " 3" is
// left. Cancelling with "*" still returns the digits typed so far.
TEST(CommandPrompt, DigitEntry) {
    const struct {
        const char* script;
        PromptResult result;
        const char* text;
        std::uint64_t value;
    } cases[] = {
        {"<Enter>", PromptResult::accepted, " ", 0},
        {"\"007\" <Enter>", PromptResult::accepted, " 007", 7},
        {"\"12\" <Esc> \"3\" <Enter>", PromptResult::accepted, " 3", 3},
        {"<Esc> <Enter>", PromptResult::accepted, " ", 0},
        {"<F7> <Enter>", PromptResult::accepted, " 12345", 12345},
        {"\"4\" <F8> \"2\" <Enter>", PromptResult::accepted, " 42", 42},
        // Keys that mean nothing here, the command key among them.
        {"\"1\" <Left> <C-F2> <F2> \"a\" <Tab> <#0> \"-\" \"9\" <Enter>", PromptResult::accepted,
         " 19", 19},
        {"\"12\" \"*\"", PromptResult::cancelled, " 12", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session s;
        s.prepare();
        const Argument a = run_prompt(s, count_request, c.script);
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(argument_value(a), c.value);
        // Rising and falling chirp, and the beep only when "*" gave up.
        const bool gave_up = c.result == PromptResult::cancelled;
        // Two chirps of 15 tones make 30, and the bool adds one for the beep.
        EXPECT_EQ(s.tones().size(), 30u + gave_up);
        EXPECT_EQ(beeps(s.tones()), gave_up ? 1 : 0);
    }
}

TEST(CommandPrompt, ConfirmationKey) {
    const struct {
        const char* script;
        PromptResult result;
        const char* text;
    } cases[] = {
        {"<C-F2> \"7\" <Enter>", PromptResult::accepted, " 7"},
        {"<Enter>", PromptResult::cancelled, " "},
        {"\"s\"", PromptResult::cancelled, " "},
        {"<C-F1>", PromptResult::cancelled, " "},
        {"<F2>", PromptResult::cancelled, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Session s;
        s.prepare();
        // Marks that show whether the indicator cells were written at all.
        for (const int row : {24, 25})
            s.machine.write_page(cell_offset(s.editor, Row(row), Column(80)), 'q');
        // run_prompt is not used here because it expects both indicator cells to end as zeros,
        // while a refused confirmation must leave them untouched.
        s.host.add_keys(keys(c.script));
        s.editor.key_text = save_key;
        // Only Ctrl-F2, the key in key_text, goes on to the digits. Ctrl-F1 and plain F2 are
        // refused like any other key, so the modifier counts as well as the key.
        const Argument a = ask_for_argument(s.editor, save_request);
        EXPECT_TRUE(s.host.script_done());
        EXPECT_FALSE(s.machine.halted());
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.text, c.text);
        if (a.accepted()) {
            EXPECT_EQ(s.tones().size(), 30u);
            EXPECT_EQ(s.character(24, 80), 0);
            EXPECT_EQ(s.character(25, 80), 0);
        } else {
            // Rising chirp, then the beep; no falling chirp and no indicators.
            ASSERT_EQ(s.tones().size(), 16u);
            EXPECT_TRUE(is_beep(s.tones().back()));
            EXPECT_EQ(s.character(24, 80), 'q');
            EXPECT_EQ(s.character(25, 80), 'q');
        }
        EXPECT_EQ(s.machine.cursor().first_scan_line, 6);
        EXPECT_EQ(s.machine.cursor().last_scan_line, 7);
        EXPECT_TRUE(s.machine.cursor().visible);
    }
}

TEST(CommandPrompt, SilentWithTheSoundSwitchOffApartFromTheCancelBeep) {
    Session s;
    s.prepare();
    s.editor.sound_switch = 0;
    Argument a = run_prompt(s, save_request, "<C-F2> \"3\" <Enter>");
    EXPECT_TRUE(a.accepted());
    EXPECT_TRUE(s.tones().empty());
    a = run_prompt(s, save_request, "<C-F2> \"*\"");
    EXPECT_FALSE(a.accepted());
    // The tones of both calls add up in one session; the accepted call added none, so this one is
    // the cancel beep.
    ASSERT_EQ(s.tones().size(), 1u);
    EXPECT_TRUE(is_beep(s.tones()[0]));
}

// While the digits are typed: the block cursor on the editing cell, the pair in column W.
TEST(CommandPrompt, IndicatorsAndBlockCursorWhileWaiting) {
    const struct {
        DisplayKind display;
        int width;
        std::uint8_t block_last;
    } cases[] = {
        {DisplayKind::colour, 80, 7},
        {DisplayKind::monochrome, 80, 13},
        {DisplayKind::monochrome, 40, 13},
        {DisplayKind::colour, 40, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            (c.display == DisplayKind::monochrome ? "monochrome, width " : "colour, width ") +
            std::to_string(c.width));
        Session s;
        test::prepare_at(s, c.display, c.width, 7, 12);
        place_cursor(s.editor, Row(7), Column(12), true);
        // The script ends while digits are awaited, so the machine stops with the prompt showing.
        s.host.add_keys(keys("\"5\""));
        // Called directly, so there is neither a rising chirp nor a confirmation, and the pair is
        // passed as it will be shown: 'D' in row 24 and '#' in row 25.
        collect_argument(s.editor, {'D', '#'});
        ASSERT_TRUE(s.machine.halted());
        const auto page = s.page();
        // The last column depends on the width, so the offset is worked out for each case. The
        // cells are read from the raw page here and through the session below, and both must
        // agree.
        const int top_offset = cell_offset(s.editor, Row(24), Column(c.width));
        const int bottom_offset = cell_offset(s.editor, Row(25), Column(c.width));
        EXPECT_EQ(page[top_offset], 'D');
        // Reverse video: background 7 in the high four bits, foreground 0 in the low four.
        EXPECT_EQ(page[top_offset + 1], 0x70);
        EXPECT_EQ(page[bottom_offset], '#');
        EXPECT_EQ(page[bottom_offset + 1], 0x70);
        EXPECT_EQ(s.character(24, c.width), 'D');
        EXPECT_EQ(s.character(25, c.width), '#');
        const Cursor& cursor = s.machine.cursor();
        EXPECT_TRUE(cursor.visible);
        EXPECT_EQ(cursor.first_scan_line, 0);
        EXPECT_EQ(cursor.last_scan_line, c.block_last);
        // The machine counts rows and columns from 0, the editor from 1, so row 7 and column 12
        // become 6 and 11.
        EXPECT_EQ(cursor.row, 6);
        EXPECT_EQ(cursor.column, 11);
    }
}

TEST(CommandPrompt, NormalCursorOfTheMonochromeDisplayAfterwards) {
    Session s;
    s.prepare(DisplayKind::monochrome, 40);
    s.host.add_keys(keys("\"2\" <Enter>"));
    const Argument a = collect_argument(s.editor, {'D', 'C'});
    EXPECT_EQ(a.text, " 2");
    // The normal shape differs by display: here the first line is greater than the last, and the
    // pair must arrive in just that order.
    EXPECT_EQ(s.machine.cursor().first_scan_line, 13);
    EXPECT_EQ(s.machine.cursor().last_scan_line, 0);
    EXPECT_EQ(s.character(24, 40), 0);
    EXPECT_EQ(s.attribute(25, 40), 0);
    // Only the falling chirp: collect_argument is the second half of the dialogue.
    ASSERT_EQ(s.tones().size(), 15u);
    // The falling chirp starts at 3000 and the rising one at 37, so the first tone tells which of
    // them was played.
    EXPECT_EQ(s.tones().front().frequency, 3000);
}

TEST(CommandPrompt, VeryLongNumbersKeepTheirDigitsAndReadAsTheCeiling) {
    Session s;
    s.prepare();
    // 32 digits, more than 64 bits can hold. The text must keep every one, leading zeros included,
    // and only the value is capped.
    const std::string digits = "00012345678901234567890123456789";
    const Argument a = run_prompt(s, count_request, "\"" + digits + "\" <Enter>");
    EXPECT_EQ(a.text, " " + digits);
    EXPECT_EQ(argument_value(a), argument_value_ceiling);

    // Up to 999999999 the value is exact, and from 1000000000 on it is the ceiling. Leading zeros
    // do not count towards the size, so thirteen digits of which four are leading zeros still read
    // exactly. The last number is 2 to the 64th, which would wrap round to 0 if the digits were
    // simply added up in 64 bits.
    const struct {
        const char* text;
        std::uint64_t value;
    } values[] = {
        {" ", 0},
        {" 0", 0},
        {" 000", 0},
        {" 999999999", 999'999'999},
        {" 0000999999999", 999'999'999},
        {" 1000000000", argument_value_ceiling},
        {" 18446744073709551616", argument_value_ceiling},
    };
    for (const auto& v : values)
        EXPECT_EQ(argument_value(Argument{PromptResult::accepted, v.text}), v.value) << v.text;
}

} // namespace
} // namespace gbw
