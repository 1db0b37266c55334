// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "frontend/terminal/key_decoder.hh"
#include "frontend/terminal/keymap.hh"
#include "frontend/terminal/terminfo.hh"
#include "pc_key_print.hh"

namespace gbw {

namespace {

using TermKeyPtr = std::unique_ptr<TermKey, decltype(&termkey_destroy)>;

// The terminfo entry of `term`, set up as the terminal sets up its own.
class Entry {
  public:
    // Whether the set-up worked is kept in read_, because the destructor may release only an entry
    // that was really set up.
    explicit Entry(const char* term) : read_(set_up_terminfo(term, STDERR_FILENO)) {}
    ~Entry() {
        if (read_) release_terminfo();
    }
    // A copy would release the same entry a second time.
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // Callers test this before they create a TermKey that depends on the entry.
    explicit operator bool() const { return read_; }

  private:
    bool read_;
};

// Feeds each chunk of bytes to the decoder, with libtermkey set up for `term` as the terminal
// sets it up (or, with `by_name`, reading the entry itself), as the terminal would send it,
// and lets the Esc wait time pass after each chunk, and where a chunk is empty.
std::vector<PcKey> decode(const char* term, const std::vector<std::string>& chunks,
                          bool wait_between = true, bool by_name = false) {
    std::vector<PcKey> out;
    // Declared before keys, so it is destroyed after it: the TermKey goes while the terminfo entry
    // is still set up. An entry that can't be set up gives an empty result, which fails against
    // the tables because every case there expects at least one key.
    const Entry entry(term);
    if (!entry) return out;
    constexpr int flags = TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_CTRLC;
    // Without by_name, new_termkey gets no terminal name and relies on the entry set up above.
    // NOSTART keeps libtermkey from starting inside its constructor, so that key_map.start()
    // receives the instance first.
    TermKeyPtr keys(by_name ? termkey_new_abstract(term, flags | TERMKEY_FLAG_NOSTART)
                            : new_termkey(flags),
                    termkey_destroy);
    if (!keys) return out;
    KeyMap key_map;
    if (!key_map.start(keys.get())) return out;
    // The decoder is built only once the key map has started, as it works with both the TermKey
    // and the map.
    KeyDecoder decoder(keys.get(), key_map);
    for (const std::string& chunk : chunks) {
        decoder.feed(chunk, out);
        // With wait_between false, chunks join as if the bytes came without a pause: ESC [ 1, then
        // ;5, then D is one Ctrl-Left. An empty chunk then marks the places where the wait time
        // does pass.
        if (wait_between || chunk.empty()) decoder.settle(out);
    }
    // Gives out what the last chunk left undecided, such as a lone Esc, when no wait followed it
    // in the loop.
    decoder.settle(out);
    return out;
}

// A terminal reports Shift without saying which one, so the expected keys carry the left Shift
// bit.
constexpr std::uint8_t S = key_flag::left_shift;
constexpr std::uint8_t C = key_flag::ctrl;
constexpr std::uint8_t A = key_flag::alt;

// The same number means different keys in the two helpers: one(30, C) is the character code of
// Ctrl-^, while ext(30, A) is the extended code of Alt-A.
PcKey one(std::uint8_t code, std::uint8_t bits = 0) {
    return PcKey{code, false, bits};
}
PcKey ext(std::uint8_t code, std::uint8_t bits = 0) {
    return PcKey{code, true, bits};
}

// The chunks are separate reads and the expected keys are the whole output in order, so a stray,
// missing or swapped key fails the case. The last member is only printed on failure.
struct Case {
    const char* term;
    std::vector<std::string> chunks;
    std::vector<PcKey> expected;
    const char* what;
};

const char* const xterm = "xterm-256color";
const char* const tmux = "tmux-256color";
const char* const linux_console = "linux";

// Two tests run this table, with whole chunks and a byte at a time, so a case must hold both ways.
// A chunk's end means the Esc wait time has passed: ESC and a in two chunks are Esc and a, in one
// chunk Alt-A. In xterm's sequences the modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4, so
// the 6 in CSI 1;6P is Ctrl-Shift, expected as Ctrl-F1's code 94 with both flags. Literals are
// split after \x1b where a hex digit such as a follows, since the escape would take it in.
const std::vector<Case> cases = {
    // Typing.
    {xterm, {"aZ~"}, {one('a'), one('Z'), one('~')}, "ASCII"},
    {xterm,
     {"\xc3\xa9\xc2\xa3\xe2\x96\x91\xe2\x94\x80"},
     {one(130), one(156), one(176), one(196)},
     "UTF-8 é £ ░ ─"},
    {xterm,
     {"\xe2\x82\xac"
      "x"},
     {one('x')},
     "a character outside code page 437 is dropped"},
    {xterm, {std::string("\0", 1)}, {ext(scan::ctrl_2, C)}, "NUL is Ctrl-2"},
    {xterm, {"\x01\x1a\x03"}, {one(1, C), one(26, C), one(3, C)}, "Ctrl-A, Ctrl-Z, Ctrl-C"},
    {xterm,
     {"\x1c\x1d\x1e\x1f"},
     {one(28, C), one(29, C), one(30, C), one(31, C)},
     "Ctrl-\\ ] ^ _"},
    {xterm, {"\x7f"}, {one(8)}, "7Fh is Backspace"},
    {tmux, {"\x7f"}, {one(8)}, "7Fh is Backspace in tmux"},
    {xterm, {"\x08"}, {one(8, C)}, "08h is Backspace"},
    {xterm, {"\r", "\n"}, {one(13), one(10, C)}, "Enter and Ctrl-J"},
    {xterm, {"\t", "\x1b[Z"}, {one(9), ext(scan::shift_tab, S)}, "Tab and Shift-Tab"},
    // Esc.
    {xterm, {"\x1b"}, {one(27)}, "Esc alone, after the wait time"},
    {xterm, {"\x1b", "a"}, {one(27), one('a')}, "Esc, then a key after the wait time"},
    {xterm,
     {"\x1b"
      "a"},
     {ext(30, A)},
     "Esc with a key at once is Alt"},
    // Alt keys.
    {xterm,
     {"\x1b"
      "A"},
     {ext(30, A | S)},
     "Alt-Shift-A"},
    {xterm,
     {"\x1b"
      "m",
      "\x1b"
      "q"},
     {ext(50, A), ext(16, A)},
     "Alt-M, Alt-Q"},
    {xterm,
     {"\x1b"
      "1",
      "\x1b"
      "0",
      "\x1b-", "\x1b="},
     {ext(120, A), ext(129, A), ext(130, A), ext(131, A)},
     "Alt-1, Alt-0, Alt-minus, Alt-="},
    {xterm, {"\x1b\x01"}, {ext(30, C | A)}, "Ctrl-Alt-A is Alt-A"},
    {xterm,
     {"\x1b"
      "u",
      "\x1b"
      "r",
      "\x1b\x7f"},
     {ext(scan::alt_u, A), ext(scan::alt_r, A), ext(scan::alt_backspace, A)},
     "Alt-U, Alt-R, Alt-Backspace"},
    {tmux, {"\x1b\x7f"}, {ext(scan::alt_backspace, A)}, "Alt-Backspace in tmux"},
    {tmux, {"\x1b\x08"}, {ext(scan::alt_backspace, A)}, "Alt-Backspace where Backspace is ^H"},
    // Function keys.
    {xterm,
     {"\x1bOP", "\x1bOS", "\x1b[15~", "\x1b[21~"},
     {ext(59), ext(62), ext(63), ext(68)},
     "F1, F4, F5, F10"},
    {xterm, {"\x1b[23~", "\x1b[24~"}, {ext(133), ext(134)}, "F11, F12"},
    {xterm, {"\x1b[1;2P", "\x1b[21;2~"}, {ext(84, S), ext(93, S)}, "F13, F22: Shift-F1, Shift-F10"},
    {tmux, {"\x1b[1;2P", "\x1b[21;2~"}, {ext(84, S), ext(93, S)}, "the same in tmux"},
    {xterm, {"\x1b[1;5P", "\x1b[21;5~"}, {ext(94, C), ext(103, C)}, "F25, F34: Ctrl-F1, Ctrl-F10"},
    {tmux, {"\x1b[15;5~"}, {ext(98, C)}, "F29: Ctrl-F5"},
    {xterm,
     {"\x1b[1;6P", "\x1b[21;6~"},
     {ext(94, C | S), ext(103, C | S)},
     "F37, F46: Ctrl-Shift-F is Ctrl-F"},
    {xterm, {"\x1b[1;3P", "\x1b[21;3~"}, {ext(104, A), ext(113, A)}, "F49, F58: Alt-F1, Alt-F10"},
    {xterm,
     {"\x1b[1;4P", "\x1b[1;4R"},
     {ext(104, A | S), ext(106, A | S)},
     "F61, F63: Alt-Shift-F is Alt-F"},
    {xterm,
     {"\x1b[1;4S", "\x1b[21;4~"},
     {ext(107, A | S), ext(113, A | S)},
     "Alt-Shift-F4, -F10 as flags"},
    {xterm,
     {"\x1b[1;7P", "\x1b[21;7~"},
     {ext(104, C | A), ext(113, C | A)},
     "Ctrl-Alt-F1, -F10 as flags"},
    {tmux,
     {"\x1b[1;8P", "\x1b[15;8~"},
     {ext(104, C | A | S), ext(108, C | A | S)},
     "Ctrl-Alt-Shift-F1, -F5"},
    {xterm, {"\x1b[23;2~", "\x1b[24;5~"}, {ext(135, S), ext(138, C)}, "Shift-F11, Ctrl-F12"},
    {"konsole",
     {"\x1bO2P", "\x1bO5S", "\x1b\x1bO3Q"},
     {ext(84, S), ext(97, C), ext(105, A)},
     "Shift-F1, Ctrl-F4, Alt-F2 as konsole sends them"},
    {"mach", {"\x1b[9x"}, {ext(83), one('x')}, "Delete on the Mach console, with no final byte"},
    {"rxvt-unicode-256color",
     {"\x1b[2$x", "\x1b[3$", "\x1b[2 Fy"},
     {ext(scan::insert, S), one('x'), ext(scan::del, S), one('y')},
     "rxvt's Shift-Insert and Shift-Delete end in $; an unknown sequence so is still dropped"},
    // libtermkey cannot start where one key string begins with another: the later is left out.
    {"att4426",
     {"\x1b"
      "A",
      "\x1bO"},
     {ext(scan::up), ext(scan::shift_tab, S)},
     "Up and Shift-Tab; F1-F8, which begin with Shift-Tab's ESC O, left out"},
    {"hp2392",
     {"\x1bt\r", "\x1b"
                 "A"},
     {ext(scan::f5), ext(scan::up)},
     "F5 and Up, PgDn left out"},
    // Cursor keys.
    {xterm,
     {"\x1bOH", "\x1bOA", "\x1b[5~", "\x1bOD", "\x1bOC", "\x1bOF", "\x1bOB", "\x1b[6~", "\x1b[2~",
      "\x1b[3~"},
     {ext(71), ext(72), ext(73), ext(75), ext(77), ext(79), ext(80), ext(81), ext(82), ext(83)},
     "the cursor keys"},
    {tmux, {"\x1b[1~", "\x1b[4~"}, {ext(71), ext(79)}, "Home and End as tmux sends them"},
    {xterm, {"\x1b[1~", "\x1b[4~"}, {ext(71), ext(79)}, "Find and Select are Home and End"},
    {xterm,
     {"\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5H", "\x1b[1;5F", "\x1b[5;5~", "\x1b[6;5~"},
     {ext(115, C), ext(116, C), ext(119, C), ext(117, C), ext(132, C), ext(118, C)},
     "Ctrl-Left, -Right, -Home, -End, -PgUp, -PgDn"},
    {xterm, {"\x1b[1;3D"}, {ext(155, A)}, "Alt-Left is beyond the table"},
    {xterm,
     {"\x1bOw", "\x1bOx", "\x1bOy", "\x1bOt", "\x1bOu", "\x1bOv", "\x1bOq", "\x1bOr", "\x1bOs",
      "\x1bOp", "\x1bOn"},
     {ext(71), ext(72), ext(73), ext(75), ext(76), ext(77), ext(79), ext(80), ext(81), ext(82),
      ext(83)},
     "the keypad in application mode"},
    {xterm,
     {"\x1bOm", "\x1bOk", "\x1bOM"},
     {one('-'), one('+'), one(13)},
     "keypad minus, plus and Enter"},
    // Control codes that terminfo gives the names of keys the PC lacks still type their codes.
    {linux_console, {"\x1a"}, {one(26, C)}, "Ctrl-Z, terminfo's Suspend key"},
    {linux_console, {"\x1b\x1a"}, {ext(44, C | A)}, "Ctrl-Alt-Z is Alt-Z"},
    {"cygwin", {"\x1a"}, {one(26, C)}, "Ctrl-Z, Suspend in Cygwin"},
    {"vt320", {"\t"}, {one(9)}, "Tab, terminfo's Next key"},
    {"pccon", {"\x12"}, {one(18, C)}, "Ctrl-R, terminfo's Refresh key"},
    // Backspace and Delete stay the keys that terminfo names, whatever their code.
    {linux_console,
     {"\x7f", "\x08", "\x1b[3~"},
     {one(8), one(8, C), ext(scan::del)},
     "Backspace, Ctrl-H and Delete on the Linux console"},
    {"sun", {"\x08", "\x7f"}, {one(8), ext(scan::del)}, "Delete sends 7Fh on the Sun console"},
    // The console sends ESC Tab for Shift-Tab and Alt-Tab alike; other terminals send it for
    // Alt-Tab, and CSI Z for Shift-Tab.
    {xterm, {"\x1b\t"}, {ext(scan::alt_tab, A)}, "Alt-Tab"},
    {linux_console,
     {"\x1b\t", "\x1b[Z"},
     {ext(scan::shift_tab, S), ext(scan::shift_tab, S)},
     "Shift-Tab under TERM=linux before the terminal answers"},
    {linux_console,
     {"\x1b[?6c", "\x1b\t", "\x1b[Z"},
     {ext(scan::shift_tab, S), ext(scan::shift_tab, S)},
     "Shift-Tab on the console, which answers as a VT102"},
    {linux_console,
     {"\x1b[?64;1;2;6;9;15;18;21;22c", "\x1b\t", "\x1b[Z"},
     {ext(scan::alt_tab, A), ext(scan::shift_tab, S)},
     "Alt-Tab and Shift-Tab in a terminal that only borrows TERM=linux"},
    {linux_console,
     {"\x1b[[A", "\x1b[[E", "\x1b[25~", "\x1b[34~"},
     {ext(scan::f1), ext(scan::f5), ext(scan::shift_f1, S), ext(scan::shift_f8, S)},
     "the console's F1, F5 and its Shift-F1, Shift-F8 (F13, F20)"},
};

TEST(Keymap, TerminalBytesBecomePcKeys) {
    // The default wait_between applies here, so every chunk is settled before the next. EXPECT
    // lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.term, c.chunks), c.expected) << c.what << " (" << c.term << ")";
    }
}

// A sequence that no key sends must vanish whole, with its final byte, and leave the bytes around
// it alone: in a, CSI SP F, b the F must not be typed, so only a and b come out.
TEST(KeyDecoder, OnlySequencesThatKeysSendReachLibtermkey) {
    // Where wait_between is false, the chunks are pieces of one unbroken stream. ESC [ 1, then ;5
    // and a space, then F is dropped although the space that rules it out comes only in the second
    // piece, and the x after it is typed. Byte 9Bh starts a sequence by itself, but in E2 95 9B it
    // is the last byte of a UTF-8 character and has to stay there, giving code BEh.
    const struct {
        std::vector<std::string> chunks;
        bool wait_between;
        std::vector<PcKey> expected;
        const char* what;
    } decoder_cases[] = {
        {{"a\x1b[ Fb\x1b[1;5/A"}, true, {one('a'), one('b')}, "CSI SP F, CSI 1;5/A"},
        {{"\x1b[1", ";5 ", "F", "x"}, false, {one('x')}, "cut into pieces"},
        {{"\x1b[1", ";5", "D"}, false, {ext(115, C)}, "a key's sequence in pieces"},
        {{"\x9b F", "\xe2\x95\x9b"}, true, {one(0xBE)}, "C1 CSI; 9Bh inside a character"},
        {{"\x1b\x1b[ F"}, true, {one(27)}, "Esc before one"},
        {{"\x1b\x1b[O[,Px"},
         false,
         {one(27), one('['), one(','), one('P'), one('x')},
         "Esc before one, then what looks like its rest"},
        {{"\x1b[" + std::string(100, '1') + "Az"}, true, {one('z')}, "an endless one"},
        {{"\x9b;u\x1b[<P\x1b[?1;2c\x1b[I\x1b[27~q"},
         true,
         {one('q')},
         "CSI ; u, mouse, reports, focus, CSI 27 ~"},
        {{"\x1b[3;5~\x1b[1;2P"}, true, {ext(147, C), ext(84, S)}, "Ctrl-Del, Shift-F1"},
        {{"\x9d\xec\x9c\x9b,Dq"},
         true,
         {one('q')},
         "an OSC string ended inside what looks like a character, then CSI , D"},
        {{"\x1b]0;title\x1b\\", "\x90x\x9cq"}, true, {one('q')}, "OSC and DCS strings"},
        {{"\x1b\x1bP\x1b\\[,Aq"},
         true,
         {one(27), one('['), one(','), one('A'), one('q')},
         "Esc, then a string, then what looks like a sequence's rest"},
        {{"\x1b[027;;;~\x1b[1;2;3Aq"}, true, {one('q')}, "CSI 027 ~ and three parameters"},
        {{"\x1b\x1b", "\x1b[A"},
         false,
         {one(27), ext(152, A)},
         "three Escs in two reads: the first is a key of its own, as in one read"},
    };
    // All of these run under the xterm entry; the Linux console's own forms follow separately
    // because they need its entry.
    for (const auto& c : decoder_cases)
        EXPECT_EQ(decode(xterm, c.chunks, c.wait_between), c.expected) << c.what;
    // The second [ lies in the range of CSI final bytes, so a decoder that ended the sequence
    // there would type A and E as letters. The expected 59 and 63 are F1 and F5 with no letter
    // after them.
    EXPECT_EQ(decode("linux", {"\x1b[[A", "\x1b[[E"}), (std::vector{ext(59), ext(63)}))
        << "the Linux console's F1 and F5";
    // The read ends just after the second [, where the sequence could pass for complete, so the
    // decoder has to hold it until E arrives.
    EXPECT_EQ(decode("linux", {"\x1b[[", "E"}, false), std::vector{ext(63)})
        << "the Linux console's F5 in two reads";
    // The leading Esc joins the key as Alt, giving code 104, unlike the Esc before a dropped
    // sequence, which comes out as a key of its own.
    EXPECT_EQ(decode("linux", {"\x1b\x1b[[", "A"}, false), std::vector{ext(104, A)})
        << "Alt-F1 on the Linux console, in two reads";
}

// Wherever the terminal's reads cut a key's bytes, the key is the same.
TEST(KeyDecoder, KeysDoNotDependOnWhereReadsCutTheBytes) {
    // Reuses the table with its expected keys unchanged, so only the cutting of the reads differs
    // from the first test.
    for (const Case& c : cases) {
        std::vector<std::string> bytes;
        for (const std::string& chunk : c.chunks) {
            // The count-and-character form makes a one-byte string even for NUL, which a C string
            // would turn into an empty one, and here that would mean a pause.
            for (const char b : chunk)
                bytes.emplace_back(1, b);
            // Keeps the pause that the end of a chunk stands for. Chunks ESC and a become ESC,
            // pause, a, pause, and give Esc and a; the single chunk ESC a becomes ESC, a, pause,
            // and still gives Alt-A.
            bytes.emplace_back();
        }
        // Passing false is essential: a wait after every byte would break each sequence at its
        // ESC.
        EXPECT_EQ(decode(c.term, bytes, false), c.expected)
            << c.what << " (" << c.term << "), a byte at a time";
    }
}

TEST(KeyDecoder, ARunOfEscsIsEscKeys) {
    // The run and q are separate chunks with a wait between them, so the last Esc must not turn q
    // into Alt-Q.
    const std::vector<PcKey> keys = decode(xterm, {std::string(300, '\x1b'), "q"});
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), one('q'));
    // How many keys 300 Escs make is left open, since a pair may be read as Alt-Esc; each must
    // only be one of the two forms. The bound leaves out the final q.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        EXPECT_TRUE(keys[i] == one(27) || keys[i].code == scan::alt_escape) << i;
}

