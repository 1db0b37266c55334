#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/xbin_format.hh"
#include "sample_screens.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// The file rendered by ansilove, which takes the width and flags from the SAUCE record.
Picture render(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    const std::string command = "ansilove -S -o '" + name + ".png' '" + name + "' >/dev/null 2>&1";
    Picture p;
    if (std::system(command.c_str()) != 0) return p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, (name + ".png").c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
    p.width = image.width;
    p.height = image.height;
    return p;
}

// Every attribute without bit 7 (blinking is shown differently by each format), every
// character ANSI carries, full rows, rows with blank ends and blank rows after full ones.
Screen blink_free_screen() {
    Screen s = test::every_byte_screen(80);
    auto cells = s.cells();
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = ansi_safe_code(cells[i]);
        cells[i + 1] &= 0x7F;
    }
    for (const int r : {3, 7, 8, 20})
        for (int c = r == 20 ? 40 : 0; c < 80; ++c) {
            s.row(r)[2 * c] = Screen::blank_character;
            s.row(r)[2 * c + 1] = Screen::blank_attribute;
        }
    return s;
}

TEST(Ansilove, ShowsOurAnsiBinAndXBinAlike) {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ansilove";
    test::TempDirectory dir;
    const Screen s = blink_free_screen();
    const Picture bin = render("s.bin", encode_bin(s));
    ASSERT_EQ(bin.width, 640u);
    ASSERT_EQ(bin.height, 400u);
    const Picture others[] = {
        render("s.ans", encode_ansi(s).bytes),
        render("s.xb", encode_xbin(s)),
        render("u.xb", encode_xbin(s, {false, false})),
    };
    for (const Picture& p : others) {
        ASSERT_EQ(p.width, bin.width);
        ASSERT_EQ(p.height, bin.height);
        std::size_t first_difference = 0;
        while (first_difference < p.rgb.size() &&
               p.rgb[first_difference] == bin.rgb[first_difference])
            ++first_difference;
        EXPECT_EQ(first_difference, p.rgb.size()) << "cell row " << first_difference / 3 / 640 / 16
                                                  << ", column " << first_difference / 3 % 640 / 8;
    }
}

TEST(Ansilove, BrightBackgroundsWithTheIceFlag) {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ansilove";
    test::TempDirectory dir;
    Screen s = Screen::blank(80, DisplayKind::colour);
    test::put_text(s, 0, 0, "    ", 0x90);
    const Picture plain = render("p.ans", encode_ansi(s).bytes);
    const Picture ice = render("i.ans", encode_ansi(s, {false, true, ""}).bytes);
    ASSERT_FALSE(plain.rgb.empty());
    ASSERT_FALSE(ice.rgb.empty());
    const std::size_t pixel = 3 * (640 * 8 + 4); // inside the first cell
    EXPECT_EQ(plain.rgb[pixel + 2], 0xAA);       // blue
    EXPECT_EQ(ice.rgb[pixel + 0], 0x55);         // bright blue
    EXPECT_EQ(ice.rgb[pixel + 2], 0xFF);
}

} // namespace
} // namespace gbw
