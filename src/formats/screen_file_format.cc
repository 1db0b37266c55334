// SPDX-License-Identifier: MIT
#include "screen_file_format.hh"

#include <algorithm>

#include "ascii_text.hh"
#include "little_endian.hh"

namespace gbw {

// Turns page images into files with a 7-byte header, and back. Reading takes two steps:
// decode_screen_file checks the header and finds the image without copying it, then screen_of_file
// checks segment, offset and width and copies the cells into a Screen, so the file's bytes must
// live until then. The header holds no width, so looks_like_40_columns judges it from the cells.
void encode_screen_file(std::uint16_t segment, ScreenImage image, ScreenFileBytes& out) {
    const std::uint16_t length = screen_image_length;
    const std::uint8_t header[screen_file_header_length] = {
        screen_file_type,
        static_cast<std::uint8_t>(segment & 0xFF),
        static_cast<std::uint8_t>(segment >> 8),
        0x00,
        0x00,
        static_cast<std::uint8_t>(length & 0xFF),
        static_cast<std::uint8_t>(length >> 8),
    };
    auto at = std::copy(std::begin(header), std::end(header), out.begin());
    at = std::copy(image.begin(), image.end(), at);
    *at++ = dos_end_of_file;
    // Header, image and marker take 7 + 4096 + 1 = 4104 bytes, which leaves 120 to fill up to
    // 4224, or 33 records of 128.
    std::fill(at, out.end(), dos_end_of_file);
}

bool decode_screen_file(std::span<const std::uint8_t> file, ScreenFileContent& content,
                        std::string& reason) {
    if (file.empty()) {
        reason = "not a screen file: it is empty";
        return false;
    }
    if (file[0] != screen_file_type) {
        reason = "not a screen file: it begins with " + hex_h(file[0], 2) + ", not FDh";
        return false;
    }
    // Must come before the fields are read, as u16_at does not check its range.
    if (file.size() < screen_file_header_length) {
        reason = "not a screen file: shorter than the 7-byte header";
        return false;
    }
    content.segment = u16_at(file, 1);
    content.offset = u16_at(file, 3);
    content.length = u16_at(file, 5);
    if (content.length == 0) {
        reason = "not a screen file: its image length is 0";
        return false;
    }
    // The page holds 4096 bytes; a longer image is taken up to there.
    const std::size_t wanted = std::min<std::size_t>(content.length, screen_image_length);
    const auto rest = file.subspan(screen_file_header_length);
    // A file cut short still decodes: with a length of 4000 and 3000 bytes left, the image is 3000
    // bytes and `complete` is false.
    content.image = rest.first(std::min(wanted, rest.size()));
    content.complete = content.image.size() == wanted;
    return true;
}

// Leaves `display` unchanged when it returns false.
bool display_of_segment(std::uint16_t segment, DisplayKind& display) {
    if (segment == monochrome_segment)
        display = DisplayKind::monochrome;
    else if (segment == colour_segment)
        display = DisplayKind::colour;
    else
        return false;
    return true;
}

bool screen_of_file(const ScreenFileContent& content, int columns, Screen& screen,
                    std::string& reason) {
    DisplayKind display{};
    if (!display_of_segment(content.segment, display)) {
        reason = "not a screen file: its segment " + hex_h(content.segment, 4) +
                 " is neither B000h (monochrome) nor B800h (colour)";
        return false;
    }
    if (content.offset != 0) {
        reason = "not a screen file: its image starts at offset " + hex_h(content.offset, 4) +
                 ", not at the start of display memory";
        return false;
    }
    if (display == DisplayKind::monochrome && columns != 80) {
        reason = "a monochrome screen is 80 columns wide, not " + std::to_string(columns);
        return false;
    }
    // Reached only after the checks, so a refusal leaves the caller's `screen` as it was.
    screen = Screen::blank(columns, display);
    const auto cells = screen.cells();
    // A full 4096-byte image gives 4000 bytes to 80 columns and 2000 to 40; the rest is dropped.
    std::copy_n(content.image.begin(), std::min(cells.size(), content.image.size()), cells.begin());
    return true;
}

namespace {

enum class Fill { blank, zero, other };

Fill fill_of(std::span<const std::uint8_t> cells) {
    const auto all = [&](std::uint8_t character, std::uint8_t attribute) {
        for (std::size_t i = 0; i + 1 < cells.size(); i += 2)
            if (cells[i] != character || cells[i + 1] != attribute) return false;
        return true;
    };
    if (all(blank_character, blank_attribute)) return Fill::blank;
    if (all(0, 0)) return Fill::zero;
    return Fill::other;
}

} // namespace

bool looks_like_40_columns(std::span<const std::uint8_t> image) {
    constexpr std::size_t narrow = 2 * screen_rows * 40;
    constexpr std::size_t wide = 2 * screen_rows * 80;
    // A shorter image does not show all the cells past the first 2000 bytes.
    if (image.size() < wide) return false;
    // The first test keeps an empty page, blank throughout, from passing as 40 columns.
    return fill_of(image.first(narrow)) == Fill::other &&
           fill_of(image.subspan(narrow, wide - narrow)) != Fill::other;
}

void page_image_of(const Screen& screen, std::span<std::uint8_t, screen_image_length> image) {
    for (std::size_t i = 0; i < image.size(); i += 2) {
        image[i] = blank_character;
        image[i + 1] = blank_attribute;
    }
    // Covers 4000 bytes at 80 columns, so the last 96 stay blank; at 40 columns 2096 do.
    std::copy(screen.cells().begin(), screen.cells().end(), image.begin());
}

} // namespace gbw