TEST(KeyDecoder, PrintableBytesComeOutAsLibtermkeyReadsThem) {
    // This instance takes its bytes straight from the test, with neither KeyMap nor KeyDecoder,
    // and so supplies the expected keys independently. It has no NOSTART flag because nothing else
    // here starts it.
    TermKeyPtr keys(termkey_new_abstract(xterm, TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_CTRLC),
                    termkey_destroy);
    ASSERT_TRUE(keys);
    // The range takes in 7Fh, which is no printable character but is a single byte that types a
    // key.
    for (int byte = 0x20; byte <= 0x7F; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        termkey_push_bytes(keys.get(), text.data(), text.size());
        TermKeyKey key;
        // The forced read gives a key at once instead of waiting for more bytes, and leaves
        // nothing of this byte behind for the next round.
        ASSERT_EQ(termkey_getkey_force(keys.get(), &key), TERMKEY_RES_KEY) << byte;
        const std::optional<PcKey> expected = pc_key(key);
        ASSERT_TRUE(expected) << byte;
        // Alone, after a key's sequence in the same read, and as the end of an SS3 sequence
        // begun in the read before (then it is no character of its own).
        EXPECT_EQ(decode(xterm, {text}), std::vector{*expected}) << byte;
        // For the letter a the input is ESC [ A a a, and the result must be Up, a, a: the sequence
        // ends at A and takes neither of the bytes after it.
        EXPECT_EQ(decode(xterm, {"\x1b[A" + text + text}),
                  (std::vector{ext(scan::up), *expected, *expected}))
            << byte;
    }
    // ESC O at the end of a read could also be Alt-O, so it is held until P completes F1. In the
    // next check P alone belongs to the sequence, and the x in the same read is typed.
    EXPECT_EQ(decode(xterm, {"\x1bO", "P"}, false), std::vector{ext(scan::f1)});
    EXPECT_EQ(decode(xterm, {"\x1bO", "Px"}, false), (std::vector{ext(scan::f1), one('x')}));
}

