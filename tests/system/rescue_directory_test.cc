// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/temp_directory.hh"
#include "system/rescue_directory.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

// Exercises saving bytes as RESCUEn.HLP in the directory that was current when the RescueDirectory
// was built, or in the home directory when that one is gone. Each test therefore sets up its
// directories and environment first, builds the object, and only then moves, renames or removes
// things. write() reports the number it took, 0 meaning that nothing was saved, and path() turns
// that result into a full name. The parameterised tests run once for each way of writing, as both
// must keep the same promises: no existing name reused, no cut file, nothing left by a failure.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each way of making the file whole before it is named.
class RescueWritingTest : public ::testing::TestWithParam<RescueWriting> {};

INSTANTIATE_TEST_SUITE_P(RescueDirectory, RescueWritingTest,
                         ::testing::Values(RescueWriting::unnamed_file,
                                           RescueWriting::temporary_name),
                         [](const auto& info) {
                             return info.param == RescueWriting::unnamed_file ? "Unnamed"
                                                                              : "Renamed";
                         });

TEST_P(RescueWritingTest, TakesTheFirstFreeNameInTheStartDirectory) {
    test::TempDirectory directory;
    // Number 1 is taken, so the first rescue must get 2 and leave this text as it is.
    std::ofstream(directory.path() / "RESCUE1.HLP") << "older rescue";
    const RescueDirectory rescue(GetParam());
    // Wherever the program is later, the files go where it started.
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    const std::vector<std::uint8_t> design{1, 2, 3};
    EXPECT_EQ(rescue.write(design).number, 2);
    EXPECT_EQ(rescue.write(design).number, 3);
    fs::current_path(directory.path());
    EXPECT_EQ(contents("RESCUE1.HLP"), "older rescue");
    EXPECT_EQ(contents("RESCUE2.HLP"), "\1\2\3");
    // The exact set of names also shows that neither way of writing leaves a temporary file beside
    // the finished ones.
    EXPECT_EQ(directory.names(),
              (std::set<std::string>{"RESCUE1.HLP", "RESCUE2.HLP", "RESCUE3.HLP", "elsewhere"}));
    char path[256];
    // The name is built from the number alone: no RESCUE12.HLP exists here.
    const std::size_t length = rescue.path({12}, path, sizeof path);
    EXPECT_EQ(std::string(path, length), (directory.path() / "RESCUE12.HLP").string());
    // Cut to the room there is, still ended.
    EXPECT_EQ(rescue.path({12}, path, 4), 3u);
    EXPECT_STREQ(path, directory.path().string().substr(0, 3).c_str());
}

TEST(RescueDirectory, NamesTheDirectoryWhereItIsNow) {
    test::TempDirectory directory;
    fs::create_directory("before");
    fs::current_path("before");
    const RescueDirectory rescue;
    fs::current_path(directory.path());
    // The write must follow the directory itself rather than its old path, and path() must report
    // the new name.
    fs::rename("before", "after");
    ASSERT_EQ(rescue.write(std::vector<std::uint8_t>{5}).number, 1);
    char path[256];
    const std::size_t length = rescue.path({1}, path, sizeof path);
    EXPECT_EQ(std::string(path, length), (directory.path() / "after" / "RESCUE1.HLP").string());
    EXPECT_EQ(contents(std::string(path, length)), "\5");
}

