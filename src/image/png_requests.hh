// SPDX-License-Identifier: MIT
#pragma once

// How the image export program and the program that runs it talk. The program reads requests
// on its standard input until its end, one screen each, and writes one answer for each on its
// standard output, so that one run draws all the screens of an export.
//
// Request: the display (colour or monochrome), the columns (40 or 80), the length of the
// cells, then the cells: 25 rows of character and attribute bytes.
// Answer: drawn and the PNG's length and the PNG, or failed and the length of a one-line
// reason and the reason.
//
// Header-only: the caller includes it without linking the image library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/screen.hh"

namespace gbw {

// The largest scale the program draws at.
inline constexpr int largest_scale = 16;

namespace png_requests {

inline constexpr std::uint8_t colour = 0;
inline constexpr std::uint8_t monochrome = 1;
inline constexpr std::uint8_t drawn = 0;
inline constexpr std::uint8_t failed = 1;

inline constexpr std::size_t request_header_length = 6; // display, columns, length of cells
inline constexpr std::size_t answer_header_length = 5;  // drawn or failed, length
// Longer requests are refused before their cells are read.
inline constexpr std::uint32_t longest_cells = 2 * Screen::max_columns * screen_rows;

// Lengths go least significant byte first.
inline void put_length(std::uint8_t* at, std::uint32_t length) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(length >> (8 * i));
}

inline std::uint32_t length_at(const std::uint8_t* at) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t(at[i]) << (8 * i);
    return length;
}

inline std::array<std::uint8_t, request_header_length>
request_header(std::uint8_t display, int columns, std::uint32_t cells_length) {
    std::array<std::uint8_t, request_header_length> header{display, std::uint8_t(columns)};
    put_length(header.data() + 2, cells_length);
    return header;
}

inline std::array<std::uint8_t, answer_header_length> answer_header(std::uint8_t status,
                                                                    std::uint32_t length) {
    std::array<std::uint8_t, answer_header_length> header{status};
    put_length(header.data() + 1, length);
    return header;
}

// A header as read: the request's display, columns and length of cells.
struct RequestHeader {
    std::uint8_t display;
    int columns;
    std::uint32_t cells_length;
};

inline RequestHeader read_request_header(const std::uint8_t* at) {
    return {at[0], at[1], length_at(at + 2)};
}

// The answer's status and the length of what follows it.
struct AnswerHeader {
    std::uint8_t status;
    std::uint32_t length;
};

inline AnswerHeader read_answer_header(const std::uint8_t* at) {
    return {at[0], length_at(at + 1)};
}

// The program's --blink values, as the command line names them.
inline constexpr std::array<std::pair<BlinkFrames, std::string_view>, 3> blink_arguments{{
    {BlinkFrames::visible, "on"},
    {BlinkFrames::hidden, "off"},
    {BlinkFrames::both, "apng"},
}};

inline std::string_view blink_argument(BlinkFrames blink) {
    for (const auto& [frames, argument] : blink_arguments)
        if (frames == blink) return argument;
    return blink_arguments[0].second;
}

inline std::optional<BlinkFrames> blink_of_argument(std::string_view argument) {
    for (const auto& [frames, name] : blink_arguments)
        if (name == argument) return frames;
    return std::nullopt;
}

} // namespace png_requests
} // namespace gbw
