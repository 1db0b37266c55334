// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <sixel/sixel.h>

#include "cli/png_export.hh"
#include "formats/terminal_picture.hh"
#include "png_decoding.hh"

namespace gbw {
namespace {

// Every character in every attribute, so that all 16 colours and many glyphs are drawn.
std::vector<std::uint8_t> varied_cells(int columns) {
    // 25 rows of two-byte cells: 4000 bytes for 80 columns and 2000 for 40.
    std::vector<std::uint8_t> cells(std::size_t(columns) * 25 * 2);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        // 7 and 256 share no factor, so any 256 cells in a row have 256 different codes; cell 37
        // gets 259, stored as 3.
        cells[i] = std::uint8_t(i / 2 * 7);
        cells[i + 1] = std::uint8_t(i / 2 % 256);
    }
    return cells;
}

// The largest difference in a channel between the two pictures; -1 for pictures of two sizes.
int largest_difference(const test::DecodedPng& a, const test::DecodedPng& b) {
    // Returning here also keeps the loop within both pictures, since it indexes b by the length of
    // a.
    if (a.width != b.width || a.height != b.height) return -1;
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max({largest, std::abs(a.pixels[i].r - b.pixels[i].r),
                            std::abs(a.pixels[i].g - b.pixels[i].g),
                            std::abs(a.pixels[i].b - b.pixels[i].b)});
    return largest;
}

// A sixel image read back by libsixel's own decoder.
bool decode_sixel(std::vector<std::uint8_t> sixel, test::DecodedPng& decoded) {
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    // With no allocator passed, libsixel allocates the pixels and the palette with malloc, and
    // they belong to this function after a success.
    if (SIXEL_FAILED(sixel_decode_raw(sixel.data(), int(sixel.size()), &pixels, &decoded.width,
                                      &decoded.height, &palette, &colours, nullptr)))
        return false;
    decoded.pixels.clear();
    for (int i = 0; i < decoded.width * decoded.height; ++i) {
        // A pixel is an index into a palette of three bytes per colour: index 5 stands for bytes
        // 15, 16 and 17.
        const int c = pixels[i];
        decoded.pixels.push_back({palette[3 * c], palette[3 * c + 1], palette[3 * c + 2]});
    }
    std::free(pixels);
    std::free(palette);
    return true;
}

// Gives -1 for a character that is no base64 digit, the padding "=" among them.
int base64_value(char c) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t at = digits.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

// Collects six bits per digit and gives out a byte as soon as eight are there. For "TW" the digits
// are 19 and 22, making 1238 in 12 bits; shifted right by 4 that is 77, the letter M, and 4 bits
// wait for the next digit. Bits left at the end are dropped, which is right for padded text.
std::vector<std::uint8_t> from_base64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = base64_value(c);
        if (v < 0) continue;
        bits = bits << 6 | std::uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(std::uint8_t(bits >> count));
        }
    }
    return out;
}

// The PNG a kitty graphics stream carries, its chunks checked on the way: each of at most
// 4096 bytes, all but the last saying that more follow.
std::vector<std::uint8_t> png_in_kitty_stream(std::string_view stream, int& chunks) {
    std::string encoded;
    chunks = 0;
    while (!stream.empty()) {
        EXPECT_TRUE(stream.starts_with("\x1b_G"));
        const std::size_t semicolon = stream.find(';');
        const std::size_t end = stream.find("\x1b\\");
        // A stream without these marks gives an empty result, which the caller's comparison with
        // the PNG then reports.
        if (semicolon == std::string_view::npos || end == std::string_view::npos) return {};
        const std::string_view keys = stream.substr(3, semicolon - 3);
        const std::string_view payload = stream.substr(semicolon + 1, end - semicolon - 1);
        stream.remove_prefix(end + 2);
        // The chunk has already been taken off the stream, so an empty stream here means that it
        // was the last. Testing before the removal would expect m=1 of every chunk.
        EXPECT_TRUE(keys.ends_with(stream.empty() ? "m=0" : "m=1")) << keys;
        EXPECT_LE(payload.size(), 4096u);
        // Chunks are joined before decoding, so a chunk need not end on a whole group of base64
        // digits.
        encoded += payload;
        ++chunks;
    }
    return from_base64(encoded);
}

