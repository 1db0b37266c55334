// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gbw {

// The 128-byte record that art archives append to a file to say what it holds and how to show
// it, after an end-of-file character and an optional block of comment lines.
struct Sauce {
    std::string title;  // at most 35 characters
    std::string author; // at most 20
    std::string group;  // at most 20
    std::string date;   // CCYYMMDD, or empty
    std::uint32_t file_size = 0;
    std::uint8_t data_type = 0;
    std::uint8_t file_type = 0;
    std::uint16_t tinfo1 = 0;
    std::uint16_t tinfo2 = 0;
    std::uint16_t tinfo3 = 0;
    std::uint16_t tinfo4 = 0;
    std::uint8_t flags = 0;
    std::string font;                  // at most 22 characters
    std::vector<std::string> comments; // each at most 64 characters
};

inline constexpr std::size_t sauce_record_length = 128;
inline constexpr std::uint8_t sauce_character_data = 1;
inline constexpr std::uint8_t sauce_ansi_file = 1;
inline constexpr std::uint8_t sauce_binary_text = 5;
inline constexpr std::uint8_t sauce_xbin = 6;
// Bit 7 of an attribute gives a bright background instead of blinking text.
inline constexpr std::uint8_t sauce_ice_colours = 0x01;

// Appends the end-of-file character, the comment block when there are comments, and the record.
void append_sauce(std::string& out, const Sauce& sauce);

struct SauceFound {
    Sauce sauce;
    // Where the comment block or the record starts: the file's own content and its
    // end-of-file character lie before it.
    std::size_t start = 0;
};

// The record at the end of a file, when it has one.
std::optional<SauceFound> find_sauce(std::span<const std::uint8_t> file);

// The file's own content: all of it, or what lies before its record and end-of-file character.
std::span<const std::uint8_t> without_sauce(std::span<const std::uint8_t> file);

} // namespace gbw
