// SPDX-License-Identifier: MIT
// The example of CONTRIBUTING.md, which quotes this file: a command, its binding and its test.
#include <gtest/gtest.h>

#include "core/key_dispatch.hh"
#include "core/screen_primitives.hh"
#include "core/typing.hh"
#include "platform/pc_key.hh"
#include "support/page_image.hh"
#include "support/session.hh"

namespace gbw {
namespace {

// One cell on, as typing moves, without writing.
void step_on(Editor& ed) {
    advance_cursor(ed);
}

constexpr std::array bindings{
    KeyBinding{extended_key(scan::alt_f11), "one cell on", step_on},
};
constexpr KeyTable table = make_key_table(bindings, type_character);

TEST(StepOn, Cases) {
    const struct {
        const char* keys;
        int row, column, to_row, to_column;
    } cases[] = {
        {"<A-F11>", 5, 10, 5, 11},
        {"<A-F11> <A-F11>", 25, 79, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        test::Session s;
        test::prepare_at(s, DisplayKind::colour, 80, c.row, c.column);
        s.run_loop(c.keys, table);
        EXPECT_TRUE(test::cursor_at(s, c.to_row, c.to_column));
        EXPECT_TRUE(s.tones().empty());
    }
}

} // namespace
} // namespace gbw
