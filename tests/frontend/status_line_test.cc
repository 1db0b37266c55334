// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/status_line.hh"
#include "support/painted_screen.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::Session;

// The status line at every wait for a key, as the terminal would show it where no sound can
// play: [0] before the first key, [i] after the i-th.
std::vector<std::string> status_after_each_key(Session& s, std::string_view keys) {
    std::vector<std::string> lines;
    // Sounds counted before this total are old. Moving it forward at each wait leaves only the
    // sounds made since the previous key to be shown.
    std::uint32_t sounds_at_keys = s.editor.sounds.total();
    s.host.on_wait = [&] {
        // The line is built before the total is updated; the other way round, no key's sound would
        // ever appear.
        lines.push_back(status_text(status_line(s.editor, {false, sounds_at_keys})));
        sounds_at_keys = s.editor.sounds.total();
    };
    s.run_loop(keys);
    // The callback refers to locals of this function, so it must not outlive the call.
    s.host.on_wait = nullptr;
    return lines;
}

TEST(StatusLine, FollowsTheEditorKeyByKey) {
    Session s;
    s.prepare();
    s.machine.set_speaker_silent(true);
    s.machine.keep_pages();
    // The steps build on each other in one session, so inserting or moving one changes the lines
    // expected after it. A block spans from its anchor to the cursor, both included: anchored at
    // 1,2 with the cursor at R2 C3 it is 2×2. A blank sound column, as after the first <Down>,
    // means that the key made no sound.
    const struct {
        const char* key;
        const char* status; // after the key
    } story[] = {
        {"<Right>", "R1 C2   A 7/0 #1   colour 80                        bell"},
        {"<A-F3>", "R1 C2   A 1/0 #3   colour 80                        bell    tick"},
        {"<A-b>", "R1 C2   A 1/0 #3   colour 80 block 1,2 1×1          bell    tick"},
        {"<Down>", "R2 C2   A 1/0 #3   colour 80 block 1,2 2×1          bell"},
        {"<Right>", "R2 C3   A 1/0 #3   colour 80 block 1,2 2×2          bell"},
        {"<A-b>", "R2 C3   A 1/0 #3   colour 80                        bell    beep"},
        {"\"x\"", "R2 C4   A 1/0 #3   colour 80                      * bell"},
        {"<C-F2>", "R2 C4   A 1/0 #3   colour 80                      * bell    chirp"},
        {"<C-F2>", "R2 C4   A 1/0 #3   colour 80 save: screen number? * bell    chirp"},
        {"\"7\"", "R2 C4   A 1/0 #3   colour 80 save: screen number? * bell"},
        {"<Enter>", "R2 C4   A 1/0 #3   colour 80                        bell    fanfare"},
        {"<A-p>", "R2 C4   A 1/0 #3   colour 80                        bell    buzz"},
        {"<C-F5>", "R2 C4   A 1/0 #3   colour 40                      * bell    beep"},
        {"<F9>", "R2 C4   A 1/0 #3   colour 40                      * off     tick"},
        {"<A-d>",
         "R2 C4   A 1/0 #3   colour 40                      * off     tick    lines single"},
        {"<A-d>",
         "R2 C4   A 1/0 #3   colour 40                      * off     tick    lines double"},
        {"<A-d>", "R2 C4   A 1/0 #3   colour 40                      * off     beep"},
        {"<A-b>", "R2 C4   A 1/0 #3   colour 40 block 2,4 1×1        * off     tick"},
        {"<A-f>", "R2 C4   A 1/0 #3   colour 40 frame: kind?         * off"},
        {"<Enter>", "R2 C4   A 1/0 #3   colour 40 block 2,4 1×1        * off     tick"},
    };
    // All keys go into one run, separated by spaces, so that the editor's state carries over from
    // step to step.
    std::string keys;
    for (const auto& step : story)
        keys += std::string(step.key) + " ";
    const std::vector<std::string> lines = status_after_each_key(s, keys);
    // One line more than there are keys, for the wait before the first. It is an assertion because
    // the loop below indexes by this size.
    ASSERT_EQ(lines.size(), std::size(story) + 1);
    EXPECT_EQ(lines[0], "R1 C1   A 7/0 #1   colour 80                        bell");
    for (std::size_t i = 0; i < std::size(story); ++i)
        EXPECT_EQ(lines[i + 1], story[i].status)
            << "after " << story[i].key << " (key " << i + 1 << ")";
}

// Sets the colours directly, without keys, to a pair for which the expected text has no # number.
// The true flag puts "speaker" where the other test shows "bell".
TEST(StatusLine, NamesTheDisplayTheSpeakerAndAnAttributeOutsideTheTable) {
    Session s;
    s.prepare(DisplayKind::monochrome, 40);
    s.editor.current_foreground = 30;
    s.editor.current_background = 5;
    const StatusLine line = status_line(s.editor, {true, 0});
    EXPECT_EQ(status_text(line), "R1 C1   A 30/5     mono 40                          speaker");
    // Foreground 30 is 16 + 14: the 16 becomes the top bit 0x80 and the 14 the low digit 0x0E.
    // Background 5 gives 0x50, and together they make 0xDE.
    EXPECT_EQ(line.sample_attribute, 0xDE);
    EXPECT_EQ(line.sample_kind, DisplayKind::monochrome);
    // The sample column must point at the letter A itself, the cell that the sample attribute
    // belongs to.
    EXPECT_EQ(line.glyphs[line.sample_column], U'A');
}

} // namespace
} // namespace gbw
