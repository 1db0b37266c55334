#include <cstdio>
#include <cstring>

#include "app/program.hh"
#include "app/rescue.hh"
#include "core/editor.hh"
#include "frontend/terminal/terminal_host.hh"
#include "platform/disk_files.hh"
#include "platform/machine.hh"

namespace {

constexpr const char* usage =
    "Usage: glyphboardwright [--help | --version]\n"
    "A full-screen, keyboard-only designer of PC text-mode screens. It takes no other\n"
    "options: every setting is made with keys while it runs. F10 twice ends it.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("glyphboardwright " GBW_VERSION);
            return 0;
        }
        std::fputs(usage, stderr);
        return 2;
    }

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
    gbw::Rescue rescue(machine);
    gbw::run_program(editor);
    return gbw::end_program(host, machine, rescue);
}
