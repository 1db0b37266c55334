// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/key_listing.hh"
#include "app/key_table.hh"
#include "platform/pc_key.hh"
#include "support/file_text.hh"

namespace gbw {
namespace {

// Code 1 occurs three times, twice as a one-byte key and once as an extended key, so the array
// serves both checks below: its first two elements are distinct keys, and the third repeats the
// first.
constexpr std::array<KeyBinding, 3> twice{{{one_byte_key(1), "a", nullptr},
                                           {extended_key(1), "b", nullptr},
                                           {one_byte_key(1), "c", nullptr}}};
static_assert(each_key_bound_once(std::span(twice).first(2)), "one-byte and extended keys differ");
static_assert(!each_key_bound_once(twice), "a key bound twice is found");

// Codes with a name of their own, printable characters and codes without a name take different
// routes: 'x' names itself, while 200 becomes "code 200" as a one-byte key and "scan code 200" as
// an extended one.
TEST(KeyListing, KeyNames) {
    const struct {
        KeySlot key;
        const char* name;
    } cases[] = {
        {one_byte_key(ascii::backspace), "Backspace"},
        {one_byte_key(ascii::ctrl_l), "Ctrl-L"},
        {one_byte_key('x'), "x"},
        {one_byte_key(200), "code 200"},
        {extended_key(scan::shift_tab), "Shift-Tab"},
        {extended_key(scan::f10), "F10"},
        {extended_key(scan::shift_f3), "Shift-F3"},
        {extended_key(scan::ctrl_f6), "Ctrl-F6"},
        {extended_key(scan::alt_f10), "Alt-F10"},
        {extended_key(scan::alt_0), "Alt-0"},
        {extended_key(scan::alt_minus), "Alt-minus"},
        {extended_key(scan::ctrl_page_up), "Ctrl-PgUp"},
        {extended_key(scan::alt_u), "Alt-U"},
        {extended_key(scan::alt_backspace), "Alt-Backspace"},
        {extended_key(scan::alt_del), "Alt-Del"},
        {extended_key(scan::f11), "F11"},
        {extended_key(scan::alt_f12), "Alt-F12"},
        {extended_key(200), "scan code 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_name(c.key), c.name);
    }
}

TEST(KeyListing, OneLinePerKeyOrRunOfKeysBoundAlikeInTheKeyTablesOrder) {
    const std::string listing = key_listing();
    // The place from which the next line is searched. It only moves forward, so a line that is
    // present but stands before its predecessor is not found and fails the test.
    std::size_t at = 0;
    for (const char* line : {
             "Backspace               step left and erase\n",
             "Esc                     erase to the end of the row\n",
             "other characters        type the character\n",
             "Alt-Backspace           undo\n",
             "Shift-Tab               5 columns left within the row\n",
             "F6                      character 127 repeated to the right\n",
             "F7                      types \"12345\"\n",
             "F8                      types 5 spaces\n",
             "F9                      toggle the sound switch\n",
             "Shift-F10               repeat the cell downward\n",
             "Alt-F1 … Alt-F10        select attribute 1-10, with Ctrl redefine it\n",
             "Ctrl-End, Ctrl-PgDn, Ctrl-Home  type an arrow character\n",
             "Alt-1 … Alt-=           type a box character\n",
             "Ctrl-PgUp               type an arrow character\n",
         }) {
        SCOPED_TRACE(line);
        const auto found = listing.find(line, at);
        // Stops the test here, since the lines below index the listing with this position and
        // would run outside it for npos.
        ASSERT_NE(found, std::string::npos) << listing;
        // The match has to begin a line; otherwise a short key name could be found at the end of a
        // longer one, as F10 is within Shift-F10.
        EXPECT_TRUE(found == 0 || listing[found - 1] == '\n');
        at = found + 1;
    }
    // Each binding is listed once, and F7 and F8 beside them.
    std::size_t keys = 0;
    // A run counts with all its keys, not as one line: Alt-F1 … Alt-F10 adds ten. The total
    // therefore shows a binding dropped or listed twice even if its line is not among those
    // searched for above.
    for (const KeyListingLine& line : key_listing_lines())
        keys += line.keys.size();
    EXPECT_EQ(keys, editor_key_bindings().size() + 2);
}

TEST(KeyListing, FitsATerminalOf80Columns) {
    std::istringstream listing(key_listing());
    for (std::string line; std::getline(listing, line);) {
        std::size_t characters = 0;
        // Counts characters, not bytes, by leaving out UTF-8 continuation bytes, whose top two
        // bits are 10. The "…" of a run is E2 80 A6: E2 is counted, 80 and A6 are not, so it takes
        // one column.
        for (const char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(characters, 80u) << line;
    }
}

// The words of one section of a document, split at blanks, quotes, "/" and ","; the manual
// page's "\-" is a hyphen.
std::set<std::string> section_words(const char* path, const std::string& heading,
                                    const std::string& next_heading) {
    std::string document = test::read_file(path);
    // Searches from the start again after each replacement; every pass shortens the text by one
    // character, so the loop ends.
    for (std::size_t at; (at = document.find("\\-")) != std::string::npos;)
        document.replace(at, 2, "-");
    const auto start = document.find(heading);
    std::set<std::string> words;
    if (start == std::string::npos) {
        // The fatal ASSERT macros need a function returning void, so the failure is recorded here
        // and an empty set returned; the caller then reports the keys as missing too.
        ADD_FAILURE() << "no " << heading << " in " << path;
        return words;
    }
    // Starting one past the heading's own newline keeps it from matching itself, since "\n##
    // Keys\n" also begins with "\n## ". For the last section the result is npos, and substr then
    // takes the rest of the document.
    const auto end = document.find(next_heading, start + 1);
    std::string word;
    for (const char c : document.substr(start, end - start)) {
        if (c == ' ' || c == '\n' || c == '/' || c == ',' || c == '"') {
            // Separators in a row, such as a comma and a blank, leave an empty word, which is not
            // stored.
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

TEST(KeyListing, TheReadmeAndTheManualNameEveryBoundKey) {
    const struct {
        const char* path;
        const char* heading;
        const char* next_heading;
    } documents[] = {
        {GBW_README, "\n## Keys\n", "\n## "},
        {GBW_MANUAL, "\n.SH KEYS\n", "\n.SH "},
    };
    for (const auto& document : documents) {
        const std::set<std::string> words =
            section_words(document.path, document.heading, document.next_heading);
        // A run of keys is written as its first and its last.
        for (const KeyListingLine& line : key_listing_lines())
            for (std::size_t i = 0; i < line.keys.size(); ++i) {
                // Only the two ends of a run are looked up: for Alt-F1 … Alt-F10, the eight keys
                // between them need not be in the document.
                if (line.run && i != 0 && i != line.keys.size() - 1) continue;
                EXPECT_TRUE(words.contains(line.keys[i]))
                    << line.keys[i] << " (" << line.description << ") is missing from "
                    << document.path;
            }
    }
}

} // namespace
} // namespace gbw
