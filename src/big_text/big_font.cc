// SPDX-License-Identifier: MIT
#include "big_font.hh"

#include <algorithm>
#include <cstdio>

#include "formats/cp437.hh"
#include "formats/utf8.hh"

namespace gbw {

namespace {

// Both ends belong to the run.
struct Named {
    char first, last;
};
// The order here is the order in which characters_held names the runs.
constexpr Named named_runs[] = {{'A', 'Z'}, {'a', 'z'}, {'0', '9'}};
// Characters besides the named runs are listed while the whole stays this short, else counted.
constexpr std::size_t longest_said = 24;

} // namespace

std::string_view big_font_type(const BigFont& font) {
    if (const auto* figlet = std::get_if<FigletFont>(&font))
        return figlet->toilet ? "TOIlet" : "FIGlet";
    return font_type_name(std::get<TdfFont>(font).type);
}

int big_font_height(const BigFont& font) {
    if (const auto* figlet = std::get_if<FigletFont>(&font)) return figlet->height;
    return std::get<TdfFont>(font).height();
}

// Codes below 0x80 stand for themselves, control codes included; only the upper half goes through
// the code page, where 0x80 is Ç.
char32_t typed_character(std::uint8_t code) {
    return code < 0x80 ? char32_t{code} : cp437_glyph(code);
}

bool draws(const BigFont& font, char32_t character) {
    if (const auto* figlet = std::get_if<FigletFont>(&font)) {
        const std::optional<FigletGlyph> glyph = figlet->drawn_glyph(character);
        // A glyph of zero width counts as not drawn, matching the letter drawing, which refuses
        // such a glyph too.
        return glyph && glyph->width > 0;
    }
    if (character == ' ') return true;
    // The range test must come before the cast: U+0141 cut to one byte would be 0x41 and pass for
    // "A".
    return character < 0x80 &&
           std::get<TdfFont>(font).glyph_for(static_cast<std::uint8_t>(character)) != nullptr;
}

std::u32string missing_characters(const BigFont& font, std::u32string_view text) {
    std::u32string missing;
    // The search through what is already collected keeps each character once: a text "XaX" in a
    // font lacking only X gives "X".
    for (const char32_t c : text)
        if (c != '\n' && !draws(font, c) && missing.find(c) == std::u32string::npos) missing += c;
    return missing;
}

// Counts the held characters first for the two short answers, then names long runs, then lists or
// counts the rest.
std::string characters_held(const BigFont& font) {
    // Each character's own glyph: not the other case's, nor a missing character's.
    const auto held = [&](char c) {
        if (const auto* tdf = std::get_if<TdfFont>(&font))
            return tdf->own_glyph(static_cast<std::uint8_t>(c)) != nullptr;
        const std::optional<FigletGlyph> glyph =
            std::get<FigletFont>(font).glyph(static_cast<char32_t>(c));
        return glyph && glyph->width > 0;
    };
    std::string named, others;
    int total = 0, other_count = 0;
    for (int c = first_font_character; c <= last_font_character; ++c)
        total += held(static_cast<char>(c));
    if (total == font_characters) return "all " + std::to_string(font_characters);
    if (total == 0) return "none";
    // One flag for each character, indexed from first_font_character, marks what a named run
    // already covers so that the last pass does not list it again.
    std::string covered(font_characters, '\0');
    // Runs of three or more letters or digits are named by their ends: "A-Z", "a-m".
    for (const Named& run : named_runs)
        for (char c = run.first; c <= run.last;) {
            char last = c;
            // Extends the run while the next character is held too. A font with A, B, C and E
            // stops at C and names "A-C"; D is not held, and E alone is left for the list, giving
            // "A-C E".
            while (held(c) && last < run.last && held(static_cast<char>(last + 1)))
                ++last;
            // Two neighbours are left to the list, as "A-B" is no shorter than "A B".
            if (held(c) && last - c >= 2) {
                named += std::string(named.empty() ? "" : " ") + c + "-" + last;
                for (char k = c; k <= last; ++k)
                    covered[static_cast<std::size_t>(k - first_font_character)] = 1;
            }
            if (last == run.last) break;
            c = static_cast<char>(last + 1);
        }
    for (int c = first_font_character; c <= last_font_character; ++c)
        if (held(static_cast<char>(c)) &&
            !covered[static_cast<std::size_t>(c - first_font_character)]) {
            ++other_count;
            others += std::string(others.empty() ? "" : " ") + static_cast<char>(c);
        }
    if (other_count == 0) return named;
    const std::string listed = named.empty() ? others : named + " " + others;
    // Beside "A-Z a-z 0-9", which takes 11 characters, six others make 23 and are listed; seven
    // make 25, so the text becomes "A-Z a-z 0-9 and 7 more".
    if (listed.size() <= longest_said) return listed;
    if (named.empty())
        return std::to_string(other_count) + " of the " + std::to_string(font_characters);
    return named + " and " + std::to_string(other_count) + " more";
}

std::string character_outside_cp437(const BigFont& font) {
    const auto* figlet = std::get_if<FigletFont>(&font);
    // Only FIGlet fonts carry this value, so a TheDraw font gives an empty string.
    if (!figlet || !figlet->outside_cp437) return {};
    char code[16];
    // Pads to at least four hexadecimal digits; even eight digits with "U+" and the terminator
    // take 11 of the 16 bytes.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*figlet->outside_cp437));
    std::string text = std::string(code) + " ";
    append_utf8(text, *figlet->outside_cp437);
    return text;
}

} // namespace gbw
