// SPDX-License-Identifier: MIT
#include "system/run_time_library.hh"

#include <gtest/gtest.h>

namespace gbw {
namespace {

using Version = const char* (*)();

// Function pointers for load_once to fill from zlib: one that the library has and one that the
// tests ask for under a name it lacks. The tests check that the caller gets either a complete
// table or null, and that the lookup happens once.
struct Zlib {
    Version version = nullptr;
    Version missing = nullptr;
};

// zlib is on every machine that builds the program; its zlibVersion() is a function to find.
constexpr const char* zlib = "libz.so.1";

TEST(RunTimeLibrary, GivesTheFunctionsOnlyWhenTheLibraryHasEveryOne) {
    const Zlib* found = load_once<Zlib>(
        zlib, [](RunTimeLibrary& library, Zlib& f) { library.find("zlibVersion", f.version); });
    ASSERT_NE(found, nullptr);
    EXPECT_STRNE(found->version(), "");

    // zlibVersion is found here too, but one missing function makes the whole result null.
    EXPECT_EQ(load_once<Zlib>(zlib,
                              [](RunTimeLibrary& library, Zlib& f) {
                                  library.find("zlibVersion", f.version);
                                  library.find("no_such_function_here", f.missing);
                              }),
              nullptr);
    EXPECT_EQ(load_once<Zlib>(
                  "libno-such-library.so.9",
                  [](RunTimeLibrary& library, Zlib& f) { library.find("zlibVersion", f.version); }),
              nullptr);
}

TEST(RunTimeLibrary, LooksTheLibraryUpOnce) {
    int lookups = 0;
    // Both calls go through this one lambda, so they share a single inner lambda type; the same
    // code written out twice would have two.
    const auto load = [&] {
        return load_once<Zlib>(zlib, [&](RunTimeLibrary& library, Zlib& f) {
            ++lookups;
            library.find("zlibVersion", f.version);
        });
    };
    EXPECT_EQ(load(), load());
    EXPECT_EQ(lookups, 1);
}

} // namespace
} // namespace gbw
