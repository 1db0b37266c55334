// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "app/key_listing.hh"
#include "formats/screen_file_format.hh"
#include "support/file_text.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind. A status of -1 stands for a shell that did not exit normally, which
// no expected exit status equals.
struct Result {
    int status;
    std::string out, err;
};

using test::read_file;

// The real program with a shell's word list and environment, its output in files.
Result program(const std::string& words, const std::string& environment = "") {
    // The parentheses make the redirections cover the whole list, so words may end in a pipe such
    // as "| cat". The environment text stands before the program's path and can be an assignment,
    // a command ended by ";" or the front of a pipe. A redirection inside words takes effect
    // within these and wins over them.
    const std::string command =
        "(" + environment + " '" GBW_PROGRAM "' " + words + ") >stdout.txt 2>stderr.txt </dev/null";
    const int raw = std::system(command.c_str());
    // This is the shell's status, so for a pipeline it is that of the last command. Both files are
    // written afresh by the next call, but until then stdout.txt can still be read by a test.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("stdout.txt"),
            read_file("stderr.txt")};
}

void save_sample(const std::string& name, int shift = 0) {
    std::array<std::uint8_t, screen_image_length> image{};
    // Steps by cells of two bytes, so the letters go A, C, E and so on, and shift 1 gives B, D, F.
    // Attributes are even and stay below 80h, and they differ between neighbouring cells, which
    // the colour tests rely on.
    for (std::size_t i = 0; i < image.size(); i += 2) {
        image[i] = static_cast<std::uint8_t>('A' + (i + shift) % 26);
        image[i + 1] = static_cast<std::uint8_t>(i % 128);
    }
    ScreenFileBytes bytes;
    encode_screen_file(colour_segment, image, bytes);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& png) {
    // Reads four bytes, highest first. The casts matter for bytes from 80h up: a width of 640 is
    // 00 00 02 80, and a signed 80h would spread ones over the upper bits.
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) |
               (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) |
               static_cast<unsigned char>(png[i + 3]);
    };
    // The header chunk comes first in a PNG: 8 bytes of signature, 4 of length and 4 of type put
    // the width at 16 and the height at 20.
    return {at(16), at(20)};
}

// The statuses keep two kinds of failure apart: 2 for words the program cannot make sense of, 1
// for a well-formed command whose file cannot be read.
TEST(ProgramCommandLine, ExitStatusAndOneLineOnUsageErrors) {
    test::TempDirectory dir;
    const Result bogus = program("bogus words");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "glyphboardwright: unknown command or option \"bogus\" (see "
                         "glyphboardwright --help)\n");
    EXPECT_EQ(program("--bogus").status, 2);
    EXPECT_EQ(program("export").status, 2);
    // One word that is no command is a file for the editor, read before the terminal is
    // looked at (standard input here is none).
    const Result file = program("show.HLP");
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, "glyphboardwright: show.HLP: no such file\n");
    // After "--" the word is taken as a file name even though show is a command.
    EXPECT_EQ(program("-- show").err, "glyphboardwright: show: no such file\n");
    // A name that could act on the terminal is quoted as ls quotes it.
    EXPECT_EQ(program("\"$(printf 'gone\\033[2J.HLP')\"").err,
              "glyphboardwright: 'gone'$'\\033''[2J.HLP': no such file\n");
    EXPECT_EQ(program("info missing.HLP").status, 1);
    const Result help = program("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("  export FILE..."), std::string::npos);
    EXPECT_EQ(program("-h").out, help.out);
}

// One word that names no file but is a command mistyped: the command is guessed.
TEST(ProgramCommandLine, AMissingFileNamedLikeACommandIsGuessedToBeIt) {
    test::TempDirectory dir;
    EXPECT_EQ(program("exprot").err,
              "glyphboardwright: exprot: no such file; did you mean export?\n");
    EXPECT_EQ(program("exprot").status, 1);
    // Now the file exists, so the failure is about its content and the name is no longer taken for
    // a mistyped command.
    std::ofstream("fnots") << "text";
    EXPECT_EQ(program("fnots").err.find("did you mean"), std::string::npos);
    // A missing file whose name resembles no command gets the plain message, without a guess.
    EXPECT_EQ(program("Z9.HLP").err, "glyphboardwright: Z9.HLP: no such file\n");
}

