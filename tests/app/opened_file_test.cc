// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/opened_file.hh"
#include "formats/screen_file_format.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// opened by the next line of a test. Binary mode keeps the bytes as they are.
void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// Marks the first cell with a character and an attribute and the last byte with 0x77, so a load
// that shifts the image or cuts it short can be told from a whole one. The rest stays zero.
std::string screen_file(std::uint8_t first_character) {
    std::array<std::uint8_t, screen_image_length> image{};
    image[0] = first_character;
    image[1] = 0x1E;
    image[screen_image_length - 1] = 0x77;
    ScreenFileBytes bytes;
    encode_screen_file(colour_segment, image, bytes);
    return {bytes.begin(), bytes.end()};
}

// The accepted form is a prefix of at most 20 characters, a number of one to three digits without
// needless leading zeros, a dot and a suffix of one to three. A folder counts as part of the
// prefix, which is why screens/999.SCR is accepted and 7.HLP is not.
TEST(OpenedFile, NamingFromNamesTheEditorBuildsAgain) {
    const struct {
        const char* path;
        const char* prefix; // null: none
        const char* suffix;
    } cases[] = {
        {"Z7.HLP", "Z", "HLP"},
        {"screens/TITLE3.SCR", "screens/TITLE", "SCR"},
        {"/tmp/v1.2/Z0.hlp", "/tmp/v1.2/Z", "hlp"},
        {"menu42.A", "menu", "A"},
        {"screens/999.SCR", "screens/", "SCR"},
        {"Z007.HLP", nullptr, nullptr},   // the editor would write Z7.HLP
        {"Z1234.HLP", nullptr, nullptr},  // four digits
        {"design.scr", nullptr, nullptr}, // no number
        {"7.HLP", nullptr, nullptr},      // no prefix
        {"Z7.HTML", nullptr, nullptr},    // a suffix of four
        {"Z7.", nullptr, nullptr},
        {"dir.d/Z7", nullptr, nullptr},
        {"A:Z7.HLP", nullptr, nullptr}, // the editor reads a drive there
        {"a\\b7.HLP", nullptr, nullptr},
        {"my file7.HLP", nullptr, nullptr},
        {"abcdefghijklmnopqrstu7.HLP", nullptr, nullptr}, // a prefix of 21
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto naming = file_naming_of(c.path);
        ASSERT_EQ(naming.has_value(), c.prefix != nullptr);
        // The refused names end here; reading prefix or suffix from an empty optional would be
        // undefined.
        if (!naming) continue;
        EXPECT_EQ(naming->prefix, c.prefix);
        EXPECT_EQ(naming->suffix, c.suffix);
    }
}

TEST(OpenedFile, AScreenFileGivesItsImageItsNameAndItsNaming) {
    test::TempDirectory dir;
    write_file("Z12.HLP", screen_file('A'));
    OpenedFile file;
    std::string reason;
    ASSERT_TRUE(open_file("Z12.HLP", file, reason)) << reason;
    ASSERT_EQ(file.image.size(), screen_image_length);
    EXPECT_EQ(file.image[0], 'A');
    EXPECT_EQ(file.image[screen_image_length - 1], 0x77);
    EXPECT_EQ(file.file_name, "Z12.HLP");
    EXPECT_EQ(file.prefix, "Z");
    EXPECT_EQ(file.suffix, "HLP");

    // A shorter image is all a load stores; a one-letter suffix fills the field with blanks.
    std::string short_image = screen_file('B').substr(0, 7 + 10);
    short_image[5] = 10;
    short_image[6] = 0;
    write_file("S1.X", short_image);
    ASSERT_TRUE(open_file("S1.X", file, reason)) << reason;
    // The same OpenedFile is filled again, so this also shows that the 4096 bytes of the first
    // file are replaced and not merely overwritten at the front.
    EXPECT_EQ(file.image.size(), 10u);
    EXPECT_EQ(file.suffix, "X  ");

    // Without the form, a save without a number still writes the file itself.
    write_file("design.scr", screen_file('C'));
    ASSERT_TRUE(open_file("design.scr", file, reason)) << reason;
    EXPECT_EQ(file.file_name, "design.scr");
    // The previous open left "S" here, so an empty prefix means that open_file clears a naming it
    // cannot derive.
    EXPECT_EQ(file.prefix, "");
}

TEST(OpenedFile, ArtIsImportedAndNeverSavedOver) {
    test::TempDirectory dir;
    write_file("ART3.ANS", "\x1B[1;31mRed\x1B[0m\r\nnext");
    OpenedFile file;
    std::string reason;
    ASSERT_TRUE(open_file("ART3.ANS", file, reason)) << reason;
    ASSERT_EQ(file.image.size(), screen_image_length);
    EXPECT_EQ(file.image[0], 'R');
    // Bold gives the intensity bit 8 and ANSI colour 31 is red, 4 in the PC's order: 8 + 4 = 0Ch,
    // with background 0.
    EXPECT_EQ(file.image[1], 0x0C);  // bright red on black
    // A cell takes two bytes, so row 1 starts at 80 × 2 = 160.
    EXPECT_EQ(file.image[160], 'n'); // the next row at 80 columns
    // An empty file name leaves a save no path back to the art, although ART3.ANS has the shape of
    // a prefix, a number and a suffix.
    EXPECT_EQ(file.file_name, "");
    EXPECT_EQ(file.prefix, "");
}

TEST(OpenedFile, FilesThatCannotBeOpenedSayWhy) {
    test::TempDirectory dir;
    write_file("text.HLP", "hello");
    // 1007 bytes less the 7 of the header leave 1000 of the image, the count the message gives.
    write_file("cut.HLP", screen_file('A').substr(0, 1007));
    write_file("z.png", "\x89PNG");
    // The directory carries a screen file's suffix, so its refusal has to come from what it is and
    // not from its name.
    std::filesystem::create_directory("dir.HLP");
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing.HLP", "no such file"},
        {"dir.HLP", "is a directory"},
        {"text.HLP", "not a screen file: it begins with 68h, not FDh"},
        {"cut.HLP", "the file ends inside its image, after 1000 of its 4096 bytes"},
        {"z.png", "a png file cannot be opened; the editor opens screen files and imports ans, "
                  "bin, xb or txt files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        OpenedFile file;
        std::string reason;
        EXPECT_FALSE(open_file(c.path, file, reason));
        EXPECT_EQ(reason, c.reason);
    }
}

} // namespace
} // namespace gbw
