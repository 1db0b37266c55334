// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "formats/cp437.hh"
#include "formats/screen_file_format.hh"
#include "formats/utf8.hh"
#include "support/file_text.hh"
#include "support/tdf_builder.hh"
#include "support/tmux_pane.hh"
#include "support/tmux_program.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

using test::have_tmux;
using test::read_file;
using test::TmuxProgram;
using test::trimmed;
const auto run = test::command_output;

// Through the display question (answered with `answer`), the title screen and the file
// naming into the main key loop.
void reach_the_key_loop(TmuxProgram& p, const char* answer) {
    ASSERT_TRUE(p.wait_for_text("What monitors do you have installed?"));
    p.keys(answer);
    ASSERT_TRUE(p.wait_for_text("Press any key to continue"));
    p.keys("x");
    ASSERT_TRUE(p.wait_for_text("ENTER PREFIX:"));
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_text("ENTER SUFFIX:"));
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_cursor("0,0"));
}

TEST(EndToEnd, TypeRunACommandAndQuit) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_TRUE(
        p.wait_for_text("What monitors do you have installed? (M=monochrome, C=color, B=both)..."))
        << p.row(0);
    EXPECT_TRUE(p.wait_for_cursor("0,1"));
    p.keys("c");
    ASSERT_TRUE(p.wait_for_text("Press any key to continue"));
    p.keys("x");
    ASSERT_TRUE(p.wait_for_text("ENTER PREFIX:"));
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_text("ENTER SUFFIX:"));
    p.keys("Enter");

    // Backspace, Left and a lone Esc (erase to the end of the row), then UTF-8 typing.
    p.keys("Hello BSpace Left Escape");
    ASSERT_TRUE(p.wait_for_row(0, "Hel")) << p.row(0);
    p.keys("' é░'");
    ASSERT_TRUE(p.wait_for_row(0, "Hel é░")) << p.row(0);
    EXPECT_TRUE(p.wait_for_cursor("6,0"));

    // Ctrl-F5: the design becomes 40 columns wide, each cell two terminal columns, and lines
    // and blocks stay joined across the second column.
    p.keys("C-F5");
    p.keys("Wide");
    const std::string wide = std::string(12, ' ') + "W i d e";
    ASSERT_TRUE(p.wait_for_row(0, wide)) << p.row(0);
    EXPECT_TRUE(p.wait_for_cursor("20,0"));
    p.keys("Enter M-1 M-6 M-6 M-2 M-6 M-6 M-3 Enter '╔═╗█▀▄░▒▓▐▌' Up Up");
    const std::string box = "┌─────┬─────┐";
    const std::string blocks = "╔═══╗ ██▀▀▄▄░░▒▒▓▓ ██";
    ASSERT_TRUE(p.wait_for_row(2, blocks)) << p.row(2);
    EXPECT_EQ(trimmed(p.row(1)), box);

    p.keys("F10");
    ASSERT_TRUE(p.wait_for([&] { return p.row(23).size() > 78 && p.row(23)[78] == 'E'; }));
    p.keys("F10");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
    const auto rows = p.screen();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(trimmed(rows[0]), wide) << "the design stays on the screen";
    EXPECT_EQ(rows[1].rfind("exit=0", 0), 0u) << "the shell goes on below the editing row";
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(trimmed(rows[2]), blocks) << "the rows below the editing row stay too";
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
}

// The Linux console's terminfo names ^Z as its Suspend key and ESC Tab as Shift-Tab; tmux,
// which answers the program's question for itself, sends ESC Tab for Alt-Tab.
TEST(EndToEnd, CtrlZAndAltTabUnderTermLinux) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "TERM=linux SDL_AUDIODRIVER=dummy");
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-z C-a Escape");
    ASSERT_TRUE(p.wait_for_row(0, "→☺")) << p.row(0);
    p.keys("Tab M-Tab x BTab y");
    ASSERT_TRUE(p.wait_for_row(0, "→☺ y   x")) << p.row(0);
}

TEST(EndToEnd, TerminalComesBackAfterSigterm) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_TRUE(p.wait_for_text("What monitors do you have installed?"));
    EXPECT_EQ(p.pane_modes(), "1 1 1 1");
    const int pid = p.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(p.wait_for_text("exit=143"));
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
}

TEST(EndToEnd, SmallTerminalShowsANoticeAndKeysWait) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(60, 20);
    ASSERT_TRUE(p.wait_for_text("at least 80 x 25"));
    p.keys("c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(p.shows("at least 80 x 25"));
    EXPECT_FALSE(p.shows("Press any key"));
    p.command("resize-window -x 100 -y 30");
    // The answer typed while the notice was up is read now.
    ASSERT_TRUE(p.wait_for_text("Press any key to continue"));
    EXPECT_FALSE(p.shows("at least 80 x 25"));
}

