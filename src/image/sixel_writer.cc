// SPDX-License-Identifier: MIT
#include "sixel_writer.hh"

#include <array>
#include <cstddef>

#include <sixel/sixel.h>

namespace gbw {

namespace {

// The encoder calls this for each piece of its output. The last argument is the pointer given to
// sixel_output_new, here the caller's vector, which grows by size bytes each time.
int append(char* data, int size, void* sixel) {
    static_cast<std::vector<std::uint8_t>*>(sixel)->insert(
        static_cast<std::vector<std::uint8_t>*>(sixel)->end(), data, data + size);
    return size;
}

// Owns the two libsixel handles so that each return of write_sixel releases them. A handle that
// was not created stays null and is skipped.
struct Encoder {
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    ~Encoder() {
        if (dither) sixel_dither_unref(dither);
        if (output) sixel_output_unref(output);
    }
};

} // namespace

bool write_sixel(const ScreenPicture& picture, int scale, std::vector<std::uint8_t>& sixel,
                 std::string& error) {
    sixel.clear();
    const int width = picture.width * scale;
    const int height = picture.height * scale;
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division repeats each pixel scale times both ways: at scale 3, output
            // columns 3 to 5 all read picture column 1.
            const std::uint8_t colour = picture.at(x / scale, y / scale);
            // The value goes on to index a palette of just these entries, so a larger one ends the
            // call before anything is encoded.
            if (colour >= pc_colours.size()) {
                error = "a pixel is none of the 16 colours";
                return false;
            }
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
        }
    // Packed red, green, blue triples: colour 2 takes bytes 6, 7 and 8.
    std::array<unsigned char, 3 * pc_colours.size()> palette{};
    for (std::size_t i = 0; i < pc_colours.size(); ++i) {
        palette[3 * i] = std::uint8_t(pc_colours[i].r);
        palette[3 * i + 1] = std::uint8_t(pc_colours[i].g);
        palette[3 * i + 2] = std::uint8_t(pc_colours[i].b);
    }
    Encoder encoder;
    if (SIXEL_FAILED(sixel_output_new(&encoder.output, append, &sixel, nullptr)) ||
        SIXEL_FAILED(sixel_dither_new(&encoder.dither, int(pc_colours.size()), nullptr))) {
        error = "the sixel encoder has no memory";
        return false;
    }
    sixel_output_set_palette_type(encoder.output, SIXEL_PALETTETYPE_RGB);
    sixel_dither_set_palette(encoder.dither, palette.data());
    // Each byte of pixels is a palette index, not a colour value.
    sixel_dither_set_pixelformat(encoder.dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(
            sixel_encode(pixels.data(), width, height, 8, encoder.dither, encoder.output))) {
        error = "the sixel encoder failed";
        return false;
    }
    return true;
}

bool screen_sixel(std::span<const std::uint8_t> cells, const PictureLayout& layout,
                  BlinkFrames blink, int scale, std::vector<std::uint8_t>& sixel,
                  std::string& error) {
    ScreenPicture picture;
    // When drawing fails, write_sixel does not run, so sixel keeps what it held and error is
    // draw_screen's.
    return draw_screen(cells, layout, blink != BlinkFrames::hidden, picture, error) &&
           write_sixel(picture, scale, sixel, error);
}

} // namespace gbw
