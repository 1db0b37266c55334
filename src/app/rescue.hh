// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "formats/screen_file_format.hh"
#include "frontend/terminal/terminal_host.hh"
#include "platform/machine.hh"
#include "system/rescue_directory.hh"

namespace gbw {

// Keeps the design when the program ends without the user's quit: a stop signal, a hang-up,
// Ctrl-Break or a crash leave the unsaved page image of each display as RESCUEn.HLP in the
// start directory, the active display's first, with a note on standard error. One at a time; armed
// for crashes while it lives.
class Rescue {
  public:
    explicit Rescue(Machine& machine);
    Rescue(const Rescue&) = delete;
    Rescue& operator=(const Rescue&) = delete;
    ~Rescue();

    // Writes the rescue file when the design is unsaved; the note for standard error, empty
    // when nothing was unsaved.
    std::string leave_design();

  private:
    static std::size_t on_crash(char* note, std::size_t capacity);
    std::size_t write(char* note, std::size_t capacity);

    Machine& machine_;
    RescueDirectory directory_;
    std::array<ScreenFileBytes, 2> bytes_{};
};

// After the key loop: the rescue when the end was not the user's, the terminal given back, the
// note, then the exit status; a stop signal ends the program as that signal.
int end_program(TerminalHost& host, Machine& machine, Rescue& rescue);

} // namespace gbw