// Over SSH or in a container, without a sound device: the row under the design tells where
// the cursor is, what will be typed, the block, a change since the save and each refusal,
// which rings the terminal's bell; chirping commands typed ahead go through at once.
TEST(EndToEnd, StatusLineAndBellWhereNoSoundCanPlay) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    std::error_code none;
    if (fs::exists("/dev/snd", none)) GTEST_SKIP() << "this machine has a sound device";
    TmuxProgram p(100, 30, "TERM=tmux-256color",
                  "unset SDL_AUDIODRIVER PULSE_SERVER XDG_RUNTIME_DIR");
    reach_the_key_loop(p, "c");
    const auto status = [&] { return trimmed(p.row(screen_rows)); };
    const auto status_shows = [&](const std::string& text) {
        return p.wait_for([&] { return status() == text; });
    };
    const fs::path written = p.dir() / "written";
    p.command("pipe-pane -o \"cat > '" + written.string() + "'\"");
    const auto bells = [&] {
        const std::string bytes = read_file(written);
        return std::count(bytes.begin(), bytes.end(), '\a');
    };

    p.keys("Right Right Down");
    EXPECT_TRUE(status_shows("R2 C3   A 7/0 #1   colour 80                        bell"))
        << status();
    p.keys("M-F3");
    EXPECT_TRUE(status_shows("R2 C3   A 1/0 #3   colour 80                        bell    tick"))
        << status();
    p.keys("H i");
    EXPECT_TRUE(status_shows("R2 C5   A 1/0 #3   colour 80                      * bell"))
        << status();
    p.keys("M-b");
    ASSERT_TRUE(p.wait_for([&] { return status().find("block 2,5 1×1") != std::string::npos; }))
        << status();
    p.keys("Down Right");
    EXPECT_TRUE(status_shows("R3 C6   A 1/0 #3   colour 80 block 2,5 2×2        * bell"))
        << status();
    EXPECT_EQ(bells(), 0);
    // Nothing was cut or copied: the paste is refused.
    p.keys("M-p");
    EXPECT_TRUE(status_shows("R3 C6   A 1/0 #3   colour 80 block 2,5 2×2        * bell    buzz"))
        << status();
    EXPECT_TRUE(p.wait_for([&] { return bells() == 1; })) << bells();
    p.keys("C-F2 C-F2");
    EXPECT_TRUE(status_shows("R3 C6   A 1/0 #3   colour 80 save: screen number? * bell    chirp"))
        << status();
    p.keys("7 Enter");
    EXPECT_TRUE(status_shows("R3 C6   A 1/0 #3   colour 80 block 2,5 2×2          bell    fanfare"))
        << status();
    EXPECT_TRUE(fs::exists(p.dir() / "Z7.HLP"));
    EXPECT_EQ(bells(), 1) << "a save rings no bell";

    // Ten characters by code typed at once: no chirp holds them up.
    const auto typed = std::chrono::steady_clock::now();
    std::string keys;
    for (int i = 0; i < 10; ++i)
        keys += " M-k 1 7 6 Enter";
    p.keys(keys);
    std::string shades;
    for (int i = 0; i < 10; ++i)
        shades += "░";
    ASSERT_TRUE(p.wait_for_row(2, "     " + shades)) << p.row(2);
    EXPECT_LT(std::chrono::steady_clock::now() - typed, std::chrono::seconds(3));

    // The row under the design goes with a resize that takes it away, and comes back.
    p.command("resize-window -x 100 -y 25");
    EXPECT_TRUE(p.wait_for([&] { return p.screen().size() == screen_rows; }));
    EXPECT_TRUE(p.wait_for_row(1, "  Hi")) << p.row(1);
    p.command("resize-window -x 100 -y 30");
    EXPECT_TRUE(p.wait_for([&] { return status().rfind("R3 C16 ", 0) == 0; })) << status();
    EXPECT_LE(p.row(screen_rows).find_last_not_of(' '), 79u) << "nothing right of the design";

    p.keys("F10 F10");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
    EXPECT_TRUE(p.modes_restored());
}

// The lengths of the runs of sound in SDL's disk driver output, in samples: a run ends at a
// silent sample, which a square wave of the speaker never has.
std::vector<std::int64_t> sound_runs(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int64_t> runs;
    std::int64_t run = 0;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
        if (s != 0) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// The number of sounds in SDL's disk driver output that silence has followed.
std::size_t ended_sounds(const fs::path& raw) {
    const std::string bytes = read_file(raw);
    std::size_t ended = 0;
    bool sounding = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const bool silent = bytes[i] == 0 && bytes[i + 1] == 0;
        if (silent && sounding) ++ended;
        sounding = !silent;
    }
    return ended;
}

// Through SDL's disk driver at a device's pace: the first tone (which loads the sound
// library) is whole, a chirp pair is one sound, and the quit chirps play out before the end.
// Each key comes once the sound before it has been heard whole, and soon: a pause between
// sounds of a second would release the device, and the driver would start its file again.
TEST(EndToEnd, SoundsFromTheFirstToneToTheLast) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // The driver sleeps whole milliseconds per buffer of 10.67 ms: 11 keeps it a little
    // slower than the clock, as a device may be, where its default 10 would run 6% fast.
    TmuxProgram p(100, 30,
                  "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw SDL_DISKAUDIODELAY=11");
    const fs::path raw = p.dir() / "sound.raw";
    const auto heard = [&](std::size_t sounds) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (ended_sounds(raw) < sounds && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ended_sounds(raw) == sounds;
    };
    ASSERT_TRUE(p.wait_for_text("What monitors do you have installed?"));
    p.keys("x"); // refused: the beep
    ASSERT_TRUE(heard(1));
    p.keys("c"); // the display is set: the beep
    ASSERT_TRUE(p.wait_for_text("Press any key to continue"));
    ASSERT_TRUE(heard(2));
    p.keys("x"); // the file naming's chirp pair
    ASSERT_TRUE(p.wait_for_text("ENTER PREFIX:"));
    ASSERT_TRUE(heard(3));
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_text("ENTER SUFFIX:"));
    p.keys("Enter"); // the fanfare
    ASSERT_TRUE(heard(4));
    p.keys("F10"); // the rising half of the quit chirps
    ASSERT_TRUE(heard(5));
    p.keys("F10"); // the falling half; its last tone is stopped by the end
    ASSERT_TRUE(p.wait_for_text("exit=0"));

    constexpr double samples_per_tick = 48000.0 * 65536 / 1193180;
    constexpr double chirp_tone = samples_per_tick * 19 / 32;
    // The end stops the last tone of the quit chirps a moment after it began: about a
    // millisecond, given up to half the tone on a loaded machine, where a tone played whole
    // would add all of it.
    constexpr double end_moment_at_most = chirp_tone / 2;
    const std::vector<double> expected = {4 * samples_per_tick, 4 * samples_per_tick,
                                          30 * chirp_tone,      6 * samples_per_tick,
                                          15 * chirp_tone,      14 * chirp_tone};
    const std::vector<std::int64_t> runs = sound_runs(p.dir() / "sound.raw");
    std::string lengths;
    for (const std::int64_t run : runs)
        lengths += std::to_string(run) + " ";
    ASSERT_EQ(runs.size(), expected.size()) << lengths;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_NEAR(static_cast<double>(runs[i]), expected[i], 2.0) << "sound " << i;
    EXPECT_GE(static_cast<double>(runs.back()), expected.back() - 2.0) << lengths;
    EXPECT_LE(static_cast<double>(runs.back()), expected.back() + end_moment_at_most) << lengths;
}

