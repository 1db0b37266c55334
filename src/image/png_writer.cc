#include "png_writer.hh"

#include <algorithm>
#include <array>
#include <csetjmp>

#include <png.h>

namespace gbw {

namespace {

constexpr int bits_per_pixel = 4;
constexpr std::size_t chunk_header = 8; // length and type
constexpr std::size_t chunk_crc = 4;
constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

std::uint32_t get32(const std::uint8_t* in) {
    return std::uint32_t(in[0]) << 24 | std::uint32_t(in[1]) << 16 | std::uint32_t(in[2]) << 8 |
           in[3];
}

// What libpng writes besides the picture: the animation's chunks before and after its data.
struct Extras {
    std::vector<std::uint8_t> before_data;
    std::vector<std::uint8_t> after_data;
};

struct Writer {
    std::vector<std::uint8_t>* out;
    std::string* error;
};

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* writer = static_cast<Writer*>(png_get_io_ptr(png));
    writer->out->insert(writer->out->end(), data, data + length);
}

void flush(png_structp) {}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* writer = static_cast<Writer*>(png_get_error_ptr(png));
    *writer->error = message;
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Writes the chunks in bytes (each length, type, data) through libpng, which adds the CRCs.
void write_chunks(png_structp png, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t at = 0; at + chunk_header <= bytes.size();) {
        const std::uint32_t length = get32(&bytes[at]);
        png_write_chunk(png, &bytes[at + 4], &bytes[at + chunk_header], length);
        at += chunk_header + length;
    }
}

// Writes the picture through png, which libpng's errors leave by longjmp: so nothing here
// may need destroying.
bool write_picture(png_structp png, png_infop info, const ScreenPicture& picture, int scale,
                   const Extras* extras, png_byte* row, std::size_t row_bytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const auto width = png_uint_32(picture.width) * scale;
    const auto height = png_uint_32(picture.height) * scale;
    png_set_IHDR(png, info, width, height, bits_per_pixel, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, pc_colours.size()> palette;
    for (std::size_t i = 0; i < pc_colours.size(); ++i)
        palette[i] = {png_byte(pc_colours[i].r), png_byte(pc_colours[i].g),
                      png_byte(pc_colours[i].b)};
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // Filters do not help an indexed picture; left out, the file is as small and made faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    if (extras) write_chunks(png, extras->before_data);
    for (int y = 0; y < picture.height; ++y) {
        std::fill(row, row + row_bytes, 0);
        const std::uint8_t* pixels = &picture.pixels[std::size_t(y) * picture.width];
        for (png_uint_32 x = 0; x < width; ++x)
            row[x / 2] |= png_byte(pixels[x / scale] << (x % 2 ? 0 : 4));
        for (int repeat = 0; repeat < scale; ++repeat)
            png_write_row(png, row);
    }
    if (extras) write_chunks(png, extras->after_data);
    png_write_end(png, info);
    return true;
}

// One PNG of the picture.
bool encode(const ScreenPicture& picture, int scale, const Extras* extras,
            std::vector<std::uint8_t>& out, std::string& error) {
    Writer writer{&out, &error};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((std::size_t(picture.width) * scale * bits_per_pixel + 7) / 8);
    bool written = false;
    if (info) {
        png_set_write_fn(png, &writer, append, flush);
        written = write_picture(png, info, picture, scale, extras, row.data(), row.size());
    }
    png_destroy_write_struct(&png, &info);
    if (!written && error.empty()) error = "out of memory";
    return written;
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    put32(out, std::uint32_t(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> frame_control(std::uint32_t sequence, const ScreenPicture& picture,
                                        int scale, FrameDelay delay) {
    std::vector<std::uint8_t> data;
    put32(data, sequence);
    put32(data, std::uint32_t(picture.width * scale));
    put32(data, std::uint32_t(picture.height * scale));
    put32(data, 0); // x offset
    put32(data, 0); // y offset
    put16(data, delay.numerator);
    put16(data, delay.denominator);
    data.push_back(0); // dispose: leave the frame as it is
    data.push_back(0); // blend: replace
    return data;
}

// The compressed picture of a PNG: its IDAT chunks' data, joined.
std::vector<std::uint8_t> picture_data(const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> data;
    for (std::size_t at = sizeof png_signature; at + chunk_header + chunk_crc <= png.size();) {
        const std::uint32_t length = get32(&png[at]);
        if (std::equal(&png[at + 4], &png[at + 8], "IDAT"))
            data.insert(data.end(), &png[at + chunk_header], &png[at + chunk_header + length]);
        at += chunk_header + length + chunk_crc;
    }
    return data;
}

} // namespace

bool write_png(std::span<const ScreenPicture> frames, int scale, FrameDelay delay,
               std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    error.clear();
    if (frames.empty() || scale < 1 || scale > largest_scale) {
        error = "the scale must be 1 to " + std::to_string(largest_scale);
        return false;
    }
    for (const ScreenPicture& frame : frames)
        if (frame.width != frames[0].width || frame.height != frames[0].height ||
            frame.pixels.size() != std::size_t(frame.width) * frame.height || frame.width < 1) {
            error = "the frames differ in size";
            return false;
        }
    if (frames.size() == 1) return encode(frames[0], scale, nullptr, png, error);

    Extras extras;
    std::vector<std::uint8_t> animation;
    put32(animation, std::uint32_t(frames.size()));
    put32(animation, 0); // plays: forever
    chunk(extras.before_data, "acTL", animation);
    std::uint32_t sequence = 0;
    chunk(extras.before_data, "fcTL", frame_control(sequence++, frames[0], scale, delay));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        std::vector<std::uint8_t> alone;
        if (!encode(frames[i], scale, nullptr, alone, error)) return false;
        chunk(extras.after_data, "fcTL", frame_control(sequence++, frames[i], scale, delay));
        std::vector<std::uint8_t> frame_data;
        put32(frame_data, sequence++);
        const std::vector<std::uint8_t> data = picture_data(alone);
        frame_data.insert(frame_data.end(), data.begin(), data.end());
        chunk(extras.after_data, "fdAT", frame_data);
    }
    return encode(frames[0], scale, &extras, png, error);
}

} // namespace gbw
