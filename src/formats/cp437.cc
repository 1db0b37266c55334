// SPDX-License-Identifier: MIT
#include "cp437.hh"

#include <algorithm>
#include <array>
#include <utility>

namespace gbw {

namespace {

// Translates code page 437 codes to Unicode glyphs and back, and splits a glyph drawn at double
// width into two terminal columns. Two tables hold the glyphs outside ASCII; the table for the way
// back is built from them and sorted at compile time, so that a lookup is a binary search.
// Printable ASCII bypasses the tables both ways. Right halves come from a table of their own,
// while left halves are the plain glyph except for the two side blocks.
constexpr std::array<char32_t, 32> low_glyphs{
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Indexed by code - 128. The last entry is a plain blank, so make_reverse gives code 255 its own
// glyph instead of taking this one.
constexpr std::array<char32_t, 128> high_glyphs{
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};

using Entry = std::pair<char32_t, std::uint8_t>;

// Glyphs above ASCII in code point order, for the way back.
constexpr std::array<Entry, 160> make_reverse() {
    // Filled exactly: 31 low codes, 127, the 127 codes 128-254, and 255. A change to either loop
    // must change the size as well, or zero entries would stay in the table.
    std::array<Entry, 160> entries{};
    std::size_t n = 0;
    // Starts at 1 because code 0 shows a blank too, and a space has to come back as 32.
    for (int code = 1; code < 32; ++code)
        entries[n++] = {low_glyphs[code], static_cast<std::uint8_t>(code)};
    entries[n++] = {U'\u2302', 127};
    for (int code = 128; code < 255; ++code)
        entries[n++] = {high_glyphs[code - 128], static_cast<std::uint8_t>(code)};
    entries[n++] = {U'\u00A0', 255};
    // Pairs compare by glyph first, which gives the order that the binary search in cp437_code
    // relies on.
    std::sort(entries.begin(), entries.end());
    return entries;
}

constexpr std::array<Entry, 160> reverse = make_reverse();

constexpr char32_t single_line = U'\u2500';
constexpr char32_t double_line = U'\u2550';
constexpr char32_t full_block = U'\u2588';

constexpr std::array<char32_t, 256> make_right_halves() {
    std::array<char32_t, 256> halves{};
    halves.fill(U' ');
    // Line pieces by the arm that leaves them to the right.
    for (const int code :
         {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xD0, 0xD2, 0xD3, 0xD6, 0xD7, 0xDA})
        halves[code] = single_line;
    for (const int code :
         {0xC6, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD4, 0xD5, 0xD8})
        halves[code] = double_line;
    // These look the same across their whole width, so the right column repeats them.
    for (const int code : {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF})
        halves[code] = high_glyphs[code - 128];
    halves[0xDE] = full_block;
    return halves;
}

constexpr std::array<char32_t, 256> right_halves = make_right_halves();

} // namespace

char32_t cp437_right_half(std::uint8_t code) {
    return right_halves[code];
}

char32_t cp437_left_half(std::uint8_t code) {
    // A side block fills one column and leaves the other empty: DDh becomes a full block and a
    // blank, DEh a blank and a full block.
    if (code == 0xDD) return full_block;
    if (code == 0xDE) return U' ';
    return cp437_glyph(code);
}

char32_t cp437_glyph(std::uint8_t code) {
    if (code < 32) return low_glyphs[code];
    // Has to come before the next test, which would return the control character U+007F.
    if (code == 127) return U'\u2302';
    if (code < 128) return code;
    return high_glyphs[code - 128];
}

// Control characters and U+007F give an empty result, since the table starts at U+00A0. As an
// example, U+00E9 is the third high glyph and comes back as 130.
std::optional<std::uint8_t> cp437_code(char32_t glyph) {
    if (glyph >= 0x20 && glyph < 0x7F) return static_cast<std::uint8_t>(glyph);
    // With 0 as its second part the key sorts no later than an entry of the same glyph, so the
    // search stops at that entry and not past it.
    const auto it = std::lower_bound(reverse.begin(), reverse.end(), Entry{glyph, 0});
    if (it != reverse.end() && it->first == glyph) return it->second;
    return std::nullopt;
}

} // namespace gbw
