// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <zlib.h>

#include "image/png_writer.hh"
#include "image/screen_png.hh"
#include "png_decoding.hh"

namespace gbw {
namespace {

using test::decode_png;
using test::DecodedPng;

// A picture of the first `colours` colours in stripes, with a dot that shows where its corner
// is.
ScreenPicture stripes(int width, int height, int shift, int colours = 16) {
    ScreenPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
    // The colour steps on at each pixel and again at each third row, so the stripes slant instead
    // of repeating one row: with 16 colours and no shift, pixel (2, 3) is (2 + 3 / 3) % 16 = 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[std::size_t(y) * width + x] =
                std::uint8_t((x + y / 3 + shift) % colours);
    picture.pixels[0] = std::uint8_t(colours - 1);
    return picture;
}

// Returns void because the ASSERT macros need it; a mismatch ends this function but not the test
// that called it.
void expect_same(const DecodedPng& decoded, const ScreenPicture& picture, int scale) {
    // The sizes come first because the loops run over the decoded size and would otherwise index
    // past the picture. At scale 3, decoded columns 3 to 5 are all compared with picture column 1.
    ASSERT_EQ(decoded.width, picture.width * scale);
    ASSERT_EQ(decoded.height, picture.height * scale);
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x)
            ASSERT_EQ(decoded.at(x, y), pc_colours[picture.at(x / scale, y / scale)])
                << "x " << x << ", y " << y;
}

// PNG stores integers with the highest byte first. Widening before the shift keeps a first byte of
// 80h or more out of the sign bit of an int.
std::uint32_t get32(const std::uint8_t* in) {
    return std::uint32_t(in[0]) << 24 | std::uint32_t(in[1]) << 16 | std::uint32_t(in[2]) << 8 |
           in[3];
}

// The palette holds the colours used and no more, at the smallest depth, and every pixel
// reads back at every scale, rows that do not end on a byte included.
TEST(PngWriter, LibpngReadsBackEveryPixelAtTheDepthOfTheColoursUsed) {
    // Indexed PNG pixels take 1, 2, 4 or 8 bits, so one colour still needs 1 bit, and five
    // colours, too many for 2 bits, go straight to 4.
    const struct {
        int colours, bit_depth;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}};
    for (const auto& c : cases)
        for (const int scale : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(c.colours) + " colours, scale " + std::to_string(scale));
            // At scale 1 and 1 bit a pixel, 37 pixels fill four bytes and 5 bits of a fifth.
            const ScreenPicture picture = stripes(37, 11, 0, c.colours);
            std::vector<std::uint8_t> png;
            std::string error;
            ASSERT_TRUE(write_png(std::span(&picture, 1), scale, {}, png, error)) << error;
            // The signature takes 8 bytes and IHDR 25 (length 4, type 4, data 13, checksum 4), so
            // the next chunk has its length at 33 and its type at 37 to 40.
            ASSERT_GT(png.size(), 41u);
            EXPECT_EQ(png[24], c.bit_depth); // in IHDR, after its width and height
            EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "PLTE");
            EXPECT_EQ(get32(&png[33]), 3u * c.colours);
            DecodedPng decoded;
            ASSERT_TRUE(decode_png(png, decoded));
            expect_same(decoded, picture, scale);
        }
}

// Dots of a shade, one in `period` on each row, in a colour that changes every 32 dots and
// a background that changes every 16 rows: the filters pay here.
ScreenPicture shade(int width, int height, int period) {
    ScreenPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[std::size_t(y) * width + x] =
                std::uint8_t((x + 2 * y) % period ? y / 16 % 8 : 8 + x / 32 % 8);
    return picture;
}

// The filter byte of every row of a single-frame PNG of the given row size.
std::set<int> row_filters(const std::vector<std::uint8_t>& png, std::size_t row_size) {
    std::vector<std::uint8_t> data;
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + get32(&png[at]))
        if (std::string(reinterpret_cast<const char*>(&png[at + 4]), 4) == "IDAT")
            data.insert(data.end(), &png[at + 8], &png[at + 8] + get32(&png[at]));
    std::vector<std::uint8_t> rows(1 << 22);
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, data.data(), uLong(data.size())), Z_OK);
    std::set<int> filters;
    for (std::size_t at = 0; at < size; at += row_size)
        filters.insert(rows[at]);
    return filters;
}

