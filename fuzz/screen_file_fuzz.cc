// SPDX-License-Identifier: MIT
// Arbitrary bytes as a screen file: the reader stores what the header promises, no more.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/screen_file.hh"
#include "fuzz_check.hh"
#include "support/memory_files.hh"

using gbw::fuzz::check;

// Stores the input under one name, reads it back with read_screen_file into a prefilled page, and
// works out from the raw bytes what that read should have returned and written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gbw::test::MemoryFiles files;
    files.stored["A:Z1.HLP"] = std::vector<std::uint8_t>(data, data + size);
    std::array<std::uint8_t, gbw::screen_image_length> page;
    // The fill pattern lets the checks below see which bytes were left alone.
    page.fill(0xA5);
    const bool read = gbw::read_screen_file(files, "A:Z1.HLP", page);
    check(files.open_count() == 0, "the file is closed");

    const bool header = size >= gbw::screen_file_header_length && data[0] == gbw::screen_file_type;
    // The length is a little-endian word: bytes A0h, 0Fh give 0FA0h, 4000. A header must be
    // present before these bytes are read.
    const std::size_t length = header ? (data[5] | data[6] << 8) : 0;
    if (!header || length == 0) {
        check(!read, "a file without a header or image fails");
        check(std::all_of(page.begin(), page.end(), [](auto b) { return b == 0xA5; }),
              "a refused file leaves the page untouched");
        return 0;
    }
    const std::size_t wanted = std::min(length, gbw::screen_image_length);
    // With 100 bytes wanted and 60 after the header, `there` is 60: the read must fail, yet those
    // 60 bytes are on the page.
    const std::size_t there = std::min(wanted, size - gbw::screen_file_header_length);
    check(read == (there == wanted), "success means the whole image was there");
    check(std::equal(page.begin(), page.begin() + there, data + gbw::screen_file_header_length),
          "the image bytes land from byte 0 on");
    check(std::all_of(page.begin() + there, page.end(), [](auto b) { return b == 0xA5; }),
          "nothing beyond the image changes");
    return 0;
}
