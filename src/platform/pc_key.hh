// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gbw {

// Bits of the BIOS keyboard flag byte.
namespace key_flag {
// The low four bits say which keys are held down now, the high four which toggles are on, so one
// byte describes both and a mask separates them.
inline constexpr std::uint8_t right_shift = 0x01;
inline constexpr std::uint8_t left_shift = 0x02;
inline constexpr std::uint8_t ctrl = 0x04;
inline constexpr std::uint8_t alt = 0x08;
inline constexpr std::uint8_t scroll_lock = 0x10;
inline constexpr std::uint8_t num_lock = 0x20;
inline constexpr std::uint8_t caps_lock = 0x40;
inline constexpr std::uint8_t insert = 0x80;
// The four held keys together: 01h + 02h + 04h + 08h = 0Fh. Masking a flag byte with it drops the
// lock and insert toggles, so a byte of 42h (Caps Lock on, left Shift held) becomes 02h.
inline constexpr std::uint8_t shift_state = 0x0F;
} // namespace key_flag

// One key press as the PC keyboard delivers it, with the Shift, Ctrl and Alt bits held with it.
struct PcKey {
    // Read together with `extended`: a value from `ascii` or another one-byte character when that
    // is false, a value from `scan` when it is true.
    std::uint8_t code = 0;
    // Must be tested before `code` is interpreted, because the two ranges overlap: 3 is ctrl_c as
    // a one-byte key but ctrl_2 as an extended one.
    bool extended = false;
    std::uint8_t shift = 0; // key_flag bits 01h-08h

    // Compares the shift bits too, so the same code typed with the left and with the right Shift
    // key gives two unequal presses.
    friend constexpr bool operator==(const PcKey&, const PcKey&) = default;
};

