// SPDX-License-Identifier: MIT
#pragma once

#include "core/editor.hh"
#include "platform/time.hh"

namespace gbw {

// The speaker's vocabulary. Only the chirps read the sound switch.
void play_tone(Editor& ed, int frequency, Pit duration);
void rising_chirp(Editor& ed);
void falling_chirp(Editor& ed);
// The quit command's chirps, heard whatever the sound switch says.
void quit_rising_chirp(Editor& ed);
void quit_falling_chirp(Editor& ed);
void beep(Editor& ed);
void error_buzz(Editor& ed);
void tick(Editor& ed);
void success_fanfare(Editor& ed);
void field_click(Editor& ed);

// F9.
void sound_switch_toggle(Editor& ed);

} // namespace gbw
