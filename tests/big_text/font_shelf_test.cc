// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "big_text/shelf_fonts.hh"
#include "support/tdf_builder.hh"
#include "support/temp_directory.hh"

#include <sys/stat.h>

namespace gbw {
namespace {

namespace fs = std::filesystem;

// The expected list is rebuilt for each case in the order the search has to keep: the user's
// folder if there is one, the two system folders, and the FIGlet folder last. "/data" gives
// "/data/glyphboardwright/fonts" ahead of the folders under /usr.
TEST(FontShelf, Folders) {
    const std::string local = "/glyphboardwright/fonts";
    const std::string system_folders[] = {"/usr/local/share/glyphboardwright/fonts",
                                          "/usr/share/glyphboardwright/fonts"};
    const struct {
        // An empty or relative value counts as unset, just like null: "" and "relative/data" both
        // fall back to "/home/u/.local/share". If the home folder is null or empty too, the user's
        // entry is left out rather than built on an empty prefix.
        const char* xdg;
        const char* home;
        const char* first; // null: only the system's folders
        const char* figlet;
        // This folder is expected as given, without the suffix the other folders get; null and
        // empty both lead to the default.
        const char* figlet_folder;
    } cases[] = {
        {"/data", "/home/u", "/data", nullptr, "/usr/share/figlet"},
        {nullptr, "/home/u", "/home/u/.local/share", "/f", "/f"},
        {"", "/home/u", "/home/u/.local/share", "", "/usr/share/figlet"},
        {"relative/data", "/home/u", "/home/u/.local/share", nullptr, "/usr/share/figlet"},
        {nullptr, nullptr, nullptr, nullptr, "/usr/share/figlet"},
        {nullptr, "", nullptr, nullptr, "/usr/share/figlet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "none");
        std::vector<std::string> expected;
        if (c.first) expected.push_back(c.first + local);
        expected.insert(expected.end(), std::begin(system_folders), std::end(system_folders));
        expected.push_back(c.figlet_folder);
        EXPECT_EQ(font_folders(c.xdg, c.home, c.figlet), expected);
    }
}

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FontShelf, FilesOfEachFolderInNameOrderAndFontsNumberedAcross) {
    test::TempDirectory dir;
    const fs::path one = dir.path() / "one";
    const fs::path two = dir.path() / "two";
    fs::create_directories(one);
    fs::create_directories(two);
    // A folder must not be listed as a font file, even when its name ends in .tdf.
    fs::create_directories(one / "folder.tdf");
    const std::string a = test::tdf_font("A", 1, 1, {{'A', 1, 1, "A"}});
    const std::string b = test::tdf_font("B", 1, 1, {{'B', 1, 1, "B"}});
    write(one / "zz.tdf", test::tdf_file({a}));
    // Two fonts in one file make the number on the shelf differ from the number in the file: this
    // file holds shelf numbers 1 and 2, zz.tdf holds 3 and bad.tdf holds 4.
    write(one / "Mixed.TdF", test::tdf_file({a, b}));
    write(one / "notes.txt", test::tdf_file({b}));
    // The whole font before the junk still counts, and the file is reported as a problem as well.
    write(two / "bad.tdf", test::tdf_file({b}) + "junk");
    // The first 100 bytes end inside the font's header, so this file gives a problem and no font.
    write(two / "cut.TDF", test::tdf_file({a}).substr(0, 100));
    // FIGlet and TOIlet fonts come after every TheDraw font.
    write(one / "b.flf", "flf2a$ 1 1 2 -1 0\n");
    write(one / "a.TLF", "tlf2a$ 1 1 2 -1 0\n");
    write(two / "a.flf", "flf2a$ 1 1 2 -1 0\n");

    // The missing folder in the middle adds no path and does not keep the search from the folder
    // after it. notes.txt is passed over for its ending, although its bytes are a valid font file.
    const std::vector<std::string> paths =
        font_files_in({one.string(), (dir.path() / "missing").string(), two.string()});
    std::vector<std::string> expected{(one / "Mixed.TdF").string(), (one / "zz.tdf").string(),
                                      (two / "bad.tdf").string(), (two / "cut.TDF").string()};
    const std::vector<std::string> figlet{(one / "a.TLF").string(), (one / "b.flf").string(),
                                          (two / "a.flf").string()};
    std::vector<std::string> all = expected;
    all.insert(all.end(), figlet.begin(), figlet.end());
    EXPECT_EQ(paths, all);
    // With the FIGlet files gone, the counts and numbers below concern the TheDraw files alone.
    for (const std::string& path : figlet)
        fs::remove(path);

    FolderFontShelf shelf({one.string(), two.string()});
    EXPECT_EQ(shelf.paths(), expected);
    const ShelfFonts fonts = shelf_fonts(shelf);
    ASSERT_EQ(fonts.fonts.size(), 4u);
    const std::string names[] = {"A", "B", "A", "B"};
    const int numbers[] = {1, 2, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fonts.fonts[i].name, names[i]);
        EXPECT_EQ(fonts.fonts[i].number_in_file, numbers[i]);
        // Fonts 0 and 1 share path 0, font 2 comes from path 1 and font 3 from path 2. Path 3, the
        // cut file, has no font.
        EXPECT_EQ(fonts.fonts[i].path, expected[i < 2 ? 0 : i - 1]);
    }
    ASSERT_EQ(fonts.problems.size(), 2u);
    EXPECT_EQ(fonts.problems[0].path, expected[2]);
    EXPECT_NE(fonts.problems[0].reason.find("font 2 does not begin"), std::string::npos);
    EXPECT_EQ(fonts.problems[1].path, expected[3]);