// The one-byte keys that have names of their own: control codes as the keyboard sends them.
namespace ascii {
inline constexpr std::uint8_t ctrl_c = 3; // the break key while a tone waits
// Control codes number the letters from A = 1, so this key shares its code with Ctrl-H, tab with
// Ctrl-I and enter with Ctrl-M; the code alone cannot tell them apart.
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t ctrl_enter = 10; // also Ctrl-J
inline constexpr std::uint8_t ctrl_k = 11;
inline constexpr std::uint8_t ctrl_l = 12;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t space = 32;
inline constexpr std::uint8_t ctrl_backspace = 127;
} // namespace ascii

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t alt_escape = 1;
inline constexpr std::uint8_t ctrl_2 = 3;
inline constexpr std::uint8_t alt_backspace = 14;
inline constexpr std::uint8_t shift_tab = 15;
// Alt with a letter is numbered by the key's place on the keyboard, not by the alphabet: Q to P
// are 16-25, A to L 30-38 and Z to M 44-50. No arithmetic on the letter gives the code, which is
// why alt_letter looks it up in a table.
inline constexpr std::uint8_t alt_q = 16;
inline constexpr std::uint8_t alt_w = 17;
inline constexpr std::uint8_t alt_e = 18;
inline constexpr std::uint8_t alt_r = 19;
inline constexpr std::uint8_t alt_t = 20;
inline constexpr std::uint8_t alt_y = 21;
inline constexpr std::uint8_t alt_u = 22;
inline constexpr std::uint8_t alt_i = 23;
inline constexpr std::uint8_t alt_o = 24;
inline constexpr std::uint8_t alt_p = 25;
inline constexpr std::uint8_t alt_enter = 28;
inline constexpr std::uint8_t alt_a = 30;
inline constexpr std::uint8_t alt_s = 31;
inline constexpr std::uint8_t alt_d = 32;
inline constexpr std::uint8_t alt_f = 33;
inline constexpr std::uint8_t alt_g = 34;
inline constexpr std::uint8_t alt_h = 35;
inline constexpr std::uint8_t alt_j = 36;
inline constexpr std::uint8_t alt_k = 37;
inline constexpr std::uint8_t alt_l = 38;
inline constexpr std::uint8_t alt_z = 44;
inline constexpr std::uint8_t alt_x = 45;
inline constexpr std::uint8_t alt_c = 46;
inline constexpr std::uint8_t alt_v = 47;
inline constexpr std::uint8_t alt_b = 48;
inline constexpr std::uint8_t alt_n = 49;
inline constexpr std::uint8_t alt_m = 50;
// F1 to F10 must stay consecutive here and in the Shift, Ctrl and Alt runs that begin at 84, 94
// and 104, since function_key adds an offset to the first of each run.
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f3 = 61;
inline constexpr std::uint8_t f4 = 62;
inline constexpr std::uint8_t f5 = 63;
inline constexpr std::uint8_t f6 = 64;
inline constexpr std::uint8_t f7 = 65;
inline constexpr std::uint8_t f8 = 66;
inline constexpr std::uint8_t f9 = 67;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t pad_minus = 74;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t pad_centre = 76;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t pad_plus = 78;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t shift_f1 = 84;
inline constexpr std::uint8_t shift_f2 = 85;
inline constexpr std::uint8_t shift_f3 = 86;
inline constexpr std::uint8_t shift_f4 = 87;
inline constexpr std::uint8_t shift_f5 = 88;
inline constexpr std::uint8_t shift_f6 = 89;
inline constexpr std::uint8_t shift_f7 = 90;
inline constexpr std::uint8_t shift_f8 = 91;
inline constexpr std::uint8_t shift_f9 = 92;
inline constexpr std::uint8_t shift_f10 = 93;
inline constexpr std::uint8_t ctrl_f1 = 94;
inline constexpr std::uint8_t ctrl_f2 = 95;
inline constexpr std::uint8_t ctrl_f3 = 96;
inline constexpr std::uint8_t ctrl_f4 = 97;
inline constexpr std::uint8_t ctrl_f5 = 98;
inline constexpr std::uint8_t ctrl_f6 = 99;
inline constexpr std::uint8_t ctrl_f7 = 100;
inline constexpr std::uint8_t ctrl_f8 = 101;
inline constexpr std::uint8_t ctrl_f9 = 102;
inline constexpr std::uint8_t ctrl_f10 = 103;
inline constexpr std::uint8_t alt_f1 = 104;
inline constexpr std::uint8_t alt_f2 = 105;
inline constexpr std::uint8_t alt_f3 = 106;
inline constexpr std::uint8_t alt_f4 = 107;
inline constexpr std::uint8_t alt_f5 = 108;
inline constexpr std::uint8_t alt_f6 = 109;
inline constexpr std::uint8_t alt_f7 = 110;
inline constexpr std::uint8_t alt_f8 = 111;
inline constexpr std::uint8_t alt_f9 = 112;
inline constexpr std::uint8_t alt_f10 = 113;
inline constexpr std::uint8_t ctrl_print_screen = 114;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
// The run from here to alt_equals follows the top row from left to right, with 0 after 9.
// alt_top_row counts on that order and on there being no gaps.
inline constexpr std::uint8_t alt_1 = 120;
inline constexpr std::uint8_t alt_2 = 121;
inline constexpr std::uint8_t alt_3 = 122;
inline constexpr std::uint8_t alt_4 = 123;
inline constexpr std::uint8_t alt_5 = 124;
inline constexpr std::uint8_t alt_6 = 125;
inline constexpr std::uint8_t alt_7 = 126;
inline constexpr std::uint8_t alt_8 = 127;
inline constexpr std::uint8_t alt_9 = 128;
inline constexpr std::uint8_t alt_0 = 129;
inline constexpr std::uint8_t alt_minus = 130;
inline constexpr std::uint8_t alt_equals = 131;
// Stands apart from the other Ctrl keypad codes at 115-119, so keypad codes cannot be computed
// from one base and pad_key lists each of them.
inline constexpr std::uint8_t ctrl_page_up = 132;
// F11 and F12 do not continue the F1-F10 runs: 68 is followed by 69 there, while F11 is 133. Each
// shift state has a pair of its own, which function_key handles in a separate branch.
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shift_f11 = 135;
inline constexpr std::uint8_t shift_f12 = 136;
inline constexpr std::uint8_t ctrl_f11 = 137;
inline constexpr std::uint8_t ctrl_f12 = 138;
inline constexpr std::uint8_t alt_f11 = 139;
inline constexpr std::uint8_t alt_f12 = 140;
inline constexpr std::uint8_t ctrl_up = 141;
inline constexpr std::uint8_t ctrl_pad_centre = 143;
inline constexpr std::uint8_t ctrl_down = 145;
inline constexpr std::uint8_t ctrl_insert = 146;
inline constexpr std::uint8_t ctrl_del = 147;
inline constexpr std::uint8_t ctrl_tab = 148;
// The Alt codes of the cursor keys are their plain codes plus 80: home 71 gives 151, del 83 gives
// 163. The centre key has no such constant, and alt_tab does not follow the rule.
inline constexpr std::uint8_t alt_home = 151;
inline constexpr std::uint8_t alt_up = 152;
inline constexpr std::uint8_t alt_page_up = 153;
inline constexpr std::uint8_t alt_left = 155;
inline constexpr std::uint8_t alt_right = 157;
inline constexpr std::uint8_t alt_end = 159;
inline constexpr std::uint8_t alt_down = 160;
inline constexpr std::uint8_t alt_page_down = 161;
inline constexpr std::uint8_t alt_insert = 162;
inline constexpr std::uint8_t alt_del = 163;
inline constexpr std::uint8_t alt_tab = 165;

