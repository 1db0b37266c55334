// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "files/screen_file.hh"
#include "support/memory_files.hh"

namespace gbw {
namespace {

using test::MemoryFiles;
using Bytes = std::vector<std::uint8_t>;
using Image = std::array<std::uint8_t, screen_image_length>;

// A std::array declared without an initializer holds indeterminate bytes, so it is filled before
// it is returned.
Image filled(std::uint8_t value) {
    Image image;
    image.fill(value);
    return image;
}

// A screen file's bytes: the header with this type byte and length, then `image_bytes`
// bytes (counting 0, 1, 2, ... from 3 on, so none is 55h).
Bytes screen_file(std::uint8_t type, std::uint16_t length, std::size_t image_bytes) {
    // The length in the header and the number of bytes that follow are separate parameters, so a
    // test can make them disagree. 1000h is stored as 00h, 10h.
    Bytes bytes{type,
                0x00,
                0xB8,
                0x00,
                0x00,
                static_cast<std::uint8_t>(length & 0xFF),
                static_cast<std::uint8_t>(length >> 8)};
    // The values run from 3 to 52h and then start again, so byte 80 is 3 once more.
    for (std::size_t i = 0; i < image_bytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i % 0x50 + 3));
    return bytes;
}

TEST(ScreenFile, WritesTheLayoutByteForByte) {
    Image image = filled(0);
    image[0] = 'A';
    image[1] = 0x07;
    image[2] = 'B';
    image[3] = 0x07;
    // A mark on the last image byte, which lands at 7 + 4095 = 4102, right before the end marker
    // at 4103.
    image[4095] = 0xEE;
    // The segment changes byte 2 of the file and nothing else.
    for (const auto& [segment, high] : {std::pair{0xB800, 0xB8}, std::pair{0xB000, 0xB0}}) {
        MemoryFiles files;
        ASSERT_TRUE(
            write_screen_file(files, "A:Z7.HLP", static_cast<std::uint16_t>(segment), image));
        const Bytes& bytes = files.stored.at("A:Z7.HLP");
        ASSERT_EQ(bytes.size(), 4224u);
        const Bytes start(bytes.begin(), bytes.begin() + 11);
        EXPECT_EQ(start, (Bytes{0xFD, 0x00, static_cast<std::uint8_t>(high), 0x00, 0x00, 0x00, 0x10,
                                0x41, 0x07, 0x42, 0x07}));
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + 7));
        EXPECT_EQ(bytes[4103], 0x1A);
        // 120 bytes of padding fill the file up to a multiple of 128.
        for (std::size_t i = 4104; i < 4224; ++i)
            EXPECT_EQ(bytes[i], dos_end_of_file) << i;
        EXPECT_EQ(files.open_count(), 0u);
    }
}

TEST(ScreenFile, EveryByteValueAtEveryPositionComesBack) {
    MemoryFiles files;
    // Over the 256 shifts each position takes each byte value once, 1Ah included, so the reader
    // must not stop at an end marker inside the image.
    for (int shift = 0; shift < 256; ++shift) {
        Image image;
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i + static_cast<std::size_t>(shift));
        ASSERT_TRUE(write_screen_file(files, "A:Z1.HLP", 0xB800, image));
        Image page;
        // The complement differs from the image in every byte, so a byte the reader skipped cannot
        // match by chance.
        for (std::size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<std::uint8_t>(~image[i]);
        ASSERT_TRUE(read_screen_file(files, "A:Z1.HLP", page));
        ASSERT_EQ(page, image) << shift;
    }
    EXPECT_EQ(files.open_count(), 0u);
}

