#include "screen_file.hh"

#include <algorithm>
#include <array>
#include <vector>

namespace gbw {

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

bool read_screen_file(Files& files, const std::string& name, PageImage page) {
    const auto handle = files.open(name);
    if (!handle) return false;
    std::array<std::uint8_t, screen_file_header_length> header{};
    const bool header_read = files.read(*handle, header) == header.size();
    const std::size_t length = header[5] | (header[6] << 8);
    if (!header_read || header[0] != screen_file_type || length == 0) {
        files.close(*handle);
        return false;
    }
    // The page holds 4096 bytes; a longer image is loaded up to there.
    const std::size_t wanted = std::min(length, screen_image_length);
    std::vector<std::uint8_t> image(wanted);
    const std::size_t got = files.read(*handle, image);
    files.close(*handle);
    std::copy_n(image.begin(), std::min(got, wanted), page.begin());
    return got == wanted;
}

} // namespace gbw
