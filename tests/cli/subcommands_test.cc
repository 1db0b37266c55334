// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_files.hh"
#include "cli/subcommand.hh"
#include "formats/ansi_format.hh"
#include "formats/bin_format.hh"
#include "formats/sauce.hh"
#include "formats/screen_file_format.hh"
#include "formats/terminal_text.hh"
#include "formats/utf8.hh"
#include "subcommand_run.hh"
#include "support/file_text.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

using test::Outcome;
using test::run;

using test::read_file;

// Tests the command line from end to end: screen files are built in memory, written to a temporary
// directory, run through the subcommands, and the status, messages and output files compared with
// exact expectations. The tests use bare file names that land in the temporary directory, so a
// TempDirectory must exist before the first file is written. Status 0 means done, 1 that a file
// could not be handled, and 2 that the words themselves were wrong. Many tests end by listing the
// directory, to show that a refused command left nothing behind.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A screen with colours, blinking and box pieces, but nothing ANSI must replace.
Screen design(int columns = 80) {
    Screen s = Screen::blank(columns, DisplayKind::colour);
    auto cells = s.cells();
    // A cell is two bytes, character then attribute, and every third cell is filled while the two
    // after it stay blank. Both values wrap at 256: cell 51 gets attribute 255 (FFh), cell 54 gets
    // 270 - 256 = 14 (0Eh). Attributes of 80h and up give the blinking cells.
    for (std::size_t i = 0; i < cells.size() / 2; i += 3) {
        cells[2 * i] = art_viewer_code(static_cast<std::uint8_t>(i));
        cells[2 * i + 1] = static_cast<std::uint8_t>(i * 5);
    }
    return s;
}

// Builds a saved screen in two steps: the cells are laid out as a memory image, then encoded with
// the segment that tells a colour screen from a monochrome one. Tests cut the result by offset,
// relying on a 7-byte header followed directly by the image.
std::string screen_file_bytes(const Screen& s, std::uint16_t segment = colour_segment) {
    std::array<std::uint8_t, screen_image_length> image{};
    page_image_of(s, image);
    ScreenFileBytes file;
    encode_screen_file(segment, image, file);
    return std::string(file.begin(), file.end());
}

// The two spaces before and the one after each name make the search match an entry in the list,
// not the same word in running text.
TEST(Subcommands, HelpListsThemAndEachHasItsOwn) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* name : {"show", "info", "export", "import", "chars", "text", "fonts"})
        EXPECT_NE(help.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    for (const char* name : {"show", "info", "export", "import", "chars", "text", "fonts"}) {
        const Outcome r = run({name, "--help"});
        EXPECT_EQ(r.status, 0);
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.out.rfind(std::string("Usage: glyphboardwright ") + name, 0), 0u) << name;
    }
    EXPECT_EQ(run({"--version"}).out, "glyphboardwright 1.0\n");
}

// A section of the manual page, from its heading to the next.
std::string manual_section(const std::string& manual, const std::string& heading) {
    const auto start = manual.find("\n.SH " + heading + "\n");
    EXPECT_NE(start, std::string::npos) << heading;
    // EXPECT_NE records the failure but does not stop, and substr from npos would throw; an empty
    // section lets the caller's own checks go on and fail.
    if (start == std::string::npos) return {};
    // The search starts one past the heading so as not to find it again. For the last section find
    // gives npos, and npos - start is still longer than the rest, so substr runs to the end.
    return manual.substr(start, manual.find("\n.SH ", start + 1) - start);
}

// Spells an option as the manual's source does, with each hyphen escaped by a backslash: --dir
// becomes \-\-dir.
std::string manual_name(std::string_view option) {
    std::string name;
    for (const char c : option)
        name += c == '-' ? std::string("\\-") : std::string(1, c);
    return name;
}

