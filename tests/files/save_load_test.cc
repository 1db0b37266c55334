// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "files/save_load.hh"
#include "files/screen_file.hh"
#include "support/memory_files.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"
#include "support/temp_directory.hh"
#include "system/disk_files.hh"

namespace gbw {
namespace {

using test::MemoryFiles;
using test::Session;
using Bytes = std::vector<std::uint8_t>;

// A page image that no drawing in these tests makes by accident.
std::vector<std::uint8_t> pattern(std::uint8_t seed) {
    // Seven has no factor in common with 256, so any 256 bytes in a row hold each value once, and
    // two seeds that differ modulo 256 differ at every position. With seed 3 the image starts 3,
    // 10, 17.
    std::vector<std::uint8_t> image(4096);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return image;
}

// Seven header bytes come first: the type FDh, then segment B800h, offset 0 and length 1000h
// (4096), each low byte first. With the image and the 1Ah the file has 4104 bytes, without the
// padding a saved file has, so a comparison with this result also shows that no save replaced it.
Bytes screen_file_of(const std::vector<std::uint8_t>& image) {
    Bytes bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x10};
    bytes.insert(bytes.end(), image.begin(), image.end());
    bytes.push_back(0x1A);
    return bytes;
}

// The page as it is after a command prompt has cleared the indicator cells.
std::vector<std::uint8_t> after_prompt(const Session& s, std::vector<std::uint8_t> page) {
    // The page is passed by value, so the caller's image stays as it was. Both bytes of each cell,
    // character and attribute, become 0.
    for (const int row : {24, 25})
        test::set_cell(s, page, row, 80, {0, 0});
    return page;
}

class SaveLoad : public ::testing::Test {
  protected:
    void SetUp() override { s.prepare(); }

