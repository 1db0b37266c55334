// SPDX-License-Identifier: MIT
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_listing.hh"
#include "app/opened_file.hh"
#include "app/program.hh"
#include "app/rescue.hh"
#include "cli/png_export.hh"
#include "cli/subcommands.hh"
#include "core/editor.hh"
#include "formats/visible_text.hh"
#include "frontend/terminal/colour_probe.hh"
#include "frontend/terminal/picture_probe.hh"
#include "frontend/terminal/terminal_host.hh"
#include "platform/machine.hh"
#include "system/disk_files.hh"
#include "system/file_status.hh"
#include "system/font_shelf.hh"

namespace {

// The picture key's pictures come from the image export program, started at the first.
gbw::PictureDrawer picture_drawer() {
    // The two formats keep separate exporters because a run of the export program holds the
    // options it was started with. Each stays empty until the first picture in its format is
    // drawn.
    struct Runs {
        std::optional<gbw::PngExporter> png, sixel;
    };
    // PngExporter cannot be copied, so a closure holding one directly could not be either. Through
    // the shared pointer, copies of the closure draw with the same runs.
    auto runs = std::make_shared<Runs>();
    return [runs](std::span<const std::uint8_t> cells, int columns, gbw::DisplayKind display,
                  gbw::PictureProtocol protocol, std::vector<std::uint8_t>& picture) {
        const bool sixel = protocol == gbw::PictureProtocol::sixel;
        std::optional<gbw::PngExporter>& run = sixel ? runs->sixel : runs->png;
        if (!run) run.emplace(gbw::PngOptions{.sixel = sixel});
        std::string error;
        return run->draw(cells, columns, display, picture, error);
    };
}

} // namespace

int main(int argc, char** argv) {
    // Declared outside the branch because run_program gets a pointer into it and reads it after
    // start-up.
    std::optional<gbw::OpenedFile> opened;
    if (argc > 1) {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const auto path = gbw::editor_file_argument(args);
        // Arguments that name no file to edit belong to the command line, whose result becomes the
        // exit status.
        if (!path)
            return gbw::run_command_line(argc, argv, GBW_VERSION, gbw::key_listing,
                                         gbw::probe_colour_depth, gbw::probe_pictures);
        std::string reason;
        if (!gbw::open_file(std::string(*path), opened.emplace(), reason)) {
            // A missing file named like a command is the command mistyped, most likely.
            const std::string_view command = gbw::file_status(std::string(*path)).exists()
                                                 ? std::string_view()
                                                 : gbw::nearest_command(*path);
            std::fprintf(stderr, "glyphboardwright: %s: %s%s%s%s\n",
                         gbw::quoted_name(*path).c_str(), gbw::visible_text(reason).c_str(),
                         command.empty() ? "" : "; did you mean ", std::string(command).c_str(),
                         command.empty() ? "" : "?");
            return 1;
        }
    }

    // The order of these objects matters: the machine is built on the host and the files, the
    // editor and the rescue on the machine. Destruction runs in reverse, so the rescue disarms its
    // crash handler while the machine still exists.
    gbw::DiskFiles files;
    gbw::TerminalHost host;
    if (!host.start()) {
        std::fputs("glyphboardwright: needs a full-screen terminal on standard input and output\n",
                   stderr);
        return 1;
    }
    host.set_picture_drawer(picture_drawer());
    gbw::Machine machine(host, files);
    host.attach(machine);
    gbw::Editor editor(machine);
    host.watch(editor);
    gbw::FolderFontShelf fonts(gbw::font_folders_from_environment());
    // The editor holds a plain pointer, so the shelf has to stay alive for as long as run_program
    // uses the editor.
    editor.fonts = &fonts;
    gbw::Rescue rescue(machine);
    gbw::run_program(editor, gbw::editor_key_table(), opened ? &*opened : nullptr);
    // Called while host, machine and rescue are all alive, since the rescue reads the machine's
    // pages before the host gives the terminal back.
    return gbw::end_program(host, machine, rescue);
}
