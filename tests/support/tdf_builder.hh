// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gbw::test {

// A glyph as a test draws it: its stated width and height and its bytes up to the end mark
// (rows ended with "\r"; colour fonts give character and attribute for each cell). With
// `shares` set it takes that character's glyph, at the same offset.
struct TestGlyph {
    char character = 'A';
    int width = 1;
    int height = 1;
    std::string data;
    char shares = 0;
};

inline void put_u16(std::string& out, std::size_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// One font: the 213-byte header and its block of glyphs.
inline std::string tdf_font(const std::string& name, int type, int spacing,
                            const std::vector<TestGlyph>& glyphs) {
    std::string block;
    std::vector<std::size_t> offsets(94, 0xFFFF);
    for (const TestGlyph& g : glyphs) {
        const auto index = static_cast<std::size_t>(g.character - '!');
        if (g.shares) {
            offsets[index] = offsets[static_cast<std::size_t>(g.shares - '!')];
            continue;
        }
        offsets[index] = block.size();
        block += static_cast<char>(g.width);
        block += static_cast<char>(g.height);
        block += g.data;
        block += '\0';
    }
    std::string font("\x55\xAA\x00\xFF", 4);
    font += static_cast<char>(name.size());
    font += (name + std::string(12, '\0')).substr(0, 12);
    font += std::string(4, '\0');
    font += static_cast<char>(type);
    font += static_cast<char>(spacing);
    put_u16(font, block.size());
    for (const std::size_t offset : offsets)
        put_u16(font, offset);
    return font + block;
}

inline std::string tdf_file(const std::vector<std::string>& fonts) {
    std::string file("\x13TheDraw FONTS file\x1A");
    for (const std::string& font : fonts)
        file += font;
    return file;
}

inline std::span<const std::uint8_t> tdf_bytes(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

} // namespace gbw::test