    // Shelf numbers start at 1, so with four fonts both 0 and 5 find nothing.
    ASSERT_TRUE(shelf_font(shelf, 2).has_value());
    EXPECT_EQ(shelf_font(shelf, 2)->name, "B");
    EXPECT_EQ(shelf_font(shelf, 4)->name, "B");
    EXPECT_FALSE(shelf_font(shelf, 0).has_value());
    EXPECT_FALSE(shelf_font(shelf, 5).has_value());
}

// Files in memory, counting the reads; "gone.tdf" cannot be read.
struct CountingShelf : FontShelf {
    std::vector<std::pair<std::string, std::string>> files;
    int reads = 0;
    std::vector<std::string> paths() override {
        std::vector<std::string> names;
        for (const auto& f : files)
            names.push_back(f.first);
        return names;
    }
    bool read(const std::string& path, std::vector<std::uint8_t>& bytes, std::string&) override {
        // Counted before the lookup, so that the failed read of "gone.tdf" counts too.
        ++reads;
        for (const auto& f : files)
            if (f.first == path && path != "gone.tdf") {
                bytes.assign(f.second.begin(), f.second.end());
                return true;
            }
        return false;
    }
};

TEST(FontShelf, AFontIsFoundReadingNoFurtherThanItsFile) {
    const std::string a = test::tdf_font("A", 1, 1, {});
    const std::string b = test::tdf_font("B", 1, 1, {});
    CountingShelf shelf;
    // Files that give no font use up no number: one.tdf has 1 and 2, two.tdf has 3 and 4. Finding
    // 3 therefore takes four reads, while 1 and 2 stop after the first file.
    shelf.files = {{"one.tdf", test::tdf_file({a, b})},
                   {"gone.tdf", test::tdf_file({a})},
                   {"bad.tdf", "junk"},
                   {"two.tdf", test::tdf_file({b, a})}};
    const struct {
        std::uint64_t number;
        const char* name; // null: none
        // For 5 the whole shelf has to be read before it is known to be missing; 0 is refused
        // without a read.
        int reads;
    } cases[] = {{1, "A", 1}, {2, "B", 1},     {3, "B", 4},
                 {4, "A", 4}, {5, nullptr, 4}, {0, nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        shelf.reads = 0;
        const std::optional<ShelfFont> font = shelf_font(shelf, c.number);
        EXPECT_EQ(font.has_value(), c.name != nullptr);
        if (font && c.name) {
            EXPECT_EQ(font->name, c.name);
        }
        EXPECT_EQ(shelf.reads, c.reads);
    }
    EXPECT_EQ(shelf_fonts(shelf).fonts.size(), 4u);
}

// A font found in a folder may have become anything by the time it is read: what is not a
// regular file is refused at once, without waiting on it, and so is a file past the bound.
TEST(FontShelf, AFontFileIsReadWithoutWaitingAndWithinItsBound) {
    test::TempDirectory dir;
    const fs::path fifo = dir.path() / "fifo.tdf";
    // Opening a FIFO for reading normally blocks until a writer opens it, and here there is none,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir.path() / "huge.tdf";
    { std::ofstream(huge).close(); }
    // The wide operand matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    fs::resize_file(huge, std::uintmax_t{2} << 30); // sparse
    const fs::path bound = dir.path() / "bound.tdf";
    // The bound is inclusive: a file of exactly this size is read, and one byte more is refused.
    write(bound, std::string(largest_font_file, 'x'));
    const fs::path over = dir.path() / "over.tdf";
    write(over, std::string(largest_font_file + 1, 'x'));
    const struct {
        fs::path path;
        const char* reason; // empty: read
    } cases[] = {
        {fifo, "is not a regular file"},
        {huge, "too large to be a font (over 16 MiB)"},
        {over, "too large to be a font (over 16 MiB)"},
        {dir.path(), "is a directory"},
        {dir.path() / "missing.tdf", "cannot be read: No such file or directory"},
        {bound, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto start = std::chrono::steady_clock::now();
        FontFile file;
        std::string reason;
        const bool read = read_font_file(c.path.string(), file, reason);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(read, !*c.reason);
        EXPECT_EQ(reason, c.reason);
        // A refused file must leave no bytes behind, not even a part of them.
        EXPECT_EQ(file.bytes.size(), read ? largest_font_file : 0);
    }
}

} // namespace
} // namespace gbw
