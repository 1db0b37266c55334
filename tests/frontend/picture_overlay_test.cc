// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include "frontend/terminal/picture_overlay.hh"
#include "support/session.hh"

namespace gbw {
namespace {

// A terminal slower than the wait for its answers: they come among the keys typed next, which
// reach the editor without them, and the next picture takes the protocol they name.
TEST(PictureOverlay, AnswersThatMissTheWaitAreTakenFromTheKeys) {
    test::Session s;
    s.prepare();
    int to_terminal[2], from_terminal[2];
    ASSERT_EQ(::pipe(to_terminal), 0);
    ASSERT_EQ(::pipe(from_terminal), 0);
    PictureOverlay overlay;
    std::vector<PictureProtocol> drawn;
    overlay.set_drawer([&](std::span<const std::uint8_t> cells, int columns, DisplayKind,
                           PictureProtocol protocol, std::vector<std::uint8_t>& picture) {
        EXPECT_EQ(cells.size(), std::size_t(2 * 25 * columns));
        drawn.push_back(protocol);
        picture.assign({'P'});
        return true;
    });
    std::string typed;
    EXPECT_EQ(overlay.picture_of(s.machine, from_terminal[0], to_terminal[1], typed), "");
    EXPECT_EQ(typed, "");
    char queries[256];
    const ssize_t asked = ::read(to_terminal[0], queries, sizeof queries);
    EXPECT_TRUE(
        std::string_view(queries, std::size_t(std::max<ssize_t>(asked, 0))).ends_with("\x1b[c"));

    const auto now = std::chrono::steady_clock::now();
    EXPECT_TRUE(overlay.awaits_late_answers(now));
    // An answer cut between two reads is taken whole.
    EXPECT_EQ(overlay.keys_among_late_answers("a\x1bP>|XTe"), "a");
    EXPECT_EQ(overlay.keys_among_late_answers("rm(379)\x1b\\b\x1b[?63;1;4c\x1b[Ac"), "b\x1b[Ac");
    EXPECT_FALSE(overlay.awaits_late_answers(now));
    EXPECT_EQ(overlay.picture_of(s.machine, from_terminal[0], to_terminal[1], typed), "\x1b[HP");
    EXPECT_EQ(drawn, std::vector<PictureProtocol>{PictureProtocol::sixel});
    for (const int fd : {to_terminal[0], to_terminal[1], from_terminal[0], from_terminal[1]})
        ::close(fd);
}

// The answers in time: a picture larger than the window is refused, never cut; one that fits
// is drawn from the top-left cell.
TEST(PictureOverlay, APictureLargerThanTheWindowIsRefused) {
    const struct {
        const char* window;
        bool shown;
    } cases[] = {{"\x1b[4;400;640t", true}, {"\x1b[4;399;640t", false}, {"\x1b[4;400;639t", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::Session s;
        s.prepare();
        int to_terminal[2], from_terminal[2];
        ASSERT_EQ(::pipe(to_terminal), 0);
        ASSERT_EQ(::pipe(from_terminal), 0);
        const std::string answers = std::string(c.window) + "\x1b[?62;4c";
        ASSERT_EQ(::write(from_terminal[1], answers.data(), answers.size()),
                  ssize_t(answers.size()));
        PictureOverlay overlay;
        const std::string sixel = "\x1bPq\"1;1;640;400#0;2;0;0;0\x1b\\";
        overlay.set_drawer([&](std::span<const std::uint8_t>, int, DisplayKind, PictureProtocol,
                               std::vector<std::uint8_t>& picture) {
            picture.assign(sixel.begin(), sixel.end());
            return true;
        });
        std::string typed;
        EXPECT_EQ(overlay.picture_of(s.machine, from_terminal[0], to_terminal[1], typed),
                  c.shown ? "\x1b[H" + sixel : "");
        EXPECT_FALSE(overlay.awaits_late_answers(std::chrono::steady_clock::now()));
        for (const int fd : {to_terminal[0], to_terminal[1], from_terminal[0], from_terminal[1]})
            ::close(fd);
    }
}

} // namespace
} // namespace gbw
