// SPDX-License-Identifier: MIT
// The text and fonts commands of the real program, on fonts the test draws, with the font
// folders set through the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "big_text/tdf_font.hh"
#include "core/screen_primitives.hh"
#include "formats/screen_file_format.hh"
#include "support/figlet_builder.hh"
#include "support/file_text.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/tdf_builder.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"
#include "system/font_shelf.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell in a fresh temporary folder, then judges its exit status,
// both output streams and the files it leaves. FontFolder lays out small generated fonts,
// program() points the font folders at them, and image_row and image_attribute read cells back out
// of the screen files written. Tests name fonts by number as well as by name, and those numbers
// follow the listing's order: 1 PAINT, 2 BLOCKS, 3 LINES, 4 quads, 5 tiny. A font file added to
// either folder, here or in one test, therefore shifts the numbers after it.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The first number after the name is the font type: 1 lists as block, 0 as outline, 2 as colour. A
// \r starts a glyph's next row. The & in y is not drawn; it marks a row below the base line, so
// with --align bottom y sits one row lower than H. There is no lower-case h or i and no ?, which
// the tests of lacking characters count on.
const std::string block_font = test::tdf_font("BLOCKS", 1, 2,
                                              {{'H', 3, 2, "\xDB \xDB\r\xDB\xDF\xDB"},
                                               {'I', 1, 2, "\xDB\r\xDB"},
                                               {'y', 1, 2, "y\ry&"},
                                               {'!', 1, 1, "!"}});
// In an outline font the letters stand for pieces of line that --outline-style picks. With style
// 15, E A F comes out as C9 CD BB and K B L as C8 CD BC.
const std::string outline_font = test::tdf_font("LINES", 0, 1, {{'O', 3, 2, "EAF\rKBL"}});
// A colour font's glyph holds pairs of character and attribute, so this one is the letter c in
// attribute 4E.
const std::string colour_font = test::tdf_font("PAINT", 2, 1, {{'C', 1, 1, "c\x4E"}});

// Universal smushing: the later letter's cells over the earlier's.
const std::string figlet_font = test::figlet_font(
    "flf2a$ 2 1 4 0 0 0 128", 2, {{' ', {"$", "$"}}, {'H', {"|_| ", "| | "}}, {'i', {"o", "|"}}});
// Drawn in quadrants, which code page 437 lacks.
const std::string quadrant_font = test::figlet_font("tlf2a$ 1 1 2 0 0", 1, {{'A', {"▖▗"}}});

// A temporary folder with the font folder of XDG_DATA_HOME in it, holding two TheDraw font
// files, and a folder for FIGlet fonts holding two.
struct FontFolder {
    // Declared first because the two paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    test::TempDirectory dir;
    // program() sets XDG_DATA_HOME to the data folder, and the program looks in
    // glyphboardwright/fonts under it, so the two must change together.
    fs::path fonts = dir.path() / "data/glyphboardwright/fonts";
    fs::path figlet = dir.path() / "figlet";
    FontFolder() {
        fs::create_directories(fonts);
        fs::create_directories(figlet);
        // The listing puts capitals before small letters, so B.TDF comes ahead of a.tdf and PAINT
        // is font 1. The capital extension also checks that .TDF counts as .tdf.
        write_file(fonts / "B.TDF", test::tdf_file({colour_font}));
        write_file(fonts / "a.tdf", test::tdf_file({block_font, outline_font}));
        // A sound font under another extension: it must not appear in a listing, or every number
        // after it would move.
        write_file(fonts / "notes.txt", test::tdf_file({colour_font}));
        write_file(figlet / "tiny.flf", figlet_font);
        write_file(figlet / "quads.tlf", quadrant_font);
        // Outside the folders: a font written right to left.
        write_file(dir.path() / "rtl.flf",
                   test::figlet_font("flf2a$ 1 1 2 -1 0 1", 1, {{'A', {"aa"}}, {'B', {"bb"}}}));
    }
};

// What one run gave: the exit status the shell saw, standard output without the status mark, and
// standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The program with these arguments (shell words), its font folders in `folder`.
Outcome program(const FontFolder& folder, const std::string& arguments) {
    const std::string err = (folder.dir.path() / "stderr").string();
    // The cd lets arguments and output files be named relative to the temporary folder, and the
    // HOME that does not exist keeps the fonts of whoever runs the test out. Standard error goes
    // to a file so that it stays apart from the output. The echo adds the status as a last "#0" to
    // the output. If the arguments hold a pipe, the redirection and the status are those of its
    // last command.
    const std::string command = "cd '" + folder.dir.path().string() + "' && XDG_DATA_HOME='" +
                                (folder.dir.path() / "data").string() + "' FIGLET_FONTDIR='" +
                                (folder.dir.path() / "figlet").string() + "' HOME=/nonexistent " +
                                GBW_PROGRAM + " " + arguments + " 2>'" + err + "'; echo \"#$?\"";
    std::string out = test::command_output(command);
    // The output may hold # itself, so the last one is taken, which is the one the echo wrote. For
    // "...#2\n" the status is 2, and everything from the # on is cut off again.
    const auto mark = out.rfind('#');
    const int status = std::stoi(out.substr(mark + 1));
    out.erase(mark);
    return {status, out, test::read_file(err)};
}

