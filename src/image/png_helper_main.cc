// SPDX-License-Identifier: MIT
// The image export's own program, so that the editor never loads the PNG library: draws each
// screen it is sent on standard input as a PNG, or a sixel image, on standard output (see
// png_requests.hh).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "formats/ascii_text.hh"
#include "image/png_requests.hh"
#include "image/screen_png.hh"
#include "image/sixel_writer.hh"

namespace {

namespace requests = gbw::png_requests;

constexpr const char* usage =
    "Usage: glyphboardwright-png [--nine-dots] [--sixel] [--blink on|off|apng] [--scale N]\n"
    "         < REQUESTS > ANSWERS\n"
    "Draws screens of character and attribute bytes as the PC's display showed them, one PNG\n"
    "(with --sixel, one sixel image for a terminal) for each request, until the end of the\n"
    "requests.\n";

// Status 2 marks a wrong command line; a run that breaks off later ends with 1.
int usage_error(const char* reason) {
    std::fprintf(stderr, "glyphboardwright-png: %s\n%s", reason, usage);
    return 2;
}

// Ranges are checked where the numbers are used, which says why.
bool number(const char* text, int& value) {
    return gbw::whole_number(std::string_view(text), value);
}

// A request the caller cannot have meant ends the run: what follows it cannot be trusted.
int broken_request(const char* reason) {
    std::fprintf(stderr, "the image export program was sent %s\n", reason);
    return 1;
}

bool answer(std::uint8_t status, const void* bytes, std::size_t length) {
    const auto header = requests::answer_header(status, std::uint32_t(length));
    // The flush sends the answer off before the next read blocks; a caller waiting for it before
    // its next request would otherwise hang. It also brings write errors to light here.
    return std::fwrite(header.data(), 1, header.size(), stdout) == header.size() &&
           std::fwrite(bytes, 1, length, stdout) == length && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool nine_dots = false;
    bool sixel = false;
    gbw::BlinkFrames blink = gbw::BlinkFrames::visible;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (option == "--nine-dots" || option == "--sixel") {
            (option == "--sixel" ? sixel : nine_dots) = true;
            continue;
        }
        if (i + 1 == argc) return usage_error("an option lacks its value");
        const std::string_view value = argv[++i];
        const auto frames = requests::blink_of_argument(value);
        if (option == "--blink" && frames)
            blink = *frames;
        else if (!(option == "--scale" && number(argv[i], scale)))
            return usage_error("unknown option or value");
    }

    std::uint8_t header[requests::request_header_length];
    std::vector<std::uint8_t> cells, png;
    std::string error;
    for (;;) {
        const std::size_t got = std::fread(header, 1, sizeof header, stdin);
        if (got == 0 && std::feof(stdin)) return 0;
        if (got != sizeof header) return broken_request("a request cut short");
        const requests::RequestHeader request = requests::read_request_header(header);
        const std::uint32_t length = request.cells_length;
        if (length > requests::longest_cells) return broken_request("more cells than a screen has");
        cells.resize(length);
        if (std::fread(cells.data(), 1, length, stdin) != length)
            return broken_request("a request cut short");
        const gbw::PictureLayout layout{request.columns,
                                        request.display == requests::monochrome
                                            ? gbw::DisplayKind::monochrome
                                            : gbw::DisplayKind::colour,
                                        nine_dots};
        bool drawn = false;
        // Under a memory limit (ulimit -v) a large picture may not fit: that one fails.
        try {
            drawn = sixel ? gbw::screen_sixel(cells, layout, blink, scale, png, error)
                          : gbw::screen_png(cells, layout, blink, scale, png, error);
        } catch (const std::bad_alloc&) {
            error = "out of memory";
        }
        if (!(drawn ? answer(requests::drawn, png.data(), png.size())
                    : answer(requests::failed, error.data(), error.size()))) {
            std::fprintf(stderr, "cannot write the image: %s\n", std::strerror(errno));
            return 1;
        }
    }
}