    // Must stay declared before the session, which is built with a reference to it. Members are
    // constructed in the order they are declared.
    MemoryFiles files;
    Session s{files};
};

// Leading zeros go first, and then at most three digits stay, so " 0001234" gives 123 and not 000.
// No digits, or zeros alone, give 0. The prefix ends at its first blank, while the suffix loses
// only trailing blanks and keeps one inside, as in "A B".
TEST(ScreenFileName, IsPrefixNumberDotSuffix) {
    const struct {
        const char* prefix;
        const char* argument;
        const char* suffix;
        const char* name;
    } cases[] = {
        {"A:Z", " 7", "HLP", "A:Z7.HLP"},
        {"A:Z", " 1234", "HLP", "A:Z123.HLP"},
        {"A:Z", " 123", "HLP", "A:Z123.HLP"},
        {"A:Z", " 007", "HLP", "A:Z7.HLP"},
        {"A:Z", " 0001234", "HLP", "A:Z123.HLP"},
        {"A:Z", " ", "HLP", "A:Z0.HLP"},
        {"A:Z", " 000", "HLP", "A:Z0.HLP"},
        {"A:Z", " 42", "HLP", "A:Z42.HLP"},
        {"A:Z", " 99999999999999999999999", "HLP", "A:Z999.HLP"},
        {"A:Z                 ", " 7", "HLP", "A:Z7.HLP"},
        {"A:MY FILE           ", " 7", "HLP", "A:MY7.HLP"},
        {"A:\\SCREENS\\Z        ", " 7", "HLP", "A:\\SCREENS\\Z7.HLP"},
        {"A:Z", " 7", "A  ", "A:Z7.A"},
        {"A:Z", " 7", "A B", "A:Z7.A B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen_file_name(c.prefix, c.argument, c.suffix), c.name)
            << c.prefix << "|" << c.argument << "|" << c.suffix;
}

TEST_F(SaveLoad, SaveWritesThePageImageUnderTheNumberedName) {
    // Starting away from the corner shows that the prompt puts the cursor back where typing left
    // it: row 10, and column 20 plus the two letters typed.
    s.editor.cursor_row = Row(10);
    s.editor.cursor_column = Column(20);
    s.run_loop(R"("AB" <C-F2> <C-F2> "7" <Enter>)");
    ASSERT_EQ(files.stored.count("A:Z7.HLP"), 1u);
    const Bytes& bytes = files.stored.at("A:Z7.HLP");
    const auto page = s.page();
    // 7 header bytes, 4096 of image and the end marker make 4104; padding brings that to 33 blocks
    // of 128 bytes.
    ASSERT_EQ(bytes.size(), 4224u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7),
              (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x10}));
    EXPECT_TRUE(std::equal(page.begin(), page.end(), bytes.begin() + 7));
    // An offset in the page is 7 less than the offset of the same byte in the file, because of the
    // header.
    EXPECT_EQ(bytes[7 + cell_offset(s.editor, Row(10), Column(20))], 'A');
    // The prompt had cleared the indicator cells when the image was taken.
    for (const int row : {24, 25}) {
        const int offset = cell_offset(s.editor, Row(row), Column(80));
        EXPECT_EQ(bytes[7 + offset], 0) << offset;
        EXPECT_EQ(bytes[7 + offset + 1], 0) << offset;
    }
    EXPECT_EQ(s.editor.last_file_name, "A:Z7.HLP");
    // A fanfare reports success and an error buzz a failed load or save. The tests tell the
    // outcome by counting them.
    EXPECT_EQ(test::fanfares(s.tones()), 1);
    EXPECT_EQ(test::error_buzzes(s.tones()), 0);
    EXPECT_EQ(s.editor.cursor_row, 10);
    EXPECT_EQ(s.editor.cursor_column, 22);
}

TEST_F(SaveLoad, TypedNumbersNameTheFile) {
    // The same numbering rule as for screen_file_name, reached here through the keyboard. The last
    // number is too large for a signed 64-bit integer and is still cut to its first three digits.
    const struct {
        const char* digits;
        const char* name;
    } cases[] = {{"1234", "A:Z123.HLP"},
                 {"123", "A:Z123.HLP"},
                 {"007", "A:Z7.HLP"},
                 {"0", "A:Z0.HLP"},
                 {"12345678901234567890", "A:Z123.HLP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // Three of the cases share one name. With a common store, a save that wrote nothing would
        // go unnoticed behind the file of an earlier case.
        MemoryFiles own;
        Session t{own};
        t.prepare();
        t.run_loop(std::string("<C-F2> <C-F2> \"") + c.digits + "\" <Enter>");
        EXPECT_EQ(t.editor.last_file_name, c.name);
        EXPECT_EQ(own.stored.size(), 1u);
        EXPECT_EQ(own.stored.count(c.name), 1u);
    }
}

TEST_F(SaveLoad, LoadShowsTheFileAndEnterAloneLoadsScreenZero) {
    // The two seeds give images that differ in every byte, so the page shows which file was
    // loaded.
    files.stored["A:Z0.HLP"] = screen_file_of(pattern(3));
    files.stored["A:Z7.HLP"] = screen_file_of(pattern(9));
    s.editor.cursor_row = Row(4);
    s.run_loop("<C-F1> <C-F1> <Enter>");
    // The whole page is compared, indicator cells included: the image is loaded after the prompt
    // has cleared them, so it covers them again.
    EXPECT_EQ(s.page(), pattern(3));
    EXPECT_EQ(s.editor.last_file_name, "A:Z0.HLP");
    EXPECT_EQ(test::fanfares(s.tones()), 1);
    s.run_loop(R"(<C-F1> <C-F1> "007" <Enter>)");
    EXPECT_EQ(s.page(), pattern(9));
    EXPECT_EQ(s.editor.last_file_name, "A:Z7.HLP");
    EXPECT_EQ(s.editor.cursor_row, 4);
    EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(SaveLoad, MissingFileLoadThenEnterAloneSaveCreatesIt) {
    // Taken before the keys run. A failed load leaves the page alone except for the indicator
    // cells, which the prompt has cleared by then.
    const auto before = after_prompt(s, s.page());
    s.run_loop(R"(<C-F1> <C-F1> "5" <Enter>)");
    EXPECT_EQ(test::error_buzzes(s.tones()), 1);
    EXPECT_EQ(test::fanfares(s.tones()), 0);
    EXPECT_EQ(s.page(), before);
    // The name is kept although the load failed. The save below depends on this, as Enter alone
    // takes the last name.
    EXPECT_EQ(s.editor.last_file_name, "A:Z5.HLP");

    // Tones add up over the runs of a session, so the count must start again to cover the save
    // alone.
    s.host.clear_tones();
    s.run_loop(R"("X" <C-F2> <C-F2> <Enter>)");
    EXPECT_EQ(test::fanfares(s.tones()), 1);
    ASSERT_EQ(files.stored.count("A:Z5.HLP"), 1u);
    EXPECT_EQ(files.stored.at("A:Z5.HLP")[7], 'X');
    EXPECT_EQ(files.stored.size(), 1u);
}

TEST_F(SaveLoad, LoadedScreenIsSavedBackWithEnterAlone) {
    files.stored["A:Z5.HLP"] = screen_file_of(pattern(1));
    // Q replaces the first character of the loaded image, which is 1 in this pattern, so the file
    // can match the page only if the save took place after the edit.
    s.run_loop(R"(<C-F1> <C-F1> "5" <Enter> "Q" <C-F2> <C-F2> <Enter>)");
    const Bytes& bytes = files.stored.at("A:Z5.HLP");
    const auto page = s.page();
    EXPECT_EQ(page[0], 'Q');
    EXPECT_TRUE(std::equal(page.begin(), page.end(), bytes.begin() + 7));
    EXPECT_EQ(files.stored.size(), 1u);
}

// Unlike a load, a save with Enter alone does not fall back to number 0. It needs a name left by
// an earlier load or save.
TEST_F(SaveLoad, EnterAloneSaveWithoutAnEarlierNameBuzzes) {
    s.run_loop("<C-F2> <C-F2> <Enter>");
    EXPECT_EQ(test::error_buzzes(s.tones()), 1);
    EXPECT_EQ(test::fanfares(s.tones()), 0);
    EXPECT_TRUE(files.stored.empty());
    EXPECT_EQ(s.editor.last_file_name, "");
}

TEST_F(SaveLoad, CancelledPromptLoadsAndSavesNothing) {
    // The first row cancels loads, the second saves. A prompt is cancelled either by a second key
    // that does not repeat the first, or by a character that is no digit while the number is
    // typed.
    const char* scripts[] = {
        "<C-F1> <Enter>", R"(<C-F1> "x")", "<C-F1> <C-F2>", R"(<C-F1> <C-F1> "4*")",
        "<C-F2> <Enter>", "<C-F2> <F2>",   "<C-F2> <C-F1>", R"(<C-F2> <C-F2> "4" "*")",
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        MemoryFiles own;
        // File 4 exists so that a prompt wrongly taken as complete would show: a load would change
        // the page, and a save would change the file.
        own.stored["A:Z4.HLP"] = screen_file_of(pattern(4));
        Session t{own};
        t.prepare();
        // A name that none of the scripts can produce, so a change by a cancelled command would be
        // seen.
        t.editor.last_file_name = "A:Z3.HLP";
        const auto before = t.page();
        t.run_loop(keys);
        EXPECT_EQ(test::beeps(t.tones()), 1);
        EXPECT_EQ(test::fanfares(t.tones()) + test::error_buzzes(t.tones()), 0);
        EXPECT_EQ(own.stored.size(), 1u);
        EXPECT_EQ(own.stored.at("A:Z4.HLP"), screen_file_of(pattern(4)));
        EXPECT_EQ(t.editor.last_file_name, "A:Z3.HLP");
        // The indicator cells are cleared when the prompt got as far as showing them.
        EXPECT_EQ(after_prompt(t, t.page()), after_prompt(t, before));
    }
}

TEST_F(SaveLoad, FailedLoadBuzzesAndLeavesWhatTheFileGave) {
    const auto image = pattern(6);
    Bytes short_file = screen_file_of(image);
    // Cut inside the image: the header still promises 4096 bytes, but 500 follow.
    short_file.resize(7 + 500);
    Bytes wrong_type = screen_file_of(image);
    wrong_type[0] = 0xFE;
    Bytes no_length = screen_file_of(image);
    // Bytes 5 and 6 hold the length, low byte first.
    no_length[5] = no_length[6] = 0;
    const struct {
        const char* what;
        Bytes file;
        std::size_t shown;
    } cases[] = {
        {"short", short_file, 500}, {"wrong type", wrong_type, 0}, {"length 0", no_length, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles own;
        own.stored["A:Z8.HLP"] = c.file;
        Session t{own};
        t.prepare();
        const auto before = after_prompt(t, t.page());
        t.run_loop(R"(<C-F1> <C-F1> "8" <Enter>)");
        EXPECT_EQ(test::error_buzzes(t.tones()), 1);
        EXPECT_EQ(test::fanfares(t.tones()), 0);
        const auto after = t.page();
        // In the short case bytes 0 to 499 come from the file and byte 500 onwards is the old
        // page. With a bad header nothing reaches the page.
        for (std::size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], i < c.shown ? image[i] : before[i]) << "at " << i;
        EXPECT_EQ(t.editor.last_file_name, "A:Z8.HLP");
    }
}

TEST_F(SaveLoad, FailedSaveBuzzesAndKeepsTheOldFile) {
    files.stored["A:Z2.HLP"] = screen_file_of(pattern(2));
    // The write breaks off inside the image, well before the 4224 bytes of a whole file.
    files.fail_writes_after(2000);
    s.run_loop(R"("NEW" <C-F2> <C-F2> "2" <Enter>)");
    EXPECT_EQ(test::error_buzzes(s.tones()), 1);
    EXPECT_EQ(test::fanfares(s.tones()), 0);
    // Still one file: what was written before the failure is not left behind under another name.
    EXPECT_EQ(files.stored.size(), 1u);
    EXPECT_EQ(files.stored.at("A:Z2.HLP"), screen_file_of(pattern(2)));
    EXPECT_EQ(files.open_count(), 0u);
    EXPECT_EQ(s.editor.last_file_name, "A:Z2.HLP");
}

TEST(SaveLoadDisplays, MonochromeScreenLoadsUnchangedOnColour) {
    MemoryFiles files;
    Session mono{files};
    mono.prepare(DisplayKind::monochrome);
    mono.run_loop(R"("MONO" <C-F2> <C-F2> "3" <Enter>)");
    // Byte 2 is the high byte of the segment, B0h from a monochrome display and B8h from a colour
    // one. The load below must ignore it, or the image would miss the colour page.
    ASSERT_EQ(files.stored.at("A:Z3.HLP")[2], 0xB0);

    Session colour{files};
    colour.prepare(DisplayKind::colour);
    colour.run_loop(R"(<C-F1> <C-F1> "3" <Enter>)");
    EXPECT_EQ(test::fanfares(colour.tones()), 1);
    EXPECT_EQ(colour.page(), mono.page());
    EXPECT_EQ(colour.row_text(1, 4), "MONO");
}

TEST(SaveLoadOnDisk, SavedScreenComesBackInANewRun) {
    // The directory object comes first because the disk files land in it. The drive letter is no
    // part of the name on disk: A:Z7.HLP is listed as Z7.HLP.
    test::TempDirectory dir;
    DiskFiles disk;
    Session first{disk};
    first.prepare();
    first.run_loop(R"("HELLO" <Down> "WORLD" <C-F2> <C-F2> "7" <Enter>)");
    EXPECT_EQ(test::fanfares(first.tones()), 1);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"Z7.HLP"}));

