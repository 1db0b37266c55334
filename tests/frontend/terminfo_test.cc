// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string_view>

#include "frontend/terminal/terminfo.hh"

// Last: its capability macros take common names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace gbw {
namespace {

// Walks the null-terminated strfnames of ncurses, whose entries share their index with strnames,
// and expects key_capability_name to give the matching short name for key_ variables and null for
// the rest.
TEST(Terminfo, KeyVariablesNameTheCapabilitiesNcursesNames) {
    int keys = 0;
    for (int i = 0; strfnames[i]; ++i) {
        const std::string_view variable = strfnames[i];
        const char* name = key_capability_name(variable);
        if (!variable.starts_with("key_")) {
            EXPECT_EQ(name, nullptr) << variable;
            continue;
        }
        ++keys;
        ASSERT_NE(name, nullptr) << variable;
        EXPECT_STREQ(name, strnames[i]) << variable;
    }
    // Without this floor the test would pass even if the loop met no keys.
    EXPECT_GE(keys, 100);
    EXPECT_EQ(key_capability_name("key_f64"), nullptr);
    EXPECT_EQ(key_capability_name("key_"), nullptr);
}

} // namespace
} // namespace gbw
