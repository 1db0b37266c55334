/*
 * Turns characters left to right or upside down by looking them up in two 256-entry tables,
 * expanded at compile time from short lists of pairs. Each pair works in both directions, so
 * turning a character twice the same way gives it back.
 */
#include "cp437_turns.hh"

#include <array>
#include <span>
#include <utility>

namespace gbw {

namespace {

using Pair = std::pair<std::uint8_t, std::uint8_t>;

// A code may appear only once in a list: a second pair would overwrite its entry and leave the
// first partner pointing one way.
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

constexpr std::array<std::uint8_t, 256> make_turn(std::span<const Pair> pairs) {
    std::array<std::uint8_t, 256> turn{};
    // Every code starts as its own image, so the lists need only the glyphs that change.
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

} // namespace

std::uint8_t cp437_mirrored(std::uint8_t code) {
    return mirrored[code];
}

std::uint8_t cp437_flipped(std::uint8_t code) {
    return flipped[code];
}

} // namespace gbw
