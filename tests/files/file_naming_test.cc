// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "files/file_naming.hh"
#include "files/save_load.hh"
#include "support/memory_files.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::MemoryFiles;
using test::Session;

// 37 characters, but the 20-cell field starts in column 37 over the last blank, which is why the
// tests compare only the first 36.
const std::string prefix_prompt = "ENTER PREFIX: (Drive:\\path\\prefix):  ";
// 28 characters, so the three cells of the suffix are columns 29-31.
const std::string suffix_prompt = "ENTER SUFFIX: (EXTension):  ";

// An accepted prefix is stored filled up to 20 characters, while the untouched default is the bare
// "A:Z". Expecting one or the other thus also tells whether the question was answered.
std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

// Counts the tones of 37, 237 and so on up to 2837, 15 in a complete chirp.
int rising_chirp_tones(const std::vector<Tone>& tones) {
    int n = 0;
    for (int k = 0; k < 15; ++k)
        n += test::heard(tones, 37 + 200 * k, tick_fraction(19));
    return n;
}

// The dialogue at start-up: the first-start flag set, and `keys` typed into it.
void start_up_naming(Session& s, std::string_view keys) {
    // With this flag set the dialogue skips the confirmation, so `keys` starts with the answer to
    // the prefix question and not with a second Ctrl-F6.
    s.editor.first_start = true;
    s.host.add_keys(test::keys(keys));
    file_naming_dialogue(s.editor);
}

TEST(FileNaming, StartUpAsksWithoutConfirmation) {
    Session s;
    s.prepare();
    // The script ends inside the prefix question, which the screen then shows.
    start_up_naming(s, "");
    EXPECT_FALSE(s.editor.first_start);
    ASSERT_EQ(s.tones().size(), 30u) << "rising and falling chirp, no key in between";
    EXPECT_EQ(rising_chirp_tones(s.tones()), 15);
    // Index 15 is the first tone after the 15 rising ones, the start of the falling chirp.
    EXPECT_EQ(s.tones()[15].frequency, 3000);
    EXPECT_EQ(s.row_text(1, 56), prefix_prompt.substr(0, 36) + padded("A:Z", 20));
    for (int c = 1; c <= 36; ++c)
        EXPECT_EQ(s.attribute(1, c), 0x07) << c;
    for (int c = 37; c <= 56; ++c)
        EXPECT_EQ(s.attribute(1, c), 0x09) << c;
    EXPECT_EQ(s.attribute(1, 57), 0x07);
    EXPECT_EQ(s.character(24, 80), 'N');
    EXPECT_EQ(s.character(25, 80), 'M');
    EXPECT_EQ(s.attribute(24, 80), 0x70);
    EXPECT_EQ(s.attribute(25, 80), 0x70);
    EXPECT_EQ(s.machine.cursor().row, 0);
    // Zero-based, so this is column 37, the first cell of the field.
    EXPECT_EQ(s.machine.cursor().column, 36);
    EXPECT_TRUE(s.machine.cursor().visible);
}

TEST(FileNaming, BothQuestionsAnsweredSetPrefixAndSuffix) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 5, 9);
    s.editor.current_foreground = 14;
    // The second Ctrl-F6 confirms the first. <Esc> empties a field before the new text is typed;
    // without it the letters would go over the old ones and leave the rest standing.
    s.run_loop(R"(<C-F6> <C-F6> <Esc> "B:\X\Y" <Enter> <Esc> "TXT" <Enter>)");
    EXPECT_EQ(s.editor.file_prefix, padded("B:\\X\\Y", 20));
    EXPECT_EQ(s.editor.file_suffix, "TXT");
    EXPECT_EQ(test::fanfares(s.tones()), 1);
    EXPECT_EQ(test::beeps(s.tones()), 0);
    EXPECT_EQ(rising_chirp_tones(s.tones()), 15);
    // The suffix question over the start of the prefix question, all in the current attribute.
    EXPECT_EQ(s.row_text(5, 57),
              suffix_prompt + "TXT" + prefix_prompt.substr(31, 5) + padded("B:\\X\\Y", 20) + " ");
    // The 56 cells are 28 of the suffix prompt, 3 of the suffix, 5 left over from the prefix
    // prompt and 20 of the prefix field.
    for (int c = 1; c <= 56; ++c)
        EXPECT_EQ(s.attribute(5, c), 0x0E) << c;
    // The indicator cells are left as zero bytes, not as blanks in 07h.
    EXPECT_EQ(s.character(24, 80), 0);
    EXPECT_EQ(s.attribute(25, 80), 0);
    EXPECT_EQ(s.editor.cursor_row, 5);
    EXPECT_EQ(s.editor.cursor_column, 9);
    // The blank in front of the number and the padding of the prefix both disappear from the name.
    EXPECT_EQ(screen_file_name(s.editor.file_prefix, " 7", s.editor.file_suffix), "B:\\X\\Y7.TXT");
}

