// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "frontend/terminal/speaker_audio.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

constexpr std::int64_t pit_per_second = Pit::period::den;

// SDL's disk driver writes every sample to a file, as fast as the callback makes them.
class DiskAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("gbw_audio_" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override {
        audio_.close();
        std::filesystem::remove(file_);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }

    void render_until(std::int64_t samples) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio_.samples_rendered() < samples && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::vector<std::int16_t> file_samples() {
        std::ifstream in(file_, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s))
            samples.push_back(s);
        return samples;
    }

    // The samples the callback made, in order. SDL writes silence to the file while the device
    // is still paused, as much as the machine's load allows, so that lead is dropped: after the
    // close the file ends with the rendered samples (give or take the buffer of silence SDL
    // may add while closing; written_exactly() tells that one apart).
    std::vector<std::int16_t> written() {
        audio_.close();
        std::vector<std::int16_t> samples = file_samples();
        const std::int64_t paused =
            static_cast<std::int64_t>(samples.size()) - audio_.samples_rendered();
        EXPECT_GE(paused, 0);
        if (paused > 0) samples.erase(samples.begin(), samples.begin() + paused);
        return samples;
    }

    // The samples rendered so far, each at its exact index. A tone, never silent, sounds until
    // the device is released, so that a silent last buffer in the file is the one SDL added.
    std::vector<std::int16_t> written_exactly() {
        const std::int64_t rendered = audio_.samples_rendered();
        const std::int64_t tick = clock_tick.count();
        audio_.tone_started(Tone{marker_frequency, Pit(1000 * tick), Pit(2000 * tick)});
        // It starts a lead after what was rendered as it came, which may be later than
        // `rendered`.
        render_until(audio_.samples_rendered() + 4 * audio_.lead_samples());
        audio_.release();
        const std::int64_t total = audio_.samples_rendered();
        audio_.close();
        std::vector<std::int16_t> samples = file_samples();
        // The lead is two device buffers.
        const std::int64_t buffer = audio_.lead_samples() / 2;
        if (!samples.empty() && samples.back() == 0 &&
            static_cast<std::int64_t>(samples.size()) >= buffer)
            samples.resize(samples.size() - static_cast<std::size_t>(buffer));
        EXPECT_FALSE(samples.empty() || samples.back() == 0)
            << "the tone stopped before the release";
        const std::int64_t paused = static_cast<std::int64_t>(samples.size()) - total;
        EXPECT_GE(paused, 0);
        if (paused < 0) return {};
        samples.erase(samples.begin(), samples.begin() + paused);
        samples.resize(static_cast<std::size_t>(rendered));
        return samples;
    }

    std::chrono::steady_clock::duration closing_time() {
        const auto start = std::chrono::steady_clock::now();
        audio_.close();
        return std::chrono::steady_clock::now() - start;
    }

    static constexpr int marker_frequency = 100;
    // What a close may take beyond its play-out on a loaded machine, under the sanitizers:
    // SDL's audio thread is joined and SDL shut down.
    static constexpr std::chrono::milliseconds load_margin{250};

    std::filesystem::path file_;
    SpeakerAudio audio_;
};

struct ModelTone {
    int frequency;
    std::int64_t start; // Pit
    std::int64_t end;
};

// The ideal square wave of the tones at sample s, when sample `origin` sounds at Pit 0.
int model(const std::vector<ModelTone>& tones, std::int64_t s, std::int64_t origin, int rate) {
    const std::int64_t t = (s - origin) * pit_per_second; // Pit x rate
    for (const ModelTone& tone : tones) {
        if (t < tone.start * rate || t >= tone.end * rate) continue;
        const std::int64_t half_periods =
            2 * tone.frequency * (t - tone.start * rate) / (pit_per_second * rate);
        return half_periods % 2 == 0 ? SpeakerAudio::amplitude : -SpeakerAudio::amplitude;
    }
    return 0;
}

