// SPDX-License-Identifier: MIT
#include "headless_host.hh"

#include <algorithm>

namespace gbw {

// Feeds scripted keys to the attached machine: a wait for input presses the next key or halts the
// machine, and a timed wait moves the clock on unless a key marked any_wait is next.
void HeadlessHost::attach(Machine& machine) {
    machine_ = &machine;
    machine.set_speaker_listener(this);
}

void HeadlessHost::add_keys(const std::vector<ScriptKey>& keys) {
    script_.insert(script_.end(), keys.begin(), keys.end());
}

void HeadlessHost::press_next() {
    machine_->keyboard().press(script_.front().key);
    script_.pop_front();
}

void HeadlessHost::wait_for_input() {
    if (!machine_) return;
    // Runs before the script is looked at, so keys added by the callback still count.
    if (on_wait) on_wait();
    if (script_.empty()) {
        machine_->halt();
        return;
    }
    press_next();
}

void HeadlessHost::wait_until(Pit until) {
    if (machine_ && !script_.empty() && script_.front().any_wait) {
        press_next();
        return;
    }
    clock_ = std::max(clock_, until);
}

void HeadlessHost::tone_cut(Pit at) {
    if (!tones_.empty() && tones_.back().end > at) tones_.back().end = at;
}

} // namespace gbw
