// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "frontend/terminal/clipboard_sequence.hh"

namespace gbw {
namespace {

// Lengths of one, two and three bytes cover both paddings and none; the box drawing is 13 UTF-8
// bytes, so it ends in "==".
TEST(ClipboardSequence, CarriesTheTextInBase64) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {
        {"", ""},        {"a", "YQ=="},      {"ab", "YWI="},
        {"abc", "YWJj"}, {"\u2591", "4paR"}, {"┌─┐\n│", "4pSM4pSA4pSQCuKUgg=="},
    };
    // Empty text still gives the whole sequence, with nothing between "c;" and the BEL.
    for (const auto& c : cases)
        EXPECT_EQ(clipboard_sequence(c.text), std::string("\x1b]52;c;") + c.base64 + "\a")
            << c.text;
}

TEST(ClipboardSequence, NotForTheLinuxConsole) {
    EXPECT_FALSE(takes_clipboard_sequence("linux"));
    // A variant name is refused too, so matching "linux" exactly would not be enough.
    EXPECT_FALSE(takes_clipboard_sequence("linux-16color"));
    EXPECT_TRUE(takes_clipboard_sequence("xterm-256color"));
    EXPECT_TRUE(takes_clipboard_sequence("tmux-256color"));
}

} // namespace
} // namespace gbw