// Each row of the subcommand table is listed by the program's --help with its synopsis, and the
// manual has it in its SYNOPSIS and among its SUBCOMMANDS, each of its options named there.
TEST(Subcommands, EveryRowIsInTheHelpAndTheManual) {
    const std::string help = run({"--help"}).out;
    const std::string manual = read_file(GBW_MANUAL);
    const std::string synopsis = manual_section(manual, "SYNOPSIS");
    const std::string described = manual_section(manual, "SUBCOMMANDS");
    // Without a lower bound, an empty table would skip the loop below and the test would pass
    // having checked nothing.
    EXPECT_GE(subcommand_table().size(), 7u);
    for (const Subcommand* c : subcommand_table()) {
        const std::string name(c->name);
        SCOPED_TRACE(name);
        // A command without a synopsis has no space after its name. Where there is one, its first
        // six characters are enough for the match, and a shorter synopsis is compared whole.
        const std::string usage = name + (c->synopsis.empty() ? "" : " ");
        EXPECT_NE(help.find("\n  " + usage + std::string(c->synopsis.substr(0, 6))),
                  std::string::npos);
        EXPECT_NE(help.find(std::string(c->summary) + "\n"), std::string::npos);
        EXPECT_NE(synopsis.find("\n.SY \"glyphboardwright " + name + "\"\n"), std::string::npos);
        // The manual writes the entry in one of two ways: .B for a bare name, .BI with an opening
        // quote for a name followed by its arguments.
        EXPECT_TRUE(described.find("\n.TP\n.B " + name + "\n") != std::string::npos ||
                    described.find("\n.TP\n.BI \"" + name + " ") != std::string::npos);
        // Either spelling of an option will do, long or short; the empty check matters because
        // searching for an empty short name would succeed anywhere.
        for (const CommandOption& o : options_of(*c))
            EXPECT_TRUE(described.find(manual_name(o.row->name)) != std::string::npos ||
                        (!o.row->short_name.empty() &&
                         described.find(manual_name(o.row->short_name)) != std::string::npos))
                << o.row->name;
    }
}

// The terminal columns a line of UTF-8 takes: one a character.
std::size_t utf8_length(const std::string& line) {
    return std::size_t(std::count_if(line.begin(), line.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: the three bytes E2
        // 95 94 of a box corner count as one column. The cast keeps the mask independent of
        // whether char is signed.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Every help text fits a terminal of 80 columns.
TEST(Subcommands, HelpLinesFitEightyColumns) {
    // The program's own help comes first, then one entry for each row of the table, so a new
    // subcommand is covered without a change here.
    std::vector<std::vector<std::string>> helps = {{"--help"}};
    for (const Subcommand* c : subcommand_table())
        helps.push_back({std::string(c->name), "--help"});
    for (const auto& words : helps) {
        const Outcome r = run(words);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(utf8_length(line), 80u) << words[0] << ": " << line;
    }
}

// A mistyped command or option is answered with the name it is within two edits of; a name
// far from all, or as near to two, gets no guess.
TEST(Subcommands, AMistypedNameGetsTheNearestOne) {
    TempDirectory dir;
    // The screen file is a good one, so the misspelt word is all that can fail.
    write_file("S.HLP", screen_file_bytes(design()));
    // Guesses cover both spellings of an option with a value, joined by = or followed by the
    // value, and options before as well as after the file name.
    const struct {
        std::vector<std::string> words;
        std::string guess; // empty: none
    } cases[] = {
        {{"exprot", "S.HLP"}, "export"},
        {{"shw", "S.HLP"}, "show"},
        {{"--verison", "x"}, "--version"},
        {{"export", "S.HLP", "-o", "a.txt", "--colums", "40"}, "--columns"},
        {{"show", "--colour=never", "--colums=40", "S.HLP"}, "--columns"},
        {{"export", "S.HLP", "-o", "a.png", "--scael", "2"}, "--scale"},
        {{"text", "--fnot", "1", "HI", "-o", "O.HLP"}, "--font"},
        {{"frobnicate", "S.HLP"}, ""},
        {{"show", "--zzzzzzzz", "S.HLP"}, ""},
        {{"show", "-q", "S.HLP"}, ""},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.words);
        SCOPED_TRACE(c.words[0] + " " + c.words[1]);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.error_lines(), 1) << r.err;
        // The longer text also fixes where the guess stands: after a semicolon, and just before
        // the pointer to the help.
        if (c.guess.empty())
            EXPECT_EQ(r.err.find("did you mean"), std::string::npos) << r.err;
        else
            EXPECT_NE(r.err.find("; did you mean " + c.guess + "? (see glyphboardwright"),
                      std::string::npos)
                << r.err;
    }
}

TEST(Subcommands, KeysPrintsTheListingItIsGiven) {
    // The listing is not the command line's own: it comes from the function that run() passes in,
    // and is printed unchanged.
    const Outcome keys = run({"--keys"});
    EXPECT_EQ(keys.status, 0);
    EXPECT_EQ(keys.out, "the editor's keys\n");
}

TEST(Subcommands, UsageErrorsAreOneLineAndExitTwo) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    // The a.bin of the import cases is never made, yet they expect status 2 and not the 1 of a
    // missing file: the words are judged before any input is opened. The scale values 0 and 17 lie
    // just outside the range of 1 to 16.
    const std::vector<std::vector<std::string>> cases = {
        {"frobnicate"},
        {"--helpme"},
        {"show"},
        {"show", "--bogus", "S.HLP"},
        {"show", "--columns", "50", "S.HLP"},
        {"show", "S.HLP", "--columns"},
        {"info"},
        {"export"},
        {"export", "S.HLP"},
        {"export", "S.HLP", "-o", "a.txt", "--dir", "."},
        {"export", "S.HLP", "S.HLP", "-o", "a.txt"},
        {"export", "S.HLP", "--dir", "."},
        {"export", "S.HLP", "-o", "-"},
        {"export", "S.HLP", "-o", "a.bin", "--utf8"},
        {"export", "S.HLP", "-o", "a.ans", "--no-sauce"},
        {"export", "S.HLP", "-o", "a.png", "--scale", "0"},
        {"export", "S.HLP", "-o", "a.png", "--scale", "17"},
        {"export", "S.HLP", "-o", "a.png", "--scale", "2x"},
        {"export", "S.HLP", "-o", "a.png", "--blink", "sometimes"},
        {"import", "a.bin"},
        {"import", "a.bin", "b.bin", "-o", "c.HLP"},
        {"import", "a.bin", "-o", "c.HLP", "--mono", "--columns", "40"},
        {"import", "a.bin", "-o", "c.HLP", "--cp437"},
        // An option with a value given twice.
        {"export", "S.HLP", "-o", "a.png", "-o", "b.png"},
        {"export", "S.HLP", "-o", "a.png", "--output=b.png"},
        {"export", "S.HLP", "--dir", "d", "--dir", "e", "--format", "txt"},
        {"export", "S.HLP", "-o", "a.png", "--scale", "2", "--scale", "3"},
        {"show", "--columns", "40", "--columns", "40", "S.HLP"},
        {"import", "a.bin", "-o", "c.HLP", "--format", "bin", "--format", "ans"},
        // Standard input can be read once, and has no name to give an output.
        {"show", "-", "-"},
        {"info", "S.HLP", "-", "-"},
        {"export", "-", "--dir", "d", "--format", "txt"},
    };
    for (const auto& words : cases) {
        const Outcome r = run(words);
        std::string joined;
        // The words are joined only to name the failing case in the messages below.
        for (const auto& w : words)
            joined += w + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.error_lines(), 1) << joined << r.err;
        EXPECT_EQ(r.err.rfind("glyphboardwright", 0), 0u) << joined;
        EXPECT_TRUE(r.out.empty()) << joined;
    }
    // No case may leave an output or make a directory such as d, even where the first part of its
    // words was in order.
    EXPECT_EQ(dir.names(), std::set<std::string>{"S.HLP"});
}

