// SPDX-License-Identifier: MIT
#include "show_command.hh"

#include <array>
#include <string>
#include <vector>

#include "command_files.hh"
#include "format_table.hh"
#include "formats/terminal_picture.hh"
#include "formats/terminal_text.hh"
#include "image/png_requests.hh"
#include "png_export.hh"
#include "subcommand.hh"

namespace gbw {

namespace {

// Prints screens to standard output, either as text with terminal colours or, with --pixels, as
// pictures. The command line is parsed by shared code that calls back into small lambdas for the
// options only this command has, and what they record decides between the two ways. Pictures are
// drawn by one PngExporter for all files, checked against the window and wrapped in the terminal's
// protocol; text is made from the screen directly. In both ways a file that fails sets the exit
// status and the next one is still shown.
enum class Colours { automatic, always, never };

constexpr std::array colour_choices{Choice{"auto", int(Colours::automatic)},
                                    Choice{"always", int(Colours::always)},
                                    Choice{"never", int(Colours::never)}};

// PictureProtocol::none is not among the choices, so show_command can use it to mean that no
// protocol was named.
constexpr std::array protocol_choices{Choice{"sixel", int(PictureProtocol::sixel)},
                                      Choice{"kitty", int(PictureProtocol::kitty)},
                                      Choice{"iterm", int(PictureProtocol::iterm)}};

// A picture in the terminal has one frame.
constexpr std::array picture_blink_choices{blink_choices[0], blink_choices[1]};

constexpr std::array options{
    columns_option("the width the screen was made at (default 80); a 40-column screen takes two "
                   "terminal columns a cell"),
    OptionRow{.name = "--color",
              .kind = ValueKind::choice,
              .value = "WHEN",
              .choices = colour_choices,
              .attached = true,
              .alone = "always",
              .help = "auto (the default): colours when standard output is a terminal and "
                      "NO_COLOR is unset or empty; always (also --color alone); never",
              .other_name = "--colour"},
    OptionRow{.name = "--pixels",
              .kind = ValueKind::choice,
              .value = "P",
              .choices = protocol_choices,
              .attached = true,
              .help = "each screen as a picture, pixel for pixel as the PNG export draws it, one "
                      "below the other, in the protocol the terminal answers that it takes, or in "
                      "P: sixel, kitty or iterm; a picture larger than the window is refused"},
    OptionRow{.name = "--9px",
              .help = "with --pixels: the VGA's 9-dot character cells (720 x 400)"},
    OptionRow{.name = "--blink",
              .kind = ValueKind::choice,
              .value = "on|off",
              .choices = picture_blink_choices,
              .help = "with --pixels: blinking text shown (the default) or hidden"},
    OptionRow{.name = "--scale",
              .kind = ValueKind::number,
              .value = "N",
              .least = 1,
              .most = largest_scale,
              .help = "with --pixels: each pixel N x N pixels (1-16)"},
};

constexpr std::string_view no_pictures =
    "glyphboardwright show: this terminal shows no pictures: export a PNG instead\n";

std::string size_text(PixelSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Each screen as a picture in the protocol, below the last; the window's size, where known,
// bounds them.
int show_pictures(const std::vector<std::string>& files, int columns, PictureProtocol protocol,
                  const TerminalPictures& terminal, const PngOptions& options, CommandIo& io) {
    // Only the sixel protocol needs a different image from the helper; the others are given the
    // PNG. The setting is fixed before the exporter is made, since it keeps its own copy of the
    // options.
    PngOptions drawing = options;
    drawing.sixel = protocol == PictureProtocol::sixel;
    PngExporter exporter(drawing);
    int status = 0;
    std::vector<std::uint8_t> picture;
    std::string error;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            status = exit_failure;
            continue;
        }
        if (!exporter.draw(screen.cells(), screen.columns, screen.display, picture, error)) {
            report_file(io, file, error);
            status = exit_failure;
            continue;
        }
        const PixelSize size = picture_size(protocol, picture);
        // A window of all zeros means its size is unknown, and then none of the limits below
        // apply, the one on lines included.
        const PixelSize window = terminal.window;
        const int cell_height = terminal.cell.height;
        // Rounded up to whole text rows: 400 pixels in cells 18 high give (400 + 17) / 18 = 23
        // rows, as 22 would cover only 396. An unknown cell height gives 0 rows instead of a
        // division by zero.
        const int rows = cell_height > 0 ? (size.height + cell_height - 1) / cell_height : 0;
        // The cursor's row below the picture must fit too, or the picture would scroll away.
        if (window != PixelSize{} &&
            (size.width > window.width || size.height + cell_height > window.height ||
             (terminal.lines > 0 && rows + 1 > terminal.lines))) {
            // For example, a 720x400 picture in a window of 720x400 with cells 16 high is refused,
            // because it needs 416 pixels of height with the cursor's row.
            report_file(io, file,
                        "the picture is " + size_text(size) + " pixels, more than the window's " +
                            size_text(window) + " takes with a row below it");
            status = exit_failure;
            continue;
        }
        const std::string stream = picture_stream(protocol, picture, size);
        // Placing the picture relative to the cursor needs a terminal and a known row count;
        // otherwise, as when output goes to a file, the stream is written plainly with a line
        // break after it.
        if (io.out_is_terminal && rows > 0)
            io.out << picture_below_cursor(stream, rows);
        else
            io.out << stream << '\n';
        // Flushed for each file, so a finished picture is not held back while the next is drawn.
        io.out.flush();
    }
    return status;
}

} // namespace

