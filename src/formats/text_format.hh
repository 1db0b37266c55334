// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import_result.hh"
#include "screen.hh"

namespace gbw {

struct TextOptions {
    bool cp437 = false; // the raw character codes instead of UTF-8
};

struct PlainText {
    std::string bytes;
    int replaced = 0; // codes that would end or break a line in code page 437 text
};

// One line per row, through the code page 437 glyphs, trailing blanks trimmed, LF line ends.
PlainText encode_text(const Screen& screen, const TextOptions& options = {});

// Lines of text as rows in attribute 07h; characters code page 437 lacks become "?".
ImportResult import_text(std::span<const std::uint8_t> file, const ImportOptions& options = {},
                         const TextOptions& text_options = {});

} // namespace gbw