    // The second session shares nothing with the first but the disk, so its page can come only
    // from the file.
    Session second{disk};
    second.prepare();
    second.run_loop(R"(<C-F1> <C-F1> "7" <Enter>)");
    EXPECT_EQ(test::fanfares(second.tones()), 1);
    EXPECT_EQ(second.page(), first.page());
}

TEST(SaveLoadOnDisk, WholeProgramNamesFilesSavesAndLoadsInTheNextRun) {
    test::TempDirectory dir;
    // The directory has to exist before the program runs, as a save into a missing one fails.
    std::filesystem::create_directory("SCR");
    DiskFiles disk;
    // Display question, title screen, file naming, then the design.
    const std::string start = R"("c" <Enter> <Esc> "A:\SCR\Z" <Enter> <Enter> )";
    Session first{disk};
    first.start_program(start + R"("HELLO" <C-F2> <C-F2> "7" <Enter> <F10> <F10>)");
    ASSERT_TRUE(first.machine.final_screen().has_value());
    // The prefix is kept padded with blanks; screen_file_name drops them when it builds the name.
    EXPECT_EQ(first.editor.file_prefix, "A:\\SCR\\Z            ");
    EXPECT_EQ(dir.names("SCR"), (std::set<std::string>{"Z7.HLP"}));

    Session second{disk};
    second.start_program(start + R"(<C-F1> <C-F1> "7" <Enter> <F10> <F10>)");
    ASSERT_TRUE(second.machine.final_screen().has_value());
    EXPECT_EQ(second.machine.final_screen()->page, first.machine.final_screen()->page);
    const auto& page = second.machine.final_screen()->page;
    // Characters are at the even offsets of the page and attributes at the odd ones, so five
    // letters take offsets 0 to 8.
    EXPECT_EQ(
        std::string({char(page[0]), char(page[2]), char(page[4]), char(page[6]), char(page[8])}),
        "HELLO");
}

