// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/editor.hh"
#include "core/key_dispatch.hh"
#include "frontend/headless/headless_host.hh"
#include "platform/machine.hh"
#include "support/memory_files.hh"

namespace gbw::test {

// One headless run of the editor: a machine, its editor and a key script.
class Session {
  public:
    // On files held in memory, so that no test writes outside its own temporary directory.
    Session();
    // On other files: a test's own MemoryFiles, or DiskFiles inside a TempDirectory.
    explicit Session(Files& other_files);

    // The whole program from its first step, with these keys typed.
    void start_program(std::string_view keys);

    // Sets the editor up as start-up leaves it, on `display` at design width `width`, without
    // the start-up dialogues.
    void prepare(DisplayKind display = DisplayKind::colour, int width = 80);
    // The main key loop alone, on the state as it is, until the keys are used up; with the
    // editor's key table or another.
    void run_loop(std::string_view keys);
    void run_loop(std::string_view keys, const KeyTable& table);

    // The row as bytes, display columns long; `columns` cuts it.
    std::string row_text(int row, int columns = 0) const;
    std::uint8_t character(int row, int column) const;
    std::uint8_t attribute(int row, int column) const;
    // Every byte of the page image, 4096.
    std::vector<std::uint8_t> page() const;
    const std::vector<Tone>& tones() const { return host.tones(); }

    HeadlessHost host;
    // The files unless the session was given others.
    MemoryFiles memory_files;
    Machine machine;
    Editor editor{machine};
};

std::vector<ScriptKey> keys(std::string_view notation);

} // namespace gbw::test