TEST(Keymap, AsksTheTerminalOnlyWhereTerminfoCallsEscapeTabShiftTab) {
    for (const char* term : {linux_console, xterm, tmux}) {
        // Made anew in each round, so one terminal's entry is released before the next is set up.
        const Entry entry(term);
        ASSERT_TRUE(entry) << term;
        TermKeyPtr keys(new_termkey(TERMKEY_FLAG_UTF8), termkey_destroy);
        ASSERT_TRUE(keys);
        KeyMap key_map;
        ASSERT_TRUE(key_map.start(keys.get()));
        // ESC [ c asks the terminal for its device attributes. The table's linux cases show why:
        // after the answer ?6c ESC Tab is Shift-Tab, after the longer ?64 answer it is Alt-Tab.
        EXPECT_EQ(key_map.question(), term == linux_console ? "\x1b[c" : "") << term;
    }
}

// The key strings of the entry the program has read, given to libtermkey, are those it reads
// from the entry itself, and each is the same key.
TEST(Keymap, KeyStringsOfTheEntryReadAreThoseLibtermkeyReadsItself) {
    for (const char* term : {xterm, tmux, linux_console, "rxvt-unicode-256color", "screen", "vt220",
                             "att4426", "kitty"}) {
        std::vector<std::string> own, given;
        {
            // The inner block ends this entry's life before the decode calls below, each of which
            // sets up an entry for itself.
            const Entry entry(term);
            ASSERT_TRUE(entry) << term;
            // The first round has libtermkey look the terminal up by name and fills own; the
            // second uses the entry already set up and fills given.
            for (const bool by_name : {true, false}) {
                TermKeyPtr keys(by_name ? termkey_new_abstract(term, TERMKEY_FLAG_NOSTART)
                                        : new_termkey(0),
                                termkey_destroy);
                ASSERT_TRUE(keys) << term;
                KeyMap key_map;
                ASSERT_TRUE(key_map.start(keys.get())) << term;
                (by_name ? own : given) = key_map.key_strings();
            }
        }
        // Keeps the comparison below from passing on two empty or nearly empty lists.
        EXPECT_GE(own.size(), 5u) << term;
        EXPECT_EQ(given, own) << term;
        // Equal strings could still stand for different keys, so each is decoded both ways. The
        // explicit true is the default wait_between, written out to reach by_name.
        for (const std::string& string : own)
            EXPECT_EQ(decode(term, {string}), decode(term, {string}, true, true))
                << term << " " << testing::PrintToString(string);
    }
}