// Through the start-up dialogues into the main key loop, then "Rescue me" typed on row 1 of
// the colour display.
void draw_a_design(TmuxProgram& p, bool both_displays = false) {
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, both_displays ? "b" : "c"));
    if (both_displays) p.keys("C-F4");
    p.keys("'Rescue me'");
    ASSERT_TRUE(p.wait_for([&] { return p.row(0).rfind("Rescue me", 0) == 0; })) << p.row(0);
}

// A screen file of the colour display whose first row starts with "Rescue me".
bool holds_the_design(const std::string& file) {
    std::string start("\xFD\x00\xB8\x00\x00\x00\x10", 7);
    for (const char c : std::string("Rescue me")) {
        start += c;
        start += '\x07';
    }
    return file.size() == 4224 && file.rfind(start, 0) == 0;
}

// Standard error to a file of the session's, which outlives its terminal.
const char* const error_to_a_file = "exec 2>errors.txt";

// The terminal goes away (tmux hangs up and the pty closes, two signals close together): the
// design is in RESCUE1.HLP, in no other file, and standard error names it.
void hang_up_and_expect_one_rescue(TmuxProgram& p) {
    p.command("kill-pane");
    const fs::path rescue = p.dir() / "RESCUE1.HLP";
    ASSERT_TRUE(p.wait_for([&] { return holds_the_design(read_file(rescue)); }))
        << read_file(rescue).size() << " bytes";
    EXPECT_FALSE(fs::exists(p.dir() / "RESCUE2.HLP"));
    const std::string note = "glyphboardwright: the unsaved design is in " + rescue.string() + "\n";
    EXPECT_TRUE(p.wait_for([&] { return read_file(p.dir() / "errors.txt") == note; }))
        << read_file(p.dir() / "errors.txt");
}

TEST(EndToEnd, HangUpLeavesTheDesignInARescueFile) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy", error_to_a_file);
    draw_a_design(p);
    if (HasFatalFailure()) return;
    hang_up_and_expect_one_rescue(p);
}

TEST(EndToEnd, HangUpOnTheEmptyDisplayStillLeavesTheOtherDisplaysDesign) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy", error_to_a_file);
    draw_a_design(p, true);
    if (HasFatalFailure()) return;
    p.keys("C-F3");
    ASSERT_TRUE(p.wait_for([&] { return p.row(0).rfind("Rescue me", 0) != 0; })) << p.row(0);
    hang_up_and_expect_one_rescue(p);
}

TEST(EndToEnd, SigtermGivesTheTerminalBackAndLeavesTheDesignBesideAnOlderRescue) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    std::ofstream(p.dir() / "RESCUE1.HLP") << "older";
    draw_a_design(p);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(p.program_pid(), SIGTERM), 0);
    ASSERT_TRUE(p.wait_for_text("exit=143"));
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    EXPECT_EQ(read_file(p.dir() / "RESCUE1.HLP"), "older");
    EXPECT_TRUE(holds_the_design(read_file(p.dir() / "RESCUE2.HLP")));
    EXPECT_TRUE(p.shows("the unsaved design is in " + (p.dir() / "RESCUE2.HLP").string()));
}

// Programs started together and led through the start-up dialogues side by side, each then
// with the design typed.
std::vector<std::unique_ptr<TmuxProgram>> programs_with_a_design(int count,
                                                                 const std::string& setup = "") {
    std::vector<std::unique_ptr<TmuxProgram>> programs;
    for (int i = 0; i < count; ++i)
        programs.push_back(std::make_unique<TmuxProgram>(100, 30, "SDL_AUDIODRIVER=dummy", setup));
    const std::pair<const char*, const char*> steps[] = {
        {"What monitors do you have installed?", "c"},
        {"Press any key to continue", "x"},
        {"ENTER PREFIX:", "Enter"},
        {"ENTER SUFFIX:", "Enter"},
    };
    for (const auto& [shown, keys] : steps)
        for (const auto& p : programs) {
            if (!p->wait_for_text(shown)) {
                ADD_FAILURE() << "no \"" << shown << "\": " << p->row(0);
                return {};
            }
            p->keys(keys);
        }
    for (const auto& p : programs) {
        if (!p->wait_for_cursor("0,0")) return {};
        p->keys("'Rescue me'");
    }
    for (const auto& p : programs)
        if (!p->wait_for([&] { return p->row(0).rfind("Rescue me", 0) == 0; })) return {};
    return programs;
}

void pause_for(std::chrono::microseconds gap) {
    const auto until = std::chrono::steady_clock::now() + gap;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// A second signal soon after the first waits until the rescue is written, the terminal given
// back and the note printed; the program ends as the first.
TEST(EndToEnd, ASecondSignalWithinAMillisecondWaitsForTheNote) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const std::vector<std::chrono::microseconds> gaps{std::chrono::microseconds(100),
                                                      std::chrono::microseconds(800)};
    const auto programs = programs_with_a_design(int(gaps.size()), error_to_a_file);
    ASSERT_EQ(programs.size(), gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const int pid = programs[i]->program_pid();
        ASSERT_GT(pid, 0);
        // SIGHUP is the lower number, so it is the first however the two arrive.
        ::kill(pid, SIGHUP);
        pause_for(gaps[i]);
        ::kill(pid, SIGTERM);
    }
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(gaps[i].count());
        TmuxProgram& p = *programs[i];
        ASSERT_TRUE(p.wait_for_text("exit=129")) << p.row(0);
        EXPECT_TRUE(p.modes_restored());
        EXPECT_TRUE(holds_the_design(read_file(p.dir() / "RESCUE1.HLP")));
        EXPECT_EQ(read_file(p.dir() / "errors.txt"), "glyphboardwright: the unsaved design is in " +
                                                         (p.dir() / "RESCUE1.HLP").string() + "\n");
    }
}

