// SPDX-License-Identifier: MIT
#include "rescue.hh"

#include <cstdio>

#include "frontend/terminal/signals.hh"

namespace gbw {

namespace {

// The crash callback is a static function without an object, so it finds the living Rescue through
// this pointer.
Rescue* armed = nullptr;

// Appends without the C library's formatting, which a crash handler may not call.
std::size_t append(char* out, std::size_t at, std::size_t capacity, const char* text) {
    // Leaves room for the terminator: with capacity 8 and at 5, two characters go to 5 and 6 and
    // the zero to 7. The result is the terminator's position, where the next piece continues.
    while (*text && at + 1 < capacity)
        out[at++] = *text++;
    if (at < capacity) out[at] = '\0';
    return at;
}

} // namespace

Rescue::Rescue(Machine& machine) : machine_(machine) {
    // Set before the callback is installed, so a crash in between cannot reach the callback with
    // no object; the destructor undoes the two in the opposite order.
    armed = this;
    set_crash_rescue(&Rescue::on_crash);
}

Rescue::~Rescue() {
    set_crash_rescue(nullptr);
    armed = nullptr;
}

std::size_t Rescue::on_crash(char* note, std::size_t capacity) {
    return armed ? armed->write(note, capacity) : 0;
}

// Serves both the crash callback and leave_design, so it works in the caller's buffer and the
// member bytes_ and builds no strings of its own. It returns the note's length, 0 when nothing is
// unsaved.
std::size_t Rescue::write(char* note, std::size_t capacity) {
    if (capacity == 0) return 0;
    const int count = machine_.unsaved_designs(bytes_);
    note[0] = '\0';
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const RescueFile file = directory_.write(bytes_[i]);
        at = append(note, at, capacity, "glyphboardwright: ");
        if (file.number) {
            at = append(note, at, capacity, "the unsaved design is in ");
            // The directory writes straight into the rest of the note and returns the length it
            // added, so at must advance by that result.
            at += directory_.path(file, note + at, capacity - at);
            if (file.in_fallback) {
                at = append(note, at, capacity, ", as ");
                at += directory_.directory(false, note + at, capacity - at);
                at = append(note, at, capacity, " could not take it");
            }
        } else {
            at = append(note, at, capacity, "the unsaved design could not be saved in ");
            at += directory_.directory(false, note + at, capacity - at);
            if (directory_.has_fallback()) {
                at = append(note, at, capacity, " nor in ");
                at += directory_.directory(true, note + at, capacity - at);
            }
        }
        at = append(note, at, capacity, "\n");
    }
    return at;
}

std::string Rescue::leave_design() {
    char note[2 * 3 * 4608];
    return std::string(note, write(note, sizeof note));
}

int end_program(TerminalHost& host, Machine& machine, Rescue& rescue) {
    // A second signal, as a closing terminal or a service manager sends, waits for the note.
    hold_stop_signals();
    // Zero means no stop signal came.
    const int signal_number = host.stop_signal();
    const bool unplanned = signal_number || host.terminal_lost() || machine.broken();
    // Written before the terminal is given back: a hang-up may end the program there.
    const std::string note = unplanned ? rescue.leave_design() : std::string();
    // The note is printed only after this, so that it lands on the user's ordinary terminal and
    // not on the editor's full screen.
    host.finish();
    std::fputs(note.c_str(), stderr);
    std::fflush(stderr);
    end_holding(signal_number);
    // Reached when no stop signal ended the program in end_holding; a lost terminal counts as
    // failure, a normal quit as success.
    return host.terminal_lost() ? 1 : 0;
}

} // namespace gbw
