#include "export_command.hh"

#include <algorithm>
#include <charconv>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "format_choice.hh"
#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/html_format.hh"
#include "formats/text_format.hh"
#include "formats/xbin_format.hh"
#include "image/png_requests.hh"
#include "png_export.hh"

namespace gbw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view help =
    "Usage: glyphboardwright export FILE... (-o OUT | --dir DIR) [--format FORMAT] [options]\n"
    "Writes each screen file in another format: png, ans, bin, xb, txt or html. The format\n"
    "comes from OUT's extension unless --format gives it; -o - writes to standard output, and\n"
    "a FILE of - is read from standard input.\n"
    "With --dir, each FILE gives DIR/NAME.FORMAT after its own name; DIR is made if need be.\n"
    "\n"
    "  --columns 40|80     the width the screen was made at (default 80)\n"
    "  --ice               ans, bin, xb: bit 7 is a bright background, not blinking\n"
    "  --utf8              ans: UTF-8 for modern terminals, without a SAUCE record\n"
    "  --no-sauce          bin: only the cells, columns x 25 x 2 bytes\n"
    "  --uncompressed      xb: the cells without compression\n"
    "  --cp437             txt: the raw character codes instead of UTF-8\n"
    "  --9px               png, html: the VGA's 9-dot character cells (720 x 400)\n"
    "  --blink on|off|apng png: blinking text shown, hidden, or both as two frames\n"
    "  --scale N           png: each pixel N x N pixels (1-16)\n";

// Screens drawn at once by as many runs of the image export program, at the most.
constexpr std::size_t most_png_runs = 4;

struct Settings {
    FileFormat format = FileFormat::txt;
    int columns = 80;
    bool ice = false;
    bool utf8 = false;
    bool no_sauce = false;
    bool uncompressed = false;
    bool cp437 = false;
    PngOptions png;
};

// Which formats each format option belongs to.
struct FormatOption {
    std::string_view name;
    std::vector<FileFormat> formats;
};

const std::vector<FormatOption>& format_options() {
    static const std::vector<FormatOption> options{
        {"--ice", {FileFormat::ans, FileFormat::bin, FileFormat::xb}},
        {"--utf8", {FileFormat::ans}},
        {"--no-sauce", {FileFormat::bin}},
        {"--uncompressed", {FileFormat::xb}},
        {"--cp437", {FileFormat::txt}},
        {"--9px", {FileFormat::png, FileFormat::html}},
        {"--blink", {FileFormat::png}},
        {"--scale", {FileFormat::png}},
    };
    return options;
}

// The text and binary formats; a PNG is drawn by the image export program.
bool encode(CommandIo& io, const std::string& input, const Screen& screen, const Settings& s,
            std::string& bytes) {
    switch (s.format) {
    case FileFormat::ans: {
        const AnsiText text = encode_ansi(screen, {s.utf8, s.ice, file_date(input)});
        if (text.replaced > 0)
            report_file(io, input,
                        count_of(text.replaced, "character", "characters") +
                            " a terminal would act on written as look-alike glyphs");
        bytes = text.bytes;
        return true;
    }
    case FileFormat::bin:
        bytes = encode_bin(screen, {!s.no_sauce, s.ice, file_date(input)});
        return true;
    case FileFormat::xb:
        bytes = encode_xbin(screen, {!s.uncompressed, s.ice});
        return true;
    case FileFormat::txt: {
        const PlainText text = encode_text(screen, {s.cp437});
        if (text.replaced > 0)
            report_file(io, input,
                        count_of(text.replaced, "character", "characters") +
                            " that would break lines written as look-alike glyphs");
        bytes = text.bytes;
        return true;
    }
    case FileFormat::html:
        bytes = encode_html(screen, fs::path(input).filename().string(), {s.png.nine_dots});
        return true;
    case FileFormat::png:
        break;
    }
    return false;
}

bool parse_blink(std::string_view v, BlinkFrames& phase) {
    if (v == "on")
        phase = BlinkFrames::visible;
    else if (v == "off")
        phase = BlinkFrames::hidden;
    else if (v == "apng")
        phase = BlinkFrames::both;
    else
        return false;
    return true;
}

} // namespace

