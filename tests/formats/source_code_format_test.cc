// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "formats/bin_format.hh"
#include "formats/source_code_format.hh"
#include "formats/source_name.hh"
#include "sample_screens.hh"
#include "support/file_text.hh"
#include "support/installed_program.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

// Checks the source code made from a screen by running it through the real tools: gcc, nasm and
// PC-BASIC. Each test writes generated files with write, starts the tool with run, and compares
// what comes out with cells_of, the plain cells of the same screen. File names are relative, so a
// TempDirectory is made before anything is written. Where a tool is not installed its test is
// skipped, while the tests of names and of line layout need none.
void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The parentheses make the redirection hold for the whole command, also for both sides of an &&. A
// redirection inside, such as >c.out, still wins for its own program. Each run overwrites log, so
// it must be read before the next.
bool run(const std::string& command) {
    return std::system(("(" + command + ") >log 2>&1").c_str()) == 0;
}

// The bytes every tool's output is measured against: characters and attributes in turn, with
// nothing before or after them.
std::string cells_of(const Screen& s) {
    return encode_bin(s, {false, false, "", {}});
}

// Equal bytes; a failure gives the lengths and where they first differ, not the bytes.
::testing::AssertionResult same_bytes(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    // Stops at the end of the shorter string, so if one is the beginning of the other the place
    // given is the shorter length: 3 for \"abc\" and \"abcd\".
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    return ::testing::AssertionFailure()
           << got.size() << " bytes, not " << want.size() << "; the first difference at " << at;
}

struct Sample {
    int columns;
    DisplayKind display;
};
constexpr Sample samples[] = {
    {80, DisplayKind::colour}, {40, DisplayKind::colour}, {80, DisplayKind::monochrome}};

TEST(SourceName, Identifiers) {
    const struct {
        std::string_view text;
        bool identifier;
    } cases[] = {{"exit_screen", true}, {"_1", true},     {"Z7", true},   {"", false},
                 {"7z", false},         {"a-b", false},   {"a b", false}, {"é", false},
                 {"int", false},        {"class", false}, {"Int", true},  {"int_", true}};
    // Keywords are refused only in their exact spelling: \"int\" is none, but \"Int\" and \"int_\"
    // are identifiers.
    for (const auto& c : cases)
        EXPECT_EQ(is_identifier(c.text), c.identifier) << c.text;
}

TEST(SourceName, FromBaseNames) {
    const struct {
        std::string_view base_name, name;
    } cases[] = {{"Z7", "Z7"},
                 {"exit-screen.v2", "exit_screen_v2"},
                 {"7up", "_7up"},
                 {"año 1", "a_o_1"},
                 {"", "_"},
                 {"int", "int_"},
                 {"delete", "delete_"}};
    // A character outside the identifier set becomes one underscore, also where it takes two bytes
    // in UTF-8 as the ñ does. A leading digit gets an underscore in front and a keyword one
    // behind. An empty name becomes \"_\", so the result can be used in any case.
    for (const auto& c : cases) {
        EXPECT_EQ(identifier_from(c.base_name), c.name) << c.base_name;
        EXPECT_TRUE(is_identifier(identifier_from(c.base_name))) << c.base_name;
    }
}

TEST(SourceCode, OneLinePerRowNamedFromTheFirst) {
    const Screen s = test::every_byte_screen(40);
    for (const std::string& text :
         {encode_c(s, "s"), encode_c_header(s, "s"), encode_assembly(s, "s")}) {
        std::istringstream lines(text);
        int row = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find("0x") != std::string::npos) {
                // Rows are counted by the lines that hold bytes, so lines of declarations or
                // comments may stand between them without upsetting the number.
                ++row;
                const std::string named = "row " + std::to_string(row);
                const auto at = line.find(named);
                ASSERT_NE(at, std::string::npos) << line.substr(0, 40);
                // Looking for \"row 1\" would also find \"row 12\"; the character after the number
                // must therefore be no digit.
                EXPECT_FALSE(std::isdigit(line[at + named.size()])) << line.substr(0, 40);
                // The whole row on its line: a character and an attribute for each cell.
                std::size_t bytes = 0;
                for (auto at = line.find("0x"); at != std::string::npos;
                     at = line.find("0x", at + 1))
                    ++bytes;
                EXPECT_EQ(bytes, 80u) << line;
            }
        EXPECT_EQ(row, 25) << text.substr(0, 200);
    }
}