// Row r (from 1) of a screen file's image, characters only, `columns` wide.
std::string image_row(const std::string& file, int r, int columns = 80) {
    // A screen file has 7 bytes before its image, then two bytes a cell, character and attribute.
    // Row 2 of 80 columns starts at 7 + 2 * 80 = 167. A file too short makes at() throw, which
    // fails the test rather than reading past the end.
    std::string row;
    for (int c = 0; c < columns; ++c)
        row += file.at(static_cast<std::size_t>(7 + 2 * ((r - 1) * columns + c)));
    return row;
}

// The attribute at row r and column c, both from 1, is the byte after the character: row 1, column
// 4 is at 7 + 2 * 3 + 1 = 14.
std::uint8_t image_attribute(const std::string& file, int r, int c, int columns = 80) {
    return static_cast<std::uint8_t>(
        file.at(static_cast<std::size_t>(7 + 2 * ((r - 1) * columns + c - 1) + 1)));
}

// Numbers run on from one folder to the next, so that each names one font for text --font. A
// file's second font is shown as a.tdf:2. A font that cannot be drawn in code page 437 keeps its
// number and has the reason in place of its characters.
TEST(FontsCommand, ListsTheFoldersFontsInTheirNumbersUnderEachFolder) {
    FontFolder folder;
    const Outcome r = program(folder, "fonts");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, folder.fonts.string() +
                         "\n"
                         "  1  B.TDF      PAINT   colour   1 row    C\n"
                         "  2  a.tdf      BLOCKS  block    2 rows   ! H I y\n"
                         "  3  a.tdf:2    LINES   outline  2 rows   O\n" +
                         folder.figlet.string() +
                         "\n"
                         "  4  quads.tlf  quads   TOIlet   1 row    not in CP437: U+2596 ▖\n"
                         "  5  tiny.flf   tiny    FIGlet   2 rows   H i\n");

    const std::string a = (folder.fonts / "a.tdf").string();
    const std::string b = (folder.fonts / "B.TDF").string();
    // Given files number their fonts each from 1.
    const Outcome two = program(folder, "fonts '" + a + "' '" + b + "'");
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.out, a +
                           "\n"
                           "  1  BLOCKS  block    2 rows   ! H I y\n"
                           "  2  LINES   outline  2 rows   O\n" +
                           b + "\n  1  PAINT   colour   1 row    C\n");

    // The table has no folder headings and gives each font its whole path, under the same numbers
    // as the plain listing.
    const Outcome tsv = program(folder, "fonts --tsv");
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.out, "number\tpath\tname\ttype\theight\tcharacters\n"
                       "1\t" +
                           b +
                           "\tPAINT\tcolour\t1\tC\n"
                           "2\t" +
                           a +
                           "\tBLOCKS\tblock\t2\t! H I y\n"
                           "3\t" +
                           a +
                           "\tLINES\toutline\t2\tO\n"
                           "4\t" +
                           (folder.figlet / "quads.tlf").string() +
                           "\tquads\tTOIlet\t1\tnot in CP437: U+2596 ▖\n"
                           "5\t" +
                           (folder.figlet / "tiny.flf").string() + "\ttiny\tFIGlet\t2\tH i\n");
}

