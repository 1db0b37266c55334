// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "subcommand_run.hh"

namespace gbw {
namespace {

using test::Outcome;
using test::run;

// Checks the table of characters that the chars command prints, cell by cell, and how the command
// treats arguments and help. The output is UTF-8, so lines_of first decodes it into lines of code
// points, where an index is a column; in bytes, box characters would shift everything after them.
// A newline opens the next line, so text that ends in one gives an empty last line, and bytes that
// do not decode become a question mark.
std::vector<std::u32string> lines_of(const std::string& text) {
    std::vector<std::u32string> lines(1);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char32_t c = next_utf8(bytes, at).value_or(U'?');
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

TEST(CharsCommand, EveryCodeStandsInItsRowAndColumn) {
    const Outcome r = run({"chars"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = lines_of(r.out);
    // A line of text, a blank line, two headings, 16 rows and the end of the last.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NE(r.out.find("  176  B0h   ░   ▒   ▓   │   ┤"), std::string::npos);
    EXPECT_NE(r.out.find("   64  40h   @   A   B   C"), std::string::npos);
    EXPECT_NE(r.out.find("  +9  +A"), std::string::npos);
    EXPECT_NE(r.out.find(" +9 +10"), std::string::npos);
    for (int code = 0; code < 256; ++code) {
        const std::u32string& row = lines[4 + code / 16];
        const std::size_t at = 10 + 4 * (code % 16) + 3;
        // Rows are printed without trailing blanks, so a column past the end of its row counts as
        // a blank.
        const char32_t shown = at < row.size() ? row[at] : U' ';
        EXPECT_EQ(shown, cp437_glyph(static_cast<std::uint8_t>(code))) << code;
        EXPECT_NE(row.back(), U' ') << "trailing blank in the row of " << code;
    }
}

TEST(CharsCommand, TakesNoArgumentsAndIsListed) {
    const Outcome extra = run({"chars", "Z1.HLP"});
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(std::count(extra.err.begin(), extra.err.end(), '\n'), 1);
    EXPECT_EQ(run({"chars", "--help"}).out.rfind("Usage: glyphboardwright chars", 0), 0u);
    EXPECT_NE(run({"--help"}).out.find("  chars "), std::string::npos);
}

} // namespace
} // namespace gbw
