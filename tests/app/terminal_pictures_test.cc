// SPDX-License-Identifier: MIT
// The pictures as real terminals show them: xterm as a VT340 with sixel graphics, and kitty
// with its own graphics, on a virtual X server, their windows' screenshots held against the
// PNG export.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "formats/screen_file_format.hh"
#include "png_decoding.hh"
#include "support/temp_directory.hh"

extern char** environ;

namespace gbw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool have_tools() {
    return *GBW_XVFB && *GBW_IMPORT && *GBW_XDOTOOL;
}

// A terminal that shows pictures, as the tests start it.
struct Terminal {
    const char* name;
    const char* program; // empty: not installed
    // Its words to run script.sh, in a window for show or in one for the editor.
    std::vector<std::string> (*words)(bool editor);
    // The window's size in pixels as it reports it, for show.
    const char* window;
    // Its cells in pixels.
    int cell_width, cell_height;
};

const Terminal terminals[] = {
    // 100 columns of 8 pixels by 40 rows of 17, and a border of 2; for the editor, 80 x 27
    // cells of 10 x 20.
    {"xterm", GBW_XTERM,
     [](bool editor) {
         return std::vector<std::string>{GBW_XTERM,
                                         "-ti",
                                         "vt340",
                                         "-geometry",
                                         editor ? "80x27" : "100x40",
                                         "-fa",
                                         "DejaVu Sans Mono",
                                         "-fs",
                                         editor ? "12" : "10",
                                         "-e",
                                         "sh",
                                         "script.sh"};
     },
     "804x684", 8, 17},
    // A window of 800 x 600, cells of 9 x 18 and a border of 4.
    {"kitty", GBW_KITTY,
     [](bool) {
         return std::vector<std::string>{GBW_KITTY,
                                         "--config",
                                         "NONE",
                                         "-o",
                                         "initial_window_width=800",
                                         "-o",
                                         "initial_window_height=600",
                                         "sh",
                                         "script.sh"};
     },
     "792x594", 9, 18},
};

// A program run beside the test, ended when the object goes.
class Running {
  public:
    explicit Running(const std::vector<std::string>& words, int output_fd = -1) {
        std::vector<char*> argv;
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output_fd >= 0) posix_spawn_file_actions_adddup2(&actions, output_fd, 3);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Running() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// A virtual X server on a free display, which DISPLAY names while it lives.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        server_.emplace(std::vector<std::string>{GBW_XVFB, "-displayfd", "3", "-screen", "0",
                                                 "1280x1024x24", "-nolisten", "tcp"},
                        fds[1]);
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    bool ready() const { return ready_; }

  private:
    std::optional<Running> server_;
    bool ready_ = false;
};

