// SPDX-License-Identifier: MIT
#include "terminal_host.hh"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "clipboard_sequence.hh"

namespace gbw {

// Runs the machine's waits on a terminal: each wait paints the display, then loops over stop
// signals, size changes, held keys and a bounded sleep. Bytes read go through the decoder into
// held_, and deliver_keys() presses them on the machine's keyboard; an unfinished sequence sets
// escape_deadline_, which shortens the sleep. What present() paints is gathered in frame_ and
// written at once. start() must succeed before painter and decoder exist, and until attach() a
// wait returns immediately.
TerminalHost::TerminalHost() : start_(Clock::now()) {}

TerminalHost::~TerminalHost() {
    finish();
}

bool TerminalHost::start() {
    if (!terminal_.start()) return false;
    painter_.emplace(terminal_.codes());
    // A screen of changes in one write.
    frame_.reserve(64 * 1024);
    // The key handle is null until terminal_.start() has run, so the decoder cannot be built any
    // earlier.
    decoder_.emplace(terminal_.keys(), terminal_.key_map());
    const char* term = std::getenv("TERM");
    takes_clipboard_ = takes_clipboard_sequence(term ? term : "");
    return true;
}

void TerminalHost::attach(Machine& machine) {
    machine_ = &machine;
    // Where no sound can play the tones take no time, and SDL is never loaded.
    machine.set_speaker_silent(!bell_.sound_plays());
    // The first tone opens the sound device.
    if (bell_.sound_plays()) machine.set_speaker_listener(&audio_);
}

// The destructor calls this again after an explicit finish(); machine_ is null by then, so the
// machine is not touched a second time.
void TerminalHost::finish() {
    if (machine_) machine_->set_speaker_listener(nullptr);
    // What was due until now plays out; a tone still sounding stops here.
    audio_.tone_cut(now());
    audio_.close();
    if (terminal_.active()) {
        if (painter_) {
            frame_.clear();
            painter_->erase_status(frame_);
            terminal_.write_out(frame_);
        }
        // This points at the machine's own final screen, not a copy, so the machine must still
        // exist when the terminal is given back.
        const FinalScreen* final_screen =
            machine_ && machine_->final_screen() ? &*machine_->final_screen() : nullptr;
        terminal_.finish(final_screen, painter_ && painter_->cursor_shape_sent());
    }
    machine_ = nullptr;
}

Pit TerminalHost::now() {
    return std::chrono::duration_cast<Pit>(Clock::now() - start_);
}

void TerminalHost::wait_for_input() {
    wait(std::nullopt);
}

void TerminalHost::show_display() {
    if (machine_ && !machine_->halted() && terminal_.active()) present(false);
}

void TerminalHost::hand_to_clipboard(std::string_view text) {
    if (takes_clipboard_ && terminal_.active()) terminal_.write_out(clipboard_sequence(text));
}

bool TerminalHost::show_picture() {
    if (!machine_ || machine_->halted() || !terminal_.active() || !painter_) return false;
    present(false);
    std::string typed;
    const std::string picture = pictures_.picture_of(*machine_, STDIN_FILENO, STDOUT_FILENO, typed);
    // Keys typed while the picture was being prepared are kept even when no picture comes of it,
    // hence before the test for an empty one.
    if (!typed.empty()) {
        decoder_->feed(typed, held_);
        note_waiting();
    }
    if (picture.empty()) return false;
    frame_.clear();
    painter_->place_cursor(false, 0, 0, false, frame_);
    frame_ += picture;
    terminal_.write_out(frame_);
    // The picture moved the cursor behind the painter's back.
    painter_->invalidate();
    picture_shown_ = true;
    return true;
}

void TerminalHost::end_picture() {
    // The flag is cleared before present(), which does nothing while it is set; without a picture
    // on show the call has no effect.
    if (!std::exchange(picture_shown_, false) || !terminal_.active()) return;
    terminal_.write_out(pictures_.removal());
    present(true);
}

void TerminalHost::wait_until(Pit until) {
    wait(until);
}

// Returns when keys were delivered, `until` is reached, or the machine has halted; without `until`
// only the first and last apply. A sleep that ends for another reason just goes round the loop
// again.
void TerminalHost::wait(std::optional<Pit> until) {
    if (!machine_ || machine_->halted() || !terminal_.active()) return;
    present(false);
    for (;;) {
        if (const int signal_number = terminal_.stop_signal()) {
            stop_signal_ = signal_number;
            stop();
            return;
        }
        if (terminal_.take_resize()) present(true);
        // Asked before sleeping, since keys may already be held from an earlier read or from
        // show_picture().
        if (deliver_keys()) return;
        if (machine_->halted()) return;

        std::optional<std::chrono::nanoseconds> timeout;
        const Pit at = now();
        if (until) {
            if (at >= *until) return;
            // The cast drops fractions of a nanosecond, so one is added to avoid waking just short
            // of the time: 838.1 ns left becomes 838, then 839.
            timeout = std::chrono::duration_cast<std::chrono::nanoseconds>(*until - at) +
                      std::chrono::nanoseconds(1);
        }
        // Releasing the sound device may wake the loop but does not end the wait. The nearer time
        // wins: with 50 ms to `until` and 20 ms to the release, the sleep is 20 ms.
        if (audio_.can_release()) {
            if (at >= audio_.release_time()) {
                audio_.release();
            } else {
                const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    audio_.release_time() - at);
                timeout = std::min(timeout.value_or(left), left);
            }
        }
        if (escape_deadline_) {
            // A deadline already past gives a timeout of zero, not a negative one.
            const auto left = std::max(*escape_deadline_ - Clock::now(), Clock::duration::zero());
            timeout = std::min(timeout.value_or(left),
                               std::chrono::duration_cast<std::chrono::nanoseconds>(left));
        }
        const Terminal::Wake wake = terminal_.wait(timeout);
        if (wake == Terminal::Wake::input) read_keys();
        // Tested after the read, because new bytes may have completed the sequence and removed the
        // deadline, or moved it on.
        if (escape_deadline_ && Clock::now() >= *escape_deadline_) settle_keys();
    }
}

