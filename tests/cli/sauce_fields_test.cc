// SPDX-License-Identifier: MIT
// The title, author, group and comments of the SAUCE record, given to export, kept by import
// and shown by info.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "formats/sauce.hh"
#include "formats/screen.hh"
#include "formats/screen_file_format.hh"
#include "subcommand_run.hh"
#include "support/file_text.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

using test::Outcome;
using test::run;

// Runs the subcommands on files in a temporary directory and reads back the SAUCE records they
// leave. The same texts exist twice, as UTF-8 options in fields and as code page 437 bytes in
// expected_credits, so a record from any step can be compared. The first test goes from a screen
// file to art, back to a screen file and to art again, each step reading what the one before
// wrote. The second gives texts at or just past the limits and compares whole error lines. File
// names are relative, so the TempDirectory has to come first.
std::string screen_file_bytes(int columns) {
    Screen s = Screen::blank(columns, DisplayKind::colour);
    // Counts bytes, two to a cell: the codes run 0xB0, 0xB2, 0xB1 and round again, and the
    // attributes stay below 0x7F, so their top bit is never set.
    for (std::size_t i = 0; i < s.cells().size(); i += 2) {
        s.cells()[i] = static_cast<std::uint8_t>(0xB0 + i % 3);
        s.cells()[i + 1] = static_cast<std::uint8_t>(i % 0x7F);
    }
    std::array<std::uint8_t, screen_image_length> image{};
    page_image_of(s, image);
    ScreenFileBytes file;
    encode_screen_file(colour_segment, image, file);
    return std::string(file.begin(), file.end());
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// Gives nothing when the file has no record, which the callers assert before they look inside. The
// record is copied out, as the bytes it was found in end with this function.
std::optional<Sauce> record_of(const std::string& name) {
    const std::string bytes = test::read_file(name);
    const auto found =
        find_sauce(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return found ? std::optional(found->sauce) : std::nullopt;
}

// The author's 20 characters and the second comment's 64 are the most those fields take, so a
// record that cut them short would show. Giving --comment twice makes two comments, kept in order.
const std::vector<std::string> fields = {"--title",   "Exit \u2591\u2592\u2593 screen",
                                         "--author",  std::string(20, 'a'),
                                         "--group",   "The Group",
                                         "--comment", "first line",
                                         "--comment", std::string(64, 'c')};

// The three shades are one byte each here but three bytes each in the UTF-8 options. The blank
// after \xB2 also ends the escape, which would otherwise take in any hexadecimal digits that
// follow.
SauceCredits expected_credits() {
    return {"Exit \xB0\xB1\xB2 screen",
            std::string(20, 'a'),
            "The Group",
            {"first line", std::string(64, 'c')}};
}

// What an export writes, import keeps after the screen, and the export of that screen file
// writes again, with its date; the screen itself comes back as it was saved.
TEST(SauceFields, ThroughExportImportInfoAndExportAgain) {
    test::TempDirectory dir;
    for (const int columns : {80, 40}) {
        const std::string saved = screen_file_bytes(columns);
        write_file("S.HLP", saved);
        const std::string width = std::to_string(columns);
        for (const char* format : {"ans", "bin", "xb"}) {
            SCOPED_TRACE(std::string(format) + " at " + width);
            const std::string art = std::string("s.") + format;
            std::vector<std::string> words = {"export", "S.HLP", "--columns", width, "-o", art};
            words.insert(words.end(), fields.begin(), fields.end());
            const Outcome exported = run(words);
            ASSERT_EQ(exported.status, 0) << exported.err;
            const auto record = record_of(art);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->credits, expected_credits());
            // Eight characters are needed for the replacement below to fit the field exactly.
            ASSERT_EQ(record->date.size(), 8u);

            // An older date in the art's record is the one that goes on.
            std::string bytes = test::read_file(art);
            // The record is the last thing in the file, and its date follows 5 bytes of
            // identifier, 2 of version, 35 of title and 20 each of author and group, 82 in all.
            // Old and new date are equally long, so nothing else moves.
            bytes.replace(bytes.size() - sauce_record_length + 82, 8, "19950704");
            write_file(art, bytes);
            ASSERT_EQ(run({"import", art, "-o", "back.HLP"}).status, 0);
            const std::string back = test::read_file("back.HLP");
            // The record is added after the screen, so the start of the file must equal the saved
            // one byte for byte.
            EXPECT_EQ(back.substr(0, saved.size()), saved);
            const auto kept = record_of("back.HLP");
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->credits, expected_credits());
            EXPECT_EQ(kept->date, "19950704");
            EXPECT_EQ(kept->data_type, sauce_no_data_type);
            // The size in the record is that of the screen file alone, without the record and
            // comments behind it.
            EXPECT_EQ(kept->file_size, saved.size());

            // The shades come back as UTF-8 here, so info has to convert the record's bytes the
            // other way.
            const Outcome info = run({"info", "back.HLP", "--columns", width});
            EXPECT_NE(info.out.find("    title:     Exit \u2591\u2592\u2593 screen\n"
                                    "    author:    " +
                                    std::string(20, 'a') +
                                    "\n"
                                    "    group:     The Group\n"
                                    "    date:      19950704\n"),
                      std::string::npos)
                << info.out;
            EXPECT_NE(info.out.find("    comment:   first line\n    comment:   " +
                                    std::string(64, 'c') + "\n"),
                      std::string::npos);

            // A field given replaces the screen file's; the others go on.
            const Outcome again =
                run({"export", "back.HLP", "--columns", width, "-o", art, "--author", "Me"});
            ASSERT_EQ(again.status, 0) << again.err;
            const auto second = record_of(art);
            ASSERT_TRUE(second);
            // Only the author is replaced, so the title, group and both comments must come from
            // the record in back.HLP.
            SauceCredits credits = expected_credits();
            credits.author = "Me";
            EXPECT_EQ(second->credits, credits);
            EXPECT_EQ(second->date, "19950704");
            // Only ans and bin are expected to give the width here; an xb file states it in its
            // own header.
            EXPECT_EQ(second->tinfo1, std::string(format) == "xb" ? 0 : columns);
        }
    }
    // Without texts the record holds none, and import writes the screen file alone.
    write_file("S.HLP", screen_file_bytes(80));
    ASSERT_EQ(run({"export", "S.HLP", "-o", "plain.xb"}).status, 0);
    ASSERT_TRUE(record_of("plain.xb"));
    // The record itself is still written without any texts, so it is the empty credits, not a
    // missing record, that make import add nothing.
    EXPECT_TRUE(record_of("plain.xb")->credits.empty());
    ASSERT_EQ(run({"import", "plain.xb", "-o", "P.HLP"}).status, 0);
    EXPECT_EQ(test::read_file("P.HLP"), test::read_file("S.HLP"));
}