TEST_F(DiskAudio, SamplesFollowTheTonesAsSquareWaves) {
    ASSERT_TRUE(audio_.open());
    const std::int64_t tick = clock_tick.count();
    // Two tones end to end, a silence, a chirp tone, then a buzz cut short.
    const std::vector<ModelTone> tones = {{500, 0, tick},
                                          {1000, tick, 2 * tick},
                                          {2837, 3 * tick, 3 * tick + tick * 6 / 10},
                                          {37, 3 * tick + tick * 6 / 10, 6 * tick}};
    for (const ModelTone& t : tones) {
        const std::int64_t scheduled_end = t.frequency == 37 ? 10 * tick : t.end;
        audio_.tone_started(Tone{t.frequency, Pit(t.start), Pit(scheduled_end)});
    }
    audio_.tone_cut(Pit(6 * tick));
    audio_.start();

    const int rate = audio_.sample_rate();
    const std::int64_t origin = audio_.lead_samples();
    const std::int64_t total = origin + 8 * tick * rate / pit_per_second;
    render_until(total + 4096);
    const std::vector<std::int16_t> samples = written_exactly();
    ASSERT_GE(static_cast<std::int64_t>(samples.size()), total);

    for (std::int64_t s = 1; s + 1 < total; ++s) {
        const int expected = model(tones, s, origin, rate);
        const bool at_edge = model(tones, s - 1, origin, rate) != expected ||
                             model(tones, s + 1, origin, rate) != expected;
        if (samples[s] == expected) continue;
        // Only a sample next to an edge may fall the other way, when a start rounds.
        ASSERT_TRUE(at_edge) << "sample " << s << " is " << samples[s] << ", not " << expected;
    }
    EXPECT_EQ(samples[origin - 1], 0);
    EXPECT_EQ(samples[origin + 1], SpeakerAudio::amplitude);
}

TEST_F(DiskAudio, ToneAfterSilenceStartsAtOnce) {
    ASSERT_TRUE(audio_.open());
    audio_.start();
    render_until(20000);
    const std::int64_t before = audio_.samples_rendered();
    const std::int64_t tick = clock_tick.count();
    audio_.tone_started(Tone{800, Pit(100 * tick), Pit(104 * tick)});
    // The device goes on meanwhile, as fast as the driver lets it.
    const std::int64_t after = audio_.samples_rendered();
    const int rate = audio_.sample_rate();
    const std::int64_t length = 4 * tick * rate / pit_per_second;
    render_until(after + audio_.lead_samples() + length + 8192);
    const std::vector<std::int16_t> samples = written_exactly();

    std::int64_t first = -1, last = -1;
    for (std::int64_t s = 0; s < static_cast<std::int64_t>(samples.size()); ++s) {
        if (samples[s] == 0) continue;
        if (first < 0) first = s;
        last = s;
    }
    // At once: the lead after what the device had been handed already.
    ASSERT_GE(first, before + audio_.lead_samples());
    EXPECT_LE(first, after + audio_.lead_samples());
    EXPECT_NEAR(static_cast<double>(last + 1 - first), static_cast<double>(length), 1.0);
    int sign_changes = 0;
    for (std::int64_t s = first + 1; s <= last; ++s)
        if (samples[s] != samples[s - 1]) ++sign_changes;
    // 800 Hz for 4 ticks: 1600 half periods a second.
    EXPECT_NEAR(sign_changes + 1, 1600.0 * 4 * tick / pit_per_second, 1.0);
}

// The first (nonzero) sample of the first tone and the number of samples from there to its last.
std::pair<std::int64_t, std::int64_t> sounding_span(const std::vector<std::int16_t>& samples) {
    std::int64_t first = -1, last = -1;
    for (std::int64_t s = 0; s < static_cast<std::int64_t>(samples.size()); ++s) {
        if (samples[s] == 0) continue;
        if (first < 0) first = s;
        last = s;
    }
    return {first, first < 0 ? 0 : last + 1 - first};
}

TEST_F(DiskAudio, FirstToneOpensTheDeviceAndSoundsWhole) {
    const std::int64_t tick = clock_tick.count();
    audio_.tone_started(Tone{800, Pit(7 * tick), Pit(11 * tick)});
    ASSERT_TRUE(audio_.is_open());
    const int rate = audio_.sample_rate();
    const std::int64_t length = 4 * tick * rate / pit_per_second;
    render_until(audio_.lead_samples() + length + 4096);
    const auto [first, sounding] = sounding_span(written_exactly());
    EXPECT_EQ(first, audio_.lead_samples());
    EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(length), 1.0);
}

// The program's end: the last tone of a run has just ended and the next one is cut at once.
TEST_F(DiskAudio, ClosingPlaysOutTheSamplesAlreadyDue) {
    // At the pace of a real device, so that the close comes while samples are still due.
    ::unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_TRUE(audio_.open());
    audio_.start();
    const std::int64_t tick = clock_tick.count();
    const auto wall_start = std::chrono::steady_clock::now();
    audio_.tone_started(Tone{1000, Pit(0), Pit(tick)});
    std::this_thread::sleep_until(wall_start + std::chrono::microseconds(54925));
    audio_.tone_started(Tone{200, Pit(tick), Pit(2 * tick)});
    audio_.tone_cut(Pit(tick));
    EXPECT_LE(closing_time(), SpeakerAudio::play_out_limit + load_margin);
    const std::vector<std::int16_t> samples = written();

    const std::int64_t length = tick * audio_.sample_rate() / pit_per_second;
    const auto [first, sounding] = sounding_span(samples);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(length), 1.0);
}