// Whatever the names, a line of the listing fits a terminal of 80 columns, and the characters
// a font has are said as a reader would.
TEST(FontsCommand, LinesFitEightyColumnsAndSayTheCharactersPlainly) {
    FontFolder folder;
    // Four fonts, one for each way of saying the characters: all 94 printable ones, the same
    // without # and $, the capitals with a ?, and a mix of runs and single characters.
    std::vector<test::TestGlyph> all, most, few, runs;
    for (char c = '!'; c <= '~'; ++c) {
        all.push_back({c, 1, 1, std::string(1, c)});
        if (c != '#' && c != '$') most.push_back({c, 1, 1, std::string(1, c)});
        if (c >= 'A' && c <= 'Z') few.push_back({c, 1, 1, std::string(1, c)});
        // Runs of three or more become ranges, here a-m and 3-5. The 0 and 1 make a run of just
        // two, so they are expected one by one, after the ranges.
        if ((c >= 'a' && c <= 'm') || c == '0' || c == '1' || (c >= '3' && c <= '5'))
            runs.push_back({c, 1, 1, std::string(1, c)});
    }
    few.push_back({'?', 1, 1, "?"});
    write_file(
        folder.fonts / "a very long name for a font file indeed.tdf",
        test::tdf_file({test::tdf_font("ALLOFTHEM", 1, 1, all), test::tdf_font("MOST", 1, 1, most),
                        test::tdf_font("FEW", 1, 1, few), test::tdf_font("RUNS", 1, 1, runs)}));
    const Outcome r = program(folder, "fonts");
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < r.out.size();) {
        const std::size_t end = r.out.find('\n', start);
        const std::string line = r.out.substr(start, end - start);
        // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
        // left out. The … of a shortened name is three bytes but one column.
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 80) << line;
        ++lines;
        start = end + 1;
    }
    // Two folder headings, two fonts of the folder's own TheDraw files besides PAINT, the four
    // added here and the two FIGlet fonts: 2 + 3 + 4 + 2 = 11.
    EXPECT_EQ(lines, 11u);
    // The file column stops at 14 characters. A later font's number is kept and the name gives way
    // to it: 13 letters and … here, but 11 letters, … and :2 on the next line. The new file is
    // listed before a.tdf because a space sorts before a dot, so its fonts are 2 to 5.
    EXPECT_NE(r.out.find("  2  a very long n…  ALLOFTHEM  block    1 row    all 94\n"),
              std::string::npos)
        << r.out;
    // Of the 94 characters 62 are letters and digits, which leaves 32 others; without # and $ that
    // is 30.
    EXPECT_NE(
        r.out.find("  3  a very long…:2  MOST       block    1 row    A-Z a-z 0-9 and 30 more\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  4  a very long…:3  FEW        block    1 row    A-Z ?\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  5  a very long…:4  RUNS       block    1 row    a-m 3-5 0 1\n"),
              std::string::npos)
        << r.out;
}