// Waits for the condition, a few seconds at most.
template <class Condition> bool eventually(Condition condition) {
    const auto give_up = Clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (Clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

int run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string file_text(const char* path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The terminal running the script; its window's id is in "wid" once it runs.
Running start(const Terminal& terminal, bool editor, const std::string& script) {
    std::ofstream("script.sh") << "echo \"$WINDOWID\" > wid.new && mv wid.new wid\n" << script;
    // kitty draws with OpenGL, which the virtual X server has in software only.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The program writes UTF-8, which xterm reads only in a UTF-8 locale.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return Running(terminal.words(editor));
}

std::optional<test::DecodedPng> screenshot(const std::string& window) {
    if (run(std::string("'") + GBW_IMPORT + "' -window " + window + " shot.png 2>/dev/null") != 0)
        return std::nullopt;
    test::DecodedPng shot;
    if (!test::decode_png(test::read_file("shot.png"), shot)) return std::nullopt;
    return shot;
}

void press(const std::string& window, const std::string& keys) {
    run(std::string("'") + GBW_XDOTOOL + "' windowfocus " + window + " key --delay 50 " + keys);
}

// Where the picture lies in the shot, each channel within 2 of it (sixel's whole percents),
// at the window's left (after xterm's border).
std::optional<std::pair<int, int>> picture_in(const test::DecodedPng& shot,
                                              const test::DecodedPng& picture) {
    for (int oy = 0; oy + picture.height <= shot.height; ++oy)
        for (int ox = 0; ox <= 8; ++ox) {
            if (ox + picture.width > shot.width || oy + picture.height > shot.height) continue;
            bool same = true;
            for (int y = 0; y < picture.height && same; ++y)
                for (int x = 0; x < picture.width && same; ++x) {
                    const Rgb a = shot.at(ox + x, oy + y), b = picture.at(x, y);
                    same = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 &&
                           std::abs(a.b - b.b) <= 2;
                }
            if (same) return std::pair{ox, oy};
        }
    return std::nullopt;
}

bool same_pixels(const test::DecodedPng& a, const test::DecodedPng& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A screen of every character in every attribute, box pieces and shades among them.
void save_screen(const char* name, int shift = 0) {
    std::array<std::uint8_t, screen_image_length> image{};
    for (std::size_t i = 0; i < 4000; i += 2) {
        image[i] = std::uint8_t(i / 2 * 7 + shift);
        image[i + 1] = std::uint8_t((i / 2 + shift) % 256);
    }
    ScreenFileBytes bytes;
    encode_screen_file(colour_segment, image, bytes);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

test::DecodedPng png_export(const char* screen) {
    test::DecodedPng png;
    EXPECT_EQ(run(std::string("'") + GBW_PROGRAM + "' export " + screen + " -o export.png"), 0);
    EXPECT_TRUE(test::decode_png(test::read_file("export.png"), png));
    return png;
}

// Two screens, the second below the first, which scrolls up for it.
TEST(PicturesInTerminals, ShowDrawsTheScreensAsThePngExportWithTheCursorBelow) {
    if (!have_tools()) GTEST_SKIP() << "Xvfb, ImageMagick or xdotool is not installed";
    test::TempDirectory dir;
    save_screen("S.HLP");
    save_screen("T.HLP", 1);
    const test::DecodedPng expected = png_export("T.HLP");
    XServer x;
    ASSERT_TRUE(x.ready());
    const std::string program = std::string("'") + GBW_PROGRAM + "'";
    std::string missing;
    for (const Terminal& terminal : terminals) {
        SCOPED_TRACE(terminal.name);
        if (!*terminal.program) {
            missing += std::string(" ") + terminal.name;
            continue;
        }
        for (const char* file : {"wid", "done"})
            fs::remove(file);
        const Running running = start(
            terminal, false,
            program + " show --pixels S.HLP T.HLP 2>err1; echo $? >rc1\nprintf X\n" + program +
                " show --pixels --scale 2 S.HLP 2>err2; echo $? >rc2\ntouch done\nsleep 600\n");
        ASSERT_TRUE(eventually([] { return fs::exists("done"); }));
        EXPECT_EQ(file_text("rc1"), "0\n") << file_text("err1");
        // The window leaves no room for a picture twice as large.
        EXPECT_EQ(file_text("rc2"), "1\n");
        EXPECT_EQ(file_text("err2"),
                  std::string("glyphboardwright: S.HLP: the picture is 1280x800 pixels, more "
                              "than the window's ") +
                      terminal.window + " takes with a row below it\n");
        const std::string window = file_text("wid").substr(0, file_text("wid").find('\n'));
        std::optional<test::DecodedPng> shot;
        std::optional<std::pair<int, int>> at;
        ASSERT_TRUE(eventually([&] {
            shot = screenshot(window);
            return shot && (at = picture_in(*shot, expected));
        }));
        // The X written next stands on the first row below the picture, at its left.
        const int rows = (expected.height + terminal.cell_height - 1) / terminal.cell_height;
        const int below = at->second + rows * terminal.cell_height;
        bool x_below = false;
        for (int y = below; y < std::min(shot->height, below + terminal.cell_height); ++y)
            for (int dx = 0; dx < terminal.cell_width; ++dx) {
                const Rgb c = shot->at(at->first + dx, y);
                x_below = x_below || c.r + c.g + c.b > 300;
            }
        EXPECT_TRUE(x_below);
    }
    if (!missing.empty()) GTEST_SKIP() << "not installed:" << missing;
}

TEST(PicturesInTerminals, AltVShowsTheDesignUntilTheNextKeyThenTheScreenAgain) {
    if (!have_tools()) GTEST_SKIP() << "Xvfb, ImageMagick or xdotool is not installed";
    test::TempDirectory dir;
    save_screen("S.HLP");
    const test::DecodedPng expected = png_export("S.HLP");
    XServer x;
    ASSERT_TRUE(x.ready());
    std::string missing;
    for (const Terminal& terminal : terminals) {
        SCOPED_TRACE(terminal.name);
        if (!*terminal.program) {
            missing += std::string(" ") + terminal.name;
            continue;
        }
        fs::remove("wid");
        const Running running =
            start(terminal, true, std::string("exec '") + GBW_PROGRAM + "' S.HLP\n");
        ASSERT_TRUE(eventually([] { return fs::exists("wid"); }));
        const std::string window = file_text("wid").substr(0, file_text("wid").find('\n'));
        // Each step is taken once the window has changed from the step before and stays so.
        std::optional<test::DecodedPng> last, step;
        const auto settled = [&] {
            return eventually([&] {
                std::optional<test::DecodedPng> now = screenshot(window);
                if (!now) return false;
                const bool steady =
                    last && same_pixels(*now, *last) && !(step && same_pixels(*now, *step));
                last = std::move(now);
                return steady;
            });
        };
        ASSERT_TRUE(settled());
        // The colour display, the title screen, the file names as the file gives them; then a
        // block marked, whose highlight the picture leaves out.
        for (const char* keys : {"c", "space", "Return", "Return", "alt+b Right Right Down Down"}) {
            step = last;
            press(window, keys);
            ASSERT_TRUE(settled()) << keys;
        }
        const test::DecodedPng before = *last;
        EXPECT_FALSE(picture_in(before, expected));
        press(window, "alt+v");
        std::optional<std::pair<int, int>> at;
        ASSERT_TRUE(eventually([&] {
            const auto shot = screenshot(window);
            return shot && (at = picture_in(*shot, expected));
        }));
        // At the top-left cell, inside the terminal's border.
        EXPECT_LE(at->second, 8);
        press(window, "x");
        EXPECT_TRUE(eventually([&] {
            const auto shot = screenshot(window);
            return shot && same_pixels(*shot, before);
        }));
    }
    if (!missing.empty()) GTEST_SKIP() << "not installed:" << missing;
}

} // namespace
} // namespace gbw
