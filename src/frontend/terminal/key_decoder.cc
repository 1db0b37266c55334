// SPDX-License-Identifier: MIT
#include "key_decoder.hh"

#include <algorithm>

#include "keymap.hh"

namespace gbw {

namespace {

constexpr char escape = '\x1b';
constexpr unsigned char c1_ss3 = 0x8F;
constexpr unsigned char c1_csi = 0x9B;
constexpr unsigned char c1_dcs = 0x90;
constexpr unsigned char c1_osc = 0x9D;
constexpr unsigned char c1_st = 0x9C;
// Longer than any key's sequence, and far shorter than libtermkey's buffer; a longer control
// sequence is dropped.
constexpr std::size_t longest_sequence = 64;
constexpr char first_plain = '!';
constexpr char last_plain = '~';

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
    for (const char c : bytes) {
        if (state_ == State::ground && c >= first_plain && c <= last_plain) {
            plain(c, out);
        } else {
            step(c, out);
        }
    }
}

void KeyDecoder::settle(std::vector<PcKey>& out) {
    while (state_ != State::ground)
        settle_once(out);
}

// A printable ASCII byte is that character, as libtermkey reads it: typing takes this way,
// without libtermkey's buffer.
void KeyDecoder::plain(char c, std::vector<PcKey>& out) {
    TermKeyKey key{};
    key.type = TERMKEY_TYPE_UNICODE;
    key.code.codepoint = static_cast<unsigned char>(c);
    key.utf8[0] = c;
    if (const auto pc = key_map_.pc_key(keys_, key)) out.push_back(*pc);
}

void KeyDecoder::step(char c, std::vector<PcKey>& out) {
    const auto b = static_cast<unsigned char>(c);
    switch (state_) {
    case State::ground:
        begin(c, out);
        return;
    case State::escape:
        if (c == '[') {
            held_ += c;
            state_ = State::csi;
        } else if (c == 'O') {
            held_ += c;
            state_ = State::ss3;
        } else if (c == 'P' || c == ']') {
            held_ += c;
            state_ = State::string;
        } else if (c == escape) {
            // No key sends three Escs in a row, and libtermkey loses count of them: the first
            // of three is a key of its own.
            if (prefix_ == 0) {
                prefix_ = 1;
                held_ += c;
            } else {
                key(std::string_view(held_).substr(0, 1), out);
            }
        } else {
            // The Esc makes the key that follows an Alt key.
            ++prefix_;
            begin(c, out);
        }
        return;
    case State::csi:
        // As libtermkey reads it: everything up to a byte of 40h-7Fh belongs to the sequence.
        if (b >= 0x40 && b <= 0x7F) {
            if (!drop_ && key_sequence(body(), c)) {
                held_ += c;
                complete(out);
            } else {
                drop(out);
            }
            return;
        }
        if (held_.size() < longest_sequence) {
            held_ += c;
        } else {
            drop_ = true;
        }
        // Some terminals' keys are sequences without a final byte: the Mach console's ESC [ 9,
        // rxvt's Shift-Insert ESC [ 2 $. libtermkey finds those in its terminfo table.
        if (!drop_ && key_map_.ends_key_string(c) && terminfo_key(Match::whole) &&
            !terminfo_key(Match::longer)) {
            key(held_, out);
            reset();
            return;
        }
        if (b >= 0x20 && b <= 0x2F) drop_ = true;
        return;
    case State::ss3:
        if (b >= 0x40 && b <= 0x7E) {
            held_ += c;
            complete(out);
            return;
        }
        break;
    case State::string:
        // No key sends one; libtermkey ends it at the terminator whatever stands between, even
        // inside what looks like a UTF-8 character, so the whole string is dropped.
        if (b == c1_st || (string_escape_ && c == '\\')) {
            drop(out);
        } else {
            string_escape_ = c == escape;
            string_empty_ = false;
        }
        return;
    case State::character:
        if (b >= 0x80 && b <= 0xBF) {
            held_ += c;
            if (--continuation_ == 0) complete(out);
            return;
        }
        break;
    case State::longer:
        break;
    }
    // Some terminals' keys go on where the forms above end: konsole's ESC O 2 P, ESC F ^.
    held_ += c;
    if (held_.size() <= longest_sequence && terminfo_key(Match::start)) {
        state_ = State::longer;
        if (!terminfo_key(Match::longer)) {
            key(held_, out);
            reset();
        }
        return;
    }
    held_.pop_back();
    // What is held is cut off by c: it goes on as it stands, and c begins the next key.
    key(held_, out);
    reset();
    begin(c, out);
}

// Whether what is held, from the start or after an Alt prefix, begins a key string of terminfo,
// is one, or begins a longer one.
bool KeyDecoder::terminfo_key(Match match) const {
    for (std::size_t start = 0; start <= prefix_; ++start) {
        const std::string_view bytes = std::string_view(held_).substr(start);
        switch (match) {
        case Match::start:
            if (key_map_.key_string_start(bytes)) return true;
            break;
        case Match::whole:
            if (key_map_.key_string(bytes)) return true;
            break;
        case Match::longer:
            if (key_map_.longer_key_string(bytes)) return true;
            break;
        }
    }
    return false;
}

// The first byte of a key, after its Alt prefix if any.
void KeyDecoder::begin(char c, std::vector<PcKey>& out) {
    const auto b = static_cast<unsigned char>(c);
    if (c == escape) {
        held_ += c;
        state_ = State::escape;
    } else if (b == c1_csi) {
        held_ += c;
        state_ = State::csi;
    } else if (b == c1_ss3) {
        held_ += c;
        state_ = State::ss3;
    } else if (b == c1_dcs || b == c1_osc) {
        held_ += c;
        state_ = State::string;
    } else if (utf8_ && b >= 0xC0 && b <= 0xFD) {
        // libtermkey still reads the five- and six-byte forms.
        held_ += c;
        continuation_ = b >= 0xFC ? 5 : b >= 0xF8 ? 4 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        state_ = State::character;
    } else if (prefix_ == 0 && c >= first_plain && c <= last_plain) {
        plain(c, out);
    } else {
        held_ += c;
        complete(out);
    }
}

// held_ is a whole key; on the Linux console, ESC [ [ is also the start of its F1-F5.
void KeyDecoder::complete(std::vector<PcKey>& out) {
    if (held_.size() < longest_sequence && key_map_.inside_key_string(held_.back()) &&
        terminfo_key(Match::longer)) {
        state_ = State::longer;
        return;
    }
    key(held_, out);
    reset();
}

void KeyDecoder::drop(std::vector<PcKey>& out) {
    // An Esc just before it is a key of its own, not the start of what follows.
    if (prefix_ > 0) key(std::string_view(held_).substr(0, prefix_), out);
    reset();
}

void KeyDecoder::settle_once(std::vector<PcKey>& out) {
    switch (state_) {
    case State::ground:
        return;
    case State::csi: {
        if (drop_) {
            drop(out);
            return;
        }
        if (terminfo_key(Match::whole)) {
            key(held_, out);
            reset();
            return;
        }
        // Cut off: the introducer is a key as libtermkey reads it alone (Alt-[), and what
        // followed it is read again.
        const std::size_t introducer = prefix_ + (held_[prefix_] == escape ? 2 : 1);
        const std::string rest = held_.substr(introducer);
        key(std::string_view(held_).substr(0, introducer), out);
        reset();
        feed(rest, out);
        return;
    }
    case State::string:
        // ESC P and ESC ] alone are Alt keys; a string begun and never ended is no key at all.
        if (string_empty_ && held_.size() == prefix_ + 2) {
            key(held_, out);
            reset();
        } else {
            drop(out);
        }
        return;
    default:
        key(held_, out);
        reset();
        return;
    }
}

void KeyDecoder::key(std::string_view bytes, std::vector<PcKey>& out) {
    // libtermkey's buffer is empty before and after: no key depends on what came before it.
    termkey_push_bytes(keys_, bytes.data(), bytes.size());
    TermKeyKey key;
    while (next_key(keys_, true, key) == TERMKEY_RES_KEY)
        if (const auto pc = key_map_.pc_key(keys_, key)) out.push_back(*pc);
}

void KeyDecoder::reset() {
    state_ = State::ground;
    held_.clear();
    prefix_ = 0;
    drop_ = false;
    continuation_ = 0;
    string_escape_ = false;
    string_empty_ = true;
}

} // namespace gbw