// SIGKILL a moment after SIGTERM, as a service manager may send it: the rescue name is absent
// or holds the whole design, never a cut file.
TEST(EndToEnd, SigkillSoonAfterSigtermLeavesNoCutRescue) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const std::vector<int> gaps{0, 100, 200, 300, 400, 600}; // microseconds
    const auto programs = programs_with_a_design(int(gaps.size()));
    ASSERT_EQ(programs.size(), gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const int pid = programs[i]->program_pid();
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGTERM);
        pause_for(std::chrono::microseconds(gaps[i]));
        ::kill(pid, SIGKILL);
    }
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(gaps[i]);
        TmuxProgram& p = *programs[i];
        // On a busy machine the rescue may be done before the SIGKILL comes.
        ASSERT_TRUE(p.wait_for([&] { return p.shows("exit=137") || p.shows("exit=143"); }))
            << p.row(0);
        for (const auto& entry : fs::directory_iterator(p.dir())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("RESCUE", 0) == 0) {
                EXPECT_EQ(name, "RESCUE1.HLP");
                EXPECT_TRUE(holds_the_design(read_file(entry.path())))
                    << read_file(entry.path()).size() << " bytes";
            }
        }
    }
}

// SIGKILL at moments after a save's Enter, before, while and after the save writes (a few tenths
// of a second after the key is sent): the file is the old one or the new one, whole, and no
// temporary file is left.
TEST(EndToEnd, ASaveKilledAfterEnterLeavesOneWholeFile) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const std::vector<int> gaps{0, 150, 200, 230, 260, 290, 320, 360, 400, 600}; // milliseconds
    const auto programs = programs_with_a_design(int(gaps.size()));
    ASSERT_EQ(programs.size(), gaps.size());
    std::string old(4224, '\x1A');
    old.replace(0, 10, std::string("\xFD\x00\xB8\x00\x00\x00\x10old", 10));
    for (const auto& p : programs) {
        std::ofstream(p->dir() / "Z7.HLP", std::ios::binary) << old;
        p->keys("C-F2");
        p->keys("C-F2");
        p->keys("7");
    }
    // The chirps are over and the number typed.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const int pid = programs[i]->program_pid();
        ASSERT_GT(pid, 0);
        programs[i]->keys("Enter");
        pause_for(std::chrono::milliseconds(gaps[i]));
        ::kill(pid, SIGKILL);
    }
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(gaps[i]);
        TmuxProgram& p = *programs[i];
        ASSERT_TRUE(p.wait_for_text("exit=137")) << p.row(0);
        const std::string saved = read_file(p.dir() / "Z7.HLP");
        EXPECT_TRUE(saved == old || holds_the_design(saved)) << saved.size() << " bytes";
        for (const auto& entry : fs::directory_iterator(p.dir()))
            EXPECT_EQ(entry.path().filename().string().rfind(".gbw-save-", 0), std::string::npos)
                << entry.path();
    }
}

TEST(EndToEnd, ACrashLeavesTheDesignToo) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    draw_a_design(p);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(p.program_pid(), SIGSEGV), 0);
    ASSERT_TRUE(p.wait_for_text("exit=139"));
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    EXPECT_TRUE(holds_the_design(read_file(p.dir() / "RESCUE1.HLP")));
    EXPECT_TRUE(p.shows("RESCUE1.HLP"));
}

TEST(EndToEnd, CtrlBreakDuringAToneLeavesTheDesignAsItWasBeforeBreak) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    draw_a_design(p);
    if (HasFatalFailure()) return;
    // Ctrl-C while the save's rising chirp still sounds.
    p.keys("C-F2 C-c");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
    EXPECT_EQ(p.row(0).rfind("*Break*", 0), 0u) << p.row(0);
    EXPECT_TRUE(holds_the_design(read_file(p.dir() / "RESCUE1.HLP")));
    EXPECT_TRUE(p.shows("RESCUE1.HLP"));
}

// What the process has read so far, from files and the terminal.
std::uint64_t bytes_read(int pid) {
    const std::string io = read_file("/proc/" + std::to_string(pid) + "/io");
    const auto at = io.find("rchar: ");
    return at == std::string::npos ? 0 : std::stoull(io.substr(at + 7));
}

// SIGTERM while Alt-G looks for its font (a FIFO first in the folder, then a sparse 2 GB file)
// ends the program within a second, with the rescue, the terminal and the note as ever.
TEST(EndToEnd, ASignalDuringAltGEndsTheProgramWithinASecond) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=\"$PWD/data\"", error_to_a_file);
    const fs::path fonts = p.dir() / "data/glyphboardwright/fonts";
    fs::create_directories(fonts);
    ASSERT_EQ(::mkfifo((fonts / "a.tdf").c_str(), 0600), 0);
    std::ofstream(fonts / "b.tdf", std::ios::binary) << test::tdf_file({});
    fs::resize_file(fonts / "b.tdf", std::uintmax_t{2} << 30);
    draw_a_design(p);
    if (HasFatalFailure()) return;
    const int pid = p.program_pid();
    // Sent while the font is read, or soon after Enter where the program reads it no further
    // than its size allows.
    const auto before = bytes_read(pid);
    p.keys("M-g 1 Enter");
    const auto keys_sent = std::chrono::steady_clock::now();
    while (bytes_read(pid) < before + (std::uint64_t{64} << 20) &&
           std::chrono::steady_clock::now() - keys_sent < std::chrono::milliseconds(500))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    while (TmuxProgram::running(pid) &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_LT(took, std::chrono::seconds(1))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    ASSERT_TRUE(p.wait_for_text("exit=143")) << p.row(0);
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    const fs::path rescue = p.dir() / "RESCUE1.HLP";
    EXPECT_TRUE(holds_the_design(read_file(rescue)));
    EXPECT_EQ(read_file(p.dir() / "errors.txt"),
              "glyphboardwright: the unsaved design is in " + rescue.string() + "\n");
}

class TerminatingSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminatingSignal, GivesTheTerminalBackAndEndsWithItsStatus) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_TRUE(p.wait_for_text("What monitors do you have installed?"));
    ASSERT_EQ(p.pane_modes(), "1 1 1 1");
    ASSERT_EQ(::kill(p.program_pid(), GetParam()), 0);
    ASSERT_TRUE(p.wait_for_text("exit=" + std::to_string(128 + GetParam()))) << p.row(0);
    EXPECT_TRUE(p.modes_restored());
    EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    // No design has begun yet, so there is nothing to rescue.
    EXPECT_FALSE(fs::exists(p.dir() / "RESCUE1.HLP"));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, TerminatingSignal,
                         ::testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGRTMIN,
                                           SIGRTMAX, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
                                           SIGSYS),
                         [](const auto& info) {
                             const char* name = sigabbrev_np(info.param);
                             return name ? std::string(name) : std::to_string(info.param);
                         });

TEST(EndToEnd, PipeAndFileSizeSignalsAreIgnored) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    draw_a_design(p);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(p.program_pid(), SIGPIPE), 0);
    ASSERT_EQ(::kill(p.program_pid(), SIGXFSZ), 0);
    p.keys("'!'");
    EXPECT_TRUE(p.wait_for([&] { return p.row(0).rfind("Rescue me!", 0) == 0; })) << p.row(0);
}

TEST(EndToEnd, ASaveBeyondTheFileSizeLimitFailsAndEditingGoesOn) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // The sound goes to a file as well, under the same limit.
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio.raw", "ulimit -f 2");
    const std::string old(3000, 'o');
    std::ofstream(p.dir() / "Z7.HLP") << old;
    draw_a_design(p);
    if (HasFatalFailure()) return;
    p.keys("C-F2");
    p.keys("C-F2");
    p.keys("7 Enter '!'");
    ASSERT_TRUE(p.wait_for([&] { return p.row(0).rfind("Rescue me!", 0) == 0; })) << p.row(0);
    EXPECT_EQ(read_file(p.dir() / "Z7.HLP"), old);
    for (const auto& entry : fs::directory_iterator(p.dir()))
        EXPECT_EQ(entry.path().filename().string().rfind(".gbw-save-", 0), std::string::npos)
            << entry.path();
    // Quit is the user's own end: nothing is rescued.
    p.keys("F10");
    p.keys("F10");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
    EXPECT_FALSE(fs::exists(p.dir() / "RESCUE1.HLP"));
}

TEST(EndToEnd, TerminalsThatCannotAddressTheCursorAreRefused) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // The last with the entry there but no libtinfo to read it.
    for (const char* setup :
         {"export TERM=dumb", "export TERM=", "unset TERM", "export TERM=no-such-terminal",
          "export LD_LIBRARY_PATH='" GBW_NO_TERMINFO_DIR "'"}) {
        SCOPED_TRACE(setup);
        TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy", setup);
        ASSERT_TRUE(p.wait_for_text("exit=1"));
        EXPECT_EQ(p.row(0), "glyphboardwright: needs a full-screen terminal on standard input and "
                            "output");
        EXPECT_TRUE(p.modes_restored());
        EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    }
}

// A screen file of the colour display with `top` at the start of row 1 and `bottom` at the
// start of row 25.
std::string screen_file_of(const std::string& top, const std::string& bottom) {
    std::array<std::uint8_t, screen_image_length> image{};
    for (std::size_t i = 0; i < image.size(); i += 2)
        image[i] = ' ', image[i + 1] = 0x07;
    for (std::size_t i = 0; i < top.size(); ++i)
        image[2 * i] = static_cast<std::uint8_t>(top[i]);
    for (std::size_t i = 0; i < bottom.size(); ++i)
        image[2 * (24 * 80 + i)] = static_cast<std::uint8_t>(bottom[i]);
    ScreenFileBytes bytes;
    encode_screen_file(colour_segment, image, bytes);
    return {bytes.begin(), bytes.end()};
}

TEST(EndToEnd, AFileNamedOnTheCommandLineIsTheDesignAndItsNumberSavesItBack) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path source = fs::temp_directory_path() / ("gbw_title_" + std::to_string(::getpid()));
    std::ofstream(source, std::ios::binary) << screen_file_of("Title", "Bottom row");
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy",
                  "mkdir screens && cp '" + source.string() + "' screens/TITLE3.SCR",
                  "screens/TITLE3.SCR");
    const bool started = p.wait_for_text("What monitors do you have installed?");
    fs::remove(source);
    ASSERT_TRUE(started);
    p.keys("c");
    ASSERT_TRUE(p.wait_for_text("Press any key to continue"));
    p.keys("x");
    ASSERT_TRUE(p.wait_for_text("ENTER PREFIX: (Drive:\\path\\prefix): screens/TITLE")) << p.row(0);
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_text("ENTER SUFFIX: (EXTension):  SCR")) << p.row(0);
    p.keys("Enter");
    ASSERT_TRUE(p.wait_for_row(0, "Title")) << p.row(0);
    EXPECT_EQ(trimmed(p.row(24)), "Bottom row");
    EXPECT_TRUE(p.wait_for_cursor("0,0"));

    p.keys("N C-F2");
    p.keys("C-F2");
    p.keys("3 Enter");
    const fs::path saved = p.dir() / "screens" / "TITLE3.SCR";
    // The command prompt has cleared its indicator cells at the end of rows 24 and 25.
    std::string expected = screen_file_of("Nitle", "Bottom row");
    for (const int row : {24, 25})
        expected.replace(screen_file_header_length + 2 * (row * 80 - 1), 2, 2, '\0');
    ASSERT_TRUE(p.wait_for([&] { return read_file(saved) == expected; }))
        << read_file(saved).size() << " bytes";
    p.keys("F10");
    p.keys("F10");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
    EXPECT_EQ(std::distance(fs::directory_iterator(p.dir() / "screens"), fs::directory_iterator()),
              1);
}

