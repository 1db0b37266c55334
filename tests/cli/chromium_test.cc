// SPDX-License-Identifier: MIT
// Chromium, with Debian's fonts-pc installed, shows the exported HTML page exactly as the PNG
// export draws the screen, pixel for pixel, in a window of the picture's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "formats/screen.hh"
#include "formats/screen_file_format.hh"
#include "png_decoding.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// Every character in every attribute but the blinking ones (the page blinks by the clock),
// neighbouring cells differing; on the monochrome display also underlined and hidden cells.
void write_sample(DisplayKind display, const char* path) {
    Screen screen = Screen::blank(80, display);
    const auto cells = screen.cells();
    for (std::size_t i = 0; i < cells.size() / 2; ++i) {
        cells[2 * i] = std::uint8_t(i * 7 + i / 80);
        cells[2 * i + 1] = std::uint8_t(i * 13 % 0x80);
    }
    std::array<std::uint8_t, screen_image_length> image;
    page_image_of(screen, image);
    ScreenFileBytes bytes;
    encode_screen_file(display == DisplayKind::colour ? colour_segment : monochrome_segment, image,
                       bytes);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST(Chromium, ShowsTheHtmlExportAsThePngExport) {
    if (std::strlen(GBW_CHROMIUM) == 0) {
        if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true")
            FAIL() << "chromium is not installed (scripts/deps installs it)";
        GTEST_SKIP() << "chromium is not installed";
    }
    struct Case {
        const char* name;
        DisplayKind display;
        const char* options;
        int width, height;
    };
    const Case cases[] = {
        {"colour, 80 columns", DisplayKind::colour, "", 640, 400},
        {"colour, 40 columns", DisplayKind::colour, "--columns 40", 640, 400},
        {"colour, 9-dot cells", DisplayKind::colour, "--9px", 720, 400},
        {"monochrome", DisplayKind::monochrome, "", 720, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory folder;
        write_sample(c.display, "Z1.HLP");
        const std::string exporting = std::string(GBW_PROGRAM " export Z1.HLP ") + c.options;
        ASSERT_EQ(run(exporting + " -o z1.png"), 0);
        ASSERT_EQ(run(exporting + " -o z1.html"), 0);
        // Its own profile, so that runs side by side do not share one; the screenshot waits for
        // the page to settle, as a loaded machine may otherwise catch it half painted.
        const std::string size = std::to_string(c.width) + "," + std::to_string(c.height);
        ASSERT_EQ(run(GBW_CHROMIUM " --headless --no-sandbox --disable-gpu --hide-scrollbars"
                                   " --force-device-scale-factor=1 --user-data-dir=profile"
                                   " --run-all-compositor-stages-before-draw"
                                   " --virtual-time-budget=10000"
                                   " --window-size=" +
                      size + " --screenshot=" + (folder.path() / "shot.png").string() + " file://" +
                      (folder.path() / "z1.html").string()),
                  0);

        test::DecodedPng png, shot;
        ASSERT_TRUE(test::decode_png(test::read_file("z1.png"), png));
        ASSERT_TRUE(test::decode_png(test::read_file("shot.png"), shot));
        ASSERT_EQ(png.width, c.width);
        ASSERT_EQ(png.height, c.height);
        ASSERT_EQ(shot.width, c.width);
        ASSERT_EQ(shot.height, c.height);
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                if (png.at(x, y) != shot.at(x, y)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " (row " << y / (c.height / 25)
                                  << ")";
                    if (++differing == 10) return;
                }
            }
    }
}

} // namespace
} // namespace gbw
