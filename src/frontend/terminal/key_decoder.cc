#include "key_decoder.hh"

#include <algorithm>

#include "keymap.hh"

namespace gbw {

namespace {

constexpr char escape = '\x1b';
constexpr unsigned char c1_csi = 0x9B;
constexpr unsigned char c1_dcs = 0x90;
constexpr unsigned char c1_osc = 0x9D;
constexpr unsigned char c1_st = 0x9C;
// Longer than any key's sequence; a longer one is cut off and goes on as it stands.
constexpr std::size_t longest_sequence = 64;
constexpr char first_plain = '!';
constexpr char last_plain = '~';

// A device control or operating system command string, which runs to a string terminator:
// ESC P, ESC ], or their one-byte forms.
bool string_start(std::string_view held) {
    if (held.size() >= 2 && held[0] == escape) return held[1] == 'P' || held[1] == ']';
    const auto b = held.empty() ? 0 : static_cast<unsigned char>(held[0]);
    return b == c1_dcs || b == c1_osc;
}

bool csi_start(std::string_view held) {
    return (held.size() >= 2 && held[0] == escape && held[1] == '[') ||
           (!held.empty() && static_cast<unsigned char>(held[0]) == c1_csi);
}

// What keys send: digits and semicolons, then a final byte that libtermkey reads as a key
// ("[" starts the Linux console's function keys), and the device attributes the key map asks
// for. Reports, mouse events and the rest are no
// key, and some of them ("CSI ; u", "CSI < P", "CSI 27 ~") trip libtermkey up.
bool key_sequence(std::string_view held, char final) {
    std::string_view parameters = held.substr(held[0] == escape ? 2 : 1);
    // The terminal's answer to the key map's question: CSI ? 6 c on the Linux console.
    if (final == 'c') {
        if (!parameters.starts_with('?')) return false;
        parameters.remove_prefix(1);
    }
    for (const char c : parameters)
        if ((c < '0' || c > '9') && c != ';') return false;
    if (final == 'c') return true;
    // Keys send at most two parameters.
    if (std::count(parameters.begin(), parameters.end(), ';') > 1) return false;
    // 27 is xterm's modifyOtherKeys form, which is never asked for.
    if (final == '~') {
        const std::string_view first = parameters.substr(0, parameters.find(';'));
        const auto number = first.find_first_not_of('0');
        return !first.empty() && number != std::string_view::npos && first.substr(number) != "27";
    }
    if (final == '[') return parameters.empty();
    return std::string_view("ABCDEFGHPQRSZ").find(final) != std::string_view::npos;
}

} // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<PcKey>& out) {
    std::string ready;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto b = static_cast<unsigned char>(c);
        if (held_.empty()) {
            if (continuation_ > 0 && b >= 0x80 && b <= 0xBF) {
                --continuation_;
                ready += c;
                continue;
            }
            continuation_ = 0;
            if (c == escape || b == c1_csi || b == c1_dcs || b == c1_osc) {
                held_ = c;
                drop_ = false;
            } else {
                if (utf8_ && b >= 0xC0 && b <= 0xF7)
                    continuation_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
                ready += c;
            }
            continue;
        }
        if (string_start(held_)) {
            // No key sends one; libtermkey ends it at the terminator whatever stands between,
            // even inside what looks like a UTF-8 character, so the whole string is dropped.
            if (b == c1_st || (held_.back() == escape && c == '\\')) {
                held_.clear();
                continuation_ = 0;
                // An Esc just before it is a key of its own, not the start of what follows.
                pass(ready, out);
                ready.clear();
                take(true, out);
            } else if (held_.size() < longest_sequence) {
                held_ += c;
            } else {
                drop_ = true;
                held_.back() = c;
            }
            continue;
        }
        if (!csi_start(held_)) {
            // An Esc: only CSI sequences and the strings are checked; anything else goes on
            // with it.
            if (c == '[' || c == 'P' || c == ']') {
                held_ += c;
                continue;
            }
            if (c == escape && !ready.empty() && ready.back() == escape) {
                // No key sends three Escs in a row, and libtermkey loses count of them.
                pass(ready, out);
                ready.clear();
                take(true, out);
            }
            ready += held_;
            held_.clear();
            --i;
            continue;
        }
        // As libtermkey reads it: everything up to a byte of 40h-7Fh belongs to the sequence.
        if (b >= 0x40 && b <= 0x7F) {
            if (!drop_ && key_sequence(held_, c)) {
                ready += held_ + c;
            } else {
                // An Esc just before it is a key of its own, not the start of what follows.
                pass(ready, out);
                ready.clear();
                take(true, out);
            }
            held_.clear();
            continue;
        }
        if (b >= 0x20 && b <= 0x2F) drop_ = true;
        if (held_.size() < longest_sequence) {
            held_ += c;
        } else {
            drop_ = true;
        }
    }
    pass(ready, out);
}

void KeyDecoder::settle(std::vector<PcKey>& out) {
    release(out);
    take(true, out);
}

void KeyDecoder::release(std::vector<PcKey>& out) {
    if (held_.empty()) return;
    std::string held;
    held.swap(held_);
    // ESC P and ESC ] alone are Alt keys; a string begun and never ended is no key at all.
    const bool alt_key = held.size() == 2 && held[0] == escape;
    if (string_start(held) && !alt_key) return;
    if (!drop_) pass(held, out);
}

void KeyDecoder::pass(std::string_view bytes, std::vector<PcKey>& out) {
    // With nothing waiting in libtermkey a printable ASCII byte is that character, as
    // libtermkey reads it: typing takes this way, without libtermkey's buffer.
    while (!pending_ && !bytes.empty() && bytes.front() >= first_plain &&
           bytes.front() <= last_plain) {
        TermKeyKey key{};
        key.type = TERMKEY_TYPE_UNICODE;
        key.code.codepoint = static_cast<unsigned char>(bytes.front());
        key.utf8[0] = bytes.front();
        if (const auto pc = key_map_.pc_key(keys_, key)) out.push_back(*pc);
        bytes.remove_prefix(1);
    }
    if (bytes.empty()) return;
    while (!bytes.empty()) {
        std::size_t taken = termkey_push_bytes(keys_, bytes.data(), bytes.size());
        // A full buffer answers (size_t)-1.
        if (taken > bytes.size()) taken = 0;
        bytes.remove_prefix(taken);
        take(false, out);
        // A full buffer holds only the start of a sequence: it is taken as it stands.
        if (taken == 0) take(true, out);
    }
    take(false, out);
}

void KeyDecoder::take(bool force, std::vector<PcKey>& out) {
    TermKeyKey key;
    for (;;) {
        const TermKeyResult result = next_key(keys_, force, key);
        pending_ = result == TERMKEY_RES_AGAIN;
        if (result != TERMKEY_RES_KEY) return;
        if (const auto pc = key_map_.pc_key(keys_, key)) out.push_back(*pc);
    }
}

} // namespace gbw