// Scan code of function key n (1-12) with the PC's precedence Alt > Ctrl > Shift.
constexpr std::uint8_t function_key(int n, bool shift, bool ctrl, bool alt) {
    // The caller keeps n within 1-12; nothing here checks it, and another number would yield the
    // code of some other key.
    if (n >= 11) {
        const int i = n - 11;
        // The order of the tests is the precedence: with Alt and Shift both held, F11 gives
        // alt_f11, 139. Ctrl-F12 has i = 1 and gives 137 + 1 = 138.
        return static_cast<std::uint8_t>(alt     ? alt_f11 + i
                                         : ctrl  ? ctrl_f11 + i
                                         : shift ? shift_f11 + i
                                                 : f11 + i);
    }
    // Shift-F5 has i = 4 and gives 84 + 4 = 88, which is shift_f5.
    const int i = n - 1;
    return static_cast<std::uint8_t>(alt     ? alt_f1 + i
                                     : ctrl  ? ctrl_f1 + i
                                     : shift ? shift_f1 + i
                                             : f1 + i);
}

// Scan code of Alt with a letter key, 0 for anything that is not a letter.
constexpr std::uint8_t alt_letter(char c) {
    // In alphabetical order, since the letter's distance from A is the index; the values
    // themselves jump about with the keyboard rows.
    constexpr std::uint8_t codes[26] = {
        alt_a, alt_b, alt_c, alt_d, alt_e, alt_f, alt_g, alt_h, alt_i, alt_j, alt_k, alt_l, alt_m,
        alt_n, alt_o, alt_p, alt_q, alt_r, alt_s, alt_t, alt_u, alt_v, alt_w, alt_x, alt_y, alt_z};
    // Both cases lead to the same entry: 'c' and 'C' have index 2 and give alt_c, 46.
    if (c >= 'a' && c <= 'z') return codes[c - 'a'];
    if (c >= 'A' && c <= 'Z') return codes[c - 'A'];
    // No scan code in this namespace is 0, so the result cannot be mistaken for a key.
    return 0;
}

// Scan code of Alt with a key of the top row "1234567890-=", 0 for other characters.
constexpr std::uint8_t alt_top_row(char c) {
    // Holds 13 characters, the last being the terminating zero. The loop stops after 12, so a zero
    // character returns 0 instead of matching at index 12 and giving 120 + 12 = 132, the code of
    // ctrl_page_up.
    constexpr char row[] = "1234567890-=";
    // The index is the distance from alt_1: '0' stands at index 9 and gives 129, '=' at index 11
    // gives 131.
    for (int i = 0; i < 12; ++i)
        if (row[i] == c) return static_cast<std::uint8_t>(alt_1 + i);
    return 0;
}

// The keys of the cursor keypad.
enum class PadKey { home, up, page_up, left, centre, right, end, down, page_down, insert, del };

// A keypad key's scan code alone, with Ctrl, or with Alt (Alt first). The combinations the
// standard keyboard lacks get the enhanced keyboard's codes above 132, which the editor ignores.
constexpr std::uint8_t pad_key(PadKey key, bool ctrl, bool alt) {
    struct Codes {
        std::uint8_t plain, with_ctrl, with_alt;
    };
    // One row for each PadKey, in the order of that enumeration, because the key's value is the
    // index; a key added there needs its row at the same place here. The bare names are the scan
    // codes, as PadKey's own need their prefix. The centre key repeats its plain code for Alt.
    constexpr Codes codes[] = {
        {home, ctrl_home, alt_home},
        {up, ctrl_up, alt_up},
        {page_up, ctrl_page_up, alt_page_up},
        {left, ctrl_left, alt_left},
        {pad_centre, ctrl_pad_centre, pad_centre},
        {right, ctrl_right, alt_right},
        {end, ctrl_end, alt_end},
        {down, ctrl_down, alt_down},
        {page_down, ctrl_page_down, alt_page_down},
        {insert, ctrl_insert, alt_insert},
        {del, ctrl_del, alt_del},
    };
    const Codes& c = codes[static_cast<int>(key)];
    // Alt wins when Ctrl is held as well: Ctrl-Alt-Home gives 151, Ctrl-Home 119 and Home alone
    // 71.
    return alt ? c.with_alt : ctrl ? c.with_ctrl : c.plain;
}
} // namespace scan

} // namespace gbw