TEST_F(DiskAudio, ClosingWaitsNoLongerThanItsLimit) {
    ::unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_TRUE(audio_.open());
    audio_.start();
    render_until(4096);
    const std::int64_t tick = clock_tick.count();
    const auto start = std::chrono::steady_clock::now();
    audio_.tone_started(Tone{37, Pit(0), Pit(100 * tick)});
    audio_.close();
    const auto took = std::chrono::steady_clock::now() - start;
    // The tone would hold a close without a limit for 5.5 s.
    EXPECT_LE(took, SpeakerAudio::play_out_limit + load_margin);
    const auto [first, sounding] = sounding_span(written());
    EXPECT_GT(sounding, 0);
    // And it sounded only meanwhile: the driver's default pace hands over a buffer of 10.67 ms
    // every 10 ms, the first at once.
    const std::int64_t buffer = audio_.lead_samples() / 2;
    const std::int64_t took_us =
        std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    EXPECT_LE(sounding, buffer * (1 + took_us / 10000));
}

// The variables that tell where a sound could go, set or unset while the object lives.
class SoundVariables {
  public:
    SoundVariables(std::optional<std::string> driver, std::optional<std::string> server,
                   std::optional<std::string> runtime) {
        for (const auto& [name, value] :
             {std::pair{"SDL_AUDIODRIVER", driver}, std::pair{"PULSE_SERVER", server},
              std::pair{"XDG_RUNTIME_DIR", runtime}}) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    ~SoundVariables() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    SoundVariables(const SoundVariables&) = delete;
    SoundVariables& operator=(const SoundVariables&) = delete;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A listening socket at `path`, as a sound server leaves it.
void make_socket(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

void make_file(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path).put('\n');
}

TEST(SoundCanPlay, WhereAServerADeviceOrAChosenDriverIsFound) {
    struct Case {
        const char* what;
        std::optional<std::string> driver, server;
        std::vector<std::string> sockets, files; // below the runtime directory
        std::vector<std::string> devices;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}, {}, {}, false},
        {"a driver chosen", "disk", {}, {}, {}, {}, true},
        {"an empty driver", "", {}, {}, {}, {}, false},
        {"a PulseAudio server named", {}, "tcp:sound.example:4713", {}, {}, {}, true},
        {"a PulseAudio socket", {}, {}, {"pulse/native"}, {}, {}, true},
        {"a PipeWire socket", {}, {}, {"pipewire-0"}, {}, {}, true},
        {"files where the sockets go", {}, {}, {}, {"pulse/native", "pipewire-0"}, {}, false},
        {"an ALSA playback device", {}, {}, {}, {}, {"controlC0", "pcmC0D0c", "pcmC0D3p"}, true},
        {"ALSA without playback", {}, {}, {}, {}, {"controlC0", "pcmC0D0c", "timer"}, false},
    };
    for (const Case& c : cases) {
        const test::TempDirectory directory;
        const std::filesystem::path runtime = directory.path() / "run";
        const std::filesystem::path devices = directory.path() / "snd";
        std::filesystem::create_directories(runtime);
        std::filesystem::create_directories(devices);
        for (const std::string& name : c.sockets)
            make_socket(runtime / name);
        for (const std::string& name : c.files)
            make_file(runtime / name);
        for (const std::string& name : c.devices)
            make_file(devices / name);
        const SoundVariables variables(c.driver, c.server, runtime.string());
        EXPECT_EQ(sound_can_play(devices.c_str()), c.expected) << c.what;
    }
    const SoundVariables none({}, {}, {});
    EXPECT_FALSE(sound_can_play("/nonexistent/snd"));
}

bool sdl_mapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2") != std::string::npos) return true;
    return false;
}

// In a fresh process (a death test's), which has not loaded SDL before: a tone, then whether
// SDL is mapped, told on standard error.
void tone_then_tell(std::optional<std::string> driver) {
    const test::TempDirectory directory;
    const SoundVariables variables(driver, {}, directory.path().string());
    ::setenv("SDL_DISKAUDIOFILE", (directory.path() / "audio.raw").c_str(), 1);
    if (sdl_mapped()) std::_Exit(2);
    SpeakerAudio audio(directory.path().c_str());
    audio.tone_started(Tone{800, Pit(0), clock_tick});
    std::fputs(sdl_mapped() ? "SDL mapped\n" : "SDL not mapped\n", stderr);
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(SpeakerAudioLoading, SdlIsLoadedOnlyWhereASoundCanPlay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(tone_then_tell(std::nullopt), testing::ExitedWithCode(0), "SDL not mapped");
    EXPECT_EXIT(tone_then_tell("disk"), testing::ExitedWithCode(0), "SDL mapped");
}

} // namespace
} // namespace gbw
