// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/html_format.hh"
#include "formats/utf8.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// The tests search the page made by encode_html for exact pieces of markup, with count_of giving
// the number of places a piece occurs. Colours are classes, f for the foreground and b for the
// background with the PC colour's number, and k and u are added for blinking and underlining.
// Cells of equal look share one span within a row, so the number of spans shows whether runs are
// joined and split correctly.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(Html, SelfContainedPageInThePcsColours) {
    const std::string page = encode_html(test::every_byte_screen(80), "Z1.HLP <draft>");
    // Any of these strings would mean the page loads or names something outside itself.
    for (const char* outside : {"http", "src=", "url(", "@import", "<link", "<script"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("<title>Z1.HLP &lt;draft&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find(".f14{color:#FFFF55}"), std::string::npos);
    EXPECT_NE(page.find(".b6{background:#AA5500}"), std::string::npos);
    EXPECT_NE(page.find("@keyframes blink"), std::string::npos);
    EXPECT_EQ(count_of(page, "<pre"), 1);
}

TEST(Html, TitleOfAnyBytesIsValidUtf8) {
    // 0xFF cannot start a UTF-8 character and 0xE9 needs two more bytes that the hyphen is not, so
    // each becomes one U+FFFD; the valid é stays.
    const std::string page =
        encode_html(Screen::blank(80, DisplayKind::colour), "n\xFF\xE9-\u00E9");
    EXPECT_NE(page.find("<title>n\uFFFD\uFFFD-\u00E9</title>"), std::string::npos);
    const auto bytes = test::bytes_of(page);
    // next_utf8 moves at forward itself, and the ASSERT ends the loop at the first bad byte.
    for (std::size_t at = 0; at < bytes.size();)
        ASSERT_TRUE(next_utf8(bytes, at)) << "at " << at;
}

TEST(Html, OneElementPerRunOfEqualLook) {
    Screen s = Screen::blank(80, DisplayKind::colour);
    test::put_text(s, 0, 10, "<&>", 0x1E);
    test::put_text(s, 1, 0, "blink", 0x8F);
    const std::string page = encode_html(s, "t");
    // Row 0 splits into 10 blanks, the text and 67 blanks, two runs more than a plain row; row 1
    // into the text and its blanks, one more.
    EXPECT_EQ(count_of(page, "<span"), 25 + 2 + 1); // a run each row, two more on row 1...
    EXPECT_NE(page.find("<span class=\"f7 b0\">" + std::string(10, ' ') +
                        "</span><span class=\"f14 b1\">&lt;&amp;&gt;</span>"),
              std::string::npos);
    EXPECT_NE(page.find("<span class=\"f15 b0 k\">blink</span>"), std::string::npos);
}

TEST(Html, MonochromeRules) {
    Screen s = Screen::blank(80, DisplayKind::monochrome);
    test::put_text(s, 0, 0, "under", 0x01);
    test::put_text(s, 0, 5, "gone", 0x00);
    test::put_text(s, 0, 9, "rev", 0x70);
    const std::string page = encode_html(s, "m");
    EXPECT_NE(page.find("<span class=\"f7 b0 u\">under</span>"), std::string::npos);
    // Attribute 0x00 shows nothing, so the page holds four spaces in place of the word.
    EXPECT_NE(page.find("<span class=\"f0 b0\">    </span>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"f0 b7\">rev</span>"), std::string::npos);
}

} // namespace
} // namespace gbw
