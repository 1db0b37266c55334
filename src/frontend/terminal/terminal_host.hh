// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/editor.hh"
#include "key_decoder.hh"
#include "picture_overlay.hh"
#include "platform/host.hh"
#include "platform/machine.hh"
#include "screen_painter.hh"
#include "speaker_audio.hh"
#include "terminal.hh"
#include "terminal_bell.hh"

namespace gbw {

// The machine in a terminal: the display painted from the terminal's terminfo codes, keys read with
// libtermkey in a poll() loop, tones played with SDL2. Both waits present the screen first, then
// sleep until a key comes (or the tone's end); nothing polls while idle.
class TerminalHost : public Host {
  public:
    TerminalHost();
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;
    ~TerminalHost() override;

    // False when there is no usable terminal; a missing sound device only means silence.
    bool start();
    void attach(Machine& machine);
    // The editor whose sounds (and state) the terminal shows; it is only read.
    void watch(const Editor& editor) { editor_ = &editor; }
    // Stops the sound and gives the terminal back, with the final screen left on it.
    void finish();
    // The signal that stopped the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT), 0 if none.
    int stop_signal() const { return stop_signal_; }
    // The terminal's input ended or failed: it has gone away.
    bool terminal_lost() const { return terminal_lost_; }

    Pit now() override;
    void wait_for_input() override;
    void show_display() override;
    void hand_to_clipboard(std::string_view text) override;
    bool show_picture() override;
    void end_picture() override;
    // How the pictures of the picture key are drawn; without it the key is refused.
    void set_picture_drawer(PictureDrawer drawer) { pictures_.set_drawer(std::move(drawer)); }
    void wait_until(Pit until) override;

  private:
    using Clock = std::chrono::steady_clock;

    void wait(std::optional<Pit> until);
    void present(bool force);
    bool deliver_keys();
    void read_keys();
    void settle_keys();
    void note_waiting();
    void stop();
    void lose_terminal();

    Clock::time_point start_;
    Terminal terminal_;
    SpeakerAudio audio_;
    TerminalBell bell_{sound_can_play()};
    std::optional<ScreenPainter> painter_;
    std::optional<KeyDecoder> decoder_;
    Machine* machine_ = nullptr;
    const Editor* editor_ = nullptr;
    // Kept between reads, so that a key costs no allocation.
    std::vector<PcKey> held_;
    // What one present() writes, kept for the same reason.
    std::string frame_;
    std::optional<Clock::time_point> escape_deadline_;
    bool shown_ = false;
    std::uint64_t shown_version_ = 0;
    bool notice_shown_ = false;
    // The sounds made until the last keys were typed: the status line names those after.
    std::uint32_t sounds_at_keys_ = 0;
    int stop_signal_ = 0;
    bool terminal_lost_ = false;
    bool takes_clipboard_ = false;
    PictureOverlay pictures_;
    bool picture_shown_ = false;
};

} // namespace gbw
