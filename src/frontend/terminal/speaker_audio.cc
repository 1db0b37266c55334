#include "speaker_audio.hh"

#include <algorithm>

#include <SDL.h>

namespace gbw {

namespace {

void quiet_log(void*, int, SDL_LogPriority, const char*) {}

class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

} // namespace

bool SpeakerAudio::open() {
    if (device_) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(quiet_log, nullptr);
    if (SDL_Init(0) != 0) return false;
    sdl_started_ = true;
    // SDL_AUDIODRIVER and the disk driver's settings are SDL's own and keep working.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (open_device()) return ready_ = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (open_device()) return ready_ = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_Quit();
    sdl_started_ = false;
    return false;
}

bool SpeakerAudio::open_device() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SpeakerAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return false;
    tones_.clear();
    rendered_ = 0;
    anchored_ = false;
    rate_ = have.freq;
    // Two device buffers: a tone that follows another is scheduled before its samples are due.
    lead_ = 2 * static_cast<std::int64_t>(have.samples);
    return true;
}

void SpeakerAudio::start() {
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

void SpeakerAudio::release() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SpeakerAudio::close() {
    release();
    ready_ = false;
    if (sdl_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        sdl_started_ = false;
    }
}

std::int64_t SpeakerAudio::samples_rendered() {
    DeviceLock lock(device_);
    return rendered_;
}

std::int64_t SpeakerAudio::sample_at(Pit time) const {
    const std::int64_t pit = (time - anchor_time_).count();
    const std::int64_t per_second = Pit::period::den;
    const std::int64_t scaled = pit * rate_;
    const std::int64_t rounded = scaled >= 0 ? (scaled + per_second / 2) / per_second
                                             : -((-scaled + per_second / 2) / per_second);
    return anchor_sample_ + rounded;
}

void SpeakerAudio::tone_started(const Tone& tone) {
    last_end_ = std::max(last_end_, tone.end);
    if (!device_) {
        if (!ready_ || !open_device()) return;
        start();
    }
    DeviceLock lock(device_);
    const bool idle = tones_.empty() || tones_.back().end <= rendered_;
    const std::int64_t earliest = rendered_ + lead_;
    std::int64_t start = anchored_ ? sample_at(tone.start) : 0;
    // After a silence the clock is taken again from the device, so that neither a late
    // wake-up nor a drift between the two clocks shifts the start; within a run of tones the
    // mapping stays, and so does their spacing.
    if (!anchored_ || start < rendered_ ||
        (idle && (start < earliest || start > earliest + lead_))) {
        anchored_ = true;
        anchor_time_ = tone.start;
        anchor_sample_ = earliest;
        start = earliest;
    }
    std::int64_t end = sample_at(tone.end);
    if (!tones_.empty() && start < tones_.back().end) {
        end += tones_.back().end - start;
        start = tones_.back().end;
    }
    if (end > start) tones_.push_back(Scheduled{tone.frequency, start, end});
}

void SpeakerAudio::tone_cut(Pit at) {
    last_end_ = std::min(last_end_, at);
    if (!device_) return;
    DeviceLock lock(device_);
    if (tones_.empty() || !anchored_) return;
    Scheduled& last = tones_.back();
    const std::int64_t cut = std::max(sample_at(at), rendered_);
    if (cut < last.end) last.end = std::max(cut, last.start);
}

void SpeakerAudio::callback(void* self, std::uint8_t* stream, int length) {
    static_cast<SpeakerAudio*>(self)->render(reinterpret_cast<std::int16_t*>(stream),
                                             length / static_cast<int>(sizeof(std::int16_t)));
}

void SpeakerAudio::render(std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const std::int64_t s = rendered_ + i;
        while (!tones_.empty() && tones_.front().end <= s)
            tones_.pop_front();
        std::int16_t value = 0;
        if (!tones_.empty() && tones_.front().start <= s) {
            const Scheduled& t = tones_.front();
            const std::int64_t half_periods = 2 * t.frequency * (s - t.start) / rate_;
            value = half_periods % 2 == 0 ? amplitude : -amplitude;
        }
        out[i] = value;
    }
    rendered_ += count;
}

} // namespace gbw
