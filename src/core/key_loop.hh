// SPDX-License-Identifier: MIT
#pragma once

#include "editor.hh"
#include "key_dispatch.hh"

namespace gbw {

// The `read key` primitive: never waits; the empty text when no key is waiting.
KeyText read_key(Editor& ed);

// Polls until a key arrives, for the commands that read their own keys. The empty text means
// the machine has stopped: the caller gives up at once and returns.
KeyText wait_key(Editor& ed);

// Places the cursor, polls, dispatches, until the program ends.
void run_key_loop(Editor& ed, const KeyTable& table);

} // namespace gbw