// Pictures whose rows are filtered read back as drawn at every scale, also where a filter
// reads the row above and the row is drawn more than once.
TEST(PngWriter, FilteredRowsReadBackAtEveryScale) {
    std::set<int> used;
    for (const int period : {2, 3, 4, 5})
        for (const int scale : {1, 2, 3}) {
            SCOPED_TRACE("period " + std::to_string(period) + ", scale " + std::to_string(scale));
            const ScreenPicture picture = shade(320, 64, period);
            std::vector<std::uint8_t> png;
            std::string error;
            ASSERT_TRUE(write_png(std::span(&picture, 1), scale, {}, png, error)) << error;
            DecodedPng decoded;
            ASSERT_TRUE(decode_png(png, decoded));
            expect_same(decoded, picture, scale);
            const std::set<int> filters = row_filters(png, 1 + 320 * std::size_t(scale) / 2);
            used.insert(filters.begin(), filters.end());
        }
    EXPECT_TRUE(used.count(1)) << "no row took Sub";
    EXPECT_TRUE(used.count(3) || used.count(4)) << "no row took a filter that reads above";
}

TEST(PngWriter, RefusesScalesOutOfRangeAndFramesOfDifferentSizes) {
    // The scale cases pass the first frame alone, so that differing sizes cannot be the cause of
    // the refusal.
    const ScreenPicture frames[] = {stripes(8, 8, 0), stripes(8, 9, 0)};
    std::vector<std::uint8_t> png;
    std::string error;
    for (const int scale : {0, -1, largest_scale + 1}) {
        EXPECT_FALSE(write_png(std::span(frames, 1), scale, {}, png, error));
        EXPECT_EQ(error, "the scale must be 1 to 16");
    }
    EXPECT_FALSE(write_png(frames, 1, {}, png, error));
    EXPECT_EQ(error, "the frames differ in size");
}

// An animation decoder of its own program reads both frames, each as drawn; the first frame
// has two colours, the second all 16, which the one palette holds.
TEST(PngWriter, AnimatedPngHasTwoFramesThatADecoderReads) {
    const ScreenPicture frames[] = {stripes(24, 10, 0, 2), stripes(24, 10, 5)};
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(write_png(frames, 2, {16, 70}, png, error)) << error;

    std::string order;
    // Length, type and checksum add 12 bytes to the data of each chunk, and the walk starts after
    // the 8-byte signature.
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + get32(&png[at]))
        order += std::string(reinterpret_cast<const char*>(&png[at + 4]), 4) + " ";
    EXPECT_EQ(order, "IHDR PLTE acTL fcTL IDAT fcTL fdAT IEND ");

    DecodedPng decoded;
    // The first frame is the ordinary IDAT image, so a reader that passes over the animation
    // chunks shows it.
    ASSERT_TRUE(decode_png(png, decoded));
    expect_same(decoded, frames[0], 2);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("gbw_apng_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command reads it.
    std::ofstream(folder / "anim.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Changing folder first makes the relative output names land beside anim.png, where the loop
    // below looks for them.
    const std::string command =
        "cd '" + folder.string() + "' && " GBW_APNGDIS " anim.png frame > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int frame = 0; frame < 2; ++frame) {
        const std::string name = "frame" + std::to_string(frame + 1);
        ASSERT_TRUE(decode_png(test::read_file((folder / (name + ".png")).c_str()), decoded))
            << name;
        expect_same(decoded, frames[frame], 2);
        EXPECT_EQ(test::read_file((folder / (name + ".txt")).c_str()),
                  std::vector<std::uint8_t>(
                      {'d', 'e', 'l', 'a', 'y', '=', '1', '6', '/', '7', '0', '\n'}));
    }
    std::filesystem::remove_all(folder);
}

TEST(ScreenPng, BlinkPhasesAndAnimation) {
    std::vector<std::uint8_t> cells(80 * 25 * 2, 0);
    cells[0] = 0xDB;
    cells[1] = 0x8E; // a blinking yellow block
    const PictureLayout layout{80, DisplayKind::colour, false};
    const Rgb yellow = pc_colours[14], black = pc_colours[0];
    struct Case {
        BlinkFrames blink;
        Rgb shown;
    };
    for (const Case c : {Case{BlinkFrames::visible, yellow}, Case{BlinkFrames::hidden, black},
                         Case{BlinkFrames::both, yellow}}) {
        std::vector<std::uint8_t> png;
        std::string error;
        ASSERT_TRUE(screen_png(cells, layout, c.blink, 2, png, error)) << error;
        DecodedPng decoded;
        ASSERT_TRUE(decode_png(png, decoded));
        // 80 cells of 8 dots and 25 of 16 lines, doubled. The first cell then ends at pixel (15,
        // 31), the one checked below.
        EXPECT_EQ(decoded.width, 1280);
        EXPECT_EQ(decoded.height, 800);
        EXPECT_EQ(decoded.at(15, 31), c.shown);
        const std::string text(png.begin(), png.end());
        // Only the animation has an acTL chunk; its still image is the visible phase, hence yellow
        // in the case for both.
        EXPECT_EQ(text.find("acTL") != std::string::npos, c.blink == BlinkFrames::both);
    }
}

} // namespace
} // namespace gbw
