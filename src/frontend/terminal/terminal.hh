// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <termkey.h>

#include "keymap.hh"
#include "platform/machine.hh"
#include "terminal_codes.hh"

namespace gbw {

// The controlling terminal while the program runs: its terminfo entry gives the codes to
// write, libtermkey decodes keys, the signals that must end the program are caught, and at
// the end (or on a fatal signal) the terminal gets back its modes, colours and cursor.
class Terminal {
  public:
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() { finish(nullptr, false); }

    // False when standard input and output are not a usable terminal.
    bool start();
    // Gives the terminal back; the final screen, if any, is written onto the normal screen
    // with the cursor at the start of its row `cursor_row`. `cursor_shape_sent`: the terminal
    // is told to use its own cursor shape again.
    void finish(const FinalScreen* final_screen, bool cursor_shape_sent);
    bool active() const { return active_; }

    TermKey* keys() { return keys_; }
    KeyMap& key_map() { return key_map_; }
    const TerminalCodes& codes() const { return codes_; }
    int lines() const { return lines_; }
    int columns() const { return columns_; }

    enum class Wake { input, timeout, interrupted };
    // Sleeps until the terminal has input, the timeout passes (none: no limit) or a signal
    // comes; no signal is lost between a check and the sleep.
    Wake wait(std::optional<std::chrono::nanoseconds> timeout);

    // Reads what the terminal has sent: 0 bytes when it has gone away (its input ended or
    // failed), empty when there was nothing after all.
    std::optional<std::size_t> read_input(char* bytes, std::size_t capacity);

    // A size change since the last call: lines() and columns() give the new size.
    bool take_resize();
    // The signal that asked the program to stop, 0 if none.
    int stop_signal() const;

    // Writes what was painted, all of it.
    void write_out(std::string_view bytes);

  private:
    bool read_size();
    void restore_stderr();
    std::string emergency_restore() const;

    bool active_ = false;
    bool terminfo_ = false;
    TermKey* keys_ = nullptr;
    KeyMap key_map_;
    TerminalCodes codes_;
    int lines_ = 0;
    int columns_ = 0;
    int saved_stderr_ = -1;
};

} // namespace gbw
