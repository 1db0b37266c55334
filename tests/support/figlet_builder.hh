// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gbw::test {

// A FIGlet (or, in UTF-8, TOIlet) font: the header line, then the glyphs of " " up to the last
// character given, rows ended with "@" and the last with "@@"; a character not given is an
// empty glyph. `tagged` follow as code-tagged glyphs under their code's text, after all the
// characters a font must have.
inline std::string
figlet_font(const std::string& header, int height,
            const std::map<char, std::vector<std::string>>& glyphs,
            const std::vector<std::pair<std::string, std::vector<std::string>>>& tagged = {}) {
    std::string font = header + "\n";
    const auto rows_of = [&](const std::vector<std::string>& rows) {
        std::string out;
        for (int r = 0; r < height; ++r) {
            const std::string row = r < static_cast<int>(rows.size()) ? rows[r] : "";
            out += row + (r + 1 == height ? "@@\n" : "@\n");
        }
        return out;
    };
    const char last = !tagged.empty() ? '~' : glyphs.empty() ? ' ' : glyphs.rbegin()->first;
    for (char c = ' '; c <= last; ++c) {
        const auto it = glyphs.find(c);
        font += rows_of(it == glyphs.end() ? std::vector<std::string>{} : it->second);
    }
    constexpr int extra_characters = 7; // the German letters after "~"
    for (int i = 0; !tagged.empty() && i < extra_characters; ++i)
        font += rows_of({});
    for (const auto& [code, rows] : tagged)
        font += code + "\n" + rows_of(rows);
    return font;
}

} // namespace gbw::test
