#include "key_table.hh"

#include "prompt/sounds.hh"

namespace gbw {

namespace {

constexpr std::array bindings{
    // Sounds.
    KeyBinding{extended_key(67), "toggle the sound switch", toggle_sound_switch},
};

constexpr KeyTable table = make_key_table(bindings, nullptr, "type the character");

} // namespace

const KeyTable& editor_key_table() { return table; }

} // namespace gbw