int export_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line("export", help, args, io);
    std::vector<std::string> inputs;
    std::string output, directory, format_text;
    std::vector<std::string_view> given; // format options, to check against the format
    Settings s;
    std::string_view v;
    while (line.next()) {
        if (line.is("-o", "--output")) {
            if (line.value(v)) output = v;
        } else if (line.is("--dir")) {
            if (line.value(v)) directory = v;
        } else if (line.is("--format")) {
            if (line.value(v)) format_text = v;
        } else if (line.is("--columns")) {
            line.columns(s.columns);
        } else if (line.is("--ice")) {
            s.ice = true, given.push_back("--ice");
        } else if (line.is("--utf8")) {
            s.utf8 = true, given.push_back("--utf8");
        } else if (line.is("--no-sauce")) {
            s.no_sauce = true, given.push_back("--no-sauce");
        } else if (line.is("--uncompressed")) {
            s.uncompressed = true, given.push_back("--uncompressed");
        } else if (line.is("--cp437")) {
            s.cp437 = true, given.push_back("--cp437");
        } else if (line.is("--9px")) {
            s.png.nine_dots = true, given.push_back("--9px");
        } else if (line.is("--blink")) {
            given.push_back("--blink");
            if (line.value(v) && !parse_blink(v, s.png.blink))
                line.usage_error("--blink takes on, off or apng, not \"" + std::string(v) + "\"");
        } else if (line.is("--scale")) {
            given.push_back("--scale");
            if (line.value(v)) {
                const char* const last = v.data() + v.size();
                const auto [end, error] = std::from_chars(v.data(), last, s.png.scale);
                if (error != std::errc() || end != last || s.png.scale < 1 ||
                    s.png.scale > largest_scale)
                    line.usage_error("--scale takes a whole number from 1 to " +
                                     std::to_string(largest_scale));
            }
        } else if (line.is_operand()) {
            inputs.emplace_back(line.operand());
        } else {
            line.unknown();
        }
    }
    if (line.helped()) return 0;
    if (!line.failed()) {
        if (inputs.empty())
            line.usage_error("give at least one screen file");
        else if (output.empty() == directory.empty())
            line.usage_error("give either -o OUT or --dir DIR");
        else if (!output.empty() && inputs.size() > 1)
            line.usage_error("-o takes one screen file; use --dir DIR for several");
        else if (!directory.empty() && std::count(inputs.begin(), inputs.end(), "-") > 0)
            line.usage_error("standard input (-) has no name to give its output; use -o OUT");
        else if (format_text.empty() && (!directory.empty() || output == "-"))
            line.usage_error("give --format when the output has no file name");
    }
    if (line.failed()) return exit_usage;

    std::optional<FileFormat> format;
    if (!format_text.empty()) {
        format = format_named(format_text);
        if (!format) {
            io.err << "glyphboardwright export: unknown format \"" << format_text
                   << "\" (png, ans, bin, xb, txt, html)\n";
            return exit_failure;
        }
    } else {
        format = format_of_path(output);
        if (!format) {
            report_file(io, output, "unknown format; give --format png, ans, bin, xb, txt or html");
            return exit_failure;
        }
    }
    s.format = *format;
    for (const std::string_view option : given)
        for (const FormatOption& o : format_options())
            if (o.name == option &&
                std::find(o.formats.begin(), o.formats.end(), s.format) == o.formats.end()) {
                line.usage_error(std::string(option) + " does not apply to " +
                                 std::string(format_name(s.format)));
                return exit_usage;
            }

    if (!directory.empty()) {
        std::error_code error;
        fs::create_directories(directory, error);
        if (!fs::is_directory(directory)) {
            report_file(io, directory,
                        fs::exists(directory) ? "is not a directory"
                                              : "cannot be made: " + error_text(error.value()));
            return exit_failure;
        }
    }

    int status = 0;
    std::map<std::string, std::string> written; // output, input
    const InputFiles input_files(inputs);
    // Several screens are drawn at once while the ones drawn are written.
    const auto runs = std::min<std::size_t>(
        {inputs.size(), most_png_runs, std::max(1u, std::thread::hardware_concurrency())});
    PngExporter png_exporter(s.png, int(runs));
    struct Drawing {
        std::string input, target;
    };
    std::deque<Drawing> drawing; // in the order they were sent
    auto write_drawn = [&] {
        const Drawing d = drawing.front();
        drawing.pop_front();
        std::vector<std::uint8_t> png;
        std::string error;
        if (!png_exporter.collect(png, error)) {
            report_file(io, d.input, error);
            status = exit_failure;
        } else if (!write_output(io, d.target,
                                 {reinterpret_cast<const char*>(png.data()), png.size()},
                                 input_files)) {
            status = exit_failure;
        }
    };
    for (const std::string& input : inputs) {
        std::string target = output;
        if (!directory.empty()) {
            target = (fs::path(directory) / fs::path(input).stem()).string() + "." +
                     std::string(format_name(s.format));
            if (const auto [it, fresh] = written.emplace(target, input); !fresh) {
                report_file(io, input, "its output " + target + " is " + it->second + "'s already");
                status = exit_failure;
                continue;
            }
        }
        Screen screen;
        if (!load_screen(io, input, s.columns, screen)) {
            status = exit_failure;
            continue;
        }
        if (s.format == FileFormat::png) {
            if (png_exporter.waiting() == png_exporter.runs()) write_drawn();
            std::string error;
            if (png_exporter.submit(screen.cells(), screen.columns, screen.display, error)) {
                drawing.push_back({input, target});
            } else {
                report_file(io, input, error);
                status = exit_failure;
            }
            continue;
        }
        std::string bytes;
        if (!encode(io, input, screen, s, bytes) || !write_output(io, target, bytes, input_files))
            status = exit_failure;
    }
    while (!drawing.empty())
        write_drawn();
    return status;
}

} // namespace gbw
