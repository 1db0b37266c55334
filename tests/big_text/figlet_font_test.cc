// SPDX-License-Identifier: MIT
// FIGlet and TOIlet fonts read and laid out, with figlet and toilet as the judges of the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <zlib.h>

#include "big_text/big_font.hh"
#include "big_text/big_text.hh"
#include "big_text/figlet_font.hh"
#include "big_text/figlet_layout.hh"
#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "support/figlet_builder.hh"
#include "support/temp_directory.hh"
#include "support/tmux_pane.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

FigletFont font_of(const std::string& text) {
    FigletFile file = read_figlet(bytes_of(text), 1 << 20);
    EXPECT_TRUE(file.font) << file.problem;
    return file.font ? *file.font : FigletFont{};
}

// A glyph's rows as text: code page 437 glyphs, "$" for a hardblank.
std::string glyph_text(const std::optional<FigletGlyph>& glyph) {
    if (!glyph) return "none";
    std::string s;
    for (int r = 0; r < glyph->height; ++r) {
        for (const FigletCell c : glyph->row(r))
            append_utf8(s,
                        c == figlet_hardblank ? U'$' : cp437_glyph(static_cast<std::uint8_t>(c)));
        s += "|";
    }
    return s;
}

// The output width figlet is given, wider than any line judged.
constexpr int judged_width = 4000;