// An imported file is loaded, not changed: an end by a signal leaves nothing to rescue.
TEST(EndToEnd, AnArtFileOpenedIsImportedAndNotRescuedUnchanged) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy", "printf 'Art \\033[1;33mwork\\r\\n' >art.ans",
                  "art.ans");
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    ASSERT_TRUE(p.wait_for_row(0, "Art work")) << p.row(0);
    ASSERT_EQ(::kill(p.program_pid(), SIGTERM), 0);
    ASSERT_TRUE(p.wait_for_text("exit=143"));
    EXPECT_FALSE(fs::exists(p.dir() / "RESCUE1.HLP"));
    EXPECT_EQ(read_file(p.dir() / "art.ans"), "Art \x1B[1;33mwork\r\n");
}

TEST(EndToEnd, AFileThatCannotBeOpenedIsOneLineBeforeTheTerminalIsTouched) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* setup;
        const char* file;
        const char* line;
    } cases[] = {
        {"", "Z1.HLP", "glyphboardwright: Z1.HLP: no such file"},
        {"echo hello >Z1.HLP", "Z1.HLP",
         "glyphboardwright: Z1.HLP: not a screen file: it begins with 68h, not FDh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy", c.setup, c.file);
        ASSERT_TRUE(p.wait_for_text("exit=1"));
        EXPECT_EQ(p.row(0), c.line);
        EXPECT_EQ(p.row(1), "exit=1");
        EXPECT_TRUE(p.modes_restored());
        EXPECT_EQ(p.pane_modes(), "0 1 0 0");
    }
}

// tmux shows no pictures: asked, its answers reach no key, Alt-V buzzes, and the next key is
// typed as ever.
TEST(EndToEnd, ThePictureKeyBuzzesWhereTheTerminalShowsNoPictures) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-l");
    ASSERT_TRUE(p.wait_for_row(0, "")) << p.row(0);
    p.keys("M-v");
    std::error_code none;
    // Where no sound can play the status line names the buzz.
    if (!fs::exists("/dev/snd", none)) {
        EXPECT_TRUE(p.wait_for([&] { return trimmed(p.row(screen_rows)).ends_with("buzz"); }))
            << p.row(screen_rows);
    }
    p.keys("x M-v y");
    ASSERT_TRUE(p.wait_for_row(0, "xy")) << p.row(0);
    for (int row = 1; row < screen_rows; ++row)
        EXPECT_EQ(trimmed(p.row(row)), "") << row;
}

// Alt-U, Alt-R and Alt-Backspace as the terminal sends them: ESC and the key.
TEST(EndToEnd, UndoAndRedoFromTheTerminal) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-l");
    p.keys("Design C-l");
    ASSERT_TRUE(p.wait_for_row(0, "")) << p.row(0);
    p.keys("M-u");
    ASSERT_TRUE(p.wait_for_row(0, "Design")) << p.row(0);
    p.keys("M-u M-u");
    ASSERT_TRUE(p.wait_for_row(0, "Desi")) << p.row(0);
    EXPECT_TRUE(p.wait_for_cursor("4,0"));
    p.keys("M-r M-r M-r");
    ASSERT_TRUE(p.wait_for_row(0, "")) << p.row(0);
    p.keys("M-BSpace");
    ASSERT_TRUE(p.wait_for_row(0, "Design")) << p.row(0);
}

