// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_directory.hh"
#include "system/file_status.hh"
#include "system/path_name.hh"

namespace gbw {
namespace {

// Checks the path helpers as pure string functions, then file status and folder creation against
// real files in a temporary directory. The table drives the first test, which compares each helper
// both with the written-out strings and with std::filesystem, so a slip in the table shows as
// well. The last test builds up state as it goes: later checks rely on the files and folders made
// by earlier lines.
struct PathCase {
    const char* path;
    const char* folder;
    const char* file_name;
    const char* stem;
};

// The parts of a path as std::filesystem::path gives them, but "." for the folder of a bare
// name, where the program reads that folder.
constexpr PathCase path_cases[] = {
    {"Z1.HLP", ".", "Z1.HLP", "Z1"},
    {"art/Z1.HLP", "art", "Z1.HLP", "Z1"},
    {"/Z1.HLP", "/", "Z1.HLP", "Z1"},
    {"/usr/share/figlet/slant.flf", "/usr/share/figlet", "slant.flf", "slant"},
    {"a.b.ans", ".", "a.b.ans", "a.b"},
    {".hidden", ".", ".hidden", ".hidden"},
    {"dir/.hidden.txt", "dir", ".hidden.txt", ".hidden"},
    {"noext", ".", "noext", "noext"},
    {"Z1.", ".", "Z1.", "Z1"},
    {"out/", "out", "", ""},
    {"..", ".", "..", ".."},
    {"a/.", "a", ".", "."},
};

TEST(PathName, PartsAsTheFileSystemLibraryGivesThem) {
    for (const PathCase& c : path_cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folder_of(c.path), c.folder);
        EXPECT_EQ(file_name_of(c.path), c.file_name);
        EXPECT_EQ(stem_of(c.path), c.stem);
        const std::filesystem::path p(c.path);
        EXPECT_EQ(file_name_of(c.path), p.filename().string());
        EXPECT_EQ(stem_of(c.path), p.stem().string());
        // A bare name such as "Z1.HLP" has no parent path in the library, where folder_of gives
        // ".", so the two can be compared only when there is a parent.
        if (p.has_parent_path()) {
            EXPECT_EQ(folder_of(c.path), p.parent_path().string());
        }
    }
}

TEST(PathName, JoinedAsTheFileSystemLibraryJoins) {
    // The first pair is spelled out so that the list's element type can be deduced; the other
    // braces convert to it. "out" gains a slash, while "out/" and "/" get no second one.
    for (const auto& [folder, name] : {std::pair{"out", "Z1.png"},
                                       {"out/", "Z1.png"},
                                       {"/", "Z1.png"},
                                       {"", "Z1.png"},
                                       {"a/b", "c"}}) {
        SCOPED_TRACE(std::string(folder) + " " + name);
        EXPECT_EQ(joined(folder, name), (std::filesystem::path(folder) / name).string());
    }
}

TEST(FileStatus, KindsWritabilityAndFoldersMade) {
    test::TempDirectory dir;
    // Relative names land in dir, the current directory from here on: "e/f" below is found after
    // being made through dir.path().
    std::ofstream("file") << "x";
    std::ofstream("locked") << "x";
    // This replaces the whole mode, so the owner's write bit is cleared.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read);
    EXPECT_EQ(file_status("file").kind, FileKind::regular);
    EXPECT_TRUE(file_status("file").owner_writable);
    EXPECT_FALSE(file_status("locked").owner_writable);
    EXPECT_EQ(file_status(".").kind, FileKind::directory);
    EXPECT_EQ(file_status("/dev/null").kind, FileKind::other);
    EXPECT_EQ(file_status("nothing").kind, FileKind::missing);
    EXPECT_FALSE(file_status("nothing").exists());
    // A file where a folder should be is no missing file: the reason is kept.
    const FileStatus under_file = file_status("file/x");
    EXPECT_EQ(under_file.kind, FileKind::unknown);
    EXPECT_EQ(under_file.error, ENOTDIR);
    EXPECT_FALSE(under_file.exists());

    EXPECT_EQ(make_folders("a/b/c"), 0);
    EXPECT_EQ(file_status("a/b/c").kind, FileKind::directory);
    // Folders that already exist count as success, and a trailing slash changes nothing.
    EXPECT_EQ(make_folders("a/b/c/"), 0);
    // A failure comes back as the errno value, here because "file" is a regular file.
    EXPECT_EQ(make_folders("file/d"), ENOTDIR);
    EXPECT_EQ(make_folders((dir.path() / "e" / "f").string()), 0);
    EXPECT_EQ(file_status("e/f").kind, FileKind::directory);

    EXPECT_EQ(absolute_path("/x/y"), "/x/y");
    EXPECT_EQ(absolute_path("a/b"), (std::filesystem::current_path() / "a/b").string());
}

} // namespace
} // namespace gbw