TEST(SaveLoadOnDisk, FailedSavesBuzzAndLeaveNoTrace) {
    test::TempDirectory dir;
    // A directory that occupies the name of screen 6, so that the save cannot put a file there.
    std::filesystem::create_directory("Z6.HLP");
    DiskFiles disk;
    Session s{disk};
    s.prepare();
    s.run_loop(R"(<C-F2> <C-F2> "5" <Enter>)");
    // Reads the file anew at each call, so the bytes before and after the failed saves can be
    // compared.
    const auto old_bytes = [] {
        std::ifstream in("Z5.HLP", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const Bytes saved = old_bytes();
    ASSERT_EQ(saved.size(), 4224u);
    s.host.clear_tones();
    // The X makes the page differ from the saved screen 5, so a later write to that file would
    // show.
    s.run_loop(R"("X" <C-F2> <C-F2> "6" <Enter>)");
    EXPECT_EQ(test::error_buzzes(s.tones()), 1);
    s.editor.file_prefix = "A:\\NOPE\\Z";
    s.run_loop(R"(<C-F2> <C-F2> "5" <Enter>)");
    // The second buzz adds to the first, as the tones were not cleared in between.
    EXPECT_EQ(test::error_buzzes(s.tones()), 2);
    EXPECT_EQ(old_bytes(), saved);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"Z5.HLP", "Z6.HLP"}));
    // Looks inside the directory too, where a partly written file could have been left.
    EXPECT_TRUE(dir.names("Z6.HLP").empty());
}

