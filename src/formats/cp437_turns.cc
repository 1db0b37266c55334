// SPDX-License-Identifier: MIT
#include "cp437_turns.hh"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace gbw {

namespace {

using Pair = std::pair<std::uint8_t, std::uint8_t>;

// Each pair is listed once and make_turn enters it both ways. A code may stand in only one pair of
// a table: a second would overwrite its partner, and turning twice would no longer restore the
// character.
constexpr Pair mirror_pairs[] = {
    {218, 191}, // ┌ ┐
    {192, 217}, // └ ┘
    {195, 180}, // ├ ┤
    {201, 187}, // ╔ ╗
    {200, 188}, // ╚ ╝
    {204, 185}, // ╠ ╣
    {213, 184}, // ╒ ╕
    {214, 183}, // ╓ ╖
    {212, 190}, // ╘ ╛
    {211, 189}, // ╙ ╜
    {198, 181}, // ╞ ╡
    {199, 182}, // ╟ ╢
    {221, 222}, // ▌ ▐
    {26, 27},   // → ←
    {16, 17},   // ► ◄
    {174, 175}, // « »
    {169, 170}, // ⌐ ¬
    {243, 242}, // ≤ ≥
    {'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}, {'/', '\\'},
};

// Pieces that look the same upside down, such as ├ and ═, are left out and so stay as they are.
constexpr Pair flip_pairs[] = {
    {218, 192}, // ┌ └
    {191, 217}, // ┐ ┘
    {194, 193}, // ┬ ┴
    {201, 200}, // ╔ ╚
    {187, 188}, // ╗ ╝
    {203, 202}, // ╦ ╩
    {213, 212}, // ╒ ╘
    {184, 190}, // ╕ ╛
    {214, 211}, // ╓ ╙
    {183, 189}, // ╖ ╜
    {209, 207}, // ╤ ╧
    {210, 208}, // ╥ ╨
    {223, 220}, // ▀ ▄
    {24, 25},   // ↑ ↓
    {30, 31},   // ▲ ▼
    {244, 245}, // ⌠ ⌡
    {'/', '\\'},
};

// Starts with every code mapped to itself, then swaps the listed pairs, so a character without a
// counterpart passes through unchanged.
constexpr std::array<std::uint8_t, 256> make_turn(std::span<const Pair> pairs) {
    std::array<std::uint8_t, 256> turn{};
    // An int counter, because a std::uint8_t would wrap from 255 to 0 and never reach 256.
    for (int code = 0; code < 256; ++code)
        turn[code] = static_cast<std::uint8_t>(code);
    for (const auto& [a, b] : pairs) {
        turn[a] = b;
        turn[b] = a;
    }
    return turn;
}

constexpr std::array<std::uint8_t, 256> mirrored = make_turn(mirror_pairs);
constexpr std::array<std::uint8_t, 256> flipped = make_turn(flip_pairs);

struct LinePiece {
    std::uint8_t code;
    LineArms arms;
};

constexpr LineWeight o = LineWeight::none;
constexpr LineWeight s = LineWeight::single;
constexpr LineWeight d = LineWeight::doubled;

// Each piece with its arms: up, down, left, right.
constexpr LinePiece line_pieces[] = {
    {179, {s, s, o, o}}, // │
    {180, {s, s, s, o}}, // ┤
    {181, {s, s, d, o}}, // ╡
    {182, {d, d, s, o}}, // ╢
    {183, {o, d, s, o}}, // ╖
    {184, {o, s, d, o}}, // ╕
    {185, {d, d, d, o}}, // ╣
    {186, {d, d, o, o}}, // ║
    {187, {o, d, d, o}}, // ╗
    {188, {d, o, d, o}}, // ╝
    {189, {d, o, s, o}}, // ╜
    {190, {s, o, d, o}}, // ╛
    {191, {o, s, s, o}}, // ┐
    {192, {s, o, o, s}}, // └
    {193, {s, o, s, s}}, // ┴
    {194, {o, s, s, s}}, // ┬
    {195, {s, s, o, s}}, // ├
    {196, {o, o, s, s}}, // ─
    {197, {s, s, s, s}}, // ┼
    {198, {s, s, o, d}}, // ╞
    {199, {d, d, o, s}}, // ╟
    {200, {d, o, o, d}}, // ╚
    {201, {o, d, o, d}}, // ╔
    {202, {d, o, d, d}}, // ╩
    {203, {o, d, d, d}}, // ╦
    {204, {d, d, o, d}}, // ╠
    {205, {o, o, d, d}}, // ═
    {206, {d, d, d, d}}, // ╬
    {207, {s, o, d, d}}, // ╧
    {208, {d, o, s, s}}, // ╨
    {209, {o, s, d, d}}, // ╤
    {210, {o, d, s, s}}, // ╥
    {211, {d, o, o, s}}, // ╙
    {212, {s, o, o, d}}, // ╘
    {213, {o, s, o, d}}, // ╒
    {214, {o, d, o, s}}, // ╓
    {215, {d, d, s, s}}, // ╫
    {216, {s, s, d, d}}, // ╪
    {217, {s, o, s, o}}, // ┘
    {218, {o, s, o, s}}, // ┌
};

// Reads the arms as a four-digit number in base 3, with up as the highest digit, which gives 0 to
// 80 for weights that cast to 0, 1 and 2. With none as 0 and single as 1, the arms of ┌ give 0 *
// 27 + 1 * 9 + 0 * 3 + 1 = 10.
constexpr int arms_index(LineArms arms) {
    return ((static_cast<int>(arms.up) * 3 + static_cast<int>(arms.down)) * 3 +
            static_cast<int>(arms.left)) *
               3 +
           static_cast<int>(arms.right);
}

// Code 0 is no line piece, so it marks the arms without one.
constexpr std::array<std::uint8_t, 81> make_pieces() {
    // One slot for each way to give four arms three weights, 3 * 3 * 3 * 3 = 81; the 40 pieces
    // fill 40 of them.
    std::array<std::uint8_t, 81> pieces{};
    for (const LinePiece& piece : line_pieces)
        pieces[static_cast<std::size_t>(arms_index(piece.arms))] = piece.code;
    return pieces;
}

constexpr std::array<std::uint8_t, 81> piece_of_arms = make_pieces();
// Both ends are taken from the table, so the range check in cp437_line_arms follows it if it
// grows.
constexpr std::uint8_t first_line_piece = line_pieces[0].code;
constexpr std::uint8_t last_line_piece = std::end(line_pieces)[-1].code;

constexpr bool one_run_in_order() {
    for (std::size_t i = 0; i < std::size(line_pieces); ++i)
        if (line_pieces[i].code != first_line_piece + i) return false;
    return true;
}
// cp437_line_arms finds a piece by its distance from the first code, so a gap or a swapped row
// would return the arms of another piece; this stops the build instead.
static_assert(one_run_in_order(), "the line pieces are one run of codes, in order");

} // namespace

std::uint8_t cp437_mirrored(std::uint8_t code) {
    return mirrored[code];
}

std::uint8_t cp437_flipped(std::uint8_t code) {
    return flipped[code];
}

// Empty for no arms, for a single arm, and for an axis whose two arms differ in weight; every
// other combination has a piece.
std::optional<std::uint8_t> cp437_line_piece(LineArms arms) {
    const std::uint8_t code = piece_of_arms[static_cast<std::size_t>(arms_index(arms))];
    if (code == 0) return std::nullopt;
    return code;
}

std::optional<LineArms> cp437_line_arms(std::uint8_t code) {
    // The range test comes first, as the subtraction below is an index into line_pieces: 218 gives
    // 39, the last row.
    if (code < first_line_piece || code > last_line_piece) return std::nullopt;
    return line_pieces[code - first_line_piece].arms;
}

namespace {

// The added arm's weight on its axis, over an arm of the other weight there.
void settle_axis(LineWeight& a, LineWeight& b, LineWeight added_a, LineWeight added_b) {
    // Nothing to settle when the axis has one arm or none, or when its arms already agree.
    if (a == LineWeight::none || b == LineWeight::none || a == b) return;
    // Acts only when one of the two arms was added, so the new arm wins over the old one. If both
    // were added with different weights, neither gives way and the axis stays mixed.
    if (added_a != LineWeight::none && added_b == LineWeight::none) b = added_a;
    if (added_b != LineWeight::none && added_a == LineWeight::none) a = added_b;
}

} // namespace

// Lays the added arms over the existing ones, evens out the weight of each axis, then looks up the
// piece. Adding a doubled up arm to │ first gives doubled up and single down; the down arm then
// follows, and the result is ║.
std::optional<std::uint8_t> cp437_line_join(LineArms arms, LineArms added) {
    const auto take = [](LineWeight& arm, LineWeight add) {
        // An absent arm in the addition leaves the old one alone, so a join can add or reweight
        // arms but not remove them.
        if (add != LineWeight::none) arm = add;
    };
    take(arms.up, added.up);
    take(arms.down, added.down);
    take(arms.left, added.left);
    take(arms.right, added.right);
    // Has to follow all four takes, since it compares the merged arms. A doubled down arm added to
    // ─ meets no arm above it, so nothing changes here and the piece is ╥.
    settle_axis(arms.up, arms.down, added.up, added.down);
    settle_axis(arms.left, arms.right, added.left, added.right);
    if (const std::optional<std::uint8_t> piece = cp437_line_piece(arms)) return piece;
    // One arm alone: the straight piece of its direction.
    const LineWeight vertical = std::max(arms.up, arms.down);
    // The larger weight of each axis, so an absent arm gives way to the one present.
    const LineWeight horizontal = std::max(arms.left, arms.right);
    // Extends a lone arm to both directions: a single up arm with nothing else becomes │. Two arms
    // of different weight on this axis alone end here too, as a straight piece of the larger
    // weight.
    if (vertical != LineWeight::none && horizontal == LineWeight::none)
        return cp437_line_piece({vertical, vertical, LineWeight::none, LineWeight::none});
    if (horizontal != LineWeight::none && vertical == LineWeight::none)
        return cp437_line_piece({LineWeight::none, LineWeight::none, horizontal, horizontal});
    // Reached with no arms at all, or with arms on both axes where one axis has mixed weights.
    return std::nullopt;
}

} // namespace gbw
