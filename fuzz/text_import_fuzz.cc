// SPDX-License-Identifier: MIT
// A text file, UTF-8 or code page 437, imported as a screen.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/text_format.hh"
#include "import_check.hh"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    gbw::fuzz::check_import(gbw::import_text(file, gbw::fuzz::import_options(data[0])));
    return 0;
}
