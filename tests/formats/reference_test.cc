// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/ansi_format.hh"
#include "formats/html_format.hh"
#include "formats/xbin_format.hh"
#include "sample_screens.hh"
#include "support/file_text.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

// A help screen as the editor's users draw them: a double box with a title, labels and fields,
// a blinking note, shades and a bright background.
Screen form(int columns) {
    Screen s = Screen::blank(columns, DisplayKind::colour);
    const int right = columns - 1;
    for (int r = 1; r < 12; ++r)
        for (int c = 0; c <= right; ++c) {
            const bool top = r == 1, bottom = r == 11, side = c == 0 || c == right;
            std::uint8_t glyph = ' ';
            if ((top || bottom) && side)
                glyph = top ? (c == 0 ? 0xC9 : 0xBB) : (c == 0 ? 0xC8 : 0xBC);
            else if (top || bottom)
                glyph = 0xCD;
            else if (side)
                glyph = 0xBA;
            s.row(r)[2 * c] = glyph;
            s.row(r)[2 * c + 1] = 0x1F;
        }
    test::put_text(s, 1, 3, " ACCOUNT ", 0x1E);
    test::put_text(s, 3, 3, "Name:", 0x1B);
    test::put_text(s, 3, 10, "____________", 0x70);
    test::put_text(s, 5, 3, "Code:", 0x1B);
    test::put_text(s, 5, 10, "\xB0\xB1\xB2\xDB", 0x1A);
    test::put_text(s, 9, 3, "Press F1 for help", 0x9C);
    test::put_text(s, 13, 0, "bright background", 0xC0);
    test::put_text(s, 24, 0, "\x01\x02\x03 end", 0x07);
    return s;
}

// Where the first difference is: its offset, and for text the line holding it.
std::string difference(const std::string& expected, const std::string& got) {
    const auto [a, b] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
    const auto at = static_cast<std::size_t>(a - expected.begin());
    const std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    const auto line_of = [&](const std::string& text) {
        return from < text.size() ? text.substr(from, text.find('\n', from) - from) : "";
    };
    return "byte " + std::to_string(at) + ", line " +
           std::to_string(std::count(expected.begin(), expected.begin() + long(at), '\n') + 1) +
           "\n  reference: " + line_of(expected) + "\n  export:    " + line_of(got);
}

// The export against its reference in tests/formats/references. A missing or different
// reference fails and leaves the export in the build's candidates folder: look at it, and copy
// it over the reference when the change is meant.
void expect_reference(const std::string& name, const std::string& bytes) {
    const fs::path reference = fs::path(GBW_REFERENCES) / name;
    const std::string expected = test::read_file(reference);
    if (fs::exists(reference) && expected == bytes) return;
    const fs::path candidate = fs::path(GBW_CANDIDATES) / name;
    fs::create_directories(candidate.parent_path());
    std::ofstream(candidate, std::ios::binary) << bytes;
    if (!fs::exists(reference))
        ADD_FAILURE() << "no reference " << reference << "; the export is in " << candidate;
    else
        ADD_FAILURE() << name << " differs from its reference at " << difference(expected, bytes)
                      << "\nThe export is in " << candidate;
}

TEST(References, ExportsOfAFormAreTheirReferences) {
    for (const int columns : {80, 40}) {
        const Screen s = form(columns);
        const std::string stem = "form" + std::to_string(columns);
        expect_reference(stem + ".ans", encode_ansi(s, {false, false, "20261225", {}}).bytes);
        expect_reference(stem + "-utf8.ans", encode_ansi(s, {true, true, "", {}}).bytes);
        expect_reference(stem + ".xb", encode_xbin(s, {true, false, "", {}}));
        expect_reference(stem + ".html", encode_html(s, stem, {}));
    }
}

} // namespace
} // namespace gbw
