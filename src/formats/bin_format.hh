// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import_result.hh"
#include "sauce.hh"
#include "screen.hh"

namespace gbw {

struct BinOptions {
    bool sauce = true; // without it: exactly columns x 25 x 2 bytes
    bool ice = false;  // say in the record that bit 7 means a bright background
    std::string date;  // CCYYMMDD for the record, or empty
    SauceCredits credits;
};

// The raw character and attribute pairs, row by row, and a record that gives the width.
std::string encode_bin(const Screen& screen, const BinOptions& options = {});

// Takes the width from the file's record, else from the options (80 when they give none).
ImportResult import_bin(std::span<const std::uint8_t> file, const ImportOptions& options = {});

} // namespace gbw