TEST(ProgramCommandLine, KeysListTheEditorsKeyTable) {
    test::TempDirectory dir;
    const Result keys = program("--keys");
    EXPECT_EQ(keys.status, 0);
    // The expected text comes from the same function, called here in the test's process, so the
    // option has to print the listing unchanged.
    EXPECT_EQ(keys.out, key_listing());
    for (const char* name : {"Ctrl-L", "Shift-F1", "Alt-U", "Ctrl-F6"})
        EXPECT_NE(keys.out.find(name), std::string::npos) << name;
}

TEST(ProgramCommandLine, PngThroughTheImageExportProgram) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    // The sizes follow from 80 by 25 cells of 8 by 16 pixels, 640 by 400. Nine-pixel cells give 80
    // × 9 = 720, and a scale multiplies both sides.
    const struct {
        const char* options;
        std::pair<int, int> size;
    } cases[] = {
        {"", {640, 400}},
        {"--9px", {720, 400}},
        {"--scale 2", {1280, 800}},
        {"--scale 10", {6400, 4000}},
        {"--blink off", {640, 400}},
    };
    for (const auto& c : cases) {
        const Result r = program(std::string("export S.HLP -o s.png ") + c.options);
        ASSERT_EQ(r.status, 0) << c.options << r.err;
        const std::string png = read_file("s.png");
        // png_size reads up to byte 23, so a shorter file has to stop the test first.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
        EXPECT_EQ(png_size(png), c.size) << c.options;
    }
    ASSERT_EQ(program("export S.HLP --format png -o - --blink apng").status, 0);
    // acTL is the chunk that marks an animated PNG. With "-o -" the picture went to standard
    // output, which program() keeps in stdout.txt.
    EXPECT_NE(read_file("stdout.txt").find("acTL"), std::string::npos);
}

// The screens of one export are drawn several at once; each output is still its own input's.
TEST(ProgramCommandLine, ManyScreensToPngEachGetTheirOwn) {
    test::TempDirectory dir;
    std::string inputs;
    for (int n = 0; n < 9; ++n) {
        const std::string name = "S" + std::to_string(n) + ".HLP";
        // One bad input in the middle: the command has to go on with the screens after it, name
        // this one in a single line and still end with status 1.
        if (n == 4)
            std::ofstream(name) << "not a screen";
        else
            save_sample(name, n);
        inputs += name + " ";
    }
    const Result r = program("export " + inputs + "--dir out --format png");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("glyphboardwright: S4.HLP: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (int n = 0; n < 9; ++n) {
        const std::string name = "S" + std::to_string(n);
        if (n == 4) {
            EXPECT_FALSE(fs::exists("out/" + name + ".png"));
            continue;
        }
        // A run with a single input cannot mix up screens, so its picture serves as the reference,
        // compared byte by byte.
        ASSERT_EQ(program("export " + name + ".HLP -o alone.png").status, 0);
        EXPECT_EQ(read_file("out/" + name + ".png"), read_file("alone.png")) << name;
    }
}

