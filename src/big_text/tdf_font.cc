// SPDX-License-Identifier: MIT
#include "tdf_font.hh"

#include <algorithm>
#include <map>
#include <string_view>

#include "formats/little_endian.hh"
#include "formats/text_page.hh"

namespace gbw {

namespace {

// Reads TheDraw font files into TdfFont objects and finds what is drawn for a character.
// read_tdf() checks the file's signature, then has read_font() take one font after another, each
// success giving the length by which to move on. read_font() checks the header, follows its offset
// table into the block of glyph data and has read_glyph() decode each distinct offset once. A
// malformed font ends the reading, but the fonts before it are kept. outline_character() stands
// apart: it turns the placeholder letters of outline glyphs into the line pieces of a style.
constexpr std::string_view file_signature = "\x13TheDraw FONTS file\x1A";
constexpr std::array<std::uint8_t, 4> font_signature{0x55, 0xAA, 0x00, 0xFF};
constexpr std::size_t font_header_length = 213;
constexpr std::size_t name_at = 5;
constexpr std::size_t name_field_length = 12;
constexpr std::size_t type_at = 21;
constexpr std::size_t spacing_at = 22;
constexpr std::size_t block_size_at = 23;
// Two bytes for each of the 94 characters: 25 + 2 * 94 = 213, which is font_header_length, where
// the glyph data begins.
constexpr std::size_t offsets_at = 25;
constexpr std::uint16_t no_glyph = 0xFFFF;
constexpr std::uint8_t end_of_glyph = 0x00;
constexpr std::uint8_t end_of_row = 0x0D;
constexpr std::uint8_t descender_mark = '&';

std::string font_label(int number, const std::string& name) {
    std::string label = "font " + std::to_string(number);
    if (!name.empty()) label += " (\"" + name + "\")";
    return label;
}

std::string character_label(int index) {
    // Index 0 is '!', so index 32 is 'A'.
    return "character \"" + std::string(1, static_cast<char>(first_font_character + index)) + "\"";
}

// A glyph from `at` on; false when its bytes run past the block before its end.
bool read_glyph(std::span<const std::uint8_t> block, std::size_t at, FontType type, Glyph& glyph) {
    // The caller has made sure that `at` lies inside the block, so the subtraction cannot wrap.
    if (block.size() - at < 2) return false;
    // The stated size is kept as it is; the rows decoded below are not measured against it.
    glyph.width = block[at];
    glyph.height = block[at + 1];
    GlyphRow row;
    for (std::size_t i = at + 2; i < block.size();) {
        const std::uint8_t c = block[i++];
        if (c == end_of_glyph) {
            // A row still open counts only if it holds something, so an end mark right after a row
            // end adds no empty row. An empty row closed by 0x0D is kept.
            if (!row.cells.empty() || row.descender) glyph.rows.push_back(std::move(row));
            return true;
        }
        if (c == end_of_row) {
            glyph.rows.push_back(std::move(row));
            // The moved-from row must be reset, or its descender flag would carry over to the next
            // one.
            row = {};
        } else if (c == descender_mark) {
            // The mark never becomes a cell, and it sets the flag only when the row or glyph ends
            // right after it: "AB&" before 0x0D gives two cells and a descender row.
            if (i < block.size() && (block[i] == end_of_row || block[i] == end_of_glyph))
                row.descender = true;
        } else if (type == FontType::colour) {
            // Character and attribute are taken together, so an attribute of 0x00 or 0x0D is not
            // mistaken for an end mark.
            if (i == block.size()) return false;
            row.cells.push_back({c, block[i++]});
        } else {
            row.cells.push_back({c, 0});
        }
    }
    // The block ran out before the 0x00 that ends a glyph.
    return false;
}

// One font at the start of `bytes`; its length through `length`, or the problem.
std::string read_font(std::span<const std::uint8_t> bytes, int number, TdfFont& font,
                      std::size_t& length) {
    // The file may end inside the signature itself.
    const std::size_t held = std::min(bytes.size(), font_signature.size());
    // Only the bytes that are there get compared: a file stopping after 55 AA passes here and is
    // reported below as ending inside the header.
    if (!std::equal(font_signature.begin(),
                    font_signature.begin() + static_cast<std::ptrdiff_t>(held), bytes.begin()))
        return font_label(number, "") + " does not begin with 55 AA 00 FF";
    if (bytes.size() < font_header_length) {
        std::string name;
        // What the file holds of the name, to say which font it is.
        const std::size_t name_end = std::min(bytes.size(), name_at + name_field_length);
        // With 5 bytes or fewer nothing of the name is there, and the label has the number alone.
        for (std::size_t i = name_at; i < name_end && bytes[i] != 0; ++i)
            name += static_cast<char>(bytes[i]);
        return "the file ends inside the header of " + font_label(number, name);
    }
    // A length byte over 12 is cut to 12, so the name cannot run on past its field; a zero byte
    // ends it sooner.
    const std::size_t name_length = std::min<std::size_t>(bytes[4], name_field_length);
    for (std::size_t i = 0; i < name_length && bytes[name_at + i] != 0; ++i)
        font.name += static_cast<char>(bytes[name_at + i]);
    const std::string label = font_label(number, font.name);
    // Checked before the cast, so that font.type holds one of the three enumerators.
    if (bytes[type_at] > static_cast<int>(FontType::colour))
        return label + " is of unknown type " + std::to_string(bytes[type_at]);
    font.type = static_cast<FontType>(bytes[type_at]);
    font.spacing = bytes[spacing_at];
    const std::size_t block_size = u16_at(bytes, block_size_at);
    const std::size_t block_held = bytes.size() - font_header_length;
    // Must come before subspan(), which requires the range to lie inside `bytes`.
    if (block_held < block_size)
        return "the file ends inside the characters of " + label + " (" +
               std::to_string(block_held) + " of " + std::to_string(block_size) + " bytes)";
    const auto block = bytes.subspan(font_header_length, block_size);
    std::map<std::uint16_t, int> glyph_at_offset;
    for (int i = 0; i < font_characters; ++i) {
        // 'A' is index 32, so its offset is read at 25 + 64 = 89.
        const std::uint16_t offset = u16_at(bytes, offsets_at + 2 * static_cast<std::size_t>(i));
        // The array starts out all 0, which would mean the first glyph, so -1 has to be written
        // for a character without one.
        font.glyph_index[static_cast<std::size_t>(i)] = -1;
        if (offset == no_glyph) continue;
        // Offsets count from the start of the block, and read_glyph() needs one that lies inside
        // it.
        if (offset >= block_size)
            return character_label(i) + " of " + label + " starts past the end of its block";
        // The index noted is the place the glyph is about to take at the end of `glyphs`. If '!'
        // and '1' share an offset, '!' decodes glyph 0 and '1' finds it here. A failed decode
        // gives up the whole font, so no entry outlives its missing glyph.
        const auto [it, fresh] =
            glyph_at_offset.emplace(offset, static_cast<int>(font.glyphs.size()));
        if (fresh) {
            Glyph glyph;
            if (!read_glyph(block, offset, font.type, glyph))
                return character_label(i) + " of " + label + " runs past the end of its block";
            font.glyphs.push_back(std::move(glyph));
        }
        font.glyph_index[static_cast<std::size_t>(i)] = it->second;
    }
    // Set only on success, and never below 213, so read_tdf() always moves forward.
    length = font_header_length + block_size;
    return {};
}

std::uint8_t other_case(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 'a');
    return c;
}

// The line piece each placeholder letter A-N stands for, one row a style, as TheDraw numbers
// its outline styles.
constexpr std::array<std::array<std::uint8_t, 14>, outline_styles> outline_pieces{{
    {0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xDA, 0xBF, 0xC0, 0xD9, 0xC0, 0xD9, 0xB4, 0xC3},
    {0xCD, 0xC4, 0xB3, 0xB3, 0xD5, 0xB8, 0xDA, 0xBF, 0xD4, 0xBE, 0xC0, 0xD9, 0xB5, 0xC3},
    {0xC4, 0xCD, 0xB3, 0xB3, 0xDA, 0xBF, 0xD5, 0xB8, 0xC0, 0xD9, 0xD4, 0xBE, 0xB4, 0xC6},
    {0xCD, 0xCD, 0xB3, 0xB3, 0xD5, 0xB8, 0xD5, 0xB8, 0xD4, 0xBE, 0xD4, 0xBE, 0xB5, 0xC6},
    {0xC4, 0xC4, 0xBA, 0xB3, 0xD6, 0xBF, 0xDA, 0xB7, 0xC0, 0xBD, 0xD3, 0xD9, 0xB6, 0xC3},
    {0xCD, 0xC4, 0xBA, 0xB3, 0xC9, 0xB8, 0xDA, 0xB7, 0xD4, 0xBC, 0xD3, 0xD9, 0xB9, 0xC3},
    {0xC4, 0xCD, 0xBA, 0xB3, 0xD6, 0xBF, 0xD5, 0xBB, 0xC0, 0xBD, 0xC8, 0xBE, 0xB6, 0xC6},
    {0xCD, 0xCD, 0xBA, 0xB3, 0xC9, 0xB8, 0xD5, 0xBB, 0xD4, 0xBC, 0xC8, 0xBE, 0xB9, 0xC6},
    {0xC4, 0xC4, 0xB3, 0xBA, 0xDA, 0xB7, 0xD6, 0xBF, 0xD3, 0xD9, 0xC0, 0xBD, 0xB4, 0xC7},
    {0xCD, 0xC4, 0xB3, 0xBA, 0xD5, 0xBB, 0xD6, 0xBF, 0xC8, 0xBE, 0xC0, 0xBD, 0xB5, 0xC7},
    {0xC4, 0xCD, 0xB3, 0xBA, 0xDA, 0xB7, 0xC9, 0xB8, 0xD3, 0xD9, 0xD4, 0xBC, 0xB4, 0xCC},
    {0xCD, 0xCD, 0xB3, 0xBA, 0xD5, 0xBB, 0xC9, 0xB8, 0xC8, 0xBE, 0xD4, 0xBC, 0xB5, 0xCC},
    {0xC4, 0xC4, 0xBA, 0xBA, 0xD6, 0xB7, 0xD6, 0xB7, 0xD3, 0xBD, 0xD3, 0xBD, 0xB6, 0xC7},
    {0xCD, 0xC4, 0xBA, 0xBA, 0xC9, 0xBB, 0xD6, 0xB7, 0xC8, 0xBC, 0xD3, 0xBD, 0xB9, 0xC7},
    {0xC4, 0xCD, 0xBA, 0xBA, 0xD6, 0xB7, 0xC9, 0xBB, 0xD3, 0xBD, 0xC8, 0xBC, 0xB6, 0xCC},
    {0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xC9, 0xBB, 0xC8, 0xBC, 0xC8, 0xBC, 0xB9, 0xCC},
    {0xDC, 0xDC, 0xDB, 0xDB, 0xDC, 0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0xDF, 0xDF, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDF, 0xDF, 0xDF, 0xDB, 0xDB},
    {0xDF, 0xDC, 0xDE, 0xDD, 0xDE, 0xDD, 0xDC, 0xDC, 0xDF, 0xDF, 0xDE, 0xDD, 0xDB, 0xDB},
}};
// A letter's column in the table is its distance from this one: 'C' is column 2.
constexpr std::uint8_t first_piece_letter = 'A';
constexpr std::uint8_t last_piece_letter = 'N';
// O to R are drawn blank in every style.
constexpr std::uint8_t last_blank_letter = 'R';

} // namespace