TEST(Subcommands, BadInputsNameTheFileAndExitOne) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    write_file("text.HLP", "Hello");
    write_file("short.HLP", "\xFD\x00");
    // 80 x 25 cells of two bytes make a full screen, so importing this file can fail only because
    // of where the output goes.
    write_file("art.bin", std::string(80 * 25 * 2, 'A'));
    fs::create_directory("folder");
    // The words are all well formed here, and so the status is 1. Each message names the file at
    // fault, which may be the input, the output or a directory on the way; 48h is the H of
    // "Hello".
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"info", "nope.HLP"}, "glyphboardwright: nope.HLP: no such file\n"},
        {{"show", "folder"}, "glyphboardwright: folder: is a directory\n"},
        {{"info", "text.HLP"},
         "glyphboardwright: text.HLP: not a screen file: it begins with 48h, "
         "not FDh\n"},
        {{"export", "short.HLP", "-o", "x.txt"},
         "glyphboardwright: short.HLP: not a screen file: shorter than the 7-byte header\n"},
        {{"export", "S.HLP", "--dir", "S.HLP/sub", "--format", "txt"},
         "glyphboardwright: S.HLP/sub: cannot be made: not a directory\n"},
        {{"export", "S.HLP", "--dir", "S.HLP", "--format", "txt"},
         "glyphboardwright: S.HLP: is not a directory\n"},
        {{"export", "S.HLP", "-o", "/proc/x.txt"}, // where no file can be made
         "glyphboardwright: /proc/x.txt: could not be written: no such file or directory\n"},
        {{"info", "S.HLP/x"}, "glyphboardwright: S.HLP/x: cannot be read: not a directory\n"},
        {{"export", "S.HLP", "-o", "missing/x.txt"},
         "glyphboardwright: missing/x.txt: its directory does not exist\n"},
        {{"export", "S.HLP", "-o", "folder", "--format", "txt"},
         "glyphboardwright: folder: is a directory\n"},
        {{"import", "nope.bin", "-o", "x.HLP"}, "glyphboardwright: nope.bin: no such file\n"},
        {{"import", "text.HLP", "-o", "x.HLP", "--format", "xb"},
         "glyphboardwright: text.HLP: not an XBin file: it does not begin with \"XBIN\" and 1Ah\n"},
        {{"import", "art.bin", "-o", "missing/x.HLP"},
         "glyphboardwright: missing/x.HLP: its directory does not exist\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.words);
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_EQ(r.err, c.error);
    }
    // Neither an output nor a part of one remains, and the directory "missing" was not made for
    // the file asked for in it.
    EXPECT_EQ(dir.names(),
              (std::set<std::string>{"S.HLP", "art.bin", "folder", "short.HLP", "text.HLP"}));
}