// Checks libtermkey and pc_key alone, without the decoder: each glyph goes in as UTF-8 and must
// come back as the code it was made from.
TEST(Keymap, EveryCp437GlyphTypedAsUtf8IsItsCode) {
    std::unique_ptr<TermKey, decltype(&termkey_destroy)> keys(
        termkey_new_abstract("xterm-256color", TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_CTRLC),
        termkey_destroy);
    ASSERT_TRUE(keys);
    // Codes 0, 32 and 255 are left out of the round trip.
    for (int code = 1; code <= 254; ++code) {
        if (code == 32) continue;
        std::string bytes;
        append_utf8(bytes, cp437_glyph(static_cast<std::uint8_t>(code)));
        termkey_push_bytes(keys.get(), bytes.data(), bytes.size());
        TermKeyKey key;
        ASSERT_EQ(termkey_getkey_force(keys.get(), &key), TERMKEY_RES_KEY) << "code " << code;
        const auto pc = pc_key(key);
        ASSERT_TRUE(pc.has_value()) << "code " << code;
        // The flag byte is 0 below 32 too: byte 01h types code 1 with Ctrl, but the glyph of code
        // 1 types the same code without it.
        EXPECT_EQ(*pc, (PcKey{static_cast<std::uint8_t>(code), false, 0})) << "code " << code;
    }
}

} // namespace
} // namespace gbw
