// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "big_text/shelf_fonts.hh"
#include "fuzz_check.hh"

namespace gbw::fuzz {

// The input as a font file of the font folders: written to a file named with `extension`, then
// read back by the bounded reader that reads every font found there.
inline std::vector<ShelfFont> fonts_of_input(const std::uint8_t* data, std::size_t size,
                                             const char* extension, std::string& problem) {
    const std::string path =
        "/tmp/gbw-font-fuzz-" + std::to_string(::getpid()) + std::string(extension);
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    FontFile file;
    std::string reason;
    const bool read = read_font_file(path, file, reason);
    std::remove(path.c_str());
    check(read, "a regular file within the bound is read");
    check(file.bytes.size() == size, "the bytes read are the file's");
    return fonts_of_file(file, problem);
}

} // namespace gbw::fuzz
