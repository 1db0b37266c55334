#include "screen_file_format.hh"

#include <algorithm>

namespace gbw {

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
    *at++ = screen_file_end_marker;
    std::fill(at, out.end(), screen_file_padding);
}

} // namespace gbw
