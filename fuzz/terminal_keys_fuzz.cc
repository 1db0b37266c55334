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

constexpr const char* terminals[] = {"xterm-256color", "tmux-256color", "linux", "screen"};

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

std::vector<gbw::PcKey> decode(int terminal, bool utf8, const std::uint8_t* data,
                               std::size_t size) {
    Keys& k = keys_for(terminal, utf8);
    gbw::KeyDecoder decoder(k.keys, k.key_map);
    std::vector<gbw::PcKey> out;
    // Cut where the input says, as the terminal's reads would be: a byte 00h after a 00h.
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || (bytes[i - 1] == 0 && bytes[i] == 0)) {
            decoder.feed(std::string_view(bytes + begin, i - begin), out);
            begin = i;
        }
    }
    decoder.settle(out);
    check(!decoder.waiting(), "nothing waits once the wait is over");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int terminal = data[0] % std::size(terminals);
    const bool utf8 = data[0] & 0x80;
    const auto keys = decode(terminal, utf8, data + 1, size - 1);
    for (const gbw::PcKey& key : keys)
        check((key.shift & ~gbw::key_flag::shift_state) == 0, "only Shift, Ctrl and Alt bits");
    // A lone printable ASCII character is that one key.
    if (size == 2 && data[1] > 0x20 && data[1] < 0x7F) {
        check(keys.size() == 1 && keys[0].code == data[1] && !keys[0].extended,
              "a printable character is typed as itself");
    }
    return 0;
}
