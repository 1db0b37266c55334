// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "frontend/terminal/terminal_bell.hh"
#include "prompt/sounds.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// Checks when the bell text is appended to the terminal's output. Each bell test plays sounds into
// a session's editor, passes the editor's sound record to ring_if_due, and compares the
// accumulated output with the expected number of bells. The last test looks at the sound record
// alone.
constexpr std::string_view bel = "\a";

TEST(TerminalBell, OnlyTheRefusalsRingAndOnlyWhereNoSoundPlays) {
    const struct {
        const char* name;
        void (*play)(Editor&);
        bool refusal;
    } sounds[] = {
        {"rising chirp", rising_chirp, false},    {"falling chirp", falling_chirp, false},
        {"quit chirp", quit_rising_chirp, false}, {"beep", beep, true},
        {"error buzz", error_buzz, true},         {"tick", tick, false},
        {"fanfare", success_fanfare, false},      {"field click", field_click, false},
    };
    for (const bool sound_plays : {false, true})
        for (const auto& sound : sounds) {
            SCOPED_TRACE(std::string(sound.name) + (sound_plays ? ", sound plays" : ", silent"));
            Session s;
            TerminalBell bell(sound_plays);
            std::string out;
            // No sound has played yet, so this call must add nothing. A bell here would stay in
            // out and fail the comparison below.
            bell.ring_if_due(s.editor.sounds, bel, out);
            sound.play(s.editor);
            bell.ring_if_due(s.editor.sounds, bel, out);
            EXPECT_EQ(out, sound.refusal && !sound_plays ? bel : "");
        }
}

TEST(TerminalBell, RingsOnceForTheKeysTypedTogether) {
    Session s;
    TerminalBell bell(false);
    std::string out;
    error_buzz(s.editor);
    beep(s.editor);
    bell.ring_if_due(s.editor.sounds, bel, out);
    // A refusal after the bell has rung stays silent until keys_typed() is called, so out still
    // holds one bell.
    error_buzz(s.editor);
    bell.ring_if_due(s.editor.sounds, bel, out);
    EXPECT_EQ(out, bel);
    // Nothing new: nothing rings, even after a key.
    bell.keys_typed();
    bell.ring_if_due(s.editor.sounds, bel, out);
    EXPECT_EQ(out, bel);
    // The call above with nothing new to report did not use up the effect of keys_typed(), so this
    // buzz adds the second bell.
    error_buzz(s.editor);
    bell.ring_if_due(s.editor.sounds, bel, out);
    EXPECT_EQ(out, std::string(bel) + std::string(bel));
}

TEST(TerminalBell, SilencedChirpsAreNoSound) {
    Session s;
    s.editor.sound_switch = 0;
    rising_chirp(s.editor);
    falling_chirp(s.editor);
    // With the switch at 0 a chirp leaves no trace in the record: neither the count nor the last
    // sound changes.
    EXPECT_EQ(s.editor.sounds.total(), 0u);
    EXPECT_FALSE(s.editor.sounds.last);
}

} // namespace
} // namespace gbw