TEST(SourceCode, GccCompilesTheCellsAndTwoUnitsIncludeTheHeader) {
    if (!test::installed("gcc")) GTEST_SKIP() << "no gcc";
    for (const Sample& sample : samples) {
        SCOPED_TRACE(std::to_string(sample.columns) + " columns");
        test::TempDirectory dir;
        const Screen s = test::every_byte_screen(sample.columns, sample.display);
        // Warnings are errors here, so the generated code has to be free of them under strict C99
        // too.
        const std::string flags = "gcc -std=c99 -pedantic -Wall -Wextra -Werror ";
        write("exit_screen.c", encode_c(s, "exit_screen"));
        // The array's size is declared in full, as sizeof needs it. fwrite returns 1 for the one
        // item written, so the program exits with 0 only when all cells went out.
        write("main.c", "#include <stdio.h>\n"
                        "extern const unsigned char exit_screen[" +
                            std::to_string(s.cells().size()) +
                            "];\n"
                            "int main(void) {\n"
                            "    return fwrite(exit_screen, sizeof exit_screen, 1, stdout) != 1;\n"
                            "}\n");
        ASSERT_TRUE(run(flags + "main.c exit_screen.c -o c && ./c >c.out"))
            << test::read_file("log");
        EXPECT_TRUE(same_bytes(test::read_file("c.out"), cells_of(s)));

        write("exit_screen.h", encode_c_header(s, "exit_screen"));
        // Including the header twice in one unit shows that a second inclusion does no harm.
        // Linking this unit with main.c, which includes it too, shows that the definitions do not
        // clash.
        write("other.c", "#include \"exit_screen.h\"\n"
                         "#include \"exit_screen.h\"\n"
                         "const unsigned char* other(void) { return exit_screen; }\n");
        write("main.c", "#include <stdio.h>\n"
                        "#include \"exit_screen.h\"\n"
                        "const unsigned char* other(void);\n"
                        "int main(void) {\n"
                        "    return fwrite(exit_screen, sizeof exit_screen, 1, stdout) != 1 ||\n"
                        "           fwrite(other(), sizeof exit_screen, 1, stdout) != 1;\n"
                        "}\n");
        ASSERT_TRUE(run(flags + "main.c other.c -o h && ./h >h.out")) << test::read_file("log");
        // The cells come twice, once through each unit's view of the array.
        EXPECT_TRUE(same_bytes(test::read_file("h.out"), cells_of(s) + cells_of(s)));
    }
}

TEST(SourceCode, NasmAssemblesExactlyTheCells) {
    if (!test::installed("nasm")) GTEST_SKIP() << "no nasm";
    for (const Sample& sample : samples) {
        SCOPED_TRACE(std::to_string(sample.columns) + " columns");
        test::TempDirectory dir;
        const Screen s = test::every_byte_screen(sample.columns, sample.display);
        write("s.asm", encode_assembly(s, "exit_screen"));
        ASSERT_TRUE(run("nasm -w+all -f bin s.asm -o s.out")) << test::read_file("log");
        // A warning would not make nasm fail, so the log must be empty as well.
        EXPECT_EQ(test::read_file("log"), "");
        EXPECT_TRUE(same_bytes(test::read_file("s.out"), cells_of(s)));
        // The label marks the cells' start when the file is included after other bytes.
        write("t.asm", "db 1, 2, 3\n%include \"s.asm\"\ndw exit_screen\n");
        ASSERT_TRUE(run("nasm -f bin t.asm -o t.out")) << test::read_file("log");
        // The three bytes in front move the label to offset 3, which dw writes low byte first as
        // 03h 00h.
        EXPECT_EQ(test::read_file("t.out"),
                  "\x01\x02\x03" + cells_of(s) + std::string("\x03\x00", 2));
    }
    // Names a file may well have that nasm reads as a register or a keyword.
    test::TempDirectory dir;
    const Screen s = test::every_byte_screen(80);
    for (const char* name : {"ax", "es", "cs", "abs", "times", "byte"}) {
        write("r.asm", encode_assembly(s, name));
        // The $ makes nasm take the name as a label even if it is a register or keyword. The label
        // is at offset 0, hence the two zero bytes after the cells.
        write("u.asm", std::string("%include \"r.asm\"\ndw $") + name + "\n");
        ASSERT_TRUE(run("nasm -f bin u.asm -o u.out")) << name << ": " << test::read_file("log");
        EXPECT_EQ(test::read_file("u.out"), cells_of(s) + std::string("\x00\x00", 2)) << name;
    }
}

