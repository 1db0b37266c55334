// SPDX-License-Identifier: MIT
#pragma once

namespace gbw {

// The signals of a subcommand's writes: past the file-size limit (ulimit -f) a write fails and
// is reported, instead of SIGXFSZ ending the process with the temporary file left behind; a
// reader that closes the pipe early (head, a pager) ends the process quietly with SIGPIPE, as
// it ends any command of a pipeline, even where the caller had it ignored; a signal that ends
// the process first removes the temporary name of a file being written.
void set_command_signals();

} // namespace gbw
