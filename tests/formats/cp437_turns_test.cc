// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "formats/cp437.hh"
#include "formats/cp437_turns.hh"

namespace gbw {
namespace {

// The tests hold the table of line pieces to one rule: a piece and its four arms, up, down, left
// and right, name each other. One test goes from codes to arms and back, the next from the arm
// combinations to pieces and back, and both must find 40, so neither direction can have extras.
// The last test uses the arms to check the separate mirror and flip tables.
constexpr LineWeight weights[] = {LineWeight::none, LineWeight::single, LineWeight::doubled};

TEST(LinePieces, EachPieceHasArmsThatGiveItBack) {
    int pieces = 0;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        const std::optional<LineArms> arms = cp437_line_arms(static_cast<std::uint8_t>(code));
        // The Unicode box drawing block decides what counts as a piece; shades and solid blocks
        // start at U+2580 and must have no arms.
        const bool piece = cp437_glyph(static_cast<std::uint8_t>(code)) >= U'\u2500' &&
                           cp437_glyph(static_cast<std::uint8_t>(code)) <= U'\u257F';
        ASSERT_EQ(arms.has_value(), piece);
        if (!arms) continue;
        ++pieces;
        EXPECT_EQ(cp437_line_piece(*arms), code);
    }
    EXPECT_EQ(pieces, 40);
}

TEST(LinePieces, ArmsWithAPieceAreThoseOfThePiece) {
    int found = 0;
    for (const LineWeight up : weights)
        for (const LineWeight down : weights)
            for (const LineWeight left : weights)
                for (const LineWeight right : weights) {
                    // Three weights on four arms make 81 combinations, of which 41 must give no
                    // piece.
                    const LineArms arms{up, down, left, right};
                    const std::optional<std::uint8_t> piece = cp437_line_piece(arms);
                    if (!piece) continue;
                    ++found;
                    EXPECT_EQ(cp437_line_arms(*piece), arms) << "piece " << int(*piece);
                }
    EXPECT_EQ(found, 40);
}

TEST(LinePieces, ArmsCodePage437HasNoPieceFor) {
    using enum LineWeight;
    // No arms, a lone arm, and opposite arms of unequal weight: a piece in code page 437 has the
    // same weight on both sides of a straight line.
    const LineArms cases[] = {
        {},
        {single, none, none, none},
        {none, none, none, doubled},
        {none, none, single, doubled},
        {doubled, single, none, none},
        {single, doubled, single, single},
        {single, single, single, doubled},
    };
    for (const LineArms& arms : cases)
        EXPECT_FALSE(cp437_line_piece(arms))
            << int(arms.up) << int(arms.down) << int(arms.left) << int(arms.right);
}

// The mirror and flip tables were written apart from the arms: a piece turned must have its
// arms turned.
TEST(LinePieces, AgreeWithTheMirrorAndFlipTables) {
    for (int code = 179; code <= 218; ++code) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        const LineArms arms = cp437_line_arms(static_cast<std::uint8_t>(code)).value();
        // Mirroring swaps left and right: └ (192) has arms up and right, ┘ (217) up and left.
        // Flipping └ swaps up and down instead and gives ┌ (218).
        EXPECT_EQ(cp437_line_arms(cp437_mirrored(static_cast<std::uint8_t>(code))),
                  (LineArms{arms.up, arms.down, arms.right, arms.left}));
        EXPECT_EQ(cp437_line_arms(cp437_flipped(static_cast<std::uint8_t>(code))),
                  (LineArms{arms.down, arms.up, arms.left, arms.right}));
    }
}

} // namespace
} // namespace gbw