// A file named - is standard input, for every subcommand; it reads as the file would.
TEST(Subcommands, DashReadsStandardInput) {
    TempDirectory dir;
    const std::string screen = screen_file_bytes(design());
    write_file("S.HLP", screen);
    EXPECT_EQ(run({"show", "-"}, screen).out, run({"show", "S.HLP"}).out);
    const Outcome info = run({"info", "-"}, screen);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out.rfind("standard input\n", 0), 0u) << info.out;
    // The first line names the source and so differs; both texts are compared from their first
    // line end on.
    EXPECT_EQ(info.out.substr(info.out.find('\n')),
              run({"info", "S.HLP"}).out.substr(run({"info", "S.HLP"}).out.find('\n')));

    // Standard input has no date for a SAUCE record to carry.
    ASSERT_EQ(run({"export", "-", "-o", "piped.bin", "--no-sauce"}, screen).status, 0);
    ASSERT_EQ(run({"export", "S.HLP", "-o", "named.bin", "--no-sauce"}).status, 0);
    EXPECT_TRUE(read_file("piped.bin") == read_file("named.bin"));
    // Standard input has no file name whose extension could tell the format, so --format states
    // it.
    ASSERT_EQ(
        run({"import", "-", "--format", "bin", "-o", "back.HLP"}, read_file("named.bin")).status,
        0);
    EXPECT_TRUE(read_file("back.HLP") == screen);

    // run() was given no input here, so standard input is empty: a bad file with status 1, not a
    // usage error.
    const Outcome empty = run({"info", "-"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "glyphboardwright: standard input: not a screen file: it is empty\n");
}

TEST(Subcommands, ExportThenImportGivesTheScreenFileBack) {
    TempDirectory dir;
    // Both widths are run over the same file names, so each round replaces the outputs of the one
    // before.
    for (const int columns : {80, 40}) {
        const Screen original = design(columns);
        const std::string saved = screen_file_bytes(original);
        write_file("S.HLP", saved);
        const std::string width = std::to_string(columns);
        for (const char* out : {"s.bin", "s.xb", "s.ans"}) {
            // The width is given on export only. Import has to arrive at the same bytes without
            // being told it.
            ASSERT_EQ(run({"export", "S.HLP", "--columns", width, "-o", out}).status, 0) << out;
            const Outcome r = run({"import", out, "-o", "back.HLP"});
            EXPECT_EQ(r.status, 0) << out << r.err;
            EXPECT_EQ(read_file("back.HLP"), saved) << out << " at " << columns;
        }
    }
    // Text keeps the characters only.
    Screen plain = Screen::blank(80, DisplayKind::colour);
    // Even offsets in a row are characters, so these are the first and second cells; their
    // attributes stay as blank made them. C9h is the box corner that text export writes as U+2554.
    plain.row(3)[0] = 0xC9;
    plain.row(3)[2] = 'x';
    write_file("P.HLP", screen_file_bytes(plain));
    ASSERT_EQ(run({"export", "P.HLP", "-o", "p.txt"}).status, 0);
    // Blanks at the end of a row are dropped but the row's line end is kept: 3 empty rows, the one
    // with text and 21 more make 25 lines.
    EXPECT_EQ(read_file("p.txt"), "\n\n\n\u2554x\n" + std::string(21, '\n'));
    ASSERT_EQ(run({"import", "p.txt", "-o", "P2.HLP"}).status, 0);
    // The round trip is exact only because this screen kept its blank attributes, which import
    // gives to text; the colours of design() would be lost.
    EXPECT_EQ(read_file("P2.HLP"), read_file("P.HLP"));
    // The monochrome display's segment.
    ASSERT_EQ(run({"import", "p.txt", "-o", "M.HLP", "--mono"}).status, 0);
    // The same characters with another segment in the header: --mono must change nothing else.
    EXPECT_EQ(read_file("M.HLP"), screen_file_bytes(plain, monochrome_segment));
}

