// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/subcommands.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// Runs the show command in memory and checks when --pixels is refused. The helper takes the words
// after "show", plays a terminal that gives one fixed answer, and counts how often that answer is
// asked for. The tests compare status, error text and count: status 1 stands for a terminal
// without pictures, 2 for a usage error.
struct Shown {
    int status = 0;
    std::string out, err;
    int asked = 0;
};

// show run with standard output on a terminal or not, the terminal answering `answer`.
Shown show(const std::vector<std::string>& words, bool on_terminal, TerminalPictures answer) {
    std::vector<std::string_view> args{"show"};
    args.insert(args.end(), words.begin(), words.end());
    TextOut out, err;
    Shown shown;
    CommandIo io{out, err};
    io.out_is_terminal = on_terminal;
    // The lambda holds shown and answer by reference, so it must not be called once this function
    // has returned.
    io.terminal_pictures = [&] {
        ++shown.asked;
        return answer;
    };
    shown.status = run_command_line(
        args, "1.0", [] { return std::string(); }, io);
    shown.out = out.text();
    shown.err = err.text();
    return shown;
}

constexpr const char* refusal =
    "glyphboardwright show: this terminal shows no pictures: export a PNG instead\n";

// Refused before any file is read, so no screen file is needed.
TEST(ShowPixels, WithoutATerminalThatShowsPicturesItIsRefused) {
    const TerminalPictures sixel{PictureProtocol::sixel, true, {}, {}};
    const TerminalPictures none{PictureProtocol::none, true, {}, {}};
    const TerminalPictures silent{};
    // Status and message are the same in all three cases, so the count tells them apart: a pipe is
    // refused without a question, though the answer would have been sixel.
    const struct {
        bool on_terminal;
        TerminalPictures answer;
        int asked;
    } cases[] = {
        {false, sixel, 0}, // a pipe: the terminal is not asked
        {true, none, 1},
        {true, silent, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on_terminal);
        const Shown shown = show({"--pixels", "NONE.HLP"}, c.on_terminal, c.answer);
        EXPECT_EQ(shown.status, 1);
        EXPECT_EQ(shown.err, refusal);
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.asked, c.asked);
    }
}

TEST(ShowPixels, UsageErrors) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--pixels=png", "S.HLP"}, "--pixels takes sixel, kitty or iterm, not \"png\""},
        {{"--9px", "S.HLP"}, "--9px, --blink and --scale go with --pixels"},
        {{"--scale", "2", "S.HLP"}, "--9px, --blink and --scale go with --pixels"},
        {{"--pixels", "--blink", "apng", "S.HLP"}, "--blink takes on or off, not \"apng\""},
        {{"--pixels", "--scale", "17", "S.HLP"}, "--scale takes a whole number from 1 to 16"},
        {{"--pixels", "--ice", "S.HLP"}, "unknown option --ice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        // This terminal could show pictures, so only the words can be at fault; asked staying 0
        // shows that they are judged first.
        const Shown shown = show(c.words, true, {PictureProtocol::sixel, true, {}, {}});
        EXPECT_EQ(shown.status, 2);
        EXPECT_EQ(shown.err, std::string("glyphboardwright show: ") + c.error +
                                 " (see glyphboardwright show --help)\n");
        EXPECT_EQ(shown.asked, 0);
    }
}

} // namespace
} // namespace gbw
