// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "key_notation.hh"
#include "platform/host.hh"
#include "platform/machine.hh"

namespace gbw {

// Runs the machine on a virtual clock with keys from a script and a log of every tone.
// Each time the program waits for input the next key is pressed; when none is left the
// machine stops, so a session always ends.
class HeadlessHost : public Host, public SpeakerListener {
  public:
    void attach(Machine& machine);
    void add_keys(const std::vector<ScriptKey>& keys);
    bool script_done() const { return script_.empty(); }

    // Called each time the program waits for a key, before the next is pressed: what a front
    // end would show then.
    std::function<void()> on_wait;

    Pit now() override { return clock_; }
    void wait_for_input() override;
    void wait_until(Pit until) override;
    // Lets virtual time pass, as a user who waits between two keys.
    void advance(Pit duration) { clock_ += duration; }

    void hand_to_clipboard(std::string_view text) override { clipboard_.emplace_back(text); }
    // Every text handed to the system's clipboard, oldest first.
    const std::vector<std::string>& clipboard() const { return clipboard_; }

    // Pictures are refused unless shows_pictures is set; those shown and ended are counted.
    bool show_picture() override {
        pictures_shown += shows_pictures;
        return shows_pictures;
    }
    void end_picture() override { ++pictures_ended; }
    bool shows_pictures = false;
    int pictures_shown = 0;
    int pictures_ended = 0;

    void tone_started(const Tone& tone) override { tones_.push_back(tone); }
    void tone_cut(Pit at) override;
    const std::vector<Tone>& tones() const { return tones_; }
    void clear_tones() { tones_.clear(); }

  private:
    void press_next();

    Machine* machine_ = nullptr;
    std::deque<ScriptKey> script_;
    Pit clock_{};
    std::vector<Tone> tones_;
    std::vector<std::string> clipboard_;
};

} // namespace gbw
