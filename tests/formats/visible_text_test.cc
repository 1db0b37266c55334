// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/visible_text.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"

namespace gbw {
namespace {

// Checks that text from outside can be shown on a terminal without its control codes acting there.
// visible_text does this for UTF-8, visible_cp437 for code page 437, and quoted_name for file
// names in a form a shell can read back. For the names, ls and bash serve as the measure.
TEST(VisibleText, ControlCodesAndInvalidBytesBecomeEscapes) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain é ░ text", "plain é ░ text"},
        {"\x1B]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"\x1B[2J", "\\x1b[2J"},
        {"tab\tnew\nline\r", "tab\\x09new\\x0aline\\x0d"},
        {"del\x7F", "del\\x7f"},
        {"c1 \xC2\x9B"
         "2J \xC2\x9D",
         "c1 \\xc2\\x9b2J \\xc2\\x9d"},
        {"raw \x9B\xFF", "raw \\x9b\\xff"},
        {"cut \xE2\x94", "cut \\xe2\\x94"},
        {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
        {std::string("nul\0", 4), "nul\\x00"},
    };
    // Valid UTF-8 is not enough to be shown: C2h 9Bh is the control code U+009B, so both its bytes
    // are escaped.
    for (const auto& c : cases)
        EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

TEST(VisibleText, Cp437TextShowsItsGlyphsAndEscapesItsControlCodes) {
    // 9Bh is a plain cent sign in this code page, not a control code.
    EXPECT_EQ(visible_cp437("Caf\x82 \xB0\xDB \x9B"), "Café ░█ ¢");
    EXPECT_EQ(visible_cp437("\x1B]0;t\x07\x7F"), "\\x1b]0;t\\x07\\x7f");
}

// The names as ls writes them for a shell, and as a shell reads them back.
TEST(VisibleText, FileNamesWithControlCodesAreQuotedAsLsQuotesThem) {
    test::TempDirectory dir;
    EXPECT_EQ(quoted_name("Z1.HLP"), "Z1.HLP");
    EXPECT_EQ(quoted_name("with space é.HLP"), "with space é.HLP");
    const std::vector<std::string> names{
        "a\x1B"
        "b",
        "\x1B]0;title\x07",
        "x\x1B[2J",
        "tab\there",
        "new\nline",
        "del\x7F",
        "c1\xC2\x9B"
        "end",
        "bad\xFF"
        "byte",
        "\x01start",
        "caf\xC3\xA9\x1B",
        "sp ace\x07",
        "cr\r",
        "dq\"$\x1B",
        "bs\bff\fvt\v",
    };
    std::set<std::string> quoted;
    for (const std::string& name : names) {
        std::ofstream(dir.path() / name) << "";
        quoted.insert(quoted_name(name) + "\n");
    }
    std::set<std::string> listed;
    // The UTF-8 locale lets ls treat é as printable, as quoted_name does.
    const std::string ls =
        test::command_output("LC_ALL=C.UTF-8 ls -1 --quoting-style=shell-escape");
    for (std::size_t at = 0; at < ls.size();) {
        const std::size_t end = ls.find('\n', at) + 1;
        listed.insert(ls.substr(at, end - at));
        at = end;
    }
    // Comparing sets leaves the order in which ls sorts out of it.
    EXPECT_EQ(quoted, listed);

    for (const std::string& name : {std::string("it's\x1B"), std::string("'\x1B'")}) {
        // The stream is closed at the end of this statement, so bash finds the whole script.
        // printf adds no newline.
        std::ofstream("quoted") << "printf %s " << quoted_name(name);
        EXPECT_EQ(test::command_output("bash quoted"), name) << quoted_name(name);
    }
}

} // namespace
} // namespace gbw