// The start directory is removed before the end, so only a fallback can take the file.
TEST(RescueDirectory, FallsBackToAHomeThatIsAnAbsoluteDirectory) {
    const struct {
        const char* what;
        std::optional<std::string> home; // below the test directory unless absolute
        bool taken;
    } cases[] = {
        {"home a directory", "home", true},  {"home a file", "file", false},
        {"home missing", "gone", false},     {"home relative", "", false},
        {"home unset", std::nullopt, false},
    };
    const char* old_home = std::getenv("HOME");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run.
    const std::optional<std::string> saved_home =
        old_home ? std::optional<std::string>(old_home) : std::nullopt;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDirectory directory;
        fs::create_directory("home");
        fs::create_directory("start");
        std::ofstream("file") << "not a directory";
        // The relative value "home" names a directory that exists, so its refusal can only come
        // from its not being absolute.
        if (!c.home)
            ::unsetenv("HOME");
        else if (c.home->empty())
            ::setenv("HOME", "home", 1);
        else
            ::setenv("HOME", (directory.path() / *c.home).c_str(), 1);
        fs::current_path("start");
        const RescueDirectory rescue;
        // Leaves "start" before removing it; the object was built inside it, with HOME already set
        // for this case.
        fs::current_path(directory.path());
        fs::remove("start");
        const RescueFile file = rescue.write(std::vector<std::uint8_t>{4});
        EXPECT_EQ(file.number, c.taken ? 1 : 0);
        EXPECT_EQ(file.in_fallback, c.taken);
        EXPECT_EQ(rescue.has_fallback(), c.taken);
        EXPECT_EQ(directory.names("home"),
                  c.taken ? std::set<std::string>{"RESCUE1.HLP"} : std::set<std::string>{});
        // Without a saved file there is no path to ask for.
        if (!c.taken) continue;
        char path[256];
        const std::size_t length = rescue.path(file, path, sizeof path);
        EXPECT_EQ(std::string(path, length), (directory.path() / "home" / "RESCUE1.HLP").string());
        EXPECT_EQ(contents(std::string(path, length)), "\4");
    }
    if (saved_home)
        ::setenv("HOME", saved_home->c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_P(RescueWritingTest, NeverFollowsALink) {
    test::TempDirectory directory;
    // The link dangles, so an ordinary creating open would follow it and make the target. The
    // link's name must count as taken instead, which gives number 2.
    fs::create_symlink("made-through-the-link", "RESCUE1.HLP");
    const RescueDirectory rescue(GetParam());
    EXPECT_EQ(rescue.write(std::vector<std::uint8_t>{9}).number, 2);
    EXPECT_FALSE(fs::exists("made-through-the-link"));
}

TEST_P(RescueWritingTest, AFailedWriteLeavesNothing) {
    test::TempDirectory directory;
    const RescueDirectory rescue(GetParam());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error that the code under test can handle.
    const auto old_action = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 4224 bytes do not fit under the limit of 1024, so the failure comes after the file has been
    // started.
    const int number = rescue.write(std::vector<std::uint8_t>(4224, 7)).number;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_action);
    EXPECT_EQ(number, 0);
    // Neither a rescue name nor a temporary one may remain.
    EXPECT_TRUE(directory.names().empty());
}

// SIGKILL at any moment of a rescue, as when a service manager follows its SIGTERM closely:
// the name is absent or holds the whole file, and the next rescue still gets RESCUE1.HLP.
TEST_P(RescueWritingTest, AKillAtAnyMomentLeavesNoCutFile) {
    using Clock = std::chrono::steady_clock;
    test::TempDirectory directory;
    const RescueDirectory rescue(GetParam());
    // Large enough that writing it takes a while to kill it in.
    std::vector<std::uint8_t> design(std::size_t{2} << 20);
    // The second term shifts the pattern by one every 4096 bytes, so a block that is lost or
    // repeated shows: byte 0 is 0, byte 4096 is 28673 mod 256 = 1.
    for (std::size_t i = 0; i < design.size(); ++i)
        design[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
    const std::string whole(design.begin(), design.end());
    // Runs one rescue in a child, killed after the delay or left to finish if there is none. The
    // child ends with _exit so that it never runs the parent's exit handlers, and waitpid makes
    // sure it is gone before the directory is looked at.
    const auto killed_after = [&](std::optional<Clock::duration> delay) {
        const pid_t child = ::fork();
        if (child == 0) {
            rescue.write(design);
            ::_exit(0);
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    };
    const auto start = Clock::now();
    // One undisturbed run gives the time that the kills are spread over.
    killed_after(std::nullopt);
    const Clock::duration writing = Clock::now() - start;
    ASSERT_EQ(contents("RESCUE1.HLP"), whole);
    fs::remove("RESCUE1.HLP");

    constexpr int kills = 20;
    int whole_files = 0;
    for (int k = 0; k <= kills; ++k) {
        SCOPED_TRACE(k);
        // The delay grows from nothing at k = 0 through half the measured time at k = 10 to all of
        // it at k = 20.
        killed_after(writing * k / kills);
        for (const std::string& name : directory.names()) {
            if (name == "RESCUE1.HLP") {
                EXPECT_EQ(contents(name).size(), whole.size());
                // Compared inside EXPECT_TRUE, so that a mismatch does not print two strings of 2
                // MiB each.
                EXPECT_TRUE(contents(name) == whole);
                ++whole_files;
            } else {
                // What a kill leaves is hidden and never takes a rescue name.
                EXPECT_EQ(name.rfind(".gbw-rescue-", 0), 0u) << name;
            }
            // Frees the name, so that the next round must get RESCUE1.HLP again.
            fs::remove(name);
        }
    }
    // The first kills at least came before the file was whole.
    EXPECT_LT(whole_files, kills + 1);
}

} // namespace
} // namespace gbw