// The BASIC program run by PC-BASIC on the screen's display, and what the display memory and
// the BIOS's column count hold when it has ended. A program merged with it that reads DATA of
// its own first must not shift the cells.
struct BasicRun {
    Sample sample;
    bool merged;
};
class PcBasic : public ::testing::TestWithParam<BasicRun> {};

TEST_P(PcBasic, PutsTheCellsIntoDisplayMemoryAtTheScreensWidth) {
    if (!test::installed("pcbasic")) GTEST_SKIP() << "no pcbasic";
    const Sample sample = GetParam().sample;
    test::TempDirectory dir;
    const Screen s = test::every_byte_screen(sample.columns, sample.display);
    const std::string segment = sample.display == DisplayKind::colour ? "&HB800" : "&HB000";
    const std::string host = "10 READ A: DATA 1, 2, 3\r\n20 GOTO 60000\r\n";
    write("SCREEN.BAS", (GetParam().merged ? host : "") + encode_basic(s, "exit_screen"));
    // Direct commands that run the program and then save two areas of memory: the screen's cells,
    // and 256 bytes from segment 40h with the column count.
    const std::string after = "RUN:DEF SEG=" + segment + ":BSAVE \"CELLS.BIN\",0," +
                              std::to_string(s.cells().size()) +
                              ":DEF SEG=&H40:BSAVE \"BIOS.BIN\",0,256";
    // Its own home, as runs side by side race to create the state folder of a shared one.
    ASSERT_TRUE(run(std::string("HOME=\"$PWD\" XDG_DATA_HOME=\"$PWD/.local/share\" "
                                "XDG_CONFIG_HOME=\"$PWD/.config\" timeout 60 pcbasic -n --video=") +
                    (sample.display == DisplayKind::colour ? "vga" : "mda") +
                    " --load=SCREEN.BAS -q -e '" + after + "' </dev/null"))
        << test::read_file("log");
    EXPECT_EQ(test::read_file("log"), "");
    // A BSAVE file: FDh, segment, offset and length, then the bytes.
    const std::string cells = test::read_file("CELLS.BIN");
    // At least this long, as more may follow the cells; only the part behind the seven-byte header
    // is compared.
    ASSERT_GE(cells.size(), 7 + s.cells().size());
    EXPECT_TRUE(same_bytes(cells.substr(7, s.cells().size()), cells_of(s)));
    const std::string bios = test::read_file("BIOS.BIN");
    ASSERT_GE(bios.size(), 7 + 0x4Au + 1);
    // The count is at 4Ah in the saved area, so behind the file's header it is byte 81. Both
    // widths fit in this one byte.
    EXPECT_EQ(static_cast<unsigned char>(bios[7 + 0x4A]), sample.columns);
}

constexpr BasicRun basic_runs[] = {
    {{80, DisplayKind::colour}, false},
    {{40, DisplayKind::colour}, true},
    {{80, DisplayKind::monochrome}, false},
};
// Test names must be unique and made of letters and digits: Colour80, Colour40Merged and
// Monochrome80.
INSTANTIATE_TEST_SUITE_P(Displays, PcBasic, ::testing::ValuesIn(basic_runs), [](const auto& info) {
    const Sample& sample = info.param.sample;
    return std::string(sample.display == DisplayKind::colour ? "Colour" : "Monochrome") +
           std::to_string(sample.columns) + (info.param.merged ? "Merged" : "");
});

} // namespace
} // namespace gbw