TEST(FileNaming, StartUpAnsweredWithEnterKeepsTheDefaults) {
    Session s;
    s.prepare();
    start_up_naming(s, "<Enter> <Enter>");
    EXPECT_EQ(s.editor.file_prefix, padded("A:Z", 20));
    EXPECT_EQ(s.editor.file_suffix, "HLP");
    EXPECT_EQ(test::fanfares(s.tones()), 1);
    EXPECT_EQ(s.row_text(1, 31), suffix_prompt + "HLP");
    EXPECT_EQ(s.character(24, 80), 0);
}

TEST(FileNaming, BlankPrefixIsAskedForAgainFromTheStoredOne) {
    Session s;
    s.prepare();
    // <Esc> wipes the "X" and <Enter> on the empty field beeps. The question starts over from the
    // stored A:Z, so the "Q" replaces just its first letter and gives Q:Z.
    s.run_loop(R"(<C-F6> <C-F6> "X" <Esc> <Enter> "Q" <Enter> <Enter>)");
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(s.editor.file_prefix, padded("Q:Z", 20));
    EXPECT_EQ(test::fanfares(s.tones()), 1);

    Session t;
    t.prepare();
    // The blank goes over the "A" and the "B" over the colon. A prefix that begins with a blank is
    // refused even though more text follows.
    t.run_loop(R"(<C-F6> <C-F6> " B" <Enter>)");
    EXPECT_EQ(test::beeps(t.tones()), 1);
    EXPECT_EQ(t.editor.file_prefix, "A:Z");
    // The question is back on the screen with the stored prefix.
    EXPECT_EQ(t.row_text(1, 56), prefix_prompt.substr(0, 36) + padded("A:Z", 20));
}

TEST(FileNaming, BlankSuffixKeepsTheOldOneWithoutFanfare) {
    Session s;
    s.prepare();
    // The prefix is accepted and stays changed although the suffix is then left blank. That ends
    // the dialogue quietly, with neither beep nor fanfare.
    s.run_loop(R"(<C-F6> <C-F6> "B" <Enter> <Esc> <Enter>)");
    EXPECT_EQ(s.editor.file_prefix, padded("B:Z", 20));
    EXPECT_EQ(s.editor.file_suffix, "HLP");
    EXPECT_EQ(test::fanfares(s.tones()), 0);
    EXPECT_EQ(test::beeps(s.tones()), 0);
    EXPECT_EQ(s.character(24, 80), 0);
    EXPECT_EQ(s.character(25, 80), 0);
    EXPECT_EQ(s.row_text(1, 31), suffix_prompt + "   ");
}

TEST(FileNaming, SuffixStartingWithABlankIsAskedForAgain) {
    Session s;
    s.prepare();
    // The refused " X" is not kept: the "T" is typed over the stored HLP, which gives TLP.
    s.run_loop(R"(<C-F6> <C-F6> <Enter> " X" <Enter> "T" <Enter>)");
    EXPECT_EQ(test::beeps(s.tones()), 1);
    EXPECT_EQ(s.editor.file_suffix, "TLP");
    EXPECT_EQ(test::fanfares(s.tones()), 1);
}

TEST(FileNaming, PrefixWithABlankAndOneLetterSuffixMakeTheirNames) {
    MemoryFiles files;
    Session s{files};
    s.prepare();
    // <Tab> blanks the rest of the suffix field and ends the question, since the save follows with
    // no <Enter> between. The file name stops at the first blank of the prefix, so "A:MY FILE" and
    // number 7 give A:MY7.A, while the stored prefix keeps its full text.
    s.run_loop(R"(<C-F6> <C-F6> "A:MY FILE" <Enter> "A" <Tab> <C-F2> <C-F2> "7" <Enter>)");
    EXPECT_EQ(s.editor.file_prefix, padded("A:MY FILE", 20));
    EXPECT_EQ(s.editor.file_suffix, "A  ");
    EXPECT_EQ(test::fanfares(s.tones()), 2);
    EXPECT_EQ(files.stored.count("A:MY7.A"), 1u);

    // The next run shows the whole prefix again.
    s.run_loop("<C-F6> <C-F6>");
    EXPECT_EQ(s.row_text(1, 56), prefix_prompt.substr(0, 36) + padded("A:MY FILE", 20));
}