void TerminalHost::present(bool force) {
    // A picture stays as it is until its key; end_picture() paints the screen again.
    if (!painter_ || !machine_ || picture_shown_) return;
    const int lines = terminal_.lines();
    const int columns = terminal_.columns();
    frame_.clear();
    if (!ScreenPainter::fits(lines, columns)) {
        if (!notice_shown_ || force) {
            painter_->paint_notice(lines, columns, frame_);
            painter_->place_cursor(false, 0, 0, false, frame_);
            terminal_.write_out(frame_);
            notice_shown_ = true;
        }
        // With the page counted as not shown, the next present() that fits paints it even if the
        // display version is the same.
        shown_ = false;
        return;
    }
    const bool moved = force || !shown_ || machine_->display_version() != shown_version_;
    if (moved) {
        // After a resize or a picture, what the painter remembers of the screen no longer holds,
        // so it must not paint differences only.
        if (force) painter_->invalidate();
        painter_->paint(*machine_, machine_->take_page_changes(), lines, columns, frame_);
        shown_ = true;
        shown_version_ = machine_->display_version();
        notice_shown_ = false;
    }
    if (editor_) {
        const StatusSound sound{bell_.sound_plays(), sounds_at_keys_};
        painter_->paint_status(status_line(*editor_, sound), lines, columns, frame_);
    }
    // Painting the status line alone also moves the cursor, so it is put back whenever anything
    // was written to the frame.
    if (moved || !frame_.empty()) painter_->place_cursor(*machine_, frame_);
    if (editor_) bell_.ring_if_due(editor_->sounds, terminal_.codes().bell, frame_);
    if (!frame_.empty()) terminal_.write_out(frame_);
}

// True makes wait() return, so that the program can take the keys; they are pressed in the order
// they were decoded.
bool TerminalHost::deliver_keys() {
    if (held_.empty()) return false;
    // While the notice is shown the keys wait, and the design stays as it is.
    if (!ScreenPainter::fits(terminal_.lines(), terminal_.columns())) return false;
    for (const PcKey& key : held_)
        machine_->keyboard().press(key);
    held_.clear();
    bell_.keys_typed();
    if (editor_) sounds_at_keys_ = editor_->sounds.total();
    return true;
}

void TerminalHost::read_keys() {
    char bytes[4096];
    const std::optional<std::size_t> n = terminal_.read_input(bytes, sizeof bytes);
    if (!n) return;
    if (*n == 0) {
        lose_terminal();
        return;
    }
    // Answers to the picture's queries can arrive after it was drawn; they are taken out here so
    // that they are not decoded as keys.
    if (pictures_.awaits_late_answers(Clock::now()))
        decoder_->feed(pictures_.keys_among_late_answers(std::string_view(bytes, *n)), held_);
    else
        decoder_->feed(std::string_view(bytes, *n), held_);
    note_waiting();
}

void TerminalHost::settle_keys() {
    decoder_->settle(held_);
    note_waiting();
}

// Must follow each feed or settle: the wait time starts again from the latest bytes, and the
// deadline goes once nothing is pending.
void TerminalHost::note_waiting() {
    // An Esc, or the start of a sequence: it is settled after the wait time.
    if (decoder_->waiting()) {
        escape_deadline_ =
            Clock::now() + std::chrono::milliseconds(termkey_get_waittime(terminal_.keys()));
    } else {
        escape_deadline_.reset();
    }
}

// Halting is what ends the wait: wait() and the other calls that paint check halted() first.
void TerminalHost::stop() {
    if (machine_) machine_->halt();
}

void TerminalHost::lose_terminal() {
    terminal_lost_ = true;
    stop();
}

} // namespace gbw