TEST(ScreenFile, ReadsWhatTheLengthSaysAndKeepsWhatAFailureLeaves) {
    // The reader takes the length from the header, but at most the 4096 bytes of a page: 100 loads
    // 100 bytes, and 2000h loads 4096. A file that ends sooner fails, yet the bytes it did give
    // stay on the page, 1234 in one case. The end marker and the padding are not needed.
    const struct {
        const char* what;
        bool present;
        Bytes file;
        bool loads;
        std::size_t stored; // image bytes that reach the page
    } cases[] = {
        {"missing file", false, {}, false, 0},
        {"empty file", true, {}, false, 0},
        {"wrong type byte", true, screen_file(0xFC, 0x1000, 4096), false, 0},
        {"header cut short", true, Bytes{0xFD, 0x00, 0xB8}, false, 0},
        {"length 0", true, screen_file(0xFD, 0x0000, 4096), false, 0},
        {"file ends inside the image", true, screen_file(0xFD, 0x1000, 1234), false, 1234},
        {"file ends right after the header", true, screen_file(0xFD, 0x1000, 0), false, 0},
        {"4104 bytes, no padding", true,
         [] {
             Bytes b = screen_file(0xFD, 0x1000, 4096);
             b.push_back(0x1A);
             return b;
         }(),
         true, 4096},
        {"no end marker either", true, screen_file(0xFD, 0x1000, 4096), true, 4096},
        {"length below 4096", true, screen_file(0xFD, 100, 4096), true, 100},
        {"length below 4096, file as long", true, screen_file(0xFD, 100, 100), true, 100},
        {"length above 4096", true, screen_file(0xFD, 0x2000, 0x2000), true, 4096},
        {"length above 4096, file of 4096", true, screen_file(0xFD, 0x2000, 4096), true, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        // Keeps a missing file apart from an empty one, which is stored with no bytes.
        if (c.present) files.stored["A:Z2.HLP"] = c.file;
        Image page = filled(0x55);
        EXPECT_EQ(read_screen_file(files, "A:Z2.HLP", page), c.loads);
        for (std::size_t i = 0; i < page.size(); ++i) {
            // The file is indexed only below the stored count, so the cases shorter than a header
            // are not read past their end. Beyond it the 55h must have survived.
            const std::uint8_t expected = i < c.stored ? c.file[7 + i] : 0x55;
            ASSERT_EQ(page[i], expected) << "at " << i;
        }
        EXPECT_EQ(files.open_count(), 0u);
    }
}

TEST(ScreenFile, SegmentAndOffsetDoNotMoveTheImage) {
    MemoryFiles files;
    Bytes bytes = screen_file(0xFD, 0x1000, 4096);
    // Segment 1234h and offset 10h, low bytes first. The image must still begin at the first byte
    // of the page.
    bytes[1] = 0x34;
    bytes[2] = 0x12;
    bytes[3] = 0x10;
    files.stored["A:Z3.HLP"] = bytes;
    Image page = filled(0x55);
    ASSERT_TRUE(read_screen_file(files, "A:Z3.HLP", page));
    EXPECT_TRUE(std::equal(page.begin(), page.end(), bytes.begin() + 7));
}

TEST(ScreenFile, FailedWriteKeepsTheOldFileAndLeavesNothingOpen) {
    const Image old_image = filled(0x11);
    const Image new_image = filled(0x22);
    // Bytes a created file takes before its write fails; none means the final close fails.
    const std::optional<std::size_t> budgets[] = {0, 3, 7, 2000, 4103, 4104, 4223, std::nullopt};
    for (const auto& budget : budgets) {
        MemoryFiles files;
        // The old file is written before the failure is set up, which would otherwise hit this
        // write.
        ASSERT_TRUE(write_screen_file(files, "A:Z4.HLP", 0xB800, old_image));
        const Bytes old_bytes = files.stored.at("A:Z4.HLP");
        if (budget) {
            files.fail_writes_after(*budget);
        } else {
            files.fail_next_close();
        }
        SCOPED_TRACE(budget ? std::to_string(*budget) : "close");
        EXPECT_FALSE(write_screen_file(files, "A:Z4.HLP", 0xB800, new_image));
        // A single stored file with its old bytes means the new one takes the name only after a
        // complete write and close.
        EXPECT_EQ(files.stored.size(), 1u);
        EXPECT_EQ(files.stored.at("A:Z4.HLP"), old_bytes);
        EXPECT_EQ(files.open_count(), 0u);
    }
}

TEST(ScreenFile, NameThatCannotBeCreatedFails) {
    MemoryFiles files;
    // The failure to create the file comes back as false, and nothing is stored.
    EXPECT_FALSE(write_screen_file(files, "", 0xB800, filled(0)));
    EXPECT_TRUE(files.stored.empty());
}

} // namespace
} // namespace gbw
