// SPDX-License-Identifier: MIT
// Arbitrary terminal bytes through libtermkey and the key map. The first byte picks the
// terminal type and whether the input is UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <termkey.h>

#include "frontend/terminal/key_decoder.hh"
#include "fuzz_check.hh"

using gbw::fuzz::check;

namespace {

constexpr const char* terminals[] = {"xterm-256color", "tmux-256color", "linux", "screen",
                                     "rxvt-unicode-256color"};

// Starting libtermkey reads the terminfo entry, which is slow; each one is kept, and every
// input is settled completely so that none leaves anything behind for the next.
struct Keys {
    TermKey* keys = nullptr;
    gbw::KeyMap key_map;
};

Keys& keys_for(int terminal, bool utf8) {
    static Keys made[std::size(terminals)][2];
    Keys& k = made[terminal][utf8];
    if (!k.keys) {
        k.keys = termkey_new_abstract(terminals[terminal],
                                      TERMKEY_FLAG_CTRLC | TERMKEY_FLAG_NOSTART |
                                          (utf8 ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW));
        check(k.keys != nullptr && k.key_map.start(k.keys),
              "libtermkey starts for a known terminal");
    }
    return k;
}

bool buffer_empty(TermKey* keys) {
    return termkey_get_buffer_remaining(keys) == termkey_get_buffer_size(keys);
}

// Cut where the input says, as the terminal's reads would be: a byte 00h after a 00h; or, with
// `every_byte`, one byte at a time.
std::vector<gbw::PcKey> decode(TermKey* keys, gbw::KeyMap& key_map, std::string_view bytes,
                               bool every_byte) {
    gbw::KeyDecoder decoder(keys, key_map);
    std::vector<gbw::PcKey> out;
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        if (i == bytes.size() || every_byte || (bytes[i - 1] == 0 && bytes[i] == 0)) {
            decoder.feed(bytes.substr(begin, i - begin), out);
            begin = i;
            // Each key goes through libtermkey alone: nothing of it stays for the next.
            check(buffer_empty(keys), "libtermkey holds nothing between reads");
        }
    }
    decoder.settle(out);
    check(!decoder.waiting(), "nothing waits once the wait is over");
    check(buffer_empty(keys), "libtermkey holds nothing once the wait is over");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int terminal = data[0] % std::size(terminals);
    const bool utf8 = data[0] & 0x80;
    Keys& k = keys_for(terminal, utf8);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The terminal's answer changes the key map: both ways start from the same one.
    gbw::KeyMap key_map = k.key_map;
    const auto keys = decode(k.keys, k.key_map, bytes, false);
    check(decode(k.keys, key_map, bytes, true) == keys,
          "the keys do not depend on where the reads cut the bytes");
    for (const gbw::PcKey& key : keys)
        check((key.shift & ~gbw::key_flag::shift_state) == 0, "only Shift, Ctrl and Alt bits");
    // A lone printable ASCII character is that one key.
    if (size == 2 && data[1] > 0x20 && data[1] < 0x7F) {
        check(keys.size() == 1 && keys[0].code == data[1] && !keys[0].extended,
              "a printable character is typed as itself");
    }
    return 0;
}