TEST(FontsCommand, BadFilesAreSaidAndTheirFontsBeforeTheFaultListed) {
    FontFolder folder;
    // Each bad file fails at a different point. This one has a whole font and then bytes that do
    // not start another, d.tdf is no font file at all, e.tdf starts a second font rightly but
    // stops in its header, and f.flf has too few numbers on its first line.
    write_file(folder.fonts / "c.tdf", test::tdf_file({block_font}) + "junk");
    write_file(folder.fonts / "d.tdf", "GIF89a");
    write_file(folder.fonts / "e.tdf", test::tdf_file({block_font}) + "\x55\xAA");
    write_file(folder.figlet / "f.flf", "flf2a$ 1");
    // A file past the bound is not read, only named.
    { std::ofstream(folder.fonts / "huge.tdf").close(); }
    // Growing the empty file sets its size without writing 2 GiB of data, where the file system
    // can leave holes.
    fs::resize_file(folder.fonts / "huge.tdf", std::uintmax_t{2} << 30);
    const Outcome r = program(folder, "fonts");
    EXPECT_EQ(r.status, 1);
    // The font before the junk is listed and takes number 4, after PAINT, BLOCKS and LINES. A file
    // with no readable font, such as d.tdf, gets no line and no number.
    EXPECT_NE(r.out.find("  4  c.tdf      BLOCKS"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("d.tdf"), std::string::npos);
    EXPECT_NE(r.err.find("c.tdf: font 2 does not begin with 55 AA 00 FF\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("d.tdf: not a TheDraw font file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("e.tdf: the file ends inside the header of font 2\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("f.flf: the font's header has 1 of the 5 numbers"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("huge.tdf: too large to be a font (over 16 MiB)\n"), std::string::npos)
        << r.err;
    // The same files through text --font N: the font after them is still found.
    const Outcome text = program(folder, "text --font 7 Hi -o OUT.HLP");
    EXPECT_EQ(text.status, 0) << text.err;
    // When the number is not found, the message also says which files could not be read, since the
    // font looked for may be in one of them.
    const Outcome none = program(folder, "text --font 99 Hi -o OUT.HLP");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("huge.tdf too large to be a font"), std::string::npos) << none.err;

    fs::remove_all(folder.fonts);
    fs::remove_all(folder.figlet);
    // Having no fonts is not an error: the status is 0 and the output empty, and standard error
    // names the folders that were searched.
    const Outcome empty = program(folder, "fonts");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("no font files in " + folder.fonts.string() + ", /usr/local/share"),
              std::string::npos)
        << empty.err;
}

// A font's name and its file's name come from outside: neither reaches the terminal as a
// control code, and the columns still line up.
TEST(FontsCommand, NamesAreShownWithoutTheirControlCodes) {
    FontFolder folder;
    // The usual fonts go, so that the whole listing can be compared and the odd names alone set
    // the column widths.
    fs::remove(folder.fonts / "B.TDF");
    fs::remove(folder.fonts / "a.tdf");
    fs::remove_all(folder.figlet);
    // ESC ] 0 ; starts the sequence that sets a terminal's title and BEL ends it. The font's name
    // below holds the one that clears the screen, and the byte 9B, which some terminals take for
    // ESC [.
    const std::string file = "\x1B]0;x\x07.tdf";
    write_file(folder.fonts / file,
               test::tdf_file({test::tdf_font("\x1B[2J\x9B", 1, 1, {{'A', 1, 1, "A"}}),
                               test::tdf_font("LONGERNAME", 1, 1, {{'B', 1, 1, "B"}})}));
    const Outcome r = program(folder, "fonts");
    EXPECT_EQ(r.status, 0) << r.err;
    // An escaped code counts as the four characters it is shown with, so the name column is lined
    // up on what is seen. Shortening comes after escaping and may cut an escape in two, as \x0…
    // does. The byte 9B in a TheDraw name is shown as its code page 437 character, ¢.
    EXPECT_EQ(r.out, folder.fonts.string() + "\n" +
                         "  1  \\x1b]0;x\\x07.…  \\x1b[2J¢    block    1 row    A\n" +
                         "  2  \\x1b]0;x\\x0…:2  LONGERNAME  block    1 row    B\n");
    // A FIGlet font's name is its file's, in UTF-8.
    fs::create_directories(folder.figlet);
    // The ü must come through unchanged while the ESC after it is escaped. The font is number 3,
    // after the two fonts of the TheDraw file.
    write_file(folder.figlet / "\xC3\xBC\x1B.flf", figlet_font);
    const Outcome figlet = program(folder, "fonts");
    EXPECT_EQ(figlet.out.find('\x1B'), std::string::npos) << figlet.out;
    EXPECT_NE(figlet.out.find("  3  \xC3\xBC\\x1b.flf       \xC3\xBC\\x1b       FIGlet"),
              std::string::npos)
        << figlet.out;
}

TEST(TextCommand, DrawsTheTextWhereAndHowTheOptionsSay) {
    FontFolder folder;
    // Folders named as fonts are, where the command runs, do not hide the fonts.
    fs::create_directory(folder.dir.path() / "blocks");
    fs::create_directory(folder.dir.path() / "TINY");
    const std::string a = (folder.fonts / "a.tdf").string();
    const struct {
        std::string arguments;
        int first_row; // of the rows looked at, from column 1
        std::vector<std::string> rows;
    } cases[] = {
        {"--font 2 'HI H'", 1, {"\xDB \xDB \xDB  \xDB \xDB ", "\xDB\xDF\xDB \xDB  \xDB\xDF\xDB "}},
        {"--font 2 --at 3,2 'I\\nHI'",
         3,
         {" \xDB    ", " \xDB    ", " \xDB \xDB \xDB", " \xDB\xDF\xDB \xDB"}},
        {"--font 2 --align bottom 'Hy'", 1, {"\xDB \xDB  ", "\xDB\xDF\xDB y", "    y"}},
        {"--font '" + a + ":2' --outline-style 15 O", 1, {"\xC9\xCD\xBB ", "\xC8\xCD\xBC "}},
        {"--font '" + a + "' 'I!'", 1, {"\xDB !", "\xDB  "}},
        // Fonts by name, case not minding: a TheDraw font's own, a FIGlet font's file's.
        {"--font blocks I", 1, {"\xDB ", "\xDB "}},
        {"--font TINY HH", 1, {"|_|_|  ", "| | |  "}},
        {"--font - HH <figlet/tiny.flf", 1, {"|_|_|  ", "| | |  "}},
        // The first letter where --at says, the next ones to its left.
        {"--font rtl.flf --at 1,5 AB", 1, {"  bbaa "}},
        // Without --at, against the right margin, the last column free.
        {"--font rtl.flf AB", 1, {std::string(75, ' ') + "bbaa "}},
        {"--font 2 --columns 40 --at 25,39 I",
         24,
         {std::string(40, ' '), std::string(38, ' ') + "\xDB "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = program(folder, "text " + c.arguments + " -o OUT.HLP");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string file = test::read_file(folder.dir.path() / "OUT.HLP");
        ASSERT_EQ(file.size(), 4224u);
        // The file is 4224 bytes at either width, so its size does not tell the columns. Reading a
        // 40-column image in rows of 80 would run two rows together.
        const int columns = c.arguments.find("--columns 40") != std::string::npos ? 40 : 80;
        for (std::size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(image_row(file, c.first_row + static_cast<int>(k), columns)
                          .substr(0, c.rows[k].size()),
                      c.rows[k])
                << "row " << c.first_row + static_cast<int>(k);
    }
}

TEST(TextCommand, AttributesAndDrawingOntoADesign) {
    FontFolder folder;
    // The program itself makes the blank design, so the bytes outside the image are right without
    // the test building them.
    ASSERT_EQ(program(folder, "text --font 1 C -o DOTS.HLP").status, 0);
    std::string dots = test::read_file(folder.dir.path() / "DOTS.HLP");
    ASSERT_EQ(dots.size(), 4224u);
    EXPECT_EQ(image_attribute(dots, 1, 1), 0x4E); // a colour font's own
    // Steps over the attributes: every cell gets a dot and keeps its colour. A dot that is still
    // there later shows a cell the drawing left alone.
    for (std::size_t i = 7; i < 7 + 4000; i += 2)
        dots[i] = '.';
    write_file(folder.dir.path() / "DOTS.HLP", dots);

    const Outcome r = program(folder, "text --font 2 --attr 1f --onto DOTS.HLP H -o OUT.HLP");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = test::read_file(folder.dir.path() / "OUT.HLP");
    // The blank between the strokes of H belongs to the glyph and replaces the dot, while the dots
    // from column 4 on stay.
    EXPECT_EQ(image_row(file, 1).substr(0, 5), "\xDB \xDB..");
    EXPECT_EQ(image_row(file, 2).substr(0, 5), "\xDB\xDF\xDB..");
    EXPECT_EQ(image_attribute(file, 1, 1), 0x1F);
    EXPECT_EQ(image_attribute(file, 1, 2), 0x1F); // the glyph's own blank
    EXPECT_EQ(image_attribute(file, 1, 4), 0x07); // the gap after it keeps the design
    EXPECT_EQ(image_row(file, 3).substr(0, 5), ".....");

    // A FIGlet font's blanks keep the design, its hardblanks write blank cells; the attribute
    // may be given as 1E, 0x1E or 1Eh.
    for (const char* attr : {"1e", "0x1E", "1Eh"}) {
        SCOPED_TRACE(attr);
        const Outcome f = program(folder, std::string("text --font tiny --attr ") + attr +
                                              " --onto DOTS.HLP 'H H' -o OUT.HLP");
        ASSERT_EQ(f.status, 0) << f.err;
        const std::string figlet = test::read_file(folder.dir.path() / "OUT.HLP");
        // Column 4 is the hardblank of the font's space and is written as a blank in the new
        // attribute. Row 2, column 2 is an ordinary blank inside H, so its dot and its attribute
        // 07 remain.
        EXPECT_EQ(image_row(figlet, 1).substr(0, 9), "|_| |_|..");
        EXPECT_EQ(image_row(figlet, 2).substr(0, 9), "|.| |.|..");
        EXPECT_EQ(image_attribute(figlet, 1, 4), 0x1E);
        EXPECT_EQ(image_attribute(figlet, 2, 2), 0x07);
    }
}

TEST(TextCommand, CharactersTheFontLacksAreNamed) {
    FontFolder folder;
    const Outcome r = program(folder, "text --font 2 'HiQ?H\\n\xC3\xA9' -o OUT.HLP");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.err,
        "glyphboardwright text: the font has no \"Q\", \"?\" or \"\xC3\xA9\"; the rest is drawn\n");
    const std::string file = test::read_file(folder.dir.path() / "OUT.HLP");
    ASSERT_EQ(file.size(), 4224u);
    EXPECT_EQ(image_row(file, 1).substr(0, 10), "\xDB \xDB \xDB \xDB \xDB ");
}

// Debian's font written right to left, each line against the right margin as figlet puts it
// at the screen's width.
TEST(TextCommand, RightToLeftLinesAsFigletDrawsThem) {
    FontFolder folder;
    // Needs the figlet program and its ivrit font on the machine; copy_file throws if the font is
    // not there.
    fs::copy_file("/usr/share/figlet/ivrit.flf", folder.figlet / "ivrit.flf");
    for (const int columns : {80, 40}) {
        SCOPED_TRACE(columns);
        const std::string width = std::to_string(columns);
        const Outcome r = program(folder, "text --font ivrit --columns " + width +
                                              " 'Hello\\nthere!' -o - --format txt");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string figlet =
            test::command_output("printf 'Hello\\nthere!' | figlet -f ivrit -w " + width);
        std::vector<std::string> ours, judged;
        // Both outputs go through the same splitting and lose their trailing blanks, so that only
        // the cells seen are compared.
        for (auto [text, lines] : {std::pair{&r.out, &ours}, std::pair{&figlet, &judged}}) {
            std::istringstream in(*text);
            for (std::string line; std::getline(in, line);) {
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                lines->push_back(line);
            }
        }
        // Two lines of text at six rows each. The count also shows that figlet ran and did not
        // fold a line at the narrower width.
        ASSERT_EQ(judged.size(), 12u) << figlet;
        ASSERT_GE(ours.size(), judged.size());
        // Goes on past figlet's last row: whatever more the program writes of the screen must be
        // blank.
        for (std::size_t k = 0; k < ours.size(); ++k)
            EXPECT_EQ(ours[k], k < judged.size() ? judged[k] : "") << "row " << k + 1;
    }
}

TEST(TextCommand, WritesTheExportFormatOfTheExtension) {
    FontFolder folder;
    ASSERT_EQ(program(folder, "text --font 2 --at 2,3 'HI' -o OUT.HLP").status, 0);
    const std::string screen = test::read_file(folder.dir.path() / "OUT.HLP");
    ASSERT_EQ(screen.size(), 4224u);
    for (const char* output : {"out.bin", "out.txt", "out.png"}) {
        SCOPED_TRACE(output);
        const Outcome r = program(folder, std::string("text --font 2 --at 2,3 'HI' -o ") + output);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string file = test::read_file(folder.dir.path() / output);
        if (std::string_view(output) == "out.bin") {
            ASSERT_GE(file.size(), 4000u);
            // A .bin file starts with the bare image, 80 * 25 cells of two bytes each, without the
            // 7 bytes a screen file has before it.
            EXPECT_EQ(file.substr(0, 4000), screen.substr(7, 4000)); // then its SAUCE record
        } else if (std::string_view(output) == "out.txt") {
            // The text form is UTF-8 with trailing blanks dropped. With --at 2,3 row 1 is empty
            // and the letters stand after two blanks on rows 2 and 3.
            const std::string rows = "\n  █ █ █\n  █▀█ █\n\n";
            EXPECT_EQ(file.substr(0, rows.size()), rows);
        } else {
            EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1A\n");
        }
    }
}

// Today's date in the local time zone, as SAUCE writes dates.
std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return text;
}

// Big text on a blank screen is dated the day it is drawn; drawn onto a screen file, the day
// that file was last changed.
TEST(TextCommand, TheRecordsDate) {
    FontFolder folder;
    // The SAUCE record is the last 128 bytes of a file, with its date in the 8 characters from
    // offset 82. A file too short for a record gives an empty date, which matches no expected one.
    const auto date_of = [&](const char* name) {
        const std::string file = test::read_file(folder.dir.path() / name);
        return file.size() < 128 ? std::string() : file.substr(file.size() - 128 + 82, 8);
    };
    // The day is taken before and after the runs, and either is accepted, because midnight may
    // pass between them.
    const std::string before = today();
    // A screen file gets a record only when there is a text to put in it, hence the --author in
    // the last entry.
    for (const char* output : {"out.bin", "out.ans", "out.xb", "S.HLP --author me"})
        ASSERT_EQ(program(folder, std::string("text --font 2 HI -o ") + output).status, 0);
    const std::string after = today();
    for (const char* name : {"out.bin", "out.ans", "out.xb", "S.HLP"}) {
        SCOPED_TRACE(name);
        const std::string date = date_of(name);
        EXPECT_TRUE(date == before || date == after) << date;
    }

    ASSERT_EQ(program(folder, "text --font 2 HI -o BASE.HLP").status, 0);
    // Noon UTC falls on 4 July in the local time of zones less than 12 hours from UTC. The date is
    // old enough not to be mistaken for the day of the run.
    fs::last_write_time(
        folder.dir.path() / "BASE.HLP",
        std::chrono::file_clock::from_sys(
            std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{1995} / 7 / 4}} +
            std::chrono::seconds{12 * 3600}));
    ASSERT_EQ(program(folder, "text --font 2 --onto BASE.HLP I -o onto.bin").status, 0);
    EXPECT_EQ(date_of("onto.bin"), "19950704");
}

// -o - writes what a file would get, --format chooses the format whatever the name, and the
// export's options apply; a screen file takes the SAUCE record's texts after its screen.
TEST(TextCommand, StandardOutputFormatsAndTheExportsOptions) {
    FontFolder folder;
    const std::string draw = "text --font 2 --at 2,3 'HI' ";
    const auto file = [&](const char* name) { return test::read_file(folder.dir.path() / name); };
    ASSERT_EQ(program(folder, draw + "-o out.bin").status, 0);
    const Outcome piped = program(folder, draw + "-o - --format bin | cat");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, file("out.bin"));

    // The extension .dat names no format, so the escape sequence at the start must come from
    // --format. The title starts right after the record's 7 characters "SAUCE00".
    ASSERT_EQ(program(folder, draw + "-o art.dat --format ans --ice --title 'Big HI'").status, 0);
    const std::string art = file("art.dat");
    EXPECT_EQ(art.rfind("\x1B[0m", 0), 0u);
    const std::string record = art.substr(art.size() - 128);
    EXPECT_EQ(record.substr(0, 7 + 6), "SAUCE00Big HI");
    EXPECT_EQ(record[105], 1); // the --ice flag

    ASSERT_EQ(program(folder, draw + "-o plain.HLP").status, 0);
    ASSERT_EQ(program(folder, draw + "-o S.HLP --author me --comment 'a line'").status, 0);
    const std::string screen = file("S.HLP");
    // After the screen come an end-of-file byte, the 5 letters COMNT, one comment line padded to
    // 64 bytes and the record of 128. The comment's text therefore starts 6 bytes past the screen,
    // and the author is at offset 42 of the record.
    ASSERT_EQ(screen.size(), 4224 + 1 + 5 + 64 + 128u);
    EXPECT_EQ(screen.substr(0, 4224), file("plain.HLP"));
    EXPECT_EQ(screen.substr(4224 + 6, 6), "a line");
    EXPECT_EQ(screen.substr(screen.size() - 128 + 42, 2), "me");

    // These are all faults of the command line, so each gives status 2.
    const struct {
        std::string arguments;
        const char* message;
    } refusals[] = {
        {"-o -", "give --format when the output has no file name"},
        {"-o O.HLP --ice", "--ice does not apply to a screen file"},
        {"-o O.txt --title x", "--title does not apply to txt"},
        {"-o O.ans --utf8 --group x",
         "--group goes into the SAUCE record, which --utf8 leaves out"},
        {"-o O --format doc", "unknown format \"doc\""},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.arguments);
        const Outcome o = program(folder, draw + r.arguments);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(r.message), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(folder.dir.path() / "O.HLP"));
    }
}