// The indicator cells of a saved screen hold 00h, which is drawn blank without a note; only
// the codes a viewer acts on are written as look-alikes, and said.
TEST(Subcommands, AnsiExportNotesOnlyTheCodesAViewerActsOn) {
    TempDirectory dir;
    const struct {
        std::vector<std::uint8_t> codes;
        const char* note;
    } cases[] = {
        {{0x00, 0x00}, ""},
        {{0x01, 0x07, 0x08, 0x0B, 0x0C, 0x0E, 0x18, 0x19, 0x1C, 0x1F, 0x7F}, ""},
        {{0x09, 0x00, 0x0A},
         "glyphboardwright: S.HLP: 2 characters an art viewer would act on written as "
         "look-alike glyphs\n"},
        {{0x1B},
         "glyphboardwright: S.HLP: 1 character an art viewer would act on written as look-alike "
         "glyphs\n"},
    };
    for (const auto& c : cases) {
        Screen s = Screen::blank(80, DisplayKind::colour);
        // Codes go in turn to the last two rows and move left from the last column. The third one,
        // i = 2, lands in row 23, column 78, counted from 0; the one before it is in row 24,
        // column 79.
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            s.row(23 + int(i % 2))[2 * (79 - int(i / 2))] = c.codes[i];
        write_file("S.HLP", screen_file_bytes(s));
        const Outcome r = run({"export", "S.HLP", "-o", "s.ans"});
        // Look-alikes are a note on standard error, not a failure, so the status stays 0 in all
        // the cases.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.note);
    }
}

TEST(Subcommands, ImportSaysWhatDidNotFit) {
    TempDirectory dir;
    // A row of 80 cells is 160 bytes, so this file has 30 rows, of which 25 fit and 5 are cut.
    write_file("tall.bin", std::string(30 * 160, 'T'));
    const Outcome r = run({"import", "tall.bin", "-o", "T.HLP"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "glyphboardwright: tall.bin: 5 rows below the 25th cut\n");
    // One row too many, to check the singular wording.
    write_file("one.bin", std::string(26 * 160, 'T'));
    EXPECT_EQ(run({"import", "one.bin", "-o", "O.HLP"}).err,
              "glyphboardwright: one.bin: 1 row below the 25th cut\n");
    // The euro sign has no place in code page 437.
    write_file("odd.txt", "\u20AC\n");
    EXPECT_EQ(run({"import", "odd.txt", "-o", "O.HLP"}).err,
              "glyphboardwright: odd.txt: 1 character code page 437 lacks written as \"?\"\n");
}

TEST(Subcommands, NeverWritesOverAnInput) {
    TempDirectory dir;
    const std::string saved = screen_file_bytes(design());
    // The name ends in .txt although it holds a screen file, so that exporting to text in the same
    // directory arrives at the input's own name.
    write_file("S.txt", saved);
    // A hard link and a symbolic link lead to the same file under other names, so comparing names
    // would not be enough to protect the input.
    fs::create_hard_link("S.txt", "same.txt");
    fs::create_symlink("S.txt", "link.txt");
    const std::vector<std::vector<std::string>> cases = {
        {"export", "S.txt", "-o", "S.txt"},    {"export", "S.txt", "-o", "same.txt"},
        {"export", "S.txt", "-o", "link.txt"}, {"export", "S.txt", "--dir", ".", "--format", "txt"},
        {"import", "S.txt", "-o", "S.txt"},
    };
    for (const auto& words : cases) {
        const Outcome r = run(words);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("is an input file; it is not written over"), std::string::npos);
        // The content is read again after each case, since an error message alone would not prove
        // that the file was left as it was.
        EXPECT_EQ(read_file("S.txt"), saved);
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"S.txt", "same.txt", "link.txt"}));
}

TEST(Subcommands, OutputsReplaceWholeOrNotAtAll) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    // The old file is far longer than the new text, so writing over its start without cutting it
    // off would leave a tail of o's.
    write_file("out.txt", std::string(100000, 'o'));
    ASSERT_EQ(run({"export", "S.HLP", "-o", "out.txt"}).status, 0);
    const std::string text = read_file("out.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    // design() fills only every third cell, so three o's in a row can come only from the old
    // content.
    EXPECT_EQ(text.find("ooo"), std::string::npos);

    write_file("kept.bin", "old");
    // With write permission gone the file must be refused. Replacing it by a rename would need
    // permission on the directory only, so the system alone would not always stop that.
    fs::permissions("kept.bin", fs::perms::owner_read | fs::perms::group_read);
    const Outcome r = run({"export", "S.HLP", "-o", "kept.bin"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "glyphboardwright: kept.bin: is write-protected\n");
    EXPECT_EQ(read_file("kept.bin"), "old");
    // Import must respect the protection just as export does.
    EXPECT_EQ(run({"import", "out.txt", "-o", "kept.bin"}).status, 1);
    EXPECT_EQ(read_file("kept.bin"), "old");
    // No temporary file stays behind.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"S.HLP", "kept.bin", "out.txt"}));
}

// An output's name is this system's: a backslash or a drive letter is part of the file's name.
TEST(Subcommands, OutputsAreNamedAsTheSystemNamesFiles) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    write_file("art.bin", std::string(80 * 25 * 2, 'A'));
    EXPECT_EQ(run({"export", "S.HLP", "-o", "a\\b.txt"}).status, 0);
    EXPECT_EQ(run({"import", "art.bin", "-o", "C:\\x.HLP"}).status, 0);
    // One file each, directly in the directory: the backslash did not become a subdirectory and C:
    // did not become a drive.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"C:\\x.HLP", "S.HLP", "a\\b.txt", "art.bin"}));
    // Writing to - has to give the same bytes as writing to a file, once --format replaces the
    // extension.
    EXPECT_EQ(read_file("a\\b.txt"), run({"export", "S.HLP", "-o", "-", "--format", "txt"}).out);
}