// export --dir ended by a signal at any moment: each output is absent, the old one or the whole
// new one, and no temporary file is left. A SIGKILL writes new files only: one that replaced a
// file could fall between its link to a temporary name and the rename.
TEST(ProgramCommandLine, ExportsEndedBySignalsLeaveNoTemporary) {
    test::TempDirectory dir;
    std::vector<std::string> words = {"glyphboardwright", "export"};
    for (int n = 0; n < 120; ++n) {
        words.push_back("S" + std::to_string(n) + ".HLP");
        save_sample(words.back(), n);
    }
    for (const char* option : {"--dir", "done", "--format", "ans"})
        words.push_back(option);
    const auto spawn = [&](const std::string& folder) {
        // The third word from the end is the folder after "--dir"; the words "--format" and "ans"
        // follow it.
        words[words.size() - 3] = folder;
        // Built again for each start, because assigning a folder name may move that string's
        // characters. The list has to end in a null pointer.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        // Started directly and not through a shell, so the pid is the program's own and the signal
        // reaches it.
        posix_spawn(&pid, GBW_PROGRAM, nullptr, nullptr, argv.data(), environ);
        return pid;
    };
    // The undisturbed run does two jobs: its duration bounds the delays below, and its folder
    // "done" holds the bytes the interrupted runs are compared with.
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(spawn("done"), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole_run = std::chrono::steady_clock::now() - start;

    // A fixed seed repeats the same fractions of the run time, though where a signal falls still
    // depends on the machine.
    std::mt19937 random(11);
    for (const int signal_number : {SIGTERM, SIGHUP, SIGXCPU, SIGKILL})
        for (int run = 0; run < 6; ++run) {
            SCOPED_TRACE(std::string(strsignal(signal_number)) + ", run " + std::to_string(run));
            // Every other run replaces the files an earlier one left.
            const std::string folder = "out" + std::to_string(signal_number) + "-" +
                                       std::to_string(signal_number == SIGKILL ? run : run / 2);
            // Runs 0 and 1 of a signal share a folder, as do 2 and 3, and 4 and 5, since run / 2
            // is 0, 0, 1, 1, 2, 2. For SIGKILL the six runs have six folders.
            const auto delay = whole_run * std::uniform_real_distribution<>(0.0, 1.0)(random);
            const pid_t pid = spawn(folder);
            // Also guards the kill below: a pid of -1 there would signal every process the test is
            // allowed to reach.
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(delay);
            ::kill(pid, signal_number);
            ::waitpid(pid, &status, 0);
            // The signal came before the output folder was made, so there is nothing to check.
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                EXPECT_EQ(name.rfind(".gbw-save-", 0), std::string::npos) << name;
                // The inputs do not change between runs, so an old file and a new one are both
                // equal to the reference, and only a partial one differs. Comparing inside
                // EXPECT_TRUE keeps whole files out of the failure message.
                EXPECT_TRUE(read_file(entry.path()) == read_file("done/" + name))
                    << name << ": " << fs::file_size(entry.path()) << " bytes";
            }
        }
}

TEST(ProgramCommandLine, ShowTakesTheColoursFromTheTerminalDescription) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    // The absent text tells a terminal's colour form from its neighbours': the 16-colour one must
    // not use 38;5, and the 256-colour ones must not fall back to 30 and 40. The last case has no
    // description to read and takes its colours from COLORTERM.
    const struct {
        const char* environment;
        const char* expected;
        const char* absent;
    } cases[] = {
        {"TERM=xterm-256color", "\x1B[0;38;5;", "\x1B[0;30;40m"},
        {"TERM=xterm-16color", "\x1B[0;9", "38;5"},
        {"TERM=xterm", ";1m", "\x1B[0;9"},
        {"TERM=vt100", "\x1B[0;7", "\x1B[0;3"}, // no colours: bold and reverse
        {"TERM=dumb", "\n", "\x1B"},
        {"TERM=no-such-terminal COLORTERM=truecolor", "\x1B[0;38;5;", "\x1B[0;30;40m"},
    };
    for (const auto& c : cases) {
        const Result r = program("show --color=always S.HLP | cat", c.environment);
        EXPECT_EQ(r.status, 0) << c.environment;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.environment;
        EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.environment;
        // One newline per row of the screen, whatever the colours.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 25);
    }
}

// Under a file-size limit every output fails with a message and leaves no temporary file;
// with --dir the next file is still tried.
TEST(ProgramCommandLine, OutputsPastTheFileSizeLimitFailAndSaySo) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    save_sample("T.HLP", 1);
    const struct {
        const char* words;
        std::vector<std::string> outputs;
    } cases[] = {
        {"export S.HLP -o s.png", {"s.png"}},
        {"export S.HLP -o s.html", {"s.html"}},
        {"export S.HLP -o s.xb --uncompressed", {"s.xb"}},
        {"export S.HLP -o s.ans", {"s.ans"}},
        {"export S.HLP -o s.bin", {"s.bin"}},
        {"export S.HLP -o s.txt", {"s.txt"}},
        {"export S.HLP T.HLP --dir out --format html", {"out/S.html", "out/T.html"}},
        {"import art.bin -o I.HLP", {"I.HLP"}},
    };
    // Made before the loop, without the limit, so that the import case has something to read and
    // fails only when it writes.
    ASSERT_EQ(program("export S.HLP -o art.bin").status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // The limit is set inside the command's own subshell and ends with it. It holds for
        // stderr.txt too, but the few lines of message fit below it, while the outputs do not: the
        // cells alone take 80 × 25 × 2 = 4000 bytes in a BIN file.
        const Result r = program(c.words, "ulimit -f 1;");
        EXPECT_EQ(r.status, 1);
        // One line per output in the order of the inputs. The --dir case expects two, which shows
        // that T.HLP was still tried after S.HLP had failed.
        std::string expected;
        for (const std::string& output : c.outputs)
            expected += "glyphboardwright: " + output + ": could not be written: file too large\n";
        EXPECT_EQ(r.err, expected);
        for (const std::string& output : c.outputs)
            EXPECT_FALSE(fs::exists(output));
        // Searches below the current folder as well, since with --dir a temporary file could be
        // left in "out".
        for (const auto& entry : fs::recursive_directory_iterator("."))
            EXPECT_EQ(entry.path().filename().string().rfind(".gbw-save-", 0), std::string::npos)
                << entry.path();
    }
}

