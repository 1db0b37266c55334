// SPDX-License-Identifier: MIT
#include "sounds.hh"

namespace gbw {

namespace {

// 0.6 ticks, timed to 1/32 of a tick and rounded down.
constexpr Pit chirp_tone = tick_fraction(19);

void rising(Editor& ed, Pit length) {
    // Fifteen tones: 37, 237 and so on up to 2837. The next, 3037, would pass the limit.
    for (int f = 37; f <= 3000; f += 200)
        play_tone(ed, f, length);
}

void falling(Editor& ed, Pit length) {
    // Fifteen tones again, but 3000, 2800 and so on down to 200, as the next would be 0: not the
    // rising run played backwards.
    for (int f = 3000; f >= 37; f -= 200)
        play_tone(ed, f, length);
}

} // namespace

void play_tone(Editor& ed, int frequency, Pit duration) {
    ed.machine.play_tone(frequency, duration);
}

void rising_chirp(Editor& ed) {
    if (ed.sound_switch) ed.sounds.note(Sound::rising_chirp);
    // With the switch at 0 the length is 0, yet the fifteen play_tone calls are still made; only
    // the note is left out.
    rising(ed, chirp_tone * ed.sound_switch);
}
void falling_chirp(Editor& ed) {
    if (ed.sound_switch) ed.sounds.note(Sound::falling_chirp);
    falling(ed, chirp_tone * ed.sound_switch);
}
void quit_rising_chirp(Editor& ed) {
    ed.sounds.note(Sound::rising_chirp);
    rising(ed, chirp_tone);
}
void quit_falling_chirp(Editor& ed) {
    ed.sounds.note(Sound::falling_chirp);
    falling(ed, chirp_tone);
}

void beep(Editor& ed) {
    ed.sounds.note(Sound::beep);
    play_tone(ed, 800, clock_tick * 4);
}
void error_buzz(Editor& ed) {
    ed.sounds.note(Sound::error_buzz);
    play_tone(ed, 37, clock_tick * 10);
}
void tick(Editor& ed) {
    ed.sounds.note(Sound::tick);
    play_tone(ed, 2000, clock_tick * 2);
}

void success_fanfare(Editor& ed) {
    ed.sounds.note(Sound::success_fanfare);
    for (int round = 0; round < 3; ++round) {
        play_tone(ed, 500, clock_tick);
        play_tone(ed, 1000, clock_tick);
    }
}

void field_click(Editor& ed) {
    ed.sounds.note(Sound::field_click);
    play_tone(ed, 3000, tick_fraction(16));
}

void sound_switch_toggle(Editor& ed) {
    // Keeps the switch at 0 or 1, as the chirps multiply a length by it. The tick sounds both
    // ways, since it does not read the switch.
    ed.sound_switch = 1 - ed.sound_switch;
    tick(ed);
}

} // namespace gbw
