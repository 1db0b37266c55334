// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/format_table.hh"
#include "formats/screen_file_format.hh"
#include "subcommand_run.hh"
#include "support/file_text.hh"
#include "support/temp_directory.hh"

namespace gbw {
namespace {

using test::read_file;
using test::TempDirectory;

using test::Outcome;
using test::run;

// Holds the table of file formats to what the commands, the help, the README and the manual say
// about it. One fixed screen is turned into a saved screen file and run through export and import,
// and the rows from file_formats() decide which outcome is expected, so a new row is tried by the
// same loops. Another test calls a row's encoder and decoder directly, without the command line,
// and compares the cells. Files are written under relative names, so a test must have its
// TempDirectory before it calls write_file.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every character code, in attributes that change from cell to cell.
Screen every_code() {
    Screen s = Screen::blank(80, DisplayKind::colour);
    auto cells = s.cells();
    // Each cell is two bytes, the code and then the attribute; codes wrap after 256 cells, so the
    // 2000 cells hold each code at least seven times.
    for (std::size_t i = 0; i < cells.size() / 2; ++i) {
        cells[2 * i] = static_cast<std::uint8_t>(i);
        // The i / 256 term makes a code's attribute differ from one pass to the next. By itself i
        // * 7 would repeat with the codes: cell 0 has attribute 0, and cell 256 would have 1792,
        // also stored as 0, but with the term it gets 1.
        cells[2 * i + 1] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return s;
}

// Cells become a page image first, and that image becomes the file. The segment is the colour one,
// so this suits colour screens only.
std::string screen_file(const Screen& s) {
    std::array<std::uint8_t, screen_image_length> image{};
    page_image_of(s, image);
    ScreenFileBytes file;
    encode_screen_file(colour_segment, image, file);
    return std::string(file.begin(), file.end());
}

// The cast to unsigned char comes before toupper because a negative char is not a valid argument
// for it.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Extensions are held as one string with blanks between them; a row with none gives an empty list.
std::vector<std::string> extensions_of(const FileFormat& f) {
    std::vector<std::string> out;
    std::istringstream words{std::string(f.extensions)};
    for (std::string e; words >> e;)
        out.push_back(e);
    return out;
}

// Export and import take each row's name and extensions, in either case, and refuse a format
// whose row has no encoder or decoder; the help lists the rows of its direction.
TEST(FormatTable, EachRowIsTakenOrRefusedAsItSays) {
    TempDirectory dir;
    const std::string screen = screen_file(every_code());
    write_file("S.HLP", screen);
    const std::string export_help = run({"export", "--help"}).out;
    const std::string import_help = run({"import", "--help"}).out;
    for (const FileFormat& f : file_formats()) {
        SCOPED_TRACE(std::string(f.name));
        const std::string name(f.name);
        // Standard output has no extension, so the format's name is tested through "-" and its
        // extensions through file names.
        std::vector<std::vector<std::string>> exports{
            {"export", "S.HLP", "-o", "-", "--format", name}};
        for (const std::string& e : extensions_of(f)) {
            exports.push_back({"export", "S.HLP", "-o", "x." + e});
            exports.push_back({"export", "S.HLP", "-o", "X." + upper(e)});
        }
        for (const auto& words : exports) {
            // Word 3 is the output in each of these lists: "-", "x." with the extension, or "X."
            // with it in capitals.
            SCOPED_TRACE(words[3]);
            const Outcome r = run(words);
            // Refusal is tested first, so the looser check for pictures below applies only to
            // formats that can be exported.
            if (!f.exports()) {
                EXPECT_EQ(r.status, 2);
                EXPECT_NE(r.err.find(name + " cannot be exported"), std::string::npos) << r.err;
            } else if (f.picture) {
                // Drawn by the image export program, which this test may not find.
                EXPECT_TRUE(r.status == 0 ||
                            r.err.find("the image export program") != std::string::npos)
                    << r.err;
            } else {
                EXPECT_EQ(r.status, 0) << r.err;
            }
        }

        // A file this format's encoder wrote, where it has one.
        std::string file = "not a screen";
        // A row without an encoder keeps the junk text. That is enough for a refusal, since the
        // message expected then is about the format and not about the bytes.
        if (f.encode != nullptr) {
            const ExportSettings settings;
            file = f.encode(every_code(), {settings, "S.HLP", "S", {}}).bytes;
        }
        std::vector<std::vector<std::string>> imports{
            {"import", "-", "--format", name, "-o", "back.HLP"}};
        for (const std::string& e : extensions_of(f)) {
            write_file("in." + upper(e), file);
            imports.push_back({"import", "in." + upper(e), "-o", "back.HLP"});
        }
        for (const auto& words : imports) {
            SCOPED_TRACE(words[1]);
            // The bytes are passed as standard input each time, but only the command with "-"
            // names it as its source.
            const Outcome r = run(words, file);
            if (f.imports()) {
                EXPECT_EQ(r.status, 0) << r.err;
            } else {
                EXPECT_EQ(r.status, 2);
                EXPECT_NE(r.err.find(name + " cannot be imported"), std::string::npos) << r.err;
            }
        }

        // Two truths are compared, so a format missing from the help fails and so does one listed
        // there without being usable. The line break and indent before the name and the blank
        // after it keep a short name such as c from matching inside another word.
        EXPECT_EQ(export_help.find("\n  " + name + " ") != std::string::npos, f.exports());
        EXPECT_EQ(import_help.find("\n  " + name + " ") != std::string::npos, f.imports());
    }
}

// Each command line is paired with its whole error text, or with null where one line of any
// wording will do. The texts spell out the format names offered, so they have to change when the
// offer does.
TEST(FormatTable, NamesNoRowHasAreUsageErrors) {
    TempDirectory dir;
    write_file("S.HLP", screen_file(every_code()));
    write_file("art.gif", "GIF89a");
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"export", "S.HLP", "-o", "x.gif"},
         "glyphboardwright export: x.gif: its extension names no format; give --format png, ans, "
         "bin, xb, txt, html, c, h, asm or bas (see glyphboardwright export --help)\n"},
        {{"export", "S.HLP", "-o", "x.gif", "--format", "gif"},
         "glyphboardwright export: unknown format \"gif\"; give png, ans, bin, xb, txt, html, "
         "c, h, asm or bas (see glyphboardwright export --help)\n"},
        {{"export", "S.HLP", "-o", "noextension"}, nullptr},
        {{"export", "S.HLP", "-o", "x."}, nullptr},
        {{"import", "art.gif", "-o", "x.HLP"}, nullptr},
        {{"import", "art.gif", "-o", "x.HLP", "--format", "gif"}, nullptr},
        {{"import", "S.HLP", "-o", "x.HLP", "--format", "png"},
         "glyphboardwright import: png cannot be imported; give ans, bin, xb or txt (see "
         "glyphboardwright import --help)\n"},
        {{"import", "-", "-o", "x.HLP"},
         "glyphboardwright import: standard input has no extension to name its format; give "
         "--format ans, bin, xb or txt (see glyphboardwright import --help)\n"},
        // An option of one format given for another.
        {{"export", "S.HLP", "-o", "x.txt", "--ice"},
         "glyphboardwright export: --ice does not apply to txt (see glyphboardwright export "
         "--help)\n"},
        {{"import", "art.gif", "-o", "x.HLP", "--format", "ans", "--cp437"},
         "glyphboardwright import: --cp437 does not apply to ans (see glyphboardwright import "
         "--help)\n"},
    };
    for (const auto& c : cases) {
        // Every command line here has at least four words, and word 3 is the output name.
        SCOPED_TRACE(c.words[3] + " " + c.words.back());
        const Outcome r = run(c.words, "some bytes");
        EXPECT_EQ(r.status, 2);
        if (c.error != nullptr)
            EXPECT_EQ(r.err, c.error);
        else
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A refused command must leave nothing behind: only the two input files exist after all the
    // runs, so no output was created before the error was found.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"S.HLP", "art.gif"}));
}

// What a format carries comes back through its decoder: the character codes with a glyph of
// their own, or every code; the attributes, or the blank one.
TEST(FormatTable, EachRowsDecoderReadsWhatItsEncoderWrote) {
    const Screen original = every_code();
    for (const FileFormat& f : file_formats()) {
        // Reading back needs both directions, so rows that only export or only import are passed
        // over.
        if (f.encode == nullptr || f.decode == nullptr) continue;
        SCOPED_TRACE(std::string(f.name));
        const ExportSettings settings;
        const std::string bytes = f.encode(original, {settings, "S.HLP", "S", {}}).bytes;
        ImportSettings import;
        import.options.columns = 80;
        const ImportResult back =
            f.decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, import);
        ASSERT_TRUE(back.ok) << back.reason;
        // Counted over all the cells, including the codes that are not compared one by one, for
        // the two checks after the loop.
        int codes_kept = 0, colours_kept = 0;
        const auto want = original.cells(), got = back.screen.cells();
        for (std::size_t i = 0; i < want.size(); i += 2) {
            const std::uint8_t code = want[i];
            // True for 0x21 to 0x7E and 0x80 to 0xFE. So 0x41 must come back from every format,
            // while 0x0A, 0x20, 0x7F and 0xFF must do so only where the row claims every code.
            const bool printable = (code > 0x20 && code < 0x7F) || (code >= 0x80 && code < 0xFF);
            if (f.carries.every_code || printable) {
                EXPECT_EQ(got[i], code) << "cell " << i / 2;
            }
            codes_kept += got[i] == code;
            // A format without colours must give the blank attribute in each cell, not merely some
            // other one.
            EXPECT_EQ(got[i + 1], f.carries.colours ? want[i + 1] : blank_attribute)
                << "cell " << i / 2;
            colours_kept += got[i + 1] == want[i + 1];
        }
        // A format that says it changes some codes or colours does change them.
        EXPECT_EQ(codes_kept == int(want.size() / 2), f.carries.every_code);
        // Works in both directions: a row that claims colours fails if one of 2000 attributes is
        // lost, and a row that denies them fails if all survive.
        EXPECT_EQ(colours_kept == int(want.size() / 2), f.carries.colours);
    }
}