TEST(Subcommands, ExportToADirectoryNamesEachAfterItsInput) {
    TempDirectory dir;
    write_file("A.HLP", screen_file_bytes(design()));
    write_file("B.HLP", screen_file_bytes(Screen::blank(80, DisplayKind::colour)));
    fs::create_directory("other");
    // It has the same base name as the first input, so both would become out/A.bin.
    write_file("other/A.HLP", screen_file_bytes(design()));
    // The directory is made when it is not there.
    const Outcome r =
        run({"export", "A.HLP", "B.HLP", "other/A.HLP", "--dir", "out", "--format", "bin"});
    // The first input to claim a name keeps it, and the clash costs only the later file: A.bin and
    // B.bin are written and the status still becomes 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "glyphboardwright: other/A.HLP: its output out/A.bin is A.HLP's already\n");
    EXPECT_EQ(dir.names("out"), (std::set<std::string>{"A.bin", "B.bin"}));
    // The expected bytes are built with the date of A.HLP, because export puts the input's file
    // date in the record it adds.
    EXPECT_EQ(read_file("out/A.bin"), encode_bin(design(), {true, false, file_date("A.HLP"), {}}));
}

// The name source code defines: --name, else the output's file name made an identifier, else
// the input's; a --name that is no identifier is a usage error.
TEST(Subcommands, SourceCodeIsNamedAfterItsOutput) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    // An identifier cannot start with a digit or hold a space or hyphen: "9 lives" becomes
    // _9_lives and HELP-1 becomes HELP_1. With no output name the input's serves, and standard
    // input falls back to "screen". The size 4000 is 80 x 25 cells of two bytes.
    const struct {
        std::vector<std::string> words;
        const char* output; // the file that holds the code, or null for standard output
        const char* defines;
    } cases[] = {
        {{"export", "S.HLP", "-o", "9 lives.c"}, "9 lives.c", "const unsigned char _9_lives[4000]"},
        {{"export", "S.HLP", "-o", "exit.h", "--name", "exit_screen"},
         "exit.h",
         "static const unsigned char exit_screen[4000]"},
        {{"export", "S.HLP", "-o", "HELP-1.INC"}, "HELP-1.INC", "\n$HELP_1:\n"},
        {{"export", "S.HLP", "--dir", "out", "--format", "asm"}, "out/S.asm", "\n$S:\n"},
        {{"export", "S.HLP", "-o", "-", "--format", "c"}, nullptr, "const unsigned char S[4000]"},
        {{"export", "-", "-o", "-", "--format", "h"},
         nullptr,
         "static const unsigned char screen[4000]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        // Each case gets the screen on standard input too, for the sake of the one that reads from
        // -.
        const Outcome r = run(c.words, screen_file_bytes(design()));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string code = c.output ? read_file(c.output) : r.out;
        EXPECT_NE(code.find(c.defines), std::string::npos) << code.substr(0, 300);
    }
    // Three names fail as identifiers: a leading digit, a hyphen, a keyword. The last name is well
    // formed but is refused with a .bas output.
    for (const auto& words :
         {std::vector<std::string>{"export", "S.HLP", "-o", "x.c", "--name", "1x"},
          {"export", "S.HLP", "-o", "x.c", "--name", "a-b"},
          {"export", "S.HLP", "-o", "x.h", "--name", "int"},
          {"export", "S.HLP", "-o", "x.bas", "--name", "x"}}) {
        SCOPED_TRACE(words.back());
        const Outcome r = run(words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.error_lines(), 1) << r.err;
    }
    EXPECT_FALSE(fs::exists("x.c"));
    EXPECT_FALSE(fs::exists("x.h"));
    EXPECT_FALSE(fs::exists("x.bas"));
}

