// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "frontend/headless/headless_host.hh"
#include "platform/machine.hh"
#include "system/disk_files.hh"

namespace gbw {
namespace {

// Drives the simulated machine directly, with no editor on top, to check video memory, change
// tracking, tones and the end of a program. Each test builds its own Rig, so the page, the
// equipment byte, the tones and the clock start fresh. The host and the files come before the
// machine because its constructor takes references to both, and the host is attached once all
// three exist. The equipment byte picks the display, a mode set then applies to that one, and page
// reads and writes go to whichever adapter is active.
struct Rig {
    Rig() { host.attach(machine); }
    HeadlessHost host;
    DiskFiles files;
    Machine machine{host, files};
};

TEST(Machine, ModeSetsFillTheWholeAdapterWithBlanks) {
    Rig r;
    r.machine.set_equipment_byte(0x10);
    // A 40-column page takes 40 * 25 * 2 = 2000 bytes, so this byte lies outside it. It must still
    // be blanked by the mode set, which the loop over all 16384 bytes checks.
    r.machine.write_page(4095, 0x55);
    r.machine.set_video_mode(0);
    EXPECT_EQ(r.machine.active_adapter().columns(), 40);
    const auto memory = r.machine.colour().memory();
    ASSERT_EQ(memory.size(), 16384u);
    for (std::size_t i = 0; i < memory.size(); i += 2) {
        ASSERT_EQ(memory[i], 0x20);
        ASSERT_EQ(memory[i + 1], 0x07);
    }
    r.machine.set_equipment_byte(0x30);
    r.machine.set_video_mode(0); // the monochrome adapter has only its 80-column mode
    EXPECT_EQ(&r.machine.active_adapter(), &r.machine.monochrome());
    EXPECT_EQ(r.machine.active_adapter().columns(), 80);
    EXPECT_EQ(r.machine.monochrome().memory().size(), 4096u);
}

TEST(Machine, EachAdapterKeepsItsOwnMemory) {
    Rig r;
    r.machine.set_equipment_byte(0x30);
    // Both adapters are written at the same offset, so if they shared memory the 'C' would replace
    // the 'M' read back at the end.
    r.machine.write_page(0, 'M');
    r.machine.set_equipment_byte(0x10);
    r.machine.write_page(0, 'C');
    EXPECT_EQ(r.machine.read_page(0), 'C');
    r.machine.set_equipment_byte(0x30);
    EXPECT_EQ(r.machine.read_page(0), 'M');
}

// What a front end is told was written: every byte that changed, and everything after a change
// of mode or display.
TEST(Machine, PageChangesCoverEveryByteWritten) {
    Rig r;
    // The range is half open, first included and last not, and last may lie beyond the 16384 bytes
    // of the colour adapter.
    const auto whole = [](Machine::PageChanges c) { return c.first == 0 && c.last >= 16384; };
    EXPECT_TRUE(whole(r.machine.take_page_changes())) << "at the start";
    Machine::PageChanges none = r.machine.take_page_changes();
    // Taking the changes also resets them; an empty range is one whose first is not below its
    // last.
    EXPECT_GE(none.first, none.last) << "nothing since";

    r.machine.write_page(3998, 'x');
    r.machine.write_page(161, 0x1E);
    r.machine.write_page(500, 0x20); // the byte it was: no change
    const Machine::PageChanges written = r.machine.take_page_changes();
    // The two writes come highest offset first and are merged into one range: from the lower, 161,
    // to one past the higher, 3998 + 1 = 3999.
    EXPECT_EQ(written.first, 161u);
    EXPECT_EQ(written.last, 3999u);

    r.machine.set_video_mode(video_mode::colour_40_columns);
    EXPECT_TRUE(whole(r.machine.take_page_changes())) << "a mode set";
    r.machine.set_equipment_byte(0x30);
    EXPECT_TRUE(whole(r.machine.take_page_changes())) << "the other display";
    r.machine.end_program(5);
    EXPECT_TRUE(whole(r.machine.take_page_changes())) << "the program's end";
}

TEST(Speaker, ToneWaitsForTheOneSoundingAndStartsWhereItEnded) {
    Rig r;
    r.machine.play_tone(37, clock_tick * 10);
    r.machine.play_tone(800, clock_tick * 4);
    ASSERT_EQ(r.host.tones().size(), 2u);
    // The first tone runs from 0 to 10 ticks, so the second call waits until 10 and its tone runs
    // from 10 to 14.
    EXPECT_EQ(r.host.tones()[1].start, clock_tick * 10);
    EXPECT_EQ(r.host.tones()[1].end, clock_tick * 14);
    EXPECT_EQ(r.host.now(), clock_tick * 10); // returned without waiting for the last tone
}

TEST(Speaker, DurationZeroCutsTheSoundingToneWithoutWaiting) {
    Rig r;
    r.machine.play_tone(2000, clock_tick * 2);
    r.host.advance(clock_tick / 2);
    r.machine.play_tone(37, Pit::zero());
    // The call with no duration adds no tone of its own; it only moves the end of the first from 2
    // ticks back to half a tick.
    ASSERT_EQ(r.host.tones().size(), 1u);
    EXPECT_EQ(r.host.tones()[0].end, clock_tick / 2);
    EXPECT_FALSE(r.machine.sounding_tone());
    EXPECT_EQ(r.host.now(), clock_tick / 2);
}

TEST(Speaker, BreakWhileWaitingEndsTheProgram) {
    Rig r;
    r.machine.set_equipment_byte(0x10);
    r.machine.set_video_mode(2);
    r.machine.set_cursor_position(4, 10);
    // The key is queued before any tone, but the first tone has nothing to wait for. The break is
    // seen while the second call waits, so that tone never starts.
    r.host.add_keys(parse_keys("<Break>").value());
    r.machine.play_tone(500, clock_tick);
    r.machine.play_tone(1000, clock_tick);
    EXPECT_TRUE(r.machine.halted());
    EXPECT_EQ(r.host.tones().size(), 1u);
    EXPECT_FALSE(r.machine.sounding_tone());
    ASSERT_TRUE(r.machine.final_screen());
    const auto& page = r.machine.final_screen()->page;
    // Seven cells of two bytes make 14. The text starts at the first column of the cursor's row,
    // not at column 10 where the cursor stood.
    EXPECT_EQ(std::string(page.begin() + 4 * 160, page.begin() + 4 * 160 + 14),
              std::string("*\x07"
                          "B\x07"
                          "r\x07"
                          "e\x07"
                          "a\x07"
                          "k\x07"
                          "*\x07"));
    EXPECT_EQ(r.machine.final_screen()->cursor_row, 5);
    // The equipment byte changed, so the start-up mode is set again.
    EXPECT_EQ(r.machine.equipment_byte(), 0x20);
    // The final screen is a copy taken before the mode was set again, so it keeps the break text
    // while the live page is already blank.
    EXPECT_EQ(r.machine.read_page(4 * 160), ' ');
}

TEST(Machine, ProgramEndOnRow24ScrollsRowsOneTo24) {
    Rig r;
    r.machine.write_page(0, 'A');        // row 1, lost
    r.machine.write_page(160, 'B');      // row 2, moves to row 1
    r.machine.write_page(23 * 160, 'C'); // row 24, moves to row 23
    r.machine.write_page(24 * 160, 'D'); // row 25 stays
    r.machine.end_program(24);
    const auto& f = *r.machine.final_screen();
    EXPECT_EQ(f.page[0], 'B');
    EXPECT_EQ(f.page[22 * 160], 'C');
    EXPECT_EQ(f.page[23 * 160], ' ');
    EXPECT_EQ(f.page[24 * 160], 'D');
    // Counted from 0, so this is row 24, the line the scroll left blank.
    EXPECT_EQ(f.cursor_row, 23);
    EXPECT_EQ(r.machine.cursor().first_scan_line, 6);
    // Same adapter and mode as at the start: the screen stays.
    EXPECT_EQ(r.machine.read_page(0), 'B');
}

} // namespace
} // namespace gbw
