// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/subcommands.hh"

namespace gbw::test {

// Runs the whole command line in memory for tests: arguments and standard input go in as strings,
// and the status and both output texts come back together.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
    int error_lines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
};

// The program run with these arguments, on string streams; `input` is what standard input holds.
inline Outcome run(const std::vector<std::string>& words, const std::string& input = "") {
    const std::vector<std::string_view> args(words.begin(), words.end());
    TextOut out, err;
    CommandIo io{out, err, [] { return ColourDepth::sixteen; }};
    io.read_in = [&input](std::vector<std::uint8_t>& bytes, std::size_t limit) {
        // One byte past the limit is handed over when there is more: with a limit of 4, 6 bytes of
        // input give 5 and too_large, while 4 give all 4 and whole.
        bytes.assign(input.begin(), input.begin() + std::min(input.size(), limit + 1));
        return input.size() > limit ? ReadOutcome::too_large : ReadOutcome::whole;
    };
    Outcome r;
    r.status = run_command_line(
        args, "1.0", [] { return std::string("the editor's keys\n"); }, io);
    r.out = out.text();
    r.err = err.text();
    return r;
}

} // namespace gbw::test
