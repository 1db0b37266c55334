// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

#include "formats/terminal_picture.hh"

namespace gbw {

// How long a terminal has to answer the picture queries: every terminal answers the last at
// once, so only a slow link waits, such as a satellite's round trip of well over half a second.
inline constexpr std::chrono::milliseconds picture_answer_limit{1000};

// Writes the picture queries to out_fd and reads in_fd (a terminal in raw mode) until their
// answers are complete or the limit passes; gives all it read, keys typed meanwhile too.
std::string ask_for_pictures(int in_fd, int out_fd, std::chrono::milliseconds limit);

// The answers, with the cell size worked out from the window's where the terminal gave only
// that, and the window's from the kernel's record where it gave neither.
TerminalPictures pictures_of(int fd, const std::string& answers);

// For a subcommand whose standard output is a terminal: asks it through /dev/tty, in raw
// mode for the time of the question only.
TerminalPictures probe_pictures();

} // namespace gbw
