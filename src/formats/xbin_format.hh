// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import_result.hh"
#include "sauce.hh"
#include "screen.hh"

namespace gbw {

struct XBinOptions {
    bool compress = true;
    bool ice = false; // bit 7 of an attribute means a bright background
    std::string date; // CCYYMMDD for the record, or empty
    SauceCredits credits;
};

// The header ("XBIN", 1Ah, width, height 25, font height 16, flags) and the cells, with no
// palette or font of its own: the PC's apply. Then a record, whose flags are left to the
// header's.
std::string encode_xbin(const Screen& screen, const XBinOptions& options = {});

// Reads both layouts; a palette or font in the file is skipped and said in the counts.
ImportResult import_xbin(std::span<const std::uint8_t> file, const ImportOptions& options = {});

} // namespace gbw
