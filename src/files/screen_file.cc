// SPDX-License-Identifier: MIT
#include "screen_file.hh"

#include <algorithm>
#include <array>

namespace gbw {

// Moves screen images between memory and files, closing each opened handle on every path. The
// bytes are encoded before the file is created, and a write succeeds only if close_written does
// too. Reading decodes just the bytes that arrived.
bool write_screen_file(Files& files, const std::string& name, std::uint16_t segment,
                       ScreenImage image) {
    ScreenFileBytes bytes;
    encode_screen_file(segment, image, bytes);

    const auto handle = files.create(name);
    if (!handle) return false;
    if (!files.write(*handle, bytes)) {
        files.close(*handle);
        return false;
    }
    return files.close_written(*handle);
}

bool may_save_over(Files& files, const std::string& name) {
    if (!files.exists(name)) return true;
    const auto handle = files.open(name);
    if (!handle) return false;
    std::array<std::uint8_t, 1> type{};
    // The count is tested first: an empty file reads 0 bytes and is refused.
    const bool screen_file = files.read(*handle, type) == 1 && type[0] == screen_file_type;
    files.close(*handle);
    return screen_file;
}

bool read_screen_file(Files& files, const std::string& name, PageImage page) {
    const auto handle = files.open(name);
    if (!handle) return false;
    std::array<std::uint8_t, screen_file_header_length + screen_image_length> bytes{};
    const std::size_t got = files.read(*handle, bytes);
    files.close(*handle);
    ScreenFileContent content;
    std::string reason;
    if (!decode_screen_file(std::span(bytes).first(got), content, reason)) return false;
    std::copy(content.image.begin(), content.image.end(), page.begin());
    // The image bytes are already in `page` here, so false can also mean a partly changed page.
    return content.complete;
}

} // namespace gbw