// What decides is the first byte of the old file: with FDh it may be replaced, even when nothing
// follows. A text file, an empty file and a directory are refused and stay as they are.
TEST(SaveLoadOnDisk, SaveReplacesOnlyAScreenFileOrNothing) {
    const Bytes screen = screen_file_of(pattern(5));
    enum class Old { nothing, file, directory };
    const struct {
        const char* what;
        Old old;
        Bytes bytes;
        bool saved;
    } cases[] = {
        {"a screen file", Old::file, screen, true},
        {"no file", Old::nothing, {}, true},
        {"a text file", Old::file, {'n', 'o', 't', 'e', 's', '\n'}, false},
        {"a screen file cut short", Old::file, Bytes(screen.begin(), screen.begin() + 3), true},
        {"its type byte alone", Old::file, {0xFD}, true},
        {"an empty file", Old::file, {}, false},
        {"a directory", Old::directory, {}, false},
    };
    // Enter alone saves under the name the load gave, whether the load worked or not.
    const struct {
        const char* before;
        const char* save;
    } commands[] = {{R"(<C-F1> <C-F1> "9" <Enter>)", "<C-F2> <C-F2> <Enter>"},
                    {"", R"(<C-F2> <C-F2> "9" <Enter>)"}};
    for (const auto& command : commands) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command.save) + " over " + c.what);
            test::TempDirectory dir;
            if (c.old == Old::directory) std::filesystem::create_directory("Z9.HLP");
            // The stream is a temporary, closed at the end of this statement, so the bytes are on
            // disk before the session starts. For the empty case, opening it is enough to create
            // the file.
            if (c.old == Old::file)
                std::ofstream("Z9.HLP", std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.bytes.data()),
                           static_cast<std::streamsize>(c.bytes.size()));
            DiskFiles disk;
            Session s{disk};
            s.prepare();
            // The X is typed after the load, which would otherwise cover it. It ends up in the
            // first cell, byte 7 of a saved file.
            s.run_loop(std::string(command.before) + R"( "X")");
            // Drops the tones of the load, which fails for most of the old files and would add its
            // buzz to the count.
            s.host.clear_tones();
            s.run_loop(command.save);
            EXPECT_EQ(s.editor.last_file_name, "A:Z9.HLP");
            EXPECT_EQ(test::fanfares(s.tones()), c.saved ? 1 : 0);
            EXPECT_EQ(test::error_buzzes(s.tones()), c.saved ? 0 : 1);
            // One entry in each case, so neither a successful nor a refused save leaves a second
            // file beside it.
            EXPECT_EQ(dir.names(), (std::set<std::string>{"Z9.HLP"}));
            if (c.old == Old::directory) {
                EXPECT_TRUE(std::filesystem::is_directory("Z9.HLP"));
                continue;
            }
            std::ifstream in("Z9.HLP", std::ios::binary);
            const Bytes after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (c.saved) {
                ASSERT_EQ(after.size(), 4224u);
                EXPECT_EQ(after[7], 'X');
            } else {
                EXPECT_EQ(after, c.bytes);
            }
        }
    }
}

} // namespace
} // namespace gbw