// A framed box copied from one screen file into another, mirrored and flipped there, and four
// shades typed by their codes; the block also reaches tmux's paste buffer, and its highlight
// shows on the terminal but not in the file saved while it shows.
TEST(EndToEnd, ABoxFromOneScreenToAnother) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    p.command("set -s set-clipboard on");
    std::ofstream(p.dir() / "box.txt") << "╔═╕\n║→│\n╙─┘\n";
    std::ofstream(p.dir() / "other.txt") << "second screen\n";
    const std::string dir = "'" + p.dir().string() + "/";
    run("'" GBW_PROGRAM "' import " + dir + "box.txt' -o " + dir + "Z1.HLP'");
    run("'" GBW_PROGRAM "' import " + dir + "other.txt' -o " + dir + "Z2.HLP'");
    ASSERT_TRUE(fs::exists(p.dir() / "Z2.HLP"));
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("F9"); // the chirps off, so that the prompts take no time

    p.keys("C-F1 C-F1 1 Enter");
    ASSERT_TRUE(p.wait_for_row(1, "║→│")) << p.row(1);
    p.keys("M-b Down Down Right Right");
    ASSERT_TRUE(p.wait_for([&] { return p.screen(true)[2].find("\x1b[7m") != std::string::npos; }))
        << p.screen(true)[2];
    EXPECT_EQ(p.screen(true)[5].find("\x1b[7m"), std::string::npos);
    p.keys("M-c");
    ASSERT_TRUE(p.wait_for([&] { return p.output("show-buffer 2>/dev/null") == "╔═╕\n║→│\n╙─┘"; }))
        << p.output("show-buffer 2>&1");
    EXPECT_TRUE(p.wait_for([&] { return p.screen(true)[2].find("\x1b[7m") == std::string::npos; }))
        << "the copy clears the mark";

    p.keys("C-F1 C-F1 2 Enter");
    ASSERT_TRUE(p.wait_for_text("second screen"));
    p.keys("PgUp IC M-p");
    ASSERT_TRUE(p.wait_for_row(6, "║→│")) << p.row(6);
    EXPECT_EQ(trimmed(p.row(0)), "second screen");
    p.keys("M-b Down Down Right Right M-m");
    ASSERT_TRUE(p.wait_for_row(6, "│←║")) << p.row(6);
    EXPECT_EQ(trimmed(p.row(5)), "╒═╗");
    EXPECT_EQ(trimmed(p.row(7)), "└─╜");
    p.keys("M-b Up Up Left Left M-w");
    ASSERT_TRUE(p.wait_for_row(5, "┌─╖")) << p.row(5);
    EXPECT_EQ(trimmed(p.row(7)), "╘═╝");

    p.keys("PgDn M-k 1 7 6 Enter M-k 1 7 7 Enter M-k 1 7 8 Enter M-k 2 1 9 Enter");
    ASSERT_TRUE(p.wait_for_row(17, "░▒▓█")) << p.row(17);
    p.keys("M-b Left Left Left Left");
    ASSERT_TRUE(
        p.wait_for([&] { return p.screen(true)[17].find("\x1b[7m") != std::string::npos; }));
    p.keys("C-F2 C-F2 3 Enter");
    ASSERT_TRUE(p.wait_for([&] { return fs::exists(p.dir() / "Z3.HLP"); }));
    EXPECT_NE(p.screen(true)[17].find("\x1b[7m"), std::string::npos) << "the mark stays";
    const std::string file = read_file(p.dir() / "Z3.HLP");
    ASSERT_EQ(file.size(), 4224u);
    const std::string shades = "\xB0\x07\xB1\x07\xB2\x07\xDB\x07";
    EXPECT_EQ(file.substr(7 + 17 * 160, shades.size()), shades);
    EXPECT_EQ(file.substr(7 + 5 * 160, 6), "\xDA\x07\xC4\x07\xB7\x07"); // ┌─╖
    p.keys("F10 F10");
    ASSERT_TRUE(p.wait_for_text("exit=0"));
}

// The Linux console would print the clipboard's sequence, so under TERM=linux none is sent.
TEST(EndToEnd, NoClipboardSequenceUnderTermLinux) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "TERM=linux SDL_AUDIODRIVER=dummy");
    p.command("set -s set-clipboard on");
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-l M-b abc M-c x");
    ASSERT_TRUE(p.wait_for_row(0, "abcx")) << p.row(0);
    EXPECT_EQ(p.output("show-buffer 2>/dev/null"), "");
}

TEST(EndToEnd, BigTextFromTheFontFolder) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=\"$PWD/data\"");
    const fs::path fonts = p.dir() / "data/glyphboardwright/fonts";
    fs::create_directories(fonts);
    std::ofstream(fonts / "heads.TDF", std::ios::binary) << test::tdf_file({test::tdf_font(
        "HEADS", 1, 2, {{'H', 3, 2, "\xDB \xDB\r\xDB\xDF\xDB"}, {'I', 1, 2, "\xDB\r\xDB"}})});
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-l");
    p.keys("M-g 1 Enter");
    p.keys("HIH BSpace Enter I Escape");
    ASSERT_TRUE(p.wait_for_row(3, "█")) << p.row(3);
    EXPECT_EQ(trimmed(p.row(0)), "█ █ █");
    EXPECT_EQ(trimmed(p.row(1)), "█▀█ █");
    EXPECT_EQ(trimmed(p.row(2)), "█");
    EXPECT_TRUE(p.wait_for_cursor("2,2"));
    p.keys("M-u");
    ASSERT_TRUE(p.wait_for_row(0, "")) << p.row(0);
    EXPECT_TRUE(trimmed(p.row(1)).empty());
    EXPECT_TRUE(p.wait_for_cursor("0,0"));
}

// A heading typed with Alt-G in Debian's TOIlet font pagga and saved: the screen file holds
// the cells toilet draws.
TEST(EndToEnd, BigTextInAToiletFontSavesWhatToiletDraws) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(
        100, 30,
        "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=\"$PWD/data\" FIGLET_FONTDIR=\"$PWD/figlet\"");
    fs::create_directories(p.dir() / "figlet");
    fs::copy_file("/usr/share/figlet/pagga.tlf", p.dir() / "figlet/pagga.tlf");
    std::vector<std::string> drawn;
    std::istringstream toilet(test::command_output("toilet -f pagga -w 2000 Help"));
    for (std::string line; std::getline(toilet, line);)
        drawn.push_back(line);
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("C-l");
    p.keys("M-g 1 Enter");
    p.keys("H e l p Escape");
    ASSERT_TRUE(p.wait_for_row(2, drawn[2])) << p.row(2);
    p.keys("C-F2");
    p.keys("C-F2");
    p.keys("1 Enter");
    const fs::path saved = p.dir() / "Z1.HLP";
    ASSERT_TRUE(p.wait_for([&] { return read_file(saved).size() == screen_file_length; }));
    const std::string file = read_file(saved);
    for (std::size_t r = 0; r < drawn.size(); ++r) {
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(drawn[r].data()), drawn[r].size());
        std::string saved_row, toilet_row;
        std::size_t at = 0;
        for (std::size_t cell = r * 80; at < bytes.size(); ++cell) {
            toilet_row +=
                static_cast<char>(cp437_code(next_utf8(bytes, at).value_or(U'?')).value_or('?'));
            saved_row += file.at(7 + 2 * cell);
            EXPECT_EQ(file.at(7 + 2 * cell + 1), '\x07') << "the current attribute";
        }
        EXPECT_EQ(saved_row, toilet_row) << "row " << r + 1;
    }
}

} // namespace
} // namespace gbw