// One picture to draw. Both tests go through the same list, so a case added there is tried as
// sixel and as kitty.
struct Case {
    int columns;
    DisplayKind display;
    PngOptions options;
};

constexpr Case cases[] = {
    {80, DisplayKind::colour, {}},
    {40, DisplayKind::colour, {.nine_dots = true}},
    {80, DisplayKind::monochrome, {.blink = BlinkFrames::hidden}},
    {80, DisplayKind::colour, {.scale = 2}},
};

// Uses EXPECT rather than ASSERT, since ASSERT returns without a value and this function must
// return a picture.
test::DecodedPng png_export(const Case& c) {
    std::vector<std::uint8_t> png;
    std::string error;
    test::DecodedPng decoded;
    EXPECT_TRUE(export_png_with(GBW_PNG_HELPER, varied_cells(c.columns), c.columns, c.display,
                                c.options, png, error))
        << error;
    EXPECT_TRUE(test::decode_png(png, decoded));
    return decoded;
}

// Sixel colours are whole percents: each register the nearest, so no channel is off by more
// than 2 of 255.
TEST(PictureStream, SixelDecodedIsThePngExport) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, scale " +
                     std::to_string(c.options.scale));
        PngOptions options = c.options;
        // Only this option differs from the PNG made for comparison, so any difference in the
        // pixels comes from the sixel encoding.
        options.sixel = true;
        std::vector<std::uint8_t> sixel;
        std::string error;
        ASSERT_TRUE(export_png_with(GBW_PNG_HELPER, varied_cells(c.columns), c.columns, c.display,
                                    options, sixel, error))
            << error;
        test::DecodedPng decoded;
        ASSERT_TRUE(decode_sixel(sixel, decoded));
        const test::DecodedPng expected = png_export(c);
        EXPECT_EQ(picture_size(PictureProtocol::sixel, sixel),
                  (PixelSize{expected.width, expected.height}));
        const int difference = largest_difference(decoded, expected);
        // Pictures of different sizes give -1, which would pass the upper limit alone.
        EXPECT_GE(difference, 0);
        // One percent is 2.55 steps of 255, so the nearest percent is at most 1.275 away, before
        // rounding to a whole step.
        EXPECT_LE(difference, 2);
    }
}

// Unlike sixel, this stream carries the PNG itself, so the bytes must be equal and not just close.
TEST(PictureStream, KittyCarriesThePngExport) {
    int most_chunks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns");
        std::vector<std::uint8_t> png;
        std::string error;
        ASSERT_TRUE(export_png_with(GBW_PNG_HELPER, varied_cells(c.columns), c.columns, c.display,
                                    c.options, png, error));
        const PixelSize size = picture_size(PictureProtocol::kitty, png);
        int chunks = 0;
        const std::vector<std::uint8_t> carried =
            png_in_kitty_stream(picture_stream(PictureProtocol::kitty, png, size), chunks);
        EXPECT_EQ(carried, png);
        // Base64 turns each three bytes, or part of three, into four characters, and both
        // divisions round up. A PNG of 6000 bytes gives 8000 characters and so 2 chunks; one of
        // 3072 bytes fills exactly 1.
        EXPECT_EQ(chunks, int((png.size() + 2) / 3 * 4 + 4095) / 4096);
        most_chunks = std::max(most_chunks, chunks);
        test::DecodedPng decoded;
        ASSERT_TRUE(test::decode_png(carried, decoded));
        EXPECT_EQ((PixelSize{decoded.width, decoded.height}), size);
    }
    // At least one picture must need several chunks, or the m=1 of a chunk that is not the last
    // would go untested.
    EXPECT_GT(most_chunks, 1);
}

} // namespace
} // namespace gbw
