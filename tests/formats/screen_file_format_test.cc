// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "formats/screen_file_format.hh"
#include "sample_screens.hh"

namespace gbw {
namespace {

// Checks the reading of screen files in its two steps: decode_screen_file splits the bytes into
// header values and image, then screen_of_file makes a Screen of a given width from them. The
// first step judges the form of the file, the second whether its segment and offset can be shown.
// Most inputs come from file_with, which puts a byte pattern of i * 3, cut to eight bits, behind a
// seven-byte header. Each refusal must give its exact reason, as the text is part of what is
// tested.
std::vector<std::uint8_t> file_with(std::vector<std::uint8_t> header, std::size_t image_bytes) {
    for (std::size_t i = 0; i < image_bytes; ++i)
        header.push_back(static_cast<std::uint8_t>(i * 3));
    return header;
}

TEST(ScreenFileDecode, RefusesWhatIsNoScreenFileAndSaysWhy) {
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "not a screen file: it is empty"},
        {{0x48, 0x69}, "not a screen file: it begins with 48h, not FDh"},
        {{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00}, "not a screen file: shorter than the 7-byte header"},
        {file_with({0x41, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x10}, 4096),
         "not a screen file: it begins with 41h, not FDh"},
        {file_with({0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x00}, 10),
         "not a screen file: its image length is 0"},
    };
    // The checks have an order that the cases fix: two bytes beginning with 48h are refused for
    // the first byte, not for being short, and a zero length is reported though only 10 image
    // bytes follow.
    for (const auto& c : cases) {
        ScreenFileContent content;
        std::string reason;
        EXPECT_FALSE(decode_screen_file(c.bytes, content, reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(ScreenFileDecode, ImageUpToTheLengthFieldAndWhetherItIsAllThere) {
    const struct {
        std::uint16_t length;
        std::size_t present;
        std::size_t image;
        bool complete;
    } cases[] = {
        {0x1000, 4096 + 121, 4096, true}, // as saved, padding not read
        {0x1000, 4096, 4096, true},       // without end marker and padding
        {0x0800, 4096, 2048, true},       // a short image
        {0x2000, 8192, 4096, true},       // longer than the page: up to 4096
        {0x1000, 1000, 1000, false},      // ends inside the image
    };
    for (const auto& c : cases) {
        // The length field is the header's last two bytes, low byte first: 0x0800 becomes 00h 08h.
        const auto file =
            file_with({0xFD, 0x00, 0xB0, 0x00, 0x00, static_cast<std::uint8_t>(c.length & 0xFF),
                       static_cast<std::uint8_t>(c.length >> 8)},
                      c.present);
        ScreenFileContent content;
        std::string reason;
        ASSERT_TRUE(decode_screen_file(file, content, reason));
        EXPECT_EQ(content.segment, 0xB000);
        EXPECT_EQ(content.length, c.length);
        // The image is the smallest of the length field, the bytes present and 4096. With 2000h
        // and 8192 bytes it is 4096 and still complete; with 1000h and 1000 bytes it is 1000 and
        // incomplete.
        EXPECT_EQ(content.image.size(), c.image);
        EXPECT_EQ(content.complete, c.complete);
        // The image is a view into the file's bytes behind the header, not a copy, so the file
        // must outlive the content.
        EXPECT_EQ(content.image.data(), file.data() + 7);
    }
}

TEST(ScreenFileDecode, EncodedScreenComesBackThroughTheScreenItShows) {
    // Both widths go through the same 4096-byte page: 80 columns fill 4000 bytes of it, 40 columns
    // only 2000. The file does not say which it was, so the width is passed to screen_of_file.
    for (const int columns : {80, 40}) {
        const Screen original = test::every_byte_screen(columns);
        std::array<std::uint8_t, screen_image_length> image{};
        page_image_of(original, image);
        ScreenFileBytes file;
        encode_screen_file(colour_segment, image, file);

        ScreenFileContent content;
        std::string reason;
        ASSERT_TRUE(decode_screen_file(file, content, reason));
        Screen back;
        ASSERT_TRUE(screen_of_file(content, columns, back, reason)) << reason;
        EXPECT_EQ(back, original);
        // Beyond the cells the page holds blank cells.
        EXPECT_EQ(image[2 * original.cell_count()], 0x20);
        EXPECT_EQ(image[4095], 0x07);
    }
}

TEST(ScreenFileDecode, ScreenOfFileNeedsADisplaySegmentAndOffsetZero) {
    const std::vector<std::uint8_t> header_cases[] = {
        {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x10},
        {0xFD, 0x00, 0xB8, 0x00, 0x10, 0x00, 0x10},
    };
    const char* reasons[] = {
        "not a screen file: its segment A000h is neither B000h (monochrome) nor B800h (colour)",
        "not a screen file: its image starts at offset 1000h, not at the start of display memory",
    };
    for (int i = 0; i < 2; ++i) {
        const auto file = file_with(header_cases[i], 4096);
        ScreenFileContent content;
        std::string reason;
        // Decoding accepts both headers, as a foreign segment or offset is still a well-formed
        // file; only making a screen of it fails.
        ASSERT_TRUE(decode_screen_file(file, content, reason));
        Screen screen;
        EXPECT_FALSE(screen_of_file(content, 80, screen, reason));
        EXPECT_EQ(reason, reasons[i]);
    }
    const auto mono = file_with({0xFD, 0x00, 0xB0, 0x00, 0x00, 0x00, 0x10}, 4096);
    ScreenFileContent content;
    std::string reason;
    ASSERT_TRUE(decode_screen_file(mono, content, reason));
    Screen screen;
    // The same content is refused at 40 columns and taken at 80, so the width is at fault and not
    // the file.
    EXPECT_FALSE(screen_of_file(content, 40, screen, reason));
    EXPECT_EQ(reason, "a monochrome screen is 80 columns wide, not 40");
    ASSERT_TRUE(screen_of_file(content, 80, screen, reason));
    EXPECT_EQ(screen.display, DisplayKind::monochrome);
}

TEST(ScreenFileDecode, CellsBeyondAShortImageAreBlank) {
    const auto file = file_with({0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x10}, 101);
    ScreenFileContent content;
    std::string reason;
    ASSERT_TRUE(decode_screen_file(file, content, reason));
    Screen screen;
    // An incomplete image still gives a screen, with blanks for what is missing.
    ASSERT_TRUE(screen_of_file(content, 80, screen, reason));
    // 101 bytes are 50 whole cells and the character of the next. That character is byte 100,
    // whose pattern value 300 is cut to 44.
    EXPECT_EQ(screen.cells()[100], static_cast<std::uint8_t>(300));
    EXPECT_EQ(screen.cells()[101], 0x07); // the odd byte's cell keeps the blank attribute
    EXPECT_EQ(screen.cells()[102], 0x20);
    EXPECT_EQ(screen.cells()[3999], 0x07);
}

} // namespace
} // namespace gbw