// On a terminal, -o - writes text formats and refuses binary ones, as export does.
TEST(TextCommand, BinaryFormatsAreNotWrittenToATerminal) {
    if (!test::have_tmux()) GTEST_SKIP() << "tmux is not installed";
    FontFolder folder;
    for (const char* format : {"bin", "png", "txt"}) {
        SCOPED_TRACE(format);
        const bool binary = std::string_view(format) != "txt";
        // Builds its own command, since program() captures standard output and here it must be a
        // terminal. FIGLET_FONTDIR is not set, but the XDG folder's fonts are numbered first, so 2
        // is still BLOCKS. GBW_PROGRAM has to be a string literal to be joined to its neighbours.
        auto lines = test::tmux_shows("cd '" + folder.dir.path().string() + "' && XDG_DATA_HOME='" +
                                          (folder.dir.path() / "data").string() +
                                          "' HOME=/nonexistent " GBW_PROGRAM
                                          " text --font 2 HI -o - --format " +
                                          format + "; echo \"exit=$?\"",
                                      200, 30);
        // Drops the empty rows at the foot of the pane, so that the last line is the one the echo
        // wrote.
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), binary ? "exit=2" : "exit=0");
        if (binary)
            EXPECT_EQ(lines.front(), "glyphboardwright text: " + std::string(format) +
                                         " data is not written to a terminal; redirect standard "
                                         "output or give -o FILE (see glyphboardwright text "
                                         "--help)");
        else
            EXPECT_EQ(lines.front(), "\u2588 \u2588 \u2588");
    }
}

