// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "formats/sauce.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Writes SAUCE records with append_sauce and reads them back with find_sauce, so the byte layout
// and the reader are checked against each other. The first test pins the record's fields at their
// offsets, the second a comment block in front of the record, the third that nothing is found
// unless the record ends the file.
TEST(Sauce, RecordLayoutAndWayBack) {
    Sauce s;
    s.credits.title = "Exit screen";
    s.credits.author = "Someone";
    s.credits.group = "Group";
    s.date = "20261224";
    s.file_size = 0x01020304;
    s.data_type = 5;
    s.file_type = 40;
    s.tinfo1 = 80;
    s.tinfo2 = 25;
    s.flags = sauce_ice_colours;
    s.font = "IBM VGA";
    std::string file = "content";
    append_sauce(file, s);
    // Seven bytes of content, the 1Ah mark and the record: 136 bytes.
    ASSERT_EQ(file.size(), 7 + 1 + 128u);
    EXPECT_EQ(file[7], '\x1A');
    const std::string record = file.substr(8);
    EXPECT_EQ(record.substr(0, 7), "SAUCE00");
    EXPECT_EQ(record.substr(7, 35), "Exit screen" + std::string(24, ' '));
    EXPECT_EQ(record.substr(82, 8), "20261224");
    // Numbers are stored low byte first, so 0x01020304 begins with 04h.
    EXPECT_EQ(record.substr(90, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(record[94], 5);
    EXPECT_EQ(record[95], 40);
    EXPECT_EQ(record.substr(96, 4), std::string("\x50\x00\x19\x00", 4));
    EXPECT_EQ(record[105], 1);
    // The font's 22 bytes are filled up with zeros, whereas the title is filled with spaces.
    EXPECT_EQ(record.substr(106), "IBM VGA" + std::string(15, '\0'));

    const auto found = find_sauce(test::bytes_of(file));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->start, 8u);
    EXPECT_EQ(found->sauce.credits.title, "Exit screen");
    EXPECT_EQ(found->sauce.credits.author, "Someone");
    EXPECT_EQ(found->sauce.file_size, 0x01020304u);
    EXPECT_EQ(found->sauce.tinfo2, 25);
    EXPECT_EQ(found->sauce.font, "IBM VGA");
}

TEST(Sauce, CommentBlockBeforeTheRecord) {
    Sauce s;
    s.credits.comments = {"first line", "second"};
    std::string file = "x";
    append_sauce(file, s);
    EXPECT_EQ(file.size(), 1 + 1 + 5 + 2 * 64 + 128u);
    EXPECT_EQ(file.substr(2, 5), "COMNT");
    const auto found = find_sauce(test::bytes_of(file));
    ASSERT_TRUE(found);
    // The start is the comment block's, right after the content and the 1Ah, not the record's at
    // 135.
    EXPECT_EQ(found->start, 2u);
    EXPECT_EQ(found->sauce.credits.comments, s.credits.comments);
}

TEST(Sauce, NoneWithoutTheIdAtTheEnd) {
    EXPECT_FALSE(find_sauce(test::bytes_of(std::string(200, 'a'))));
    EXPECT_FALSE(find_sauce(test::bytes_of("SAUCE00")));
    std::string file;
    append_sauce(file, Sauce{});
    file += ' '; // the record is not the file's last 128 bytes
    EXPECT_FALSE(find_sauce(test::bytes_of(file)));
}

} // namespace
} // namespace gbw
