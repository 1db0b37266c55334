// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/machine.hh"

namespace gbw {

// Where ALSA puts its devices.
constexpr const char* alsa_devices = "/dev/snd";

// Whether a sound could go anywhere: SDL_AUDIODRIVER chosen, a PulseAudio server named in
// PULSE_SERVER, a PulseAudio or PipeWire socket in XDG_RUNTIME_DIR, or an ALSA playback
// device in `devices`.
bool sound_can_play(const char* devices = alsa_devices);

// Plays the emulated speaker's tones as square waves through SDL2 audio, which is loaded
// and opened when the first tone is due, and only where a sound can play. Each tone's wave
// is computed from the sample index since its start; tones that follow one another end to
// end stay end to end, and a tone after a silence starts at once, a short lead after the
// samples already handed to the device.
class SpeakerAudio : public SpeakerListener {
  public:
    // `devices`: where the ALSA devices are.
    explicit SpeakerAudio(const char* devices = alsa_devices) : devices_(devices) {}
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio() override { close(); }

    // Opens the sound device, or SDL's silent dummy device when SDL finds none; paused until
    // start(). False where no sound can play (SDL is not loaded then), when not even the
    // dummy works, or SDL is not installed: then every tone is silent. tone_started() opens
    // and starts the device itself when it is not open.
    bool open();
    void start();
    // Lets the tones scheduled so far play out, for at most play_out_limit, then closes; a
    // tone that sounds on should be cut first (tone_cut) where it is to stop.
    void close();
    bool is_open() const { return device_ != 0; }

    // An open device keeps SDL's audio thread waking for every buffer, so it is released
    // once the speaker has been quiet for a while; the next tone opens it again.
    bool can_release() const { return device_ != 0 && ready_; }
    Pit release_time() const { return last_end_ + release_delay; }
    void release();
    static constexpr Pit release_delay{1193180};

    int sample_rate() const { return rate_; }
    std::int64_t lead_samples() const { return lead_; }
    std::int64_t samples_rendered();

    void tone_started(const Tone& tone) override;
    void tone_cut(Pit at) override;

    static constexpr std::int16_t amplitude = 6000;
    static constexpr std::chrono::milliseconds play_out_limit{150};

  private:
    struct Scheduled {
        int frequency;
        std::int64_t start;
        std::int64_t end;
    };

    static void callback(void* self, std::uint8_t* stream, int length);
    void render(std::int16_t* out, int count);
    std::int64_t sample_at(Pit time) const;
    bool open_device();
    void play_out();

    const char* devices_;
    std::uint32_t device_ = 0;
    bool tried_ = false;
    bool sdl_started_ = false;
    bool playing_ = false;
    bool ready_ = false; // the audio subsystem works and may open its device again
    Pit last_end_{};
    int rate_ = 48000;
    std::int64_t lead_ = 0;
    // Touched by the audio thread; guarded by the device lock.
    std::deque<Scheduled> tones_;
    std::int64_t rendered_ = 0;
    bool anchored_ = false;
    Pit anchor_time_{};
    std::int64_t anchor_sample_ = 0;
};

} // namespace gbw