TEST(TextCommand, RefusalsSayWhy) {
    FontFolder folder;
    // A file that exists but is no font, to tell that refusal from the one for a missing file.
    write_file(folder.dir.path() / "art.ans", "hello");
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"H -o O.HLP", 2, "give the font with --font"},
        {"--font 2 H I -o O.HLP", 2, "give the text as one argument"},
        {"--font 2 H", 2, "give the screen file to write with -o OUT"},
        {"--font 2 --at 26,1 H -o O.HLP", 2, "--at is outside the screen"},
        {"--font 2 --at 1,41 --columns 40 H -o O.HLP", 2, "columns 1-40"},
        {"--font 2 --at 3 H -o O.HLP", 2, "--at takes ROW,COLUMN"},
        {"--font 2 --attr 123 H -o O.HLP", 2, "--attr takes a hexadecimal"},
        {"--font 2 --outline-style 19 H -o O.HLP", 2,
         "--outline-style takes a whole number from 0 to 18"},
        {"--font 2 --align middle H -o O.HLP", 2, "--align takes top or bottom"},
        {"--font 0 H -o O.HLP", 2, "--font takes N, NAME or FILE[:N], fonts numbered from 1"},
        {"--font data/glyphboardwright/fonts/a.tdf:0 H -o O.HLP", 2, "numbered from 1"},
        {"--font 6 H -o O.HLP", 1,
         "there is no font 6 in the font folders (glyphboardwright fonts lists 5 fonts)"},
        {"--font 4 A -o O.HLP", 1,
         "quads.tlf: draws with U+2596 ▖, which code page 437 does not have"},
        {"--font quads A -o O.HLP", 1, "quads.tlf: draws with U+2596 ▖"},
        // Though the text does not draw the glyph that needs it.
        {"--font quads ' ' -o O.HLP", 1, "quads.tlf: draws with U+2596 ▖"},
        {"--font nosuch H -o O.HLP", 1,
         "no font in the font folders is named \"nosuch\" (glyphboardwright fonts lists them)"},
        {"--font 2 '?? ?' -o O.HLP", 1, "the font has no \"?\"; nothing of the text can be drawn"},
        {"--font 2 --attr 0x1E0 H -o O.HLP", 2, "--attr takes a hexadecimal"},
        {"--font 2 --attr 1Ehh H -o O.HLP", 2, "--attr takes a hexadecimal"},
        {"--font art.ans H -o O.HLP", 1, "art.ans: not a TheDraw font file"},
        {"--font missing.tdf H -o O.HLP", 1, "missing.tdf: no such file"},
        {"--font data/glyphboardwright/fonts/a.tdf:3 H -o O.HLP", 1,
         "a.tdf: has no font 3 (it holds 2 fonts)"},
        {"--font 2 --onto missing.hlp H -o O.HLP", 1, "missing.hlp: no such file"},
        {"--font data/glyphboardwright/fonts/a.tdf H -o data/glyphboardwright/fonts/a.tdf", 1,
         "a.tdf"},
        // The font's own file is an input however the font was found.
        {"--font 1 C -o data/glyphboardwright/fonts/B.TDF", 1, "B.TDF"},
        {"--font tiny H -o figlet/tiny.flf", 1, "tiny.flf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = program(folder, "text " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Errors of fonts and files too name the command, as its other errors do.
        EXPECT_TRUE(r.err.starts_with("glyphboardwright text: ")) << r.err;
        // The whole message is one line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(folder.dir.path() / "O.HLP"));
    }
    // Three cases name a font's own file as the output. Its bytes must be as they were, since the
    // refusal has to come before the file is opened for writing.
    EXPECT_EQ(test::read_file(folder.fonts / "a.tdf"), test::tdf_file({block_font, outline_font}));
    EXPECT_EQ(test::read_file(folder.fonts / "B.TDF"), test::tdf_file({colour_font}));
    EXPECT_EQ(test::read_file(folder.figlet / "tiny.flf"), figlet_font);
}