// A reader that stops early ends the program without a word, even where the caller ignores
// SIGPIPE; a full device is said once.
TEST(ProgramCommandLine, ClosedPipesAreQuietAndFullDevicesSaidOnce) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    // More than a pipe holds.
    std::string many;
    // A screen is at least 80 × 25 = 2000 characters, so 100 of them come to some 200,000 bytes
    // and the program is still writing when head leaves.
    for (int n = 0; n < 100; ++n)
        many += " S.HLP";
    // An ignored signal stays ignored in a started program. In the second case the write itself
    // therefore fails instead of SIGPIPE ending the process, and that error has to stay as quiet.
    for (const char* setup : {"", "trap '' PIPE;"}) {
        SCOPED_TRACE(setup);
        const Result r = program("show" + many + " | head -n 1", setup);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
        EXPECT_EQ(r.err, "");
    }
    // Each write to /dev/full fails for lack of space. The redirection stands in the words, inside
    // the parentheses, so it replaces stdout.txt while the message still reaches stderr.txt.
    for (const char* words : {"export S.HLP --format bin -o - >/dev/full", "show S.HLP >/dev/full",
                              "info S.HLP >/dev/full"}) {
        SCOPED_TRACE(words);
        const Result r = program(words);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "glyphboardwright: standard output: could not be written\n");
    }
}

// Standard input is read through a pipe; an error line comes out between the outputs before
// and after it, as the command met them.
TEST(ProgramCommandLine, StandardInputAndTheTwoOutputsInTheirOrder) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    const Result piped = program("info -", "cat S.HLP |");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The output begins with the file's name, and "S.HLP" is its first five characters; apart from
    // the name, both descriptions have to agree.
    EXPECT_EQ(piped.out, program("info S.HLP").out.replace(0, 5, "standard input"));
    const Result one = program("show --color=never S.HLP");
    // "2>&1" sends both outputs to one file, so their order there is the order of writing. Output
    // held in a buffer has to be written out before the error line, or the line would come ahead
    // of the first screen.
    const Result both = program("show --color=never S.HLP nothing.HLP S.HLP 2>&1");
    EXPECT_EQ(both.status, 1);
    const std::string screen = one.out;
    // With several files a heading precedes each screen shown; the missing one has only its error
    // line. A single file, as in the run above, has no heading.
    EXPECT_EQ(both.out, "==> S.HLP <==\n" + screen +
                            "glyphboardwright: nothing.HLP: no such file\n==> S.HLP <==\n" +
                            screen);
}

