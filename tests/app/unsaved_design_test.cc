// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/screen_file_format.hh"
#include "support/memory_files.hh"
#include "support/session.hh"

namespace gbw {
namespace {

using test::MemoryFiles;
using test::Session;

// Tests here play a scripted key string through a whole session, then ask the machine which
// designs are unsaved and compare the returned bytes with an encoding of what display memory
// holds. These opening keys choose the colour display, leave the title screen and accept both file
// naming questions, so that whatever follows reaches the key loop.
constexpr std::string_view to_key_loop = "\"c\" <Space> <Enter> <Enter> ";

std::vector<std::uint8_t> stored_design() {
    ScreenFileBytes bytes;
    std::array<std::uint8_t, screen_image_length> image;
    // Even bytes are characters and odd bytes attributes, so i = 0 gives 'A', i = 2 gives 'B', and
    // i = 52 starts again at 'A' because 52 / 2 % 26 is 0. The loop fills every byte of the
    // uninitialised array.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i % 2 ? 0x1E : 'A' + i / 2 % 26);
    encode_screen_file(colour_segment, image, bytes);
    return {bytes.begin(), bytes.end()};
}

TEST(UnsavedDesign, OnlyADesignChangedSinceItBeganOrWasSavedOrLoaded) {
    const struct {
        const char* what;
        std::string keys;
        bool unsaved;
    } cases[] = {
        {"killed at the title screen", "\"c\"", false},
        {"nothing typed", std::string(to_key_loop), false},
        {"typed", std::string(to_key_loop) + "\"Hi\"", true},
        {"typed, then the screen cleared", std::string(to_key_loop) + "\"Hi\" <C-l>", false},
        {"typed, then 40 columns", std::string(to_key_loop) + "\"Hi\" <C-F5>", false},
        {"a prompt given up", std::string(to_key_loop) + "<S-F1> \"*\"", false},
        {"saved", std::string(to_key_loop) + "\"Hi\" <C-F2> <C-F2> \"7\" <Enter>", false},
        {"saved, then typed", std::string(to_key_loop) + "\"Hi\" <C-F2> <C-F2> \"7\" <Enter> \"!\"",
         true},
        {"a save that failed", std::string(to_key_loop) + "\"Hi\" <C-F2> <C-F2> <Enter>", true},
        {"loaded", std::string(to_key_loop) + "\"Hi\" <C-F1> <C-F1> \"7\" <Enter>", false},
        {"loaded, then typed", std::string(to_key_loop) + "<C-F1> <C-F1> \"7\" <Enter> \"!\"",
         true},
        {"a load that failed", std::string(to_key_loop) + "\"Hi\" <C-F1> <C-F1> \"8\" <Enter>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        // The accepted prefix A:Z, the "7" typed at the prompt and the suffix HLP make this name.
        // No file answers to "8", which is how the failing load fails.
        files.stored["A:Z7.HLP"] = stored_design();
        Session s(files);
        s.start_program(c.keys);
        std::array<ScreenFileBytes, 2> bytes;
        // This has to be an assertion that stops the test, since bytes[0] is compared below only
        // on the strength of this count.
        ASSERT_EQ(s.machine.unsaved_designs(bytes), c.unsaved ? 1 : 0);
        if (!c.unsaved) continue;
        const std::vector<std::uint8_t> page = s.page();
        ScreenFileBytes expected;
        // The expectation comes from the page as the session left it, so typing over a loaded
        // design must be returned along with the loaded cells.
        encode_screen_file(colour_segment, ScreenImage(page.data(), screen_image_length), expected);
        EXPECT_EQ(bytes[0], expected);
    }
}

// With both displays, each keeps its own design: the active one's first.
TEST(UnsavedDesign, EachDisplayWithAnUnsavedDesign) {
    // With both displays chosen the monochrome one starts active: <C-F4> goes to colour and <C-F3>
    // back to monochrome.
    constexpr std::string_view both = "\"b\" <Space> <Enter> <Enter> ";
    const struct {
        const char* what;
        std::string keys;
        // Expected designs in the order they are returned; the length is also the expected count,
        // so an empty list means nothing is unsaved.
        std::vector<std::uint16_t> segments;
    } cases[] = {
        {"typed on colour, monochrome empty and active", "<C-F4> \"Hi\" <C-F3>", {colour_segment}},
        {"typed on both", "<C-F4> \"Hi\" <C-F3> \"mono\"", {monochrome_segment, colour_segment}},
        {"typed on both, colour active",
         "\"mono\" <C-F4> \"Hi\"",
         {colour_segment, monochrome_segment}},
        {"monochrome saved",
         "<C-F4> \"Hi\" <C-F3> \"mono\" <C-F2> <C-F2> \"7\" <Enter>",
         {colour_segment}},
        {"colour saved",
         "<C-F4> \"Hi\" <C-F2> <C-F2> \"7\" <Enter> <C-F3> \"mono\"",
         {monochrome_segment}},
        {"both saved",
         "<C-F4> \"Hi\" <C-F2> <C-F2> \"7\" <Enter> <C-F3> \"mono\" <C-F2> <C-F2> \"8\" <Enter>",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        Session s(files);
        s.start_program(std::string(both) + c.keys);
        std::array<ScreenFileBytes, 2> bytes;
        ASSERT_EQ(s.machine.unsaved_designs(bytes), static_cast<int>(c.segments.size()));
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            // Each expected segment selects the adapter whose memory is encoded, so designs
            // returned in the wrong order fail the comparison.
            const Adapter& adapter =
                c.segments[i] == colour_segment ? s.machine.colour() : s.machine.monochrome();
            ScreenFileBytes expected;
            encode_screen_file(c.segments[i], adapter.memory().first<screen_image_length>(),
                               expected);
            EXPECT_EQ(bytes[i], expected) << i;
        }
    }
}

TEST(UnsavedDesign, CtrlBreakLeavesTheDesignAsItWasBeforeBreak) {
    Session s;
    s.start_program(std::string(to_key_loop) + "<PgDn> \"abc\" <C-F2> <Break>");
    ASSERT_TRUE(s.machine.broken());
    ASSERT_TRUE(s.machine.final_screen());
    std::array<ScreenFileBytes, 2> designs;
    ASSERT_EQ(s.machine.unsaved_designs(designs), 1);
    const ScreenFileBytes& bytes = designs[0];
    // Row 18 starts after 17 rows of 80 cells at two bytes each, 2720 bytes past the file header.
    const std::size_t row_18 = screen_file_header_length + 17 * 160;
    // Eight bytes are four cells. The literal is split because a hex escape takes in all hex
    // digits after it, and "\x07b" would be the one character 7Bh.
    EXPECT_EQ(std::string(bytes.begin() + row_18, bytes.begin() + row_18 + 8),
              std::string("a\x07"
                          "b\x07"
                          "c\x07 \x07"));
    // The final screen shows the break message where the design still has its "a"; this page has
    // no header, so the offset is the row's alone.
    EXPECT_EQ(s.machine.final_screen()->page[17 * 160], '*');
}

TEST(UnsavedDesign, CtrlBreakDuringTheSaveFanfareLeavesNothing) {
    MemoryFiles files;
    Session s(files);
    s.start_program(std::string(to_key_loop) + "\"Hi\" <C-F2> <C-F2> \"7\" <Enter> <Break>");
    ASSERT_TRUE(s.machine.broken());
    // The store started without this file, so finding it shows that the save was written before
    // the break ended the program.
    ASSERT_TRUE(files.stored.contains("A:Z7.HLP"));
    std::array<ScreenFileBytes, 2> bytes;
    EXPECT_EQ(s.machine.unsaved_designs(bytes), 0);
}

} // namespace
} // namespace gbw
