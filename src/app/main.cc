#include <cstdio>

#include "app/key_listing.hh"
#include "app/program.hh"
#include "app/rescue.hh"
#include "cli/subcommands.hh"
#include "core/editor.hh"
#include "frontend/terminal/colour_probe.hh"
#include "frontend/terminal/terminal_host.hh"
#include "platform/disk_files.hh"
#include "platform/font_shelf.hh"
#include "platform/machine.hh"

int main(int argc, char** argv) {
    if (argc > 1)
        return gbw::run_command_line(argc, argv, GBW_VERSION, gbw::key_listing(),
                                     gbw::probe_colour_depth);

    gbw::DiskFiles files;
    gbw::TerminalHost host;
    if (!host.start()) {
        std::fputs("glyphboardwright: needs a full-screen terminal on standard input and output\n",
                   stderr);
        return 1;
    }
    gbw::Machine machine(host, files);
    host.attach(machine);
    gbw::Editor editor(machine);
    gbw::FolderFontShelf fonts(gbw::font_folders_from_environment());
    editor.fonts = &fonts;
    gbw::Rescue rescue(machine);
    gbw::run_program(editor);
    return gbw::end_program(host, machine, rescue);
}
