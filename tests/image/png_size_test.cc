// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "image/screen_png.hh"
#include "support/installed_program.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

constexpr int columns = 80;
constexpr int rows = 25;
constexpr std::uint8_t light_shade = 0xB0, full_block = 0xDB, upper_half = 0xDF;

struct Cells {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(columns * rows * 2);

    void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
        bytes[std::size_t(row * columns + column) * 2] = code;
        bytes[std::size_t(row * columns + column) * 2 + 1] = attribute;
    }
    void text(int row, int column, std::string_view text, std::uint8_t attribute) {
        for (const char c : text)
            put(row, column++, std::uint8_t(c), attribute);
    }
    void fill(std::uint8_t code, std::uint8_t attribute) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                put(r, c, code, attribute);
    }
};

Cells random_cells() {
    Cells s;
    std::mt19937 random(7);
    for (std::uint8_t& b : s.bytes)
        b = std::uint8_t(random());
    return s;
}

// A data entry form: a double frame, labels, fields, a title and a key line.
Cells form() {
    Cells s;
    s.fill(' ', 0x17);
    for (int c = 1; c < columns - 1; ++c) {
        s.put(1, c, 0xCD, 0x1F);
        s.put(23, c, 0xCD, 0x1F);
    }
    for (int r = 2; r < 23; ++r) {
        s.put(r, 1, 0xBA, 0x1F);
        s.put(r, columns - 2, 0xBA, 0x1F);
    }
    s.put(1, 1, 0xC9, 0x1F), s.put(1, columns - 2, 0xBB, 0x1F);
    s.put(23, 1, 0xC8, 0x1F), s.put(23, columns - 2, 0xBC, 0x1F);
    s.text(0, 0, std::string(columns, ' '), 0x70);
    s.text(0, 2, "CUSTOMER RECORD", 0x70);
    s.text(0, 60, "F1 Help  F10 Save", 0x70);
    const char* labels[] = {"Name",      "Street",      "City",         "Postcode",
                            "Telephone", "Account no.", "Credit limit", "Notes"};
    for (int i = 0; i < 8; ++i) {
        s.text(3 + 2 * i, 4, labels[i], 0x1E);
        s.text(3 + 2 * i, 20, std::string(std::size_t(20 + i * 7 % 30), '_'), 0x30);
    }
    s.text(24, 0, std::string(columns, ' '), 0x4F);
    s.text(24, 1, "Esc cancel  Tab next field  Shift-Tab previous field", 0x4F);
    return s;
}

// Shades from blank through light, medium and dark to the full block across each row, in a
// colour of its own on each row.
Cells gradient() {
    Cells s;
    const std::uint8_t shades[] = {' ', light_shade, light_shade + 1, light_shade + 2, full_block};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            s.put(r, c, shades[c * 5 / columns], std::uint8_t((r % 7 + 1) << 4 | (r % 15 + 1)));
    return s;
}

// The four shades in every cell in turn, a colour to every four cells and a background to
// every row: the same dots in many colours, which only filtered rows let deflate repeat.
Cells shades_in_colours() {
    Cells s;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            s.put(r, c, std::uint8_t(c % 4 == 3 ? full_block : light_shade + c % 4),
                  std::uint8_t((r % 8) << 4 | (c / 4 % 16)));
    return s;
}

// Art as drawn in ANSI: a sky of half blocks in bands, a sun, hills shaded with dithered blocks
// and a title.
Cells art() {
    Cells s;
    const std::uint8_t sky[] = {0, 1, 1, 9, 9, 3, 11, 11, 7, 15};
    std::mt19937 random(3);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Two rows of pixels per cell: upper and lower half, each of sky, sun or hill.
            std::uint8_t half[2];
            for (int h = 0; h < 2; ++h) {
                const int y = 2 * r + h;
                const double hill = 30 + 5 * std::sin(c / 7.0) + 3 * std::sin(c / 2.7 + 1);
                const double sun = std::hypot((c - 60) / 2.0, y - 10);
                half[h] = y > hill  ? (y > hill + 6 ? 2 : 10)
                          : sun < 5 ? 14
                          : sun < 6 ? 6
                                    : sky[std::min(y / 3, 9)];
            }
            if (2 * r > 36 && random() % 3 == 0)
                s.put(r, c, std::uint8_t(light_shade + random() % 3), 0x26);
            else
                s.put(r, c, upper_half, std::uint8_t((half[1] & 7) << 4 | half[0]));
        }
    s.text(2, 6, " T H E   V A L L E Y ", 0x4E);
    s.text(3, 6, std::string(21, char(upper_half)), 0x04);
    return s;
}

std::uintmax_t png_size(const Cells& cells, bool nine_dots, const std::string& name,
                        bool optimised) {
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_TRUE(screen_png(cells.bytes, {columns, DisplayKind::colour, nine_dots},
                           BlinkFrames::visible, 1, png, error))
        << error;
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (optimised && std::system(("optipng -quiet -o2 " + name).c_str()) != 0) return 0;
    return std::filesystem::file_size(name);
}

// Beside what optipng makes of the same pictures with its second level of effort, in cells of
// 8 and 9 dots; over the set each kind weighs the same, so that the random cells do not hide
// the others.
TEST(PngSize, WithinAQuarterOfOptipngAndATenthOverAMixedSet) {
    if (!test::installed("optipng")) GTEST_SKIP() << "no optipng";
    test::TempDirectory dir;
    const struct {
        const char* name;
        Cells cells;
    } samples[] = {{"random", random_cells()},
                   {"form", form()},
                   {"gradient", gradient()},
                   {"shades", shades_in_colours()},
                   {"art", art()}};
    double ratios = 0;
    int count = 0;
    std::string sizes;
    for (const auto& sample : samples)
        for (const bool nine_dots : {false, true}) {
            const std::string name = sample.name + std::string(nine_dots ? "-9" : "");
            const auto ours = png_size(sample.cells, nine_dots, name + ".png", false);
            const auto optimised = png_size(sample.cells, nine_dots, name + "-optipng.png", true);
            ASSERT_GT(optimised, 0u) << name;
            const double ratio = double(ours) / double(optimised);
            EXPECT_LE(ratio, 1.25) << name << ": " << ours << " bytes, optipng " << optimised;
            ratios += ratio;
            ++count;
            sizes += name + " " + std::to_string(ours) + "/" + std::to_string(optimised) + " ";
        }
    EXPECT_LE(ratios / count, 1.1) << sizes;
}

} // namespace
} // namespace gbw