// The heading typed with Alt-G and the one the command draws are the same cells.
// A glyph of 65,000 rows on 34,000 lines takes the pen 2.2 thousand million rows down; what is
// past the screen draws nothing, and nothing of it overflows.
TEST(TextCommand, GlyphsFarTallerThanTheScreenOnManyLines) {
    FontFolder folder;
    std::string rows;
    // Thirty rows of blocks, more than the screen's 25, so the first A alone fills column 1 from
    // top to bottom.
    for (int r = 0; r < 30; ++r)
        rows += "\xDB\r";
    // The rows above end in 30 of the \r, and 64,969 more make 64,999, which part 65,000 rows. The
    // height given to the font is 255, far less than the rows the glyph really has.
    rows += std::string(65000 - 31, '\r');
    write_file(folder.dir.path() / "TALL.TDF",
               test::tdf_file({test::tdf_font("TALL", 1, 1, {{'A', 1, 255, rows}})}));
    std::string text = "A";
    // 34,000 lines of 65,000 rows make 2,210,000,000, past the 2,147,483,647 a 32-bit int can
    // hold. The text is about 102,000 characters, still under the 128 KiB Linux allows for one
    // argument.
    for (int line = 1; line < 34000; ++line)
        text += "\\nA";
    const Outcome r = program(folder, "text --font TALL.TDF '" + text + "' -o OUT.HLP");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = test::read_file(folder.dir.path() / "OUT.HLP");
    ASSERT_EQ(file.size(), 4224u);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(image_row(file, row).substr(0, 2), "\xDB ") << "row " << row;
}

