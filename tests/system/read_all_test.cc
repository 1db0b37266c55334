// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/temp_directory.hh"
#include "system/read_all.hh"

namespace gbw {
namespace {

std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A file is read whole up to the limit and no further, whatever its size; a file that says
// it is empty may still hold bytes, as those of /proc do.
TEST(ReadAll, FilesUpToTheLimit) {
    test::TempDirectory dir;
    constexpr std::size_t limit = 100;
    const struct {
        std::size_t size;
        ReadOutcome outcome;
    } cases[] = {
        {0, ReadOutcome::whole},   {1, ReadOutcome::whole},       {99, ReadOutcome::whole},
        {100, ReadOutcome::whole}, {101, ReadOutcome::too_large}, {5000, ReadOutcome::too_large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bytes;
        for (std::size_t i = 0; i < c.size; ++i)
            bytes += static_cast<char>('a' + i % 26);
        std::ofstream("file", std::ios::binary) << bytes;
        std::vector<std::uint8_t> read{1, 2, 3};
        EXPECT_EQ(read_file("file", read, limit), c.outcome);
        if (c.outcome == ReadOutcome::whole)
            EXPECT_EQ(text_of(read), bytes);
        else
            EXPECT_GT(read.size(), limit);
    }
    std::vector<std::uint8_t> status;
    ASSERT_EQ(read_file("/proc/self/status", status, 1 << 20), ReadOutcome::whole);
    EXPECT_EQ(text_of(status).substr(0, 5), "Name:");
    EXPECT_EQ(status.back(), '\n');
    EXPECT_EQ(read_file("missing", status, limit), ReadOutcome::failed);
}

// What is no file is read as it comes, to the same limit.
TEST(ReadAll, PipesUpToTheLimit) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{70000}, std::size_t{70001}}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string bytes(size, 'x');
        std::thread writer([&] {
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        std::vector<std::uint8_t> read;
        const ReadOutcome outcome = read_all(ends[0], read, 70000);
        ::close(ends[0]);
        writer.join();
        EXPECT_EQ(outcome, size > 70000 ? ReadOutcome::too_large : ReadOutcome::whole);
        if (size <= 70000) {
            EXPECT_EQ(text_of(read), bytes);
        }
    }
}

} // namespace
} // namespace gbw