TEST(FileNaming, OnRow24Or25OnlyBuzzes) {
    for (const int row : {24, 25}) {
        SCOPED_TRACE("row " + std::to_string(row));
        Session s;
        s.prepare();
        s.editor.cursor_row = Row(row);
        const auto before = s.page();
        // A single Ctrl-F6, as the command refuses before it asks for confirmation. The unchanged
        // page shows that not even the indicator was drawn.
        s.run_loop("<C-F6>");
        ASSERT_EQ(s.tones().size(), 1u);
        EXPECT_EQ(test::error_buzzes(s.tones()), 1);
        EXPECT_EQ(s.page(), before);
    }
}

TEST(FileNaming, WrongConfirmationKeyBeepsAndChangesNothing) {
    for (const char* keys : {"<C-F6> <Enter>", R"(<C-F6> "x")", "<C-F6> <F6>", "<C-F6> <C-F2>"}) {
        SCOPED_TRACE(keys);
        Session s;
        s.prepare();
        s.editor.cursor_row = Row(3);
        const auto before = s.row_text(3);
        s.run_loop(keys);
        EXPECT_EQ(test::beeps(s.tones()), 1);
        EXPECT_EQ(rising_chirp_tones(s.tones()), 15);
        // 15 rising tones and one beep: the falling chirp belongs to a confirmed command and must
        // not sound.
        EXPECT_EQ(s.tones().size(), 16u);
        EXPECT_EQ(s.row_text(3), before);
        EXPECT_EQ(s.row_text(1), std::string(80, ' '));
        for (const int row : {24, 25}) {
            EXPECT_EQ(s.character(row, 80), 0);
            EXPECT_EQ(s.attribute(row, 80), 0);
        }
        EXPECT_EQ(s.editor.file_prefix, "A:Z");
    }
}

TEST(FileNaming, FortyColumnColourDisplayShortensThePrefixPrompt) {
    Session s;
    s.prepare(DisplayKind::colour, 40);
    start_up_naming(s, "");
    // The 36 columns before the field and its 20 cells would need 56, so on 40 columns the prompt
    // is cut to 14 characters and the field takes columns 15-34.
    EXPECT_EQ(s.row_text(1), "ENTER PREFIX: " + padded("A:Z", 20) + "      ");
    for (int c = 15; c <= 34; ++c)
        EXPECT_EQ(s.attribute(1, c), 0x09) << c;
    EXPECT_EQ(s.attribute(1, 35), 0x07);
    EXPECT_EQ(s.machine.cursor().column, 14);
    EXPECT_EQ(s.character(24, 40), 'N');
    EXPECT_EQ(s.character(25, 40), 'M');

    Session t;
    t.prepare(DisplayKind::colour, 40);
    // <End> goes to the last of the 20 cells, so the "Q" is stored behind the blanks. On the
    // screen it is in column 34, past the 31 columns of the suffix question, and stays visible
    // there.
    start_up_naming(t, R"(<End> "Q" <Enter> <Esc> "DAT" <Enter>)");
    EXPECT_EQ(t.editor.file_prefix, padded("A:Z", 19) + "Q");
    EXPECT_EQ(t.editor.file_suffix, "DAT");
    EXPECT_EQ(t.row_text(1), suffix_prompt + "DAT" + "  Q" + "      ");
}

TEST(FileNaming, MonochromeAtWidth40RunsPastTheDesignWidth) {
    Session s;
    s.prepare(DisplayKind::monochrome, 40);
    start_up_naming(s, "");
    // The long prompt is used because the choice depends on the columns of the display, not on the
    // design width. The indicator does follow the design width and stands in column 40.
    EXPECT_EQ(s.row_text(1, 56), prefix_prompt.substr(0, 36) + padded("A:Z", 20));
    EXPECT_EQ(s.character(24, 40), 'N');
}

} // namespace
} // namespace gbw
