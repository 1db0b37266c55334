// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gbw::test {

// Whether a program a test runs is installed. CI installs them all (scripts/deps), so there a
// missing one fails the test instead of letting it skip.
inline bool installed(const std::string& program) {
    if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0) return true;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true")
        ADD_FAILURE() << program << " is missing: scripts/deps installs it";
    return false;
}

} // namespace gbw::test
