// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/attribute.hh"

namespace gbw {
namespace {

// Round trip over all 256 bytes. The loop variable is an int because a std::uint8_t would wrap
// from 255 to 0 and never end the loop.
TEST(Attribute, DecomposeAndComposeAreExactForEveryByte) {
    for (int a = 0; a < 256; ++a) {
        const ColourPair pair = decompose_attribute(static_cast<std::uint8_t>(a));
        EXPECT_EQ(compose_attribute(pair.foreground, pair.background), a) << a;
        // Bit 7 of the byte moves into the foreground as 16, and it also stays in the background's
        // high nibble.
        EXPECT_EQ(pair.foreground >= 16, a > 127) << a;
    }
}

// Byte 0x87 splits into foreground 7 + 16 = 23 and background 8.
TEST(Attribute, KnownBytes) {
    const struct {
        std::uint8_t byte;
        ColourPair pair;
    } decomposed[] = {{0x00, {0, 0}},  {0x07, {7, 0}},  {0x70, {0, 7}},   {0x7F, {15, 7}},
                      {0x80, {16, 8}}, {0x87, {23, 8}}, {0xF0, {16, 15}}, {0xFF, {31, 15}}};
    for (const auto& c : decomposed)
        EXPECT_EQ(decompose_attribute(c.byte), c.pair) << int(c.byte);

    // Composing is many to one: {16, 7} and {16, 15} both give 0xF0, since a foreground of 16 or
    // more sets bit 7 by itself.
    const struct {
        ColourPair pair;
        std::uint8_t byte;
    } composed[] = {{{23, 8}, 0x87}, {{16, 15}, 0xF0}, {{31, 15}, 0xFF},
                    {{16, 7}, 0xF0}, {{31, 0}, 0x8F},  {{0, 0}, 0x00}};
    for (const auto& c : composed)
        EXPECT_EQ(compose_attribute(c.pair.foreground, c.pair.background), c.byte) << int(c.byte);
}

TEST(AttributeTable, StartValues) {
    AttributeTable table;
    table.load();
    const std::uint8_t bytes[] = {0x07, 0x0F, 0x01, 0x09, 0x87, 0x8F, 0x81, 0x89, 0x70, 0xF0};
    for (int n = 1; n <= 10; ++n) {
        const ColourPair e = table.entry(n);
        EXPECT_EQ(compose_attribute(e.foreground, e.background), bytes[n - 1]) << n;
    }
    // Checked as a pair, because the byte 0xF0 alone can't tell background 7 from 15.
    EXPECT_EQ(table.entry(10), (ColourPair{16, 7}));
}

} // namespace
} // namespace gbw