TEST(TextCommand, DrawsWhatAltGTypes) {
    FontFolder folder;
    ASSERT_EQ(program(folder, "text --font 2 --at 4,6 'HI H\\nIH' -o OUT.HLP").status, 0);
    const std::string file = test::read_file(folder.dir.path() / "OUT.HLP");
    ASSERT_EQ(file.size(), 4224u);

    test::Session s;
    // Holds only the TheDraw folder, in which BLOCKS is still number 2, the number typed below.
    // The editor is given a pointer to it, so it has to live until the keys have run.
    FolderFontShelf shelf({folder.fonts.string()});
    // The cursor starts at row 4, column 6, the same place as --at 4,6 above.
    test::prepare_at(s, DisplayKind::colour, 80, 4, 6);
    s.editor.fonts = &shelf;
    s.run_loop("<A-g> \"2\" <Enter> \"HI H\" <Enter> \"IH\" <Esc>");
    const std::vector<std::uint8_t> page = s.page();
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= last_usable_column(s.editor, Row(r)).value; ++c) {
            // The page has no bytes before its first cell, while the file has 7. Row 4, column 6
            // is at 490 in the page and 497 in the file.
            const auto at = static_cast<std::size_t>(2 * ((r - 1) * 80 + c - 1));
            ASSERT_EQ(page[at], static_cast<std::uint8_t>(file[7 + at])) << r << "," << c;
            ASSERT_EQ(page[at + 1], static_cast<std::uint8_t>(file[7 + at + 1])) << r << "," << c;
        }
}

} // namespace
} // namespace gbw
