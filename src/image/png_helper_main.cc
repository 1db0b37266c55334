// The image export's own program, so that the editor never loads the PNG library: reads one
// screen's cells on standard input and writes its PNG on standard output.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "image/screen_png.hh"

namespace {

constexpr const char* usage =
    "Usage: glyphboardwright-png --columns 40|80 --display colour|monochrome\n"
    "         [--nine-dots] [--blink on|off|animate] [--scale N] < CELLS > PNG\n"
    "Draws 25 rows of character and attribute bytes as the PC's display showed them.\n";

int usage_error(const char* reason) {
    std::fprintf(stderr, "glyphboardwright-png: %s\n%s", reason, usage);
    return 2;
}

// Ranges are checked where the numbers are used, which says why.
bool number(const char* text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    gbw::PictureLayout layout;
    gbw::BlinkFrames blink = gbw::BlinkFrames::visible;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (option == "--nine-dots") {
            layout.nine_dots = true;
            continue;
        }
        if (i + 1 == argc) return usage_error("an option lacks its value");
        const std::string_view value = argv[++i];
        if (option == "--columns" && number(argv[i], layout.columns)) continue;
        if (option == "--display" && (value == "colour" || value == "monochrome"))
            layout.display =
                value == "colour" ? gbw::DisplayKind::colour : gbw::DisplayKind::monochrome;
        else if (option == "--blink" && value == "on")
            blink = gbw::BlinkFrames::visible;
        else if (option == "--blink" && value == "off")
            blink = gbw::BlinkFrames::hidden;
        else if (option == "--blink" && value == "animate")
            blink = gbw::BlinkFrames::both;
        else if (!(option == "--scale" && number(argv[i], scale)))
            return usage_error("unknown option or value");
    }

    // One byte more than a screen holds tells a screen that is too long.
    std::vector<std::uint8_t> cells(80 * 25 * 2 + 1);
    const std::size_t length = std::fread(cells.data(), 1, cells.size(), stdin);
    cells.resize(length);
    std::vector<std::uint8_t> png;
    std::string error;
    if (!gbw::screen_png(cells, layout, blink, scale, png, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (std::fwrite(png.data(), 1, png.size(), stdout) != png.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "cannot write the image: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
