// SPDX-License-Identifier: MIT
#include "speaker_audio.hh"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include "system/run_time_library.hh"

namespace gbw {

namespace {

// SDL is loaded when the first tone is due, not linked: with it come the desktop's
// libraries, which would cost every start time and memory that a quiet session never uses.
constexpr const char* sdl_library = "libSDL2-2.0.so.0";

// decltype takes only the types from SDL's header, so naming the functions here creates no link
// dependency on the library.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction;
    decltype(&SDL_Init) Init;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_Quit) Quit;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
};

// Loaded once and kept: SDL cannot be unloaded safely once its threads have run.
const Sdl* sdl() {
    return load_once<Sdl>(sdl_library, [](RunTimeLibrary& library, Sdl& f) {
        library.find("SDL_SetHint", f.SetHint);
        library.find("SDL_SetHintWithPriority", f.SetHintWithPriority);
        library.find("SDL_LogSetOutputFunction", f.LogSetOutputFunction);
        library.find("SDL_Init", f.Init);
        library.find("SDL_InitSubSystem", f.InitSubSystem);
        library.find("SDL_QuitSubSystem", f.QuitSubSystem);
        library.find("SDL_Quit", f.Quit);
        library.find("SDL_OpenAudioDevice", f.OpenAudioDevice);
        library.find("SDL_CloseAudioDevice", f.CloseAudioDevice);
        library.find("SDL_PauseAudioDevice", f.PauseAudioDevice);
        library.find("SDL_LockAudioDevice", f.LockAudioDevice);
        library.find("SDL_UnlockAudioDevice", f.UnlockAudioDevice);
    });
}

// Drops SDL's log messages, which its default output function would print on standard error.
void quiet_log(void*, int, SDL_LogPriority, const char*) {}

// While one lives, SDL does not run the callback of this device, so the fields shared with
// render() hold still. Device 0 means none is open and locks nothing, which lets
// samples_rendered() be called without a device.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) sdl()->LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) sdl()->UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

// A variable that is set but empty counts as not set.
bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool is_socket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// ALSA names its playback devices pcmC<card>D<device>p.
bool has_playback_device(const char* devices) {
    DIR* directory = ::opendir(devices);
    if (!directory) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(directory)) {
        const std::size_t length = std::strlen(entry->d_name);
        // The prefix test comes first, so the name has at least four characters when its last one
        // is read. pcmC0D0p matches; pcmC0D0c, a capture device, does not.
        if (std::strncmp(entry->d_name, "pcmC", 4) == 0 && entry->d_name[length - 1] == 'p') {
            found = true;
            break;
        }
    }
    ::closedir(directory);
    return found;
}

} // namespace

bool sound_can_play(const char* devices) {
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    if (set("XDG_RUNTIME_DIR")) {
        const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
        if (is_socket(runtime + "/pulse/native") || is_socket(runtime + "/pipewire-0")) return true;
    }
    return has_playback_device(devices);
}