// Colours go to a terminal unless NO_COLOR says otherwise, and elsewhere only when asked for.
TEST(ProgramCommandLine, ShowWritesColoursWhereTheyAreWanted) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    const struct {
        const char* words;
        const char* environment;
        bool colours;
    } cases[] = {
        {"show S.HLP", "", false},
        {"show --color=auto S.HLP", "", false},
        {"show --color=always S.HLP", "NO_COLOR=1", true},
        {"show --color S.HLP", "", true},
    };
    // The pipe to cat makes standard output something other than a terminal, so auto gives no
    // colours here, and an explicit "always" wins over NO_COLOR.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const Result r = program(std::string(c.words) + " | cat", c.environment);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find('\x1B') != std::string::npos, c.colours);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 25);
    }
    const Result bad = program("show --color=sometimes S.HLP");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "glyphboardwright show: --color takes auto, always or never, not "
                       "\"sometimes\" (see glyphboardwright show --help)\n");

    // Only the checks on a real terminal are skipped; those above have already run.
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    // An empty NO_COLOR counts as not set, and --color decides over the variable either way.
    const struct {
        const char* environment;
        const char* options;
        bool colours;
    } on_a_terminal[] = {
        {"", "", true},
        {"NO_COLOR=", "", true},
        {"NO_COLOR=1", "", false},
        {"NO_COLOR=1", "--color=always", true},
        {"", "--color=never", false},
    };
    for (const auto& c : on_a_terminal) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.options);
        const auto lines = test::tmux_shows(std::string("env TERM=tmux-256color ") + c.environment +
                                                " '" GBW_PROGRAM "' show " + c.options + " S.HLP",
                                            100, 30, true);
        // Ends the test before lines[0] is read from an empty result.
        ASSERT_GE(lines.size(), 25u);
        // Without colours the sample's letters stand side by side. With them the attribute changes
        // from cell to cell, so escape sequences break up the run of letters.
        EXPECT_EQ(lines[0].find("ACEGIKMOQS") != std::string::npos, !c.colours) << lines[0];
        EXPECT_EQ(lines[0].find("\x1B[") != std::string::npos, c.colours) << lines[0];
    }
}

// PNG, BIN, XBin and code page 437 ANSI go to a file or a pipe; to a terminal they are refused
// before anything is read, the ANSI file for --utf8.
TEST(ProgramCommandLine, BinaryFormatsAreNotWrittenToATerminal) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    const Result piped = program("export S.HLP -o - --format bin --no-sauce | cat");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // With --no-sauce nothing follows the cells: 80 × 25 × 2 = 4000 bytes.
    EXPECT_EQ(piped.out.size(), 4000u);

    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* format;
        int status;
        const char* advice;
    } cases[] = {{"png", 2, ""},        {"bin", 2, ""},
                 {"xb", 2, ""},         {"ans", 2, "give --utf8, "},
                 {"ans --utf8", 0, ""}, {"txt --cp437", 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The status is kept in s at once, because the echo after it would replace it. The pane is
        // 200 columns wide so that the long refusal stays on one line.
        auto lines = test::tmux_shows(std::string("'" GBW_PROGRAM "' export S.HLP -o - ") +
                                          "--format " + c.format + "; s=$?; echo; echo \"exit=$s\"",
                                      200, 40);
        // Rows of the pane below the last output come back empty; without them the exit line is
        // the last.
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "exit=" + std::to_string(c.status));
        // An accepted format fills the pane with the screen itself, so only its status is checked.
        if (c.status == 0) continue;
        // A refusal leaves exactly three lines: the message, the blank one from the first echo and
        // the status. Anything more would mean data had been written as well.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "glyphboardwright export: " + std::string(c.format) +
                                " data is not written to a terminal; " + c.advice +
                                "redirect standard output or give -o FILE (see glyphboardwright "
                                "export --help)");
    }
}

// Pictures need a terminal that says it shows them: tmux does not, and a file or a pipe is no
// terminal unless a protocol is chosen.
TEST(ProgramCommandLine, PicturesAreRefusedWhereNoneCanBeShown) {
    test::TempDirectory dir;
    save_sample("S.HLP");
    const std::string refusal =
        "glyphboardwright show: this terminal shows no pictures: export a PNG instead\n";
    const Result piped = program("show --pixels S.HLP");
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, refusal);
    EXPECT_EQ(piped.out, "");
    // Naming a protocol takes the place of asking the terminal, so a file is accepted. The sixel
    // data opens with the picture's size, 80 × 8 = 640 by 25 × 16 = 400.
    const Result chosen = program("show --pixels=sixel S.HLP");
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_TRUE(chosen.out.starts_with("\x1bPq\"1;1;640;400#")) << chosen.out.substr(0, 20);

    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    auto lines = test::tmux_shows(
        "'" GBW_PROGRAM "' show --pixels S.HLP 2>&1; s=$?; echo; echo \"exit=$s\"", 100, 30);
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "exit=1");
    // Counted from the end: the status is last, the blank line from the first echo comes before it
    // and the refusal before that. The newline is added because lines of the pane come without
    // one.
    EXPECT_EQ(lines[lines.size() - 3] + "\n", refusal);
}

} // namespace
} // namespace gbw