// The lines of the text laid out, as figlet prints them at that width: hardblanks blank,
// trailing blanks gone.
std::vector<std::string> laid_out(const FigletFont& font, std::u32string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        FigletLine line;
        for (const char32_t c : text.substr(start, end - start))
            if (const std::optional<FigletGlyph> g = font.drawn_glyph(c)) line.add(font, *g);
        for (int r = 0; r < font.height; ++r) {
            // figlet puts a line written right to left against the right margin.
            std::string s(font.right_to_left ? judged_width - 1 - line.width() : 0, ' ');
            if (static_cast<std::size_t>(r) < line.rows().size())
                for (const FigletCell c : line.rows()[static_cast<std::size_t>(r)])
                    append_utf8(s, c == figlet_hardblank
                                       ? U' '
                                       : cp437_glyph(static_cast<std::uint8_t>(c)));
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
            lines.push_back(s);
        }
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

std::vector<std::string> judged_lines(const std::string& command) {
    std::vector<std::string> lines;
    const std::string out = test::command_output(command);
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = std::min(out.find('\n', start), out.size());
        std::string line = out.substr(start, end - start);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The rows side by side from a little before where they first differ; empty when alike.
std::string first_difference(const std::vector<std::string>& ours,
                             const std::vector<std::string>& judged) {
    if (ours == judged) return {};
    std::string shown =
        "rows " + std::to_string(ours.size()) + " and " + std::to_string(judged.size()) + "\n";
    for (std::size_t r = 0; r < std::min(ours.size(), judged.size()); ++r) {
        if (ours[r] == judged[r]) continue;
        std::size_t at = 0;
        while (at < ours[r].size() && at < judged[r].size() && ours[r][at] == judged[r][at])
            ++at;
        const std::size_t from = at > 12 ? at - 12 : 0;
        shown += "row " + std::to_string(r) + " byte " + std::to_string(at) + ": ours   [" +
                 ours[r].substr(from, 30) + "]\n" + std::string(14, ' ') + "judged [" +
                 judged[r].substr(from, 30) + "]\n";
    }
    return shown;
}

std::u32string text_of(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(FigletFont, ReadsHeaderGlyphsAndTags) {
    const std::string standard_glyphs = test::figlet_font(
        "flf2a$ 2 1 8 -1 2 0 24463 3\ncomment one\ncomment two", 2,
        {{' ', {"$$", "$$"}}, {'A', {"/\\", "|"}}, {'B', {"B"}}},
        {{"196", {"Ä", "ä"}}, {"0x2591 light shade", {"░", "░"}}, {"-3", {"x", "x"}}});
    const FigletFont font = font_of(standard_glyphs);
    EXPECT_FALSE(font.toilet);
    EXPECT_EQ(font.height, 2);
    EXPECT_EQ(font.layout, FigletLayout::smushing); // 24463 holds 128 and rules 1-4 and 8
    EXPECT_EQ(font.rules, 15);
    EXPECT_EQ(glyph_text(font.glyph(' ')), "$$|$$|");
    // A row's end marks go, all of them; the glyph is as wide as its widest row.
    EXPECT_EQ(glyph_text(font.glyph('A')), "/\\|| |");
    EXPECT_EQ(glyph_text(font.glyph('B')), "B| |");
    EXPECT_EQ(glyph_text(font.glyph('@')), "||"); // empty
    EXPECT_EQ(glyph_text(font.glyph('C')), "||");
    EXPECT_EQ(glyph_text(font.glyph(0x2592)), "none");
    // The file is UTF-8 when it is valid UTF-8: Ä and ░ are code page 437's 8Eh and B0h.
    EXPECT_EQ(glyph_text(font.glyph(0xC4)), "Ä|ä|");
    EXPECT_EQ(glyph_text(font.glyph(0x2591)), "░|░|");
    EXPECT_FALSE(font.outside_cp437);

    // A tag gives a character again: its last glyph in the file stands, also where no glyph
    // before it holds a cell.
    std::vector<std::pair<std::string, std::vector<std::string>>> retellings;
    for (char c = 'A'; c <= 'Z'; ++c) {
        retellings.push_back({std::to_string(int{c}), {std::string(1, c)}});
        retellings.push_back({std::to_string(int{c}), {""}});
        retellings.push_back({std::to_string(int{c}), {std::string(1, char(c - 'A' + 'a'))}});
    }
    const FigletFont retold = font_of(test::figlet_font("flf2a$ 1 1 2 -1 0", 1, {}, retellings));
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(glyph_text(retold.glyph(c)), std::string(1, char(c - 'A' + 'a')) + "|") << c;

    const struct {
        const char* header;
        FigletLayout layout;
        int rules;
    } layouts[] = {
        {"flf2a$ 1 1 2 -1 0", FigletLayout::full_width, 0},
        {"flf2a$ 1 1 2 0 0", FigletLayout::fitting, 0},
        {"flf2a$ 1 1 2 5 0", FigletLayout::smushing, 5},
        {"flf2a$ 1 1 2 5 0 0 64", FigletLayout::fitting, 0},
        {"flf2a$ 1 1 2 0 0 0 128", FigletLayout::smushing, 0},
        {"flf2a$ 1 1 2 -1 0 0 0", FigletLayout::full_width, 0},
        {"tlf2a$ 1 1 2 0 0 0 191", FigletLayout::smushing, 63},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.header);
        const FigletFont f = font_of(test::figlet_font(l.header, 1, {{'!', {"!"}}}));
        EXPECT_EQ(f.layout, l.layout);
        EXPECT_EQ(f.rules, l.rules);
    }
}

TEST(FigletFont, ZippedFontsAndFaults) {
    const std::string font = test::figlet_font("tlf2a$ 1 1 2 0 0", 1, {{'A', {"▀▄"}}});
    // The font as the one member, "-", of a ZIP archive, deflated.
    std::string packed(compressBound(static_cast<uLong>(font.size())), '\0');
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(font.data()));
    z.avail_in = static_cast<uInt>(font.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    std::string zip("PK\x03\x04\x14\0\0\0\x08\0", 10);
    zip += std::string(16, '\0');
    zip += std::string("\x01\0\0\0-", 5);
    zip += packed;
    const FigletFont unpacked = font_of(zip);
    EXPECT_TRUE(unpacked.toilet);
    EXPECT_EQ(glyph_text(unpacked.glyph('A')), "▀▄|");

    const struct {
        std::string bytes;
        const char* problem; // empty: read, with the character outside code page 437 given
        char32_t outside;
    } cases[] = {
        {"GIF89a", "not a FIGlet or TOIlet font", 0},
        {"flf2a", "the file ends inside the font's header", 0},
        {"flf2a$ 1 1 2", "has 3 of the 5 numbers", 0},
        {"flf2a$ 0 1 2 0 0\n", "height 0 is not 1 to 255", 0},
        {"flf2a$ 1 1 2 0 3\nonly one comment line\n", "ends inside the font's comment", 0},
        {zip.substr(0, 40), "its ZIP archive ends inside the first member", 0},
        {zip.substr(0, 20), "ends inside the first member's header", 0},
        // Quadrants are no code page 437 characters; a tagged glyph of them is only left out.
        {test::figlet_font("tlf2a$ 1 1 2 0 0", 1, {{'A', {"▀▖▗"}}}), "", U'▖'},
        {test::figlet_font("tlf2a$ 1 1 2 0 0", 1, {{'A', {"A"}}}, {{"0x2598", {"▘"}}}), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        const FigletFile file = read_figlet(bytes_of(c.bytes), 1 << 20);
        if (*c.problem) {
            EXPECT_FALSE(file.font);
            EXPECT_NE(file.problem.find(c.problem), std::string::npos) << file.problem;
            continue;
        }
        ASSERT_TRUE(file.font) << file.problem;
        EXPECT_EQ(file.font->outside_cp437.value_or(0), c.outside);
        if (!c.outside) {
            EXPECT_FALSE(file.font->glyph(0x2598));
        }
    }
    // The archive's member is unpacked no further than the bound.
    const FigletFile bounded = read_figlet(bytes_of(zip), font.size() - 1);
    EXPECT_FALSE(bounded.font);
    EXPECT_NE(bounded.problem.find("over"), std::string::npos) << bounded.problem;
}

// Fonts drawn here for every layout and smushing rule, laid out as figlet lays them out: each
// sub-character that a rule names meets every other at the joins of one long line.
TEST(FigletLayout, EveryLayoutAndRuleAsFigletLaysThemOut) {
    test::TempDirectory dir;
    const std::string subs[] = {"_", "|", "/", "\\", "[", "]", "{", "}",
                                "(", ")", "<", ">",  "$", "x", "█", "░"};
    std::map<char, std::vector<std::string>> glyphs;
    std::string text;
    for (std::size_t i = 0; i < std::size(subs); ++i) {
        const char letter = static_cast<char>('a' + i);
        glyphs[letter] = {subs[i] + subs[i], subs[i] + " ", " " + subs[i]};
        for (std::size_t j = 0; j < std::size(subs); ++j)
            text += std::string(1, letter) + static_cast<char>('a' + j);
    }
    glyphs['A'] = {"|", "|", "_"}; // a glyph one column wide
    glyphs['B'] = {"  x", " $x", "xx "};
    text += "AaAAbBBaBA";
    const char* const layouts[] = {
        "-1 0",
        "0 0",
        "1 0",
        "2 0",
        "4 0",
        "8 0",
        "16 0",
        "32 0",
        "63 0",
        "0 0 0 0",
        "0 0 0 64",
        "0 0 0 128",
        "0 0 0 129",
        "0 0 0 130",
        "0 0 0 132",
        "0 0 0 136",
        "0 0 0 144",
        "0 0 0 160",
        "0 0 0 191",
        "-1 0 0 63",
        // Written right to left.
        "0 0 1 0",
        "0 0 1 64",
        "0 0 1 128",
        "0 0 1 191",
    };
    for (const char* const kind : {"flf", "tlf"}) {
        for (const char* const layout : layouts) {
            SCOPED_TRACE(std::string(kind) + " " + layout);
            const std::string font_text =
                test::figlet_font(std::string(kind) + "2a$ 3 2 4 " + layout, 3, glyphs);
            std::ofstream(dir.path() / (std::string("judged.") + kind)) << font_text;
            const std::vector<std::string> expected =
                judged_lines("figlet -d " + dir.path().string() + " -f judged." + kind + " -w " +
                             std::to_string(judged_width) + " " + text);
            ASSERT_EQ(expected.size(), 3u) << "figlet drew nothing";
            EXPECT_EQ(first_difference(laid_out(font_of(font_text), text_of(text)), expected), "")
                << text;
            fs::remove(dir.path() / (std::string("judged.") + kind));
        }
    }
}

// A font's character 0 is drawn for every character it lacks, as figlet draws it.
TEST(FigletLayout, TheMissingCharacterStandsInForWhatTheFontLacks) {
    test::TempDirectory dir;
    const std::string font_text = test::figlet_font("flf2a$ 2 1 4 0 0 0 128", 2,
                                                    {{'A', {"/\\", "||"}}}, {{"0", {"??", "!!"}}});
    std::ofstream(dir.path() / "missing.flf") << font_text;
    const FigletFont font = font_of(font_text);
    // figlet reads its text as UTF-8 with the control file utf8.
    EXPECT_EQ(first_difference(laid_out(font, U"A\u00E9A\u2591"),
                               judged_lines("figlet -d " + dir.path().string() +
                                            " -f missing.flf -C /usr/share/figlet/utf8.flc -w "
                                            "4000 A\u00E9A\u2591")),
              "");
    // A character the font draws empty is drawn as nothing: that one it lacks.
    EXPECT_EQ(missing_characters(font, U"A\u00E9z"), U"z");
    EXPECT_EQ(characters_held(font), "A");
}

std::vector<std::string> texts_to_judge() {
    std::vector<std::string> texts = {"Help", "Hi there!", "a_|/[b(x)<y>"};
    std::string all;
    for (char c = '!'; c <= '~'; ++c)
        all += c;
    for (std::size_t i = 0; i < all.size(); i += 12)
        texts.push_back(all.substr(i, 12));
    return texts;
}

// What a font read for a text says of it: whether and why it is refused, and the text drawn.
std::string reading_for(const FigletFile& file, std::u32string_view text) {
    if (!file.font) return "no font: " + file.problem;
    std::string said = "outside " + std::to_string(file.font->outside_cp437.value_or(0)) + "; ";
    for (const char32_t c : missing_characters(*file.font, text))
        append_utf8(said, c);
    said += "\n";
    for (const std::string& line : laid_out(*file.font, text))
        said += line + "\n";
    return said;
}

// The font read for a text keeps only the glyphs the text draws, and says and draws the
// same as the font read whole: a font built here for each way that could differ, and each of
// Debian's.
TEST(FigletFont, ReadForATextItDrawsAndRefusesAsReadWhole) {
    std::map<char, std::vector<std::string>> letters = {
        {' ', {"$", "$"}}, {'A', {"/\\", "||"}}, {'H', {"|_|", "| |"}}, {'x', {"><", "<>"}}};
    const std::vector<std::pair<std::string, std::vector<std::string>>> tagged = {
        {"0", {"??", "!!"}},
        // Later glyphs of a character stand in for earlier ones, unless they need what code
        // page 437 lacks.
        {"65 A again", {"AA", "aa"}},
        {"0x48", {"h\u2596", "h"}},
        {"0x2591", {"\u2591", "\u2592"}},
        {"0x2591", {"\u2593", "\u2588"}},
        {"-5", {"minus", "five"}},
    };
    std::string crlf;
    for (const char c : test::figlet_font("flf2a$ 2 1 4 0 0 0 128", 2, letters, tagged))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::map<char, std::vector<std::string>> outside = letters;
    outside['#'] = {"\u2598", ""}; // the first code page 437 lacks
    outside['q'] = {"\u2596", ""};
    std::map<char, std::vector<std::string>> tabbed = letters;
    tabbed['#'] = {"a\tb", ""};
    // The hardblank, and rows' end marks, may be what code page 437 lacks: they draw no cell,
    // but the same character within a later row does.
    const auto odd_marks = [](std::map<char, std::vector<std::string>> glyphs) {
        std::string font = test::figlet_font("tlf2a\u2596 2 1 4 0 0", 2, glyphs);
        for (std::size_t at = 0; (at = font.find("@", at)) != std::string::npos;)
            font.replace(at, 1, "\u2597");
        return font;
    };
    const std::map<char, std::vector<std::string>> marked = {
        {' ', {"\u2596", "\u2596"}}, {'A', {"A\u2596", "AA"}}, {'x', {"x", "x"}}};
    std::map<char, std::vector<std::string>> marked_within = marked;
    marked_within['y'] = {"\u2597y", "y"};
    const auto cut_after = [](const std::string& font, const std::string& end) {
        return font.substr(0, font.find(end) + end.size());
    };
    const std::string fonts[] = {
        test::figlet_font("flf2a$ 2 1 4 0 0 0 128", 2, letters, tagged),
        test::figlet_font("tlf2a$ 2 1 4 0 0 0 128", 2, letters, tagged),
        crlf,
        test::figlet_font("tlf2a$ 2 1 4 0 0", 2, outside),
        test::figlet_font("flf2a$ 2 1 4 0 0", 2, tabbed),
        odd_marks(marked),
        odd_marks(marked_within),
        // Latin-1, not UTF-8: each byte a character.
        test::figlet_font("flf2a$ 2 1 4 0 0", 2, {{'A', {"\xC4", "\xE9"}}, {'#', {"\xA4", ""}}}),
        // Ending inside a glyph: those before it stay, and its rows still count.
        test::figlet_font("flf2a$ 2 1 4 0 0", 2, letters).substr(0, 60),
        cut_after(test::figlet_font("tlf2a$ 2 1 4 0 0", 2, {{'#', {"\u2598", ""}}}), "\u2598@\n"),
        "flf2a$ 2 1 4 0 1\ncomment\n",
    };
    const std::u32string texts[] = {U"A", U"Hx",    U"AHA x",     U"\u2591A\u00E9",
                                    U"#", U"zq\nA", U"\u00C4H\n", U""};
    const FigletFont tags = font_of(fonts[0]);
    EXPECT_EQ(glyph_text(tags.glyph('A')), "AA|aa|");
    EXPECT_EQ(glyph_text(tags.glyph('H')), "|_||| ||");
    EXPECT_EQ(glyph_text(tags.glyph(0x2591)), "▓|█|");
    EXPECT_FALSE(tags.glyph(static_cast<char32_t>(-5)));
    for (const std::string& font : fonts) {
        const FigletFile whole = read_figlet(bytes_of(font), 1 << 20);
        for (const std::u32string& text : texts) {
            std::string shown = font.substr(0, 40) + ": ";
            for (const char32_t c : text)
                append_utf8(shown, c);
            SCOPED_TRACE(shown);
            const FigletFile part = read_figlet(bytes_of(font), 1 << 20, FontUse::drawn, text);
            EXPECT_EQ(reading_for(part, text), reading_for(whole, text));
            if (!part.font) continue;
            std::u32string kept = text + U'\0';
            std::sort(kept.begin(), kept.end());
            kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
            EXPECT_LE(part.font->places.size(), kept.size());
            for (const FigletFont::Place& place : part.font->places)
                EXPECT_NE(kept.find(place.code), std::u32string::npos)
                    << static_cast<unsigned>(place.code);
        }
    }

    const fs::path folder = "/usr/share/figlet";
    int compared = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".flf" && extension != ".tlf") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const FigletFile whole = read_figlet(bytes_of(bytes), 16 << 20);
        ++compared;
        std::vector<std::string> judged = texts_to_judge();
        judged.push_back("\u00C4\u00DF Glyph 42!");
        for (const std::string& ascii : judged) {
            SCOPED_TRACE(entry.path().filename().string() + ": " + ascii);
            std::u32string text;
            const std::span<const std::uint8_t> utf8 = bytes_of(ascii);
            for (std::size_t at = 0; at < utf8.size();)
                text += next_utf8(utf8, at).value_or(U'?');
            EXPECT_EQ(
                reading_for(read_figlet(bytes_of(bytes), 16 << 20, FontUse::drawn, text), text),
                reading_for(whole, text));
        }
    }
    EXPECT_GE(compared, 20) << "figlet's and toilet's fonts are not installed";
}

// Debian's own fonts, those code page 437 can draw, as figlet draws them; the TOIlet fonts
// drawn in block characters also as toilet draws them.
TEST(FigletLayout, DebiansFontsAsFigletAndToiletDrawThem) {
    const fs::path folder = "/usr/share/figlet";
    int judged = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().stem().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".flf" && extension != ".tlf") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const FigletFile file = read_figlet(bytes_of(bytes), 16 << 20);
        ASSERT_TRUE(file.font) << name << ": " << file.problem;
        if (file.font->outside_cp437) continue;
        ++judged;
        for (const std::string& text : texts_to_judge()) {
            SCOPED_TRACE(name + ": " + text);
            EXPECT_EQ(first_difference(laid_out(*file.font, text_of(text)),
                                       judged_lines("figlet -f " + name + " -w " +
                                                    std::to_string(judged_width) + " -- " +
                                                    quoted(text))),
                      "");
        }
    }
    EXPECT_GE(judged, 20) << "figlet's and toilet's fonts are not installed";
    for (const char* name : {"pagga", "mono9", "emboss2", "bigmono9"}) {
        SCOPED_TRACE(name);
        std::ifstream in(folder / (std::string(name) + ".tlf"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const FigletFile file = read_figlet(bytes_of(bytes), 16 << 20);
        ASSERT_TRUE(file.font) << file.problem;
        EXPECT_FALSE(file.font->outside_cp437);
        for (const std::string& text : {std::string("Help"), std::string("Glyph 42!")})
            EXPECT_EQ(first_difference(laid_out(*file.font, text_of(text)),
                                       judged_lines(std::string("toilet -f ") + name + " -w " +
                                                    std::to_string(judged_width) + " -- " +
                                                    quoted(text))),
                      "")
                << text;
    }
}

} // namespace
} // namespace gbw
