// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/editor.hh"
#include "core/history.hh"

namespace gbw {
namespace {

PageCopy filled(std::uint8_t value) {
    PageCopy page;
    page.fill(value);
    return page;
}

Scene scene_at(int column) {
    return {DisplayKind::colour, 80, Row(1), Column(column)};
}

TEST(History, AStepHoldsOnlyTheBytesItChanged) {
    History history;
    PageCopy before = filled(0x20);
    PageCopy after = before;
    after[100] = 'a';
    after[3000] = 'b';
    after[3001] = 0x1F;
    history.record(scene_at(1), before, scene_at(2), after);
    EXPECT_LT(history.bytes(), 128u);

    // A step this small cannot hold a full page, so undo needs a page that already shows the state
    // after the step.
    PageCopy page = after;
    Scene scene;
    ASSERT_TRUE(history.undo(scene, page));
    EXPECT_EQ(page, before);
    EXPECT_EQ(scene, scene_at(1));
    ASSERT_TRUE(history.redo(scene, page));
    EXPECT_EQ(page, after);
    EXPECT_EQ(scene, scene_at(2));
    EXPECT_FALSE(history.redo(scene, page));
}

TEST(History, ChangesAtTheEdgesOfTheComparedBlocksComeBack) {
    // The first and last bytes, either side of block boundaries, and a run that reaches the end.
    const std::vector<std::vector<std::size_t>> cases = {
        {0}, {4095}, {31, 32}, {63}, {64, 96, 4064}, {4093, 4095}, {1, 2, 4094},
    };
    for (const auto& changed : cases) {
        // A new history for each case keeps the byte bound below a measure of one step.
        History history;
        const PageCopy before = filled(0x20);
        PageCopy after = before;
        for (const std::size_t at : changed)
            after[at] = 'x';
        history.record(scene_at(1), before, scene_at(2), after);
        EXPECT_LT(history.bytes(), 128u) << changed.front();

        PageCopy page = after;
        Scene scene;
        ASSERT_TRUE(history.undo(scene, page));
        EXPECT_EQ(page, before) << changed.front();
        ASSERT_TRUE(history.redo(scene, page));
        EXPECT_EQ(page, after) << changed.front();
    }
}

// As the manual says: within the budget, more than 250,000 typed characters, each one step
// changing its cell's character, and every one of them comes back.
TEST(History, AQuarterOfAMillionTypedCharactersFitTheBudget) {
    History history;
    PageCopy page = filled(0x20);
    for (int i = 0; i < 250000; ++i) {
        PageCopy next = page;
        next[static_cast<std::size_t>(i % 2000) * 2] = static_cast<std::uint8_t>('A' + i % 26);
        history.record(scene_at(1 + i % 80), page, scene_at(1 + (i + 1) % 80), next);
        page = next;
    }
    EXPECT_EQ(history.undo_steps(), 250000u);
    EXPECT_LE(history.bytes(), History::default_budget + History::default_budget / 8);
    Scene scene;
    while (history.undo(scene, page)) {
    }
    EXPECT_EQ(page, filled(0x20));
    EXPECT_EQ(scene, scene_at(1));
}

TEST(History, OverTheBudgetTheOldestStepsGo) {
    // Every step changes the whole page, from one fill to the next.
    History probe;
    probe.record(scene_at(1), filled(0), scene_at(2), filled(1));
    const std::size_t step = probe.bytes();
    History history(step * 10 + step / 2);
    for (int i = 0; i < 50; ++i)
        history.record(scene_at(i + 1), filled(static_cast<std::uint8_t>(i)), scene_at(i + 2),
                       filled(static_cast<std::uint8_t>(i + 1)));
    EXPECT_EQ(history.undo_steps(), 10u);
    // The log's room beyond the budget is an eighth of it.
    EXPECT_LE(history.bytes(), (step * 10 + step / 2) * 9 / 8);

    PageCopy page = filled(50);
    Scene scene;
    for (int i = 49; i >= 40; --i) {
        ASSERT_TRUE(history.undo(scene, page)) << i;
        EXPECT_EQ(page, filled(static_cast<std::uint8_t>(i))) << i;
        EXPECT_EQ(scene, scene_at(i + 1)) << i;
    }
    EXPECT_FALSE(history.undo(scene, page));
    EXPECT_EQ(history.redo_steps(), 10u);
}

TEST(History, AmendedBytesComeBackBothWays) {
    History history;
    const PageCopy before = filled(0x20);
    PageCopy after = before;
    after[10] = 'x';
    after[3838] = 'L';
    history.record(scene_at(1), before, scene_at(2), after);
    // Then bytes that are no step of their own change, one of them again.
    PageCopy later = after;
    // Byte 3838 goes from 0x20 to 'L' in the step and to 0 here, so undo must reach 0x20 and redo
    // must reach 0, not 'L'. Byte 3998 changes only here, yet the same single undo restores it.
    later[3838] = 0;
    later[3998] = 0;
    history.amend(after, later);

    PageCopy page = later;
    Scene scene;
    ASSERT_TRUE(history.undo(scene, page));
    EXPECT_EQ(page, before);
    ASSERT_TRUE(history.redo(scene, page));
    EXPECT_EQ(page, later);
}

} // namespace
} // namespace gbw
