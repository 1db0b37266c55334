// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gbw {

inline constexpr std::size_t sauce_title_length = 35;
inline constexpr std::size_t sauce_author_length = 20;
inline constexpr std::size_t sauce_group_length = 20;
inline constexpr std::size_t sauce_comment_length = 64;
inline constexpr std::size_t sauce_most_comments = 255;

// What the record says of who made the work, in code page 437; longer texts are cut to their
// fields and comments beyond the 255th left out.
struct SauceCredits {
    std::string title;
    std::string author;
    std::string group;
    std::vector<std::string> comments; // lines of 64 characters at most
    bool empty() const {
        return title.empty() && author.empty() && group.empty() && comments.empty();
    }
    friend bool operator==(const SauceCredits&, const SauceCredits&) = default;
};

// The 128-byte record that art archives append to a file to say what it holds and how to show
// it, after an end-of-file character and an optional block of comment lines.
struct Sauce {
    SauceCredits credits;
    std::string date; // CCYYMMDD, or empty
    std::uint32_t file_size = 0;
    std::uint8_t data_type = 0;
    std::uint8_t file_type = 0;
    std::uint16_t tinfo1 = 0;
    std::uint16_t tinfo2 = 0;
    std::uint16_t tinfo3 = 0;
    std::uint16_t tinfo4 = 0;
    std::uint8_t flags = 0;
    std::string font; // at most 22 characters
};

inline constexpr std::size_t sauce_record_length = 128;
inline constexpr std::uint8_t sauce_no_data_type = 0;
inline constexpr std::uint8_t sauce_character_data = 1;
inline constexpr std::uint8_t sauce_ansi_file = 1;
inline constexpr std::uint8_t sauce_binary_text = 5;
inline constexpr std::uint8_t sauce_xbin = 6;
// Bit 7 of an attribute gives a bright background instead of blinking text.
inline constexpr std::uint8_t sauce_ice_colours = 0x01;
// The font field's name for the VGA's own 8 x 16 font.
inline constexpr const char* sauce_vga_font = "IBM VGA";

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