// The lines of the first block of lines indented by `indent` after `intro`, without it.
std::vector<std::string> block_after(const std::string& document, const std::string& intro,
                                     const std::string& indent) {
    std::vector<std::string> lines;
    const auto at = document.find(intro);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << intro << "\"";
        return lines;
    }
    // Reading starts at the intro, so a block indented alike earlier in the document is not taken.
    std::istringstream rest(document.substr(at));
    std::string line;
    bool inside = false;
    while (std::getline(rest, line)) {
        // The character after the indent must not be a blank, so deeper indented lines do not
        // count as part of the block. The size is tested before that character is looked at.
        if (line.starts_with(indent) && line.size() > indent.size() && line[indent.size()] != ' ') {
            inside = true;
            lines.push_back(line.substr(indent.size()));
        } else if (inside) {
            // Lines before the block are skipped, but the first one that does not fit after it has
            // begun ends it.
            break;
        }
    }
    return lines;
}

// Turns the manual page's escapes for a hyphen and an apostrophe into the plain characters, so
// that \-\-ice reads --ice. Each search begins again at the start of the text, and it comes to an
// end because neither replacement contains what is searched for.
std::string unescaped(std::string text) {
    for (const auto& [from, to] : {std::pair{"\\-", "-"}, std::pair{"\\(aq", "'"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

TEST(FormatTable, TheReadmeAndTheManualListTheTable) {
    std::vector<std::string> listing;
    std::istringstream lines(format_listing(FormatUse::any));
    // Each listing line loses its first two characters, its indent in the help, to compare with
    // blocks whose own indent is removed.
    for (std::string line; std::getline(lines, line);)
        listing.push_back(line.substr(2));
    // Both documents must have these words unbroken on one line, as the search does not join
    // lines.
    const std::string intro = "their extensions, and whether they";
    EXPECT_EQ(block_after(read_file(GBW_README), intro, "    "), listing) << GBW_README;
    // The manual page's example block: its lines up to .EE.
    const std::string manual = unescaped(read_file(GBW_MANUAL));
    std::vector<std::string> manual_listing;
    // If the intro is missing, the inner search gives npos, the outer one then finds nothing, and
    // the assertion below stops the test.
    const auto start = manual.find(".EX\n", manual.find(intro));
    ASSERT_NE(start, std::string::npos);
    // The 4 is the length of ".EX" with its line break, taken off both the start and the length.
    std::istringstream block(manual.substr(start + 4, manual.find(".EE\n", start) - start - 4));
    for (std::string line; std::getline(block, line);)
        manual_listing.push_back(line);
    EXPECT_EQ(manual_listing, listing) << GBW_MANUAL;

    // Each export option's text in the manual names the formats it applies to.
    const auto options = manual.find("Options for some formats only:");
    ASSERT_NE(options, std::string::npos);
    for (const FormatOption<ExportSettings>& o : export_format_options()) {
        SCOPED_TRACE(std::string(o.option.name));
        // The search starts at the heading, so an earlier mention of the same option is not taken
        // for its description.
        const auto flag = manual.find(std::string(o.option.name), options);
        ASSERT_NE(flag, std::string::npos);
        const auto text = manual.find('\n', flag) + 1;
        // The line after the option's own must begin with its formats, a colon and a blank.
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        EXPECT_EQ(manual.substr(text, manual.find('\n', text) - text)
                      .rfind(option_formats(o.bit, FormatUse::exported) + ": ", 0),
                  0u);
    }
}

} // namespace
} // namespace gbw