bool SpeakerAudio::open() {
    if (device_) return true;
    // Set before anything can fail, so that tone_started() does not repeat a failed search at
    // every tone.
    tried_ = true;
    // SDL and the libraries it brings would only find the dummy device.
    if (!sound_can_play(devices_)) return false;
    const Sdl* f = sdl();
    if (!f) return false;
    // Has to be set before SDL starts, or SDL may put its own handlers on SIGINT and SIGTERM,
    // which signals.cc manages.
    f->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    f->LogSetOutputFunction(quiet_log, nullptr);
    if (f->Init(0) != 0) return false;
    sdl_started_ = true;
    // SDL_AUDIODRIVER and the disk driver's settings are SDL's own and keep working.
    if (f->InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (open_device()) return ready_ = true;
        f->QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The override priority makes this win over SDL_AUDIODRIVER in the environment. SDL picks its
    // driver as the audio subsystem starts, hence the shutdown above and the second start below.
    f->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (f->InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (open_device()) return ready_ = true;
        f->QuitSubSystem(SDL_INIT_AUDIO);
    }
    f->Quit();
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
    // Only the rate and the buffer size may differ from the request; SDL converts the rest, so
    // render() can count on 16-bit mono.
    device_ =
        sdl()->OpenAudioDevice(nullptr, 0, &want, &have,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return false;
    tones_.clear();
    rendered_ = 0;
    anchored_ = false;
    playing_ = false;
    // Taken from what the device granted. With 512 samples at 48000 Hz the lead is 1024 samples,
    // about 21 ms.
    rate_ = have.freq;
    // Two device buffers: a tone that follows another is scheduled before its samples are due.
    lead_ = 2 * static_cast<std::int64_t>(have.samples);
    return true;
}

void SpeakerAudio::start() {
    if (!device_) return;
    sdl()->PauseAudioDevice(device_, 0);
    playing_ = true;
}

void SpeakerAudio::release() {
    if (device_) {
        sdl()->CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SpeakerAudio::play_out() {
    // A paused device renders nothing, so waiting on it would only run into the time limit.
    if (!device_ || !playing_) return;
    std::int64_t until = 0;
    {
        DeviceLock lock(device_);
        if (tones_.empty()) return;
        // The device's own buffers go out with the silence that follows the last tone.
        until = tones_.back().end + lead_;
    }
    const auto give_up = std::chrono::steady_clock::now() + play_out_limit;
    while (samples_rendered() < until && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SpeakerAudio::close() {
    play_out();
    release();
    // tried_ stays set, so after this a tone is silent until open() is called again.
    ready_ = false;
    if (sdl_started_) {
        sdl()->QuitSubSystem(SDL_INIT_AUDIO);
        sdl()->Quit();
        sdl_started_ = false;
    }
}

std::int64_t SpeakerAudio::samples_rendered() {
    DeviceLock lock(device_);
    return rendered_;
}

// Rounds to the nearest sample on both sides of the anchor. Integer division truncates towards
// zero, so a time before the anchor is negated, rounded and negated back: -7 over 10 gives -1,
// where adding half directly would give 0.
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
    // ready_ outlives release(), so a later tone needs only open_device(), and if that fails the
    // next tone tries again.
    if (!device_) {
        // The first tone loads SDL and opens the device; after a release, only the device.
        const bool opened = ready_ ? open_device() : !tried_ && open();
        if (!opened) return;
        start();
    }
    DeviceLock lock(device_);
    // With rendered_ at 48000 and a lead of 1024, an idle speaker keeps the mapping for starts
    // from 49024 to 50048; a start at 48500 or 60000 is anchored anew at 49024.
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
    // An overlapping tone is moved back whole and keeps its length: after a tone ending at 5000,
    // 4990 to 5990 becomes 5000 to 6000.
    if (!tones_.empty() && start < tones_.back().end) {
        end += tones_.back().end - start;
        start = tones_.back().end;
    }
    // Empty tones are left out. Entries stay in order, which is why render() looks only at the
    // front and the tests above only at the back.
    if (end > start) tones_.push_back(Scheduled{tone.frequency, start, end});
}

void SpeakerAudio::tone_cut(Pit at) {
    last_end_ = std::min(last_end_, at);
    if (!device_) return;
    DeviceLock lock(device_);
    if (tones_.empty() || !anchored_) return;
    Scheduled& last = tones_.back();
    // Samples already rendered cannot be taken back, so the cut falls no earlier than rendered_. A
    // cut before the tone's start leaves it empty, and render() drops it unheard.
    const std::int64_t cut = std::max(sample_at(at), rendered_);
    if (cut < last.end) last.end = std::max(cut, last.start);
}

void SpeakerAudio::callback(void* self, std::uint8_t* stream, int length) {
    static_cast<SpeakerAudio*>(self)->render(reinterpret_cast<std::int16_t*>(stream),
                                             length / static_cast<int>(sizeof(std::int16_t)));
}

// Runs with the device lock already held by SDL, so it takes none itself.
void SpeakerAudio::render(std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const std::int64_t s = rendered_ + i;
        while (!tones_.empty() && tones_.front().end <= s)
            tones_.pop_front();
        std::int16_t value = 0;
        if (!tones_.empty() && tones_.front().start <= s) {
            const Scheduled& t = tones_.front();
            // Computed from the tone's start, so rounding does not build up. At 1000 Hz and 48000
            // samples a second, samples 0 to 23 are high and 24 to 47 low.
            const std::int64_t half_periods = 2 * t.frequency * (s - t.start) / rate_;
            value = half_periods % 2 == 0 ? amplitude : -amplitude;
        }
        out[i] = value;
    }
    // Silence is counted as well, so the clock runs on between tones.
    rendered_ += count;
}

} // namespace gbw
