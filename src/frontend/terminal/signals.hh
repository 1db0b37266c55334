// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include <termios.h>

namespace gbw {

// Runs in a crash signal's handler once the terminal is restored, so async-signal-safe calls
// only: leaves what it can behind and writes a note for standard error into `note`, returning
// its length.
using CrashRescue = std::size_t (*)(char* note, std::size_t capacity);
void set_crash_rescue(CrashRescue rescue);

// The signals while the terminal is in use. Every signal whose default action ends the program,
// apart from the crash signals, is a stop signal: held back in the main thread and only noted,
// whatever it does, so the program ends in its own order. A thread of its own takes them: it
// makes wake_descriptor() readable, interrupts the system call the main thread may be blocked
// in, and when the main thread has not begun to end within half a second, writes the rescue,
// gives the terminal back, says the note and ends the program as the signal itself. Resizes
// are noted while the program sleeps in ppoll() with sleeping_mask(). A crash signal restores
// the terminal in its handler, runs the crash rescue, and ends the program as the signal would
// have.
void install_signals();
void remove_signals();

// The program has begun to end: from here on every stop signal waits, remove_signals() or not,
// until the rescue is written, the terminal given back and the note printed. (Never returns
// when the signals' thread has begun to end the program first.) Then
// end_holding() ends the program as `first_signal` when it is not 0, or as a signal that came
// meanwhile; else it returns.
void hold_stop_signals();
void end_holding(int first_signal);

// What a crash handler sends to the terminal, the tty modes it sets back, and where its note
// goes; armed until disarmed.
void arm_crash_restore(std::string_view text, const termios& modes, int error_descriptor);
void disarm_crash_restore();

// The stop signal that came, 0 if none.
int stop_signal();
// Readable once a stop signal came; -1 when the signals come as handlers in ppoll() instead.
int wake_descriptor();
// A resize came since the last call.
bool take_resize();
bool resize_pending();
const sigset_t* sleeping_mask();

} // namespace gbw