namespace gbw {
namespace {

// 100,000 spaces pasted into Alt-G: what Backspace keeps of them costs next to nothing.
TEST(EndToEnd, APasteOfSpacesIntoBigTextLeavesTheMemoryFlat) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30, "SDL_AUDIODRIVER=dummy XDG_DATA_HOME=\"$PWD/data\"");
    const fs::path fonts = p.dir() / "data/glyphboardwright/fonts";
    fs::create_directories(fonts);
    std::ofstream(fonts / "heads.TDF", std::ios::binary)
        << test::tdf_file({test::tdf_font("HEADS", 1, 2, {{'I', 1, 2, "\xDB\r\xDB"}})});
    std::ofstream(p.dir() / "spaces.txt") << std::string(100000, ' ');
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    const int pid = p.program_pid();
    p.keys("M-g 1 Enter I");
    ASSERT_TRUE(p.wait_for_row(1, "█")) << p.row(1);
    p.command("load-buffer '" + (p.dir() / "spaces.txt").string() + "'");
    const std::uint64_t before = bytes_read(pid);
    p.command("paste-buffer");
    // tmux may send keys before the paste: they wait until the program has read it all.
    ASSERT_TRUE(p.wait_for([&] { return bytes_read(pid) >= before + 100000; }));
    p.keys("BSpace Escape Home Z");
    ASSERT_TRUE(p.wait_for([&] { return p.row(0).find('Z') != std::string::npos; })) << p.row(0);
    const std::string status = read_file("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmHWM:");
    ASSERT_NE(at, std::string::npos);
    const long peak_kb = std::stol(status.substr(at + 6));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow and its quarantine of freed blocks come on top.
    constexpr long limit_kb = 128 * 1024;
#else
    constexpr long limit_kb = 32 * 1024;
#endif
    EXPECT_LT(peak_kb, limit_kb) << status.substr(at, 30);
}

// A menu screen by arrow keys and one Alt-F, without a count: a double frame around rows 1-23,
// a single divider across row 5 joined to it at both ends, and a single box around a block;
// then saved and read back byte for byte.
TEST(EndToEnd, LinesAndAFrameDrawAMenuScreen) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxProgram p(100, 30);
    ASSERT_NO_FATAL_FAILURE(reach_the_key_loop(p, "c"));
    p.keys("M-d M-d");
    p.keys("-N 79 Right");
    p.keys("-N 22 Down");
    p.keys("-N 79 Left");
    p.keys("-N 22 Up");
    // Off, down to row 5 without drawing, then a single line across.
    p.keys("M-d");
    p.keys("-N 4 Down");
    p.keys("M-d");
    p.keys("-N 79 Right");
    // Off again; the block from row 10, column 20 to row 14, column 40, and text inside it.
    p.keys("M-d M-d");
    p.keys("-N 7 Down");
    p.keys("Home Right Right Right Right 'Open' Left Left Left Left Left Left Left Left");
    p.keys("Up Up M-b");
    p.keys("-N 4 Down");
    p.keys("-N 20 Right");
    p.keys("M-f Enter");

    const auto repeated = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    std::vector<std::string> rows(25, "");
    rows[0] = "╔" + repeated("═", 78) + "╗";
    for (int r = 1; r < 22; ++r)
        rows[r] = "║" + std::string(78, ' ') + "║";
    rows[4] = "╟" + repeated("─", 78) + "╢";
    rows[22] = "╚" + repeated("═", 78) + "╝";
    const std::string left = "║" + std::string(18, ' ');
    const std::string right = std::string(39, ' ') + "║";
    rows[9] = left + "┌" + repeated("─", 19) + "┐" + right;
    for (int r = 10; r < 13; ++r)
        rows[r] = left + "│" + std::string(19, ' ') + "│" + right;
    rows[11] = left + "│   Open" + std::string(12, ' ') + "│" + right;
    rows[13] = left + "└" + repeated("─", 19) + "┘" + right;
    ASSERT_TRUE(p.wait_for_row(13, rows[13])) << p.row(13);
    for (int r = 0; r < 23; ++r)
        EXPECT_EQ(p.row(static_cast<std::size_t>(r)).substr(0, rows[r].size()), rows[r])
            << "row " << r + 1;

    p.keys("C-F2");
    p.keys("C-F2");
    p.keys("1 Enter");
    const fs::path saved = p.dir() / "Z1.HLP";
    ASSERT_TRUE(p.wait_for([&] { return read_file(saved).size() == screen_file_length; }));

    // A mode set fills the display memory beyond the page with blank cells too.
    std::array<std::uint8_t, screen_image_length> image{};
    for (std::size_t i = 0; i < image.size(); i += 2) {
        image[i] = ' ';
        image[i + 1] = 0x07;
    }
    for (int r = 0; r < 23; ++r) {
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(rows[r].data()), rows[r].size());
        std::size_t at = 0;
        for (int c = 0; c < 80; ++c)
            image[static_cast<std::size_t>(2 * (r * 80 + c))] =
                cp437_code(next_utf8(bytes, at).value_or(U'?')).value_or('?');
    }
    // The indicator cells, as the save's prompt leaves them.
    for (const std::size_t cell : {23 * 80 + 79, 24 * 80 + 79})
        image[2 * cell] = image[2 * cell + 1] = 0;
    ScreenFileBytes expected{};
    encode_screen_file(0xB800, image, expected);
    const std::string file = read_file(saved);
    EXPECT_TRUE(
        std::equal(file.begin(), file.end(), expected.begin(), expected.end(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    for (std::size_t i = 0; i < file.size(); ++i)
        if (static_cast<std::uint8_t>(file[i]) != expected[i]) {
            ADD_FAILURE() << "byte " << i << " is " << int(static_cast<std::uint8_t>(file[i]))
                          << ", expected " << int(expected[i]);
            break;
        }
}

} // namespace
} // namespace gbw