const Glyph* TdfFont::own_glyph(std::uint8_t character) const {
    if (character < first_font_character || character > last_font_character) return nullptr;
    const int index = glyph_index[character - first_font_character];
    // The pointer leads into `glyphs`, so it is good only while the font lives and that vector is
    // left unchanged.
    return index < 0 ? nullptr : &glyphs[static_cast<std::size_t>(index)];
}

const Glyph* TdfFont::glyph_for(std::uint8_t character) const {
    if (const Glyph* own = own_glyph(character)) return own;
    // A font with capitals only thus draws 'a' as 'A'. A character without case comes back
    // unchanged, so the second look repeats the first and gives null.
    return own_glyph(other_case(character));
}

int TdfFont::height() const {
    // Stays 0 for a font without glyphs.
    int tallest = 0;
    for (const Glyph& g : glyphs)
        tallest = std::max(tallest, g.height);
    return tallest;
}

TdfFile read_tdf(std::span<const std::uint8_t> file) {
    TdfFile result;
    if (file.size() < file_signature.size() ||
        !std::equal(file_signature.begin(), file_signature.end(), file.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
        result.problem = "not a TheDraw font file: it does not begin with \"TheDraw FONTS file\"";
        return result;
    }
    std::size_t at = file_signature.size();
    // No count of fonts is read: the list ends with the file or at either end byte, and what
    // follows such a byte is not looked at.
    while (at < file.size() && file[at] != dos_end_of_file && file[at] != 0x00) {
        TdfFont font;
        std::size_t length = 0;
        result.problem =
            read_font(file.subspan(at), static_cast<int>(result.fonts.size()) + 1, font, length);
        // The font that failed is dropped, while those before it stay in the result.
        if (!result.problem.empty()) return result;
        result.fonts.push_back(std::move(font));
        at += length;
    }
    if (result.fonts.empty()) result.problem = "holds no font";
    return result;
}

std::string_view font_type_name(FontType type) {
    switch (type) {
    case FontType::outline:
        return "outline";
    case FontType::block:
        return "block";
    case FontType::colour:
        return "colour";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::uint8_t outline_character(int style, std::uint8_t letter) {
    // '@' passes through unchanged here, so a caller can still compare the result with
    // outline_transparent.
    if (letter < first_piece_letter || letter > last_blank_letter) return letter;
    // Must come before the table is read: 'O' would be column 14 of a row whose last is 13.
    if (letter > last_piece_letter) return ' ';
    // An unknown style is drawn as style 0 and not refused, which also keeps the row index inside
    // the table.
    if (style < 0 || style >= outline_styles) style = 0;
    return outline_pieces[static_cast<std::size_t>(style)][letter - first_piece_letter];
}

} // namespace gbw