int show_command(std::span<const std::string_view> args, CommandIo& io) {
    CommandLine line(show_subcommand, args, io);
    std::vector<std::string> files;
    int columns = default_columns;
    Colours colours = Colours::automatic;
    // Returns whether the argument was this option, not whether its value was good, so a bad value
    // is not also taken for an unknown option.
    const auto colour_option = [&] {
        if (!line.is("--color")) return false;
        line.choice(colours);
        return true;
    };
    // Empty means text output. Once set, `chosen` tells a protocol named by the user from a bare
    // --pixels, which leaves it at none until the terminal has been asked.
    std::optional<PictureProtocol> pixels;
    bool chosen = false;
    PngOptions picture;
    bool picture_options = false;
    const auto pixels_option = [&] {
        if (line.is("--pixels")) {
            // Alone, the protocol is the one the terminal answers that it takes.
            PictureProtocol named = PictureProtocol::none;
            // The value can only be attached with "=", so a bare --pixels must not go through
            // choice, which would look for one.
            if (line.operand().find('=') != std::string_view::npos) {
                if (!line.choice(named)) return true;
                chosen = true;
            }
            pixels = named;
            return true;
        }
        if (line.is("--9px"))
            picture.nine_dots = true;
        else if (line.is("--blink"))
            line.choice(picture.blink);
        else if (line.is("--scale"))
            line.number(picture.scale);
        else
            return false;
        // Only noted here and checked after parsing, so --scale 2 may come before --pixels as well
        // as after it.
        picture_options = true;
        return true;
    };
    const auto other_option = [&] { return colour_option() || pixels_option(); };
    if (const auto status = screen_files_and_columns(line, files, columns, other_option))
        return *status;
    if (!pixels && picture_options) {
        line.usage_error("--9px, --blink and --scale go with --pixels");
        return exit_usage;
    }
    if (pixels) {
        // The terminal is asked even when a protocol was named, because its window and cell size
        // are still needed. Output that is not a terminal is never asked.
        const TerminalPictures terminal =
            io.out_is_terminal ? io.terminal_pictures() : TerminalPictures{};
        if (!chosen) pixels = terminal.protocol;
        // Leaves before any file is read, as no picture could be shown.
        if (*pixels == PictureProtocol::none) {
            io.err << no_pictures;
            return exit_failure;
        }
        return show_pictures(files, columns, *pixels, terminal, picture, io);
    }

    // "always" overrides both a redirected output and NO_COLOR; "auto" needs a terminal and no
    // NO_COLOR; "never" fails both tests.
    const bool looks = colours == Colours::always ||
                       (colours == Colours::automatic && io.out_is_terminal && !io.no_colour);
    // The colour depth is looked up only when colours are wanted; otherwise sixteen merely fills
    // the argument.
    const ColourDepth depth = looks ? io.colour_depth() : ColourDepth::sixteen;
    int status = 0;
    for (const std::string& file : files) {
        Screen screen;
        if (!load_screen(io, file, columns, screen)) {
            status = exit_failure;
            continue;
        }
        // The heading separates several screens; a single one is printed without it, so its output
        // is the screen alone.
        if (files.size() > 1) io.out << "==> " << input_name(file) << " <==\n";
        io.out << terminal_text(screen, depth, looks && io.looks);
    }
    io.out.flush();
    return status;
}

const Subcommand show_subcommand{
    .name = "show",
    .synopsis = "FILE... [--columns 40|80] [--color=auto|always|never] [--pixels[=P] [options]]",
    .summary = "print screens to the terminal in their colours",
    .description = "Prints each screen file to standard output in its colours, as the editor "
                   "shows it, and resets the colours after each row; without colours, the "
                   "characters alone. A FILE of - is read from standard input. Through a "
                   "pager: glyphboardwright show --color=always Z1.HLP | less -R",
    .options = options,
    .operands = Operands::screen_files,
    .run = show_command,
};

} // namespace gbw