// The string constructor repeats a single char, which cannot hold a shade of three UTF-8 bytes.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(SauceFields, TooLongOrOutsideCodePage437IsAUsageErrorNamingTheLimit) {
    test::TempDirectory dir;
    write_file("S.HLP", screen_file_bytes(80));
    std::vector<std::string> many_comments;
    // 256 comments, one more than the limit.
    for (int i = 0; i < 256; ++i)
        many_comments.insert(many_comments.end(), {"--comment", "x"});
    const struct {
        std::vector<std::string> options;
        const char* error; // empty: accepted
    } cases[] = {
        {{"--title", std::string(35, 'x')}, ""},
        {{"--title", std::string(36, 'x')}, "--title takes at most 35 characters, not 36"},
        // One character of code page 437, however many bytes of UTF-8.
        {{"--title", repeated("\u2591", 35)}, ""},
        {{"--title", repeated("\u2591", 36)}, "--title takes at most 35 characters, not 36"},
        {{"--author", std::string(21, 'x')}, "--author takes at most 20 characters, not 21"},
        {{"--group", std::string(21, 'x')}, "--group takes at most 20 characters, not 21"},
        {{"--comment", std::string(65, 'x')}, "--comment takes at most 64 characters, not 65"},
        {many_comments, "--comment is taken at most 255 times"},
        {{"--title", "price \u20AC"},
         "--title takes the characters of code page 437, which has no U+20AC"},
        {{"--title", "bell\a"},
         "--title takes the characters of code page 437, which has no "
         "U+0007"},
        {{"--group", "\xFF"}, "--group takes the characters of code page 437, in UTF-8"},
        {{"--title", "x", "--utf8"}, "--title goes into the SAUCE record, which --utf8 leaves out"},
        {{"--no-sauce", "--comment", "x"},
         "--comment goes into the SAUCE record, which --no-sauce leaves out"},
    };
    for (const auto& c : cases) {
        // Only the row with --no-sauce is written as bin; the rest, --utf8 included, go to ans.
        const bool bin =
            std::find(c.options.begin(), c.options.end(), "--no-sauce") != c.options.end();
        std::vector<std::string> words = {"export", "S.HLP", "-o", bin ? "s.bin" : "s.ans"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        // Every row has at least two options words, so index 1 exists; long values are cut to keep
        // the trace readable.
        SCOPED_TRACE(c.options.front() + " " + c.options[1].substr(0, 40));
        const Outcome r = run(words);
        if (*c.error == '\0') {
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2);
        // The whole output is compared, so a second message or a missing pointer to the help would
        // fail too.
        EXPECT_EQ(r.err, std::string("glyphboardwright export: ") + c.error +
                             " (see glyphboardwright export --help)\n");
    }
    // Only the formats with a record take them.
    const Outcome png = run({"export", "S.HLP", "-o", "s.png", "--title", "x"});
    // A text given for a format without a record is an error, not something dropped in silence.
    EXPECT_EQ(png.status, 2);
    EXPECT_NE(png.err.find("--title does not apply to png"), std::string::npos) << png.err;
}

} // namespace
} // namespace gbw
