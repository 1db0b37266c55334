// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/screen_file.hh"
#include "support/temp_directory.hh"
#include "system/disk_files.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;
using Bytes = std::vector<std::uint8_t>;
using Image = std::array<std::uint8_t, screen_image_length>;
using Names = std::set<std::string>;

// The tests run DiskFiles on a real file system, mostly through write_screen_file and
// read_screen_file, and check the directory listing and raw bytes as well as the results. Each
// image is filled with one value, so a page read back tells which save it came from. TempDirectory
// comes first in each disk test because the relative names resolve against the working directory
// it sets, and so that it outlives the DiskFiles.
Image filled(std::uint8_t value) {
    Image image;
    image.fill(value);
    return image;
}

// A file that cannot be opened gives no bytes rather than an error.
Bytes contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(HostPath, DosNamesMapOntoThisFileSystem) {
    // One letter before a colon is a drive and is dropped, while "AB:" and "1:" stay part of the
    // name. Backslashes become slashes, and a leading one is dropped, giving a relative path. A
    // leading slash without a drive keeps the path absolute. Names that end in a separator, or
    // have nothing after the drive, give no path.
    const struct {
        const char* name;
        std::optional<std::string> path;
    } cases[] = {
        {"A:Z7.HLP", "Z7.HLP"},
        {"c:z7.hlp", "z7.hlp"},
        {"A:\\SCREENS\\Z7.HLP", "SCREENS/Z7.HLP"},
        {"A:SCREENS\\Z7.HLP", "SCREENS/Z7.HLP"},
        {"\\SCREENS\\Z7.HLP", "SCREENS/Z7.HLP"},
        {"SCREENS\\SUB\\Z7.HLP", "SCREENS/SUB/Z7.HLP"},
        {"A:/SCREENS/Z7.HLP", "SCREENS/Z7.HLP"},
        {"/tmp/screens/Z7.HLP", "/tmp/screens/Z7.HLP"},
        {"Z7.HLP", "Z7.HLP"},
        {"AB:Z7.HLP", "AB:Z7.HLP"},
        {"1:Z7.HLP", "1:Z7.HLP"},
        {"", std::nullopt},
        {"A:", std::nullopt},
        {"A:\\", std::nullopt},
        {"/", std::nullopt},
        {"A:\\SCREENS\\", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_path(c.name), c.path) << c.name;
    // The length is given because a plain C string would end at the zero byte and pass as the
    // valid name "A:Z".
    EXPECT_EQ(host_path(std::string("A:Z\0.HLP", 8)), std::nullopt);
}

TEST(DiskFiles, SavesUnderTheMappedNameAndLoadsItBack) {
    TempDirectory dir;
    fs::create_directory("SCREENS");
    DiskFiles files;
    const Image image = filled(0x42);
    ASSERT_TRUE(write_screen_file(files, "A:Z7.HLP", 0xB800, image));
    ASSERT_TRUE(write_screen_file(files, "A:\\SCREENS\\Z7.HLP", 0xB000, image));
    // This makes a host path ending in SCREENS/ABS7.HLP; it starts with a slash, so it is used as
    // it stands.
    const std::string absolute = (dir.path() / "SCREENS" / "ABS").string() + "7.HLP";
    ASSERT_TRUE(write_screen_file(files, absolute, 0xB800, image));

    EXPECT_EQ(dir.names(), (Names{"SCREENS", "Z7.HLP"}));
    EXPECT_EQ(dir.names("SCREENS"), (Names{"ABS7.HLP", "Z7.HLP"}));
    const Bytes saved = contents("Z7.HLP");
    ASSERT_EQ(saved.size(), 4224u);
    // Byte 2 is the high byte of the segment passed in: 0xB800 gives 0xB8 here, 0xB000 gives 0xB0
    // below.
    EXPECT_EQ(saved[2], 0xB8);
    EXPECT_EQ(contents("SCREENS/Z7.HLP")[2], 0xB0);
    // Same segment and image, so the same bytes: the name leaves no trace in the file.
    EXPECT_EQ(contents(absolute), saved);

    Image page = filled(0);
    ASSERT_TRUE(read_screen_file(files, "A:\\SCREENS\\Z7.HLP", page));
    EXPECT_EQ(page, image);
}

TEST(DiskFiles, SavingTwiceLeavesOneFileWithTheSecondImage) {
    TempDirectory dir;
    DiskFiles files;
    ASSERT_TRUE(write_screen_file(files, "A:Z1.HLP", 0xB800, filled(1)));
    ASSERT_TRUE(write_screen_file(files, "A:Z1.HLP", 0xB800, filled(2)));
    EXPECT_EQ(dir.names(), (Names{"Z1.HLP"}));
    Image page = filled(0);
    ASSERT_TRUE(read_screen_file(files, "A:Z1.HLP", page));
    EXPECT_EQ(page, filled(2));
}

TEST(DiskFiles, LoadFindsANameInAnotherCaseAndSaveWritesTheExactName) {
    TempDirectory dir;
    DiskFiles files;
    ASSERT_TRUE(write_screen_file(files, "A:z7.hlp", 0xB800, filled(7)));
    Image page = filled(0);
    ASSERT_TRUE(read_screen_file(files, "A:Z7.HLP", page));
    EXPECT_EQ(page, filled(7));

    // Saving does not reuse z7.hlp, so both names now exist, which needs a file system that tells
    // case apart. From here each load must prefer its exact match: 8 for Z7.HLP, 7 for z7.hlp.
    ASSERT_TRUE(write_screen_file(files, "A:Z7.HLP", 0xB800, filled(8)));
    EXPECT_EQ(dir.names(), (Names{"Z7.HLP", "z7.hlp"}));
    ASSERT_TRUE(read_screen_file(files, "A:Z7.HLP", page));
    EXPECT_EQ(page, filled(8));
    ASSERT_TRUE(read_screen_file(files, "A:z7.hlp", page));
    EXPECT_EQ(page, filled(7));

    // Only the file's own name is matched without case, not its directories.
    fs::create_directory("screens");
    ASSERT_TRUE(write_screen_file(files, "A:\\screens\\z1.hlp", 0xB800, filled(1)));
    EXPECT_TRUE(read_screen_file(files, "A:\\screens\\Z1.HLP", page));
    EXPECT_FALSE(read_screen_file(files, "A:\\SCREENS\\Z1.HLP", page));
}

TEST(DiskFiles, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDirectory dir;
    DiskFiles files;
    ASSERT_TRUE(write_screen_file(files, "A:Z5.HLP", 0xB800, filled(5)));
    const Bytes old_bytes = contents("Z5.HLP");
    // A directory under the target's name makes the save fail at a point where the name itself is
    // valid.
    fs::create_directory("Z6.HLP");
    const Names before{"Z5.HLP", "Z6.HLP"};

    EXPECT_FALSE(write_screen_file(files, "A:Z6.HLP", 0xB800, filled(6))) << "directory in the way";
    EXPECT_TRUE(fs::is_directory("Z6.HLP"));
    EXPECT_FALSE(write_screen_file(files, "A:\\NOPE\\Z5.HLP", 0xB800, filled(6)))
        << "missing directory";
    // Here Z5.HLP is an ordinary file used as a directory in the path.
    EXPECT_FALSE(write_screen_file(files, "A:Z5.HLP\\Z5.HLP", 0xB800, filled(6)))
        << "a file where a directory should be";
    EXPECT_FALSE(write_screen_file(files, "A:", 0xB800, filled(6))) << "no file name";
    EXPECT_EQ(dir.names(), before);
    EXPECT_TRUE(dir.names("Z6.HLP").empty());

    // A write that stops part-way is dropped by close, which the screen file does on failure.
    const auto handle = files.create("A:Z5.HLP");
    ASSERT_TRUE(handle.has_value());
    // The value 0x99 differs from the old image, so any byte that leaked into Z5.HLP would show in
    // the comparison below.
    ASSERT_TRUE(files.write(*handle, Bytes(1000, 0x99)));
    EXPECT_EQ(dir.names(), before) << "the file has no name while it is written";
    files.close(*handle);
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(contents("Z5.HLP"), old_bytes);

    // So is a file still being written when the files go away.
    {
        // The inner scope destroys this DiskFiles with its handle still open, so its destructor
        // has to discard the unfinished file.
        DiskFiles other;
        const auto unfinished = other.create("A:Z5.HLP");
        ASSERT_TRUE(unfinished.has_value());
        ASSERT_TRUE(other.write(*unfinished, Bytes(10, 0x98)));
    }
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(contents("Z5.HLP"), old_bytes);
}

TEST(DiskFiles, WriteProtectedFileStaysAndALinkKeepsPointingAtTheSavedFile) {
    TempDirectory dir;
    DiskFiles files;
    ASSERT_TRUE(write_screen_file(files, "A:Z1.HLP", 0xB800, filled(1)));
    const Bytes protected_bytes = contents("Z1.HLP");
    // On POSIX, renaming over a file needs write permission on the directory, not on the file, so
    // a rename alone would not refuse this save.
    fs::permissions("Z1.HLP", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(write_screen_file(files, "A:Z1.HLP", 0xB800, filled(2)));
    EXPECT_EQ(contents("Z1.HLP"), protected_bytes);
    EXPECT_EQ(dir.names(), (Names{"Z1.HLP"}));

    fs::create_directory("real");
    ASSERT_TRUE(write_screen_file(files, "A:\\real\\Z2.HLP", 0xB800, filled(3)));
    // The set-uid bit is put on before the save so that the check below can show the saved file
    // does not carry it over.
    fs::permissions("real/Z2.HLP", fs::perms::owner_all | fs::perms::set_uid);
    fs::create_symlink("real/Z2.HLP", "Z2.HLP");
    ASSERT_TRUE(write_screen_file(files, "A:Z2.HLP", 0xB800, filled(4)));
    EXPECT_TRUE(fs::is_symlink("Z2.HLP"));
    // Byte 7 lies in the image, so 4 shows that the save went through the link and replaced the 3
    // written before.
    EXPECT_EQ(contents("real/Z2.HLP")[7], 4);
    EXPECT_EQ(fs::status("real/Z2.HLP").permissions() & fs::perms::set_uid, fs::perms::none);
    // The link's target directory must hold no leftover temporary file either.
    EXPECT_EQ(dir.names("real"), (Names{"Z2.HLP"}));
}

TEST(DiskFiles, ReadFailsForWhatIsNotAFile) {
    TempDirectory dir;
    fs::create_directory("Z1.HLP");
    // Two bytes are too few for a screen file, so this one opens but cannot be read as one.
    put("Z2.HLP", {0xFD, 0x00});
    DiskFiles files;
    // The fill of 0x55 is a marker: after a directory, a short file, a missing file and an empty
    // name, the page must still hold it, so a failed load leaves the caller's image alone.
    Image page = filled(0x55);
    EXPECT_FALSE(read_screen_file(files, "A:Z1.HLP", page));
    EXPECT_FALSE(read_screen_file(files, "A:Z2.HLP", page));
    EXPECT_FALSE(read_screen_file(files, "A:Z3.HLP", page));
    EXPECT_FALSE(read_screen_file(files, "", page));
    EXPECT_EQ(page, filled(0x55));
}

} // namespace
} // namespace gbw