TEST(Subcommands, InfoDescribesTheFile) {
    TempDirectory dir;
    Screen s = Screen::blank(80, DisplayKind::colour);
    // Only the attributes of the first five cells change. 9Eh has its top bit set, which is
    // blinking, so the report counts 5 blinking cells and leaves 2000 - 5 = 1995 at 07h.
    for (int c = 0; c < 5; ++c)
        s.row(0)[2 * c + 1] = 0x9E;
    std::string bytes = screen_file_bytes(s);
    write_file("S.HLP", bytes);
    const Outcome r = run({"info", "S.HLP"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "S.HLP\n"
                     "  display:        colour (B800h)\n"
                     "  stored length:  4096 bytes\n"
                     "  file size:      4224 bytes\n"
                     "  image:          complete\n"
                     "  width:          looks like a 40-column design (nothing past its first "
                     "2000 bytes): try --columns 40\n"
                     "  attributes:     07h x 1995, 9Eh x 5\n"
                     "  blinking cells: 5\n");

    // Monochrome, cut short, with a record.
    std::string mono = screen_file_bytes(s, monochrome_segment).substr(0, 7 + 3000);
    Sauce sauce;
    sauce.credits.title = "Help";
    // The record adds 129 bytes, its 128 and the end-of-file mark before it: 3007 + 129 = 3136,
    // the file size expected below.
    append_sauce(mono, sauce);
    write_file("M.HLP", mono);
    const Outcome m = run({"info", "M.HLP", "S.HLP"});
    EXPECT_EQ(m.status, 0);
    EXPECT_NE(m.out.find("M.HLP\n  display:        monochrome (B000h)\n"), std::string::npos);
    EXPECT_NE(m.out.find("  file size:      3136 bytes\n"), std::string::npos);
    // The record is not taken for image bytes, and the cells the file lacks are not counted.
    EXPECT_NE(m.out.find("  image:          incomplete, 3000 of 4096 bytes; 500 cells missing "
                         "from row 19, column 61 on\n  attributes:     "
                         "07h x 1495, 9Eh x 5\n  blinking cells: 5\n"),
              std::string::npos);
    EXPECT_NE(m.out.find("    title:     Help\n"), std::string::npos);
    EXPECT_NE(m.out.find("\nS.HLP\n"), std::string::npos);

    // 1000 image bytes are 500 cells. At 80 columns 500 = 6 x 80 + 20, hence row 7, column 21; at
    // 40 columns 500 = 12 x 40 + 20, hence row 13, column 21.
    write_file("C.HLP", bytes.substr(0, 1007));
    EXPECT_NE(run({"info", "C.HLP"})
                  .out.find("  image:          incomplete, 1000 of 4096 bytes; 1500 cells missing "
                            "from row 7, column 21 on\n"),
              std::string::npos);
    // A header alone is still accepted as a screen file, only with no cells: the report must cope
    // with nothing to count.
    write_file("H.HLP", bytes.substr(0, 7));
    EXPECT_NE(run({"info", "H.HLP"})
                  .out.find("incomplete, 0 of 4096 bytes; 2000 cells missing from row 1, column 1 "
                            "on\n  attributes:     none\n  blinking cells: 0\n"),
              std::string::npos);
    // A 40-column screen is whole in the first 2000 bytes.
    EXPECT_NE(run({"info", "C.HLP", "--columns", "40"})
                  .out.find("500 cells missing from row 13, column 21 on"),
              std::string::npos);
}

// Whether the text could act on a terminal: a control code other than the line ends, DEL, a C1
// code, or a byte that is no valid UTF-8.
bool drives_a_terminal(const std::string& text) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The loop has no step of its own: next_utf8 must move `at` on, and an invalid sequence ends
    // the search at once.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::optional<char32_t> c = next_utf8(bytes, at);
        if (!c || (*c < 0x20 && *c != '\n') || (*c >= 0x7F && *c <= 0x9F)) return true;
    }
    return false;
}

// Nothing from a file, nor a name given, reaches the terminal as a control code.
TEST(Subcommands, FileTextsAndNamesCannotDriveTheTerminal) {
    TempDirectory dir;
    std::string bytes = screen_file_bytes(design());
    Sauce sauce;
    // These texts hold sequences that a terminal would obey: one sets the window title, the next
    // clears the screen.
    sauce.credits.title = "\x1B]0;owned\x07";
    sauce.credits.author = "\x1B[2J";
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the 2. 9Bh is a control code as a single byte but a cent sign in code page 437, as
    // 9Dh is a yen sign, and so they are expected as those characters.
    sauce.credits.group = "\x9B"
                          "2J\x9D";
    sauce.font = "IBM VGA\x1B";
    sauce.credits.comments = {"\x1B[31mred\x1B[0m", "bell\x07"};
    append_sauce(bytes, sauce);
    const std::string name = "S\x1B]0;x\x07.HLP";
    write_file(name, bytes);

    const Outcome info = run({"info", name});
    EXPECT_EQ(info.status, 0);
    EXPECT_FALSE(drives_a_terminal(info.out)) << info.out;
    // File names are written in shell quoting, with the control codes as escapes inside $'...', so
    // the name stays exact and readable.
    EXPECT_EQ(info.out.rfind("'S'$'\\033'']0;x'$'\\a''.HLP'\n", 0), 0u) << info.out;
    for (const char* line : {"    title:     \\x1b]0;owned\\x07\n", "    author:    \\x1b[2J\n",
                             "    group:     ¢2J¥\n", "    font:      IBM VGA\\x1b\n",
                             "    comment:   \\x1b[31mred\\x1b[0m\n", "    comment:   bell\\x07\n"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line;

    // Two files are given because a heading with the name appears only for more than one. The
    // check stops at the first line end, as the screen after it may bring escape sequences of its
    // own.
    const Outcome show = run({"show", name, name});
    EXPECT_FALSE(drives_a_terminal(show.out.substr(0, show.out.find('\n')))) << show.out;
    const Outcome missing = run({"info", "gone\x1B[2J.HLP"});
    EXPECT_EQ(missing.err, "glyphboardwright: 'gone'$'\\033''[2J.HLP': no such file\n");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"show", "--columns", "8\x1B[2J", name},
          std::vector<std::string>{"\x1B[2J"},
          std::vector<std::string>{"show", "--\x9B"
                                           "2J"}}) {
        const Outcome r = run(words);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(drives_a_terminal(r.err)) << r.err;
        // The harmless rest of the word must still be there, so the message has made the codes
        // visible and not dropped the whole word.
        EXPECT_NE(r.err.find("2J"), std::string::npos) << r.err;
    }
}

