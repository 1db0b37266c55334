// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "prompt/sounds.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// Frequency and length in 1/32 ticks of each tone, in order, and where each starts.
struct Heard {
    int frequency;
    std::int64_t length; // 1/32 ticks
    // Lets whole lists of tones be compared at once, frequency and length together.
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Start times are dropped here, so gaps between tones do not show in the result;
// expect_back_to_back checks those separately.
std::vector<Heard> heard(const std::vector<Tone>& tones) {
    std::vector<Heard> out;
    for (const Tone& t : tones)
        out.push_back({t.frequency, (t.end - t.start) / tick_fraction(1)});
    return out;
}

// Each tone has to start at the very moment the one before it ends. With a single tone there is
// nothing to compare, and the check passes.
void expect_back_to_back(const std::vector<Tone>& tones) {
    for (std::size_t i = 1; i < tones.size(); ++i)
        EXPECT_EQ(tones[i].start, tones[i - 1].end) << i;
}

TEST(Sounds, NamedSoundsAreTheirTones) {
    std::vector<Heard> rising, falling;
    for (int k = 0; k < 15; ++k) {
        rising.push_back({37 + 200 * k, 19});
        falling.push_back({3000 - 200 * k, 19});
    }
    // All the sounds share one signature, so a plain function pointer lets every one go through
    // the same checks.
    const struct {
        const char* name;
        void (*play)(Editor&);
        std::vector<Heard> tones;
    } cases[] = {
        {"rising chirp", rising_chirp, rising},
        {"falling chirp", falling_chirp, falling},
        {"beep", beep, {{800, 128}}},
        {"error buzz", error_buzz, {{37, 320}}},
        {"tick", tick, {{2000, 64}}},
        {"fanfare",
         success_fanfare,
         {{500, 32}, {1000, 32}, {500, 32}, {1000, 32}, {500, 32}, {1000, 32}}},
        {"field click", field_click, {{3000, 16}}},
    };
    for (const auto& c : cases) {
        // A new session for each sound, so the list holds only its own tones.
        Session s;
        c.play(s.editor);
        EXPECT_EQ(heard(s.tones()), c.tones) << c.name;
        expect_back_to_back(s.tones());
        // Returns while the last tone still sounds.
        EXPECT_EQ(s.host.now(), s.tones().back().start) << c.name;
    }
}

TEST(Sounds, ChirpLastsFifteenTimesPointSixTicks) {
    Session s;
    rising_chirp(s.editor);
    falling_chirp(s.editor);
    EXPECT_EQ(s.tones().size(), 30u);
    // The second chirp follows the first without a gap: 30 tones of 19/32 of a tick come to about
    // 17.8 ticks.
    EXPECT_EQ(s.tones().back().end - s.tones().front().start, tick_fraction(19) * 30);
}

TEST(Sounds, SilencedChirpsCutTheSoundingToneAndOthersStillSound) {
    Session s;
    s.editor.sound_switch = 0;
    // The tick ignores the switch and would last 64/32, or 2 ticks; the silenced chirp that
    // follows cuts it off at 8/32.
    tick(s.editor);
    s.host.advance(tick_fraction(8));
    rising_chirp(s.editor);
    // A silenced chirp adds no tones and takes no time, but it still ends the tone that is
    // sounding.
    ASSERT_EQ(s.tones().size(), 1u);
    EXPECT_EQ(s.tones()[0].end, tick_fraction(8));
    EXPECT_EQ(s.host.now(), tick_fraction(8));

    quit_rising_chirp(s.editor);
    beep(s.editor);
    // The cut tick, the 15 tones of the quit chirp, which ignores the switch, and the beep: 1 + 15
    // + 1 = 17.
    EXPECT_EQ(s.tones().size(), 17u);
    EXPECT_EQ(heard(s.tones()).back(), (Heard{800, 128}));
}

TEST(Sounds, BeepAfterBuzzStartsWhenTheBuzzEnds) {
    Session s;
    error_buzz(s.editor);
    beep(s.editor);
    ASSERT_EQ(s.tones().size(), 2u);
    // The buzz lasts 320/32, or 10 ticks, and the beep must wait for all of it.
    EXPECT_EQ(s.tones()[1].start, clock_tick * 10);
}

TEST(Sounds, F9TogglesTheSwitchWithATickEachTime) {
    Session s;
    s.prepare();
    s.run_loop("<F9>");
    EXPECT_EQ(s.editor.sound_switch, 0);
    s.run_loop("<F9>");
    EXPECT_EQ(s.editor.sound_switch, 1);
    // Both ticks are heard, the one that goes with switching off included, since the tick does not
    // depend on the switch.
    EXPECT_EQ(heard(s.tones()), (std::vector<Heard>{{2000, 64}, {2000, 64}}));
}

// Where no sound can play, chirping commands typed ahead are all done at once: no tone holds
// the program, as with the sound switch off, while a speaker keeps each tone's time.
TEST(Sounds, SilentSpeakerHoldsNothing) {
    std::string keys;
    for (int i = 0; i < 10; ++i)
        keys += "<A-k> \"176\" <Enter> ";
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent speaker" : "speaker");
        Session s;
        s.prepare();
        s.machine.set_speaker_silent(silent);
        s.run_loop(keys);
        // 0xB0 is 176, the code typed, so all ten commands took effect in either case.
        EXPECT_EQ(s.row_text(1, 10), std::string(10, '\xB0'));
        // Ten commands of two chirps with 15 tones each. The tones are recorded even when the
        // speaker is silent; only the waiting falls away.
        EXPECT_EQ(s.tones().size(), 300u);
        // With a speaker the last call returns as the 300th tone starts, after 299 lengths, so the
        // bound of 290 leaves a little room.
        if (silent)
            EXPECT_EQ(s.host.now(), Pit::zero());
        else
            EXPECT_GE(s.host.now(), tick_fraction(19) * 290);
        // The sounds are also counted by name, one for each command, whether or not the speaker
        // can play them.
        EXPECT_EQ(s.editor.sounds.of(Sound::rising_chirp), 10u);
        EXPECT_EQ(s.editor.sounds.of(Sound::falling_chirp), 10u);
    }
}

} // namespace
} // namespace gbw
