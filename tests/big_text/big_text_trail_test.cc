// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "big_text/big_text_trail.hh"

namespace gbw {
namespace {

BigTextPen pen(int row, int column, int height) {
    BigTextPen p;
    p.row = row;
    p.column = column;
    p.left = 3;
    p.line_height = height;
    return p;
}

bool same(const BigTextPen& a, const BigTextPen& b) {
    return a.row == b.row && a.column == b.column && a.left == b.left &&
           a.line_height == b.line_height;
}

// A letter, then spaces of one width and of another, letters off the canvas that set the
// line's height once: each comes back with its pen, the runs costing one entry each.
TEST(BigTextTrail, LettersThatChangeNoCellShareAnEntryAndComeBackOneByOne) {
    BigTextTrail trail;
    std::vector<BigTextPen> pens{pen(4, 3, 0)};
    const std::vector<KeptCell> letter{{5, 4, '.', 0x1E}, {5, 5, '.', 0x1E}};
    ASSERT_TRUE(trail.keep(pens.back(), pen(4, 6, 2), letter));
    pens.push_back(pen(4, 6, 2));
    for (int i = 0; i < 100000; ++i) {
        const BigTextPen after = pen(4, pens.back().column + 1, 2);
        ASSERT_TRUE(trail.keep(pens.back(), after, {}));
        pens.push_back(after);
    }
    for (int i = 0; i < 50; ++i) {
        // Off the canvas: the first sets the line's height.
        const BigTextPen after = pen(4, pens.back().column + 7, 9);
        ASSERT_TRUE(trail.keep(pens.back(), after, {}));
        pens.push_back(after);
    }
    EXPECT_LT(trail.bytes(), 512u);

    std::vector<KeptCell> cells;
    for (std::size_t i = pens.size() - 1; i > 0; --i) {
        ASSERT_FALSE(trail.empty()) << i;
        ASSERT_TRUE(same(trail.take_back(cells), pens[i - 1])) << i;
        ASSERT_EQ(cells.size(), i == 1 ? 2u : 0u) << i;
    }
    EXPECT_EQ(cells[1].column, 5);
    EXPECT_TRUE(trail.empty());
}

TEST(BigTextTrail, ALetterPastTheBudgetIsRefusedUntilOneIsTakenBack) {
    const std::vector<KeptCell> cells(100, KeptCell{1, 1, 'x', 7});
    BigTextTrail trail(1000);
    ASSERT_TRUE(trail.keep(pen(0, 0, 0), pen(0, 2, 1), cells));
    ASSERT_TRUE(trail.keep(pen(0, 2, 1), pen(0, 4, 1), cells));
    EXPECT_FALSE(trail.keep(pen(0, 4, 1), pen(0, 6, 1), cells));
    std::vector<KeptCell> back;
    EXPECT_TRUE(same(trail.take_back(back), pen(0, 2, 1)));
    EXPECT_EQ(back.size(), 100u);
    EXPECT_TRUE(trail.keep(pen(0, 2, 1), pen(0, 4, 1), cells));
}

} // namespace
} // namespace gbw