TEST(Subcommands, InfoSuggests40ColumnsWhenOnlyTheFirst2000BytesHoldTheDesign) {
    TempDirectory dir;
    const std::string hint = "  width:          looks like a 40-column design";
    // The first `design` bytes hold "x", the rest are blank cells or zero.
    const auto filled = [](std::size_t design, bool zero) {
        // The image starts as zeros, and the zero variant leaves them so; the other one writes a
        // space with attribute 07h in every cell.
        std::array<std::uint8_t, screen_image_length> image{};
        for (std::size_t i = 0; i < image.size(); i += 2)
            if (!zero) image[i] = ' ', image[i + 1] = 0x07;
        // The count is in bytes, and x goes into characters and attributes alike. 2000 bytes are
        // 1000 cells, exactly 40 x 25.
        for (std::size_t i = 0; i < design; ++i)
            image[i] = 'x';
        return image;
    };
    // 2002 bytes fill one cell more, the 1001st: 1000 = 12 x 80 + 40, so it lies in row 13 and the
    // design no longer fits 40 columns. An empty screen gives no hint, nor does a monochrome one,
    // which is always 80 wide.
    const struct {
        const char* name;
        std::array<std::uint8_t, screen_image_length> image;
        std::uint16_t segment;
        const char* columns;
        bool hinted;
    } cases[] = {
        {"rest blank", filled(2000, false), colour_segment, "80", true},
        {"rest zero", filled(2000, true), colour_segment, "80", true},
        {"already 40", filled(2000, false), colour_segment, "40", false},
        {"monochrome", filled(2000, false), monochrome_segment, "80", false},
        {"a cell in row 13", filled(2002, false), colour_segment, "80", false},
        {"all blank", filled(0, false), colour_segment, "80", false},
        {"all zero", filled(0, true), colour_segment, "80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFileBytes file;
        encode_screen_file(c.segment, c.image, file);
        write_file("S.HLP", std::string(file.begin(), file.end()));
        const Outcome r = run({"info", "S.HLP", "--columns", c.columns});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find(hint) != std::string::npos, c.hinted) << r.out;
    }
}

TEST(Subcommands, ShowPrintsEachScreenAndGoesOnAfterABadOne) {
    TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(design()));
    const Outcome one = run({"show", "--color=always", "S.HLP"});
    EXPECT_EQ(one.status, 0);
    // A single screen has no heading, and its colours are of the depth that run() reports for the
    // terminal.
    EXPECT_EQ(one.out, terminal_text(design(), ColourDepth::sixteen));

    write_file("M.HLP", screen_file_bytes(design(), monochrome_segment));
    // --color stands without a value here, and the word after it must be taken as a file. The
    // missing file in the middle sets the status, but the screen after it is still printed.
    const Outcome several = run({"show", "--color", "M.HLP", "nope", "S.HLP"});
    EXPECT_EQ(several.status, 1);
    EXPECT_EQ(several.err, "glyphboardwright: nope: no such file\n");
    // The cells are the same as in design(); only the display kind differs, as the segment in
    // M.HLP says.
    Screen mono = design();
    mono.display = DisplayKind::monochrome;
    EXPECT_EQ(several.out, "==> M.HLP <==\n" + terminal_text(mono, ColourDepth::sixteen) +
                               "==> S.HLP <==\n" + terminal_text(design(), ColourDepth::sixteen));
    EXPECT_EQ(run({"show", "M.HLP", "--columns", "40"}).err,
              "glyphboardwright: M.HLP: a monochrome screen is 80 columns wide, not 40\n");
}

} // namespace
} // namespace gbw
