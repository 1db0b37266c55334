// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.hh"

namespace gbw {
namespace {

namespace fs = std::filesystem;

// Holds the project's pages to its source tree: code quoted in CONTRIBUTING.md must occur in the
// listed files, the README's layout must name the folders, and each CMakeLists.txt under src must
// define one library. The tests read the tree as it is when they run, so changing a quoted passage
// or adding a folder fails them until the page follows.
const fs::path source = GBW_SOURCE_DIR;

// The ```cpp blocks of a Markdown page, without the indentation of their fences.
std::vector<std::string> code_blocks(const std::string& page) {
    std::vector<std::string> blocks;
    std::istringstream lines(page);
    std::string line, indent, block;
    bool inside = false;
    while (std::getline(lines, line)) {
        const auto fence = line.find("```");
        if (!inside && fence != std::string::npos && line.substr(fence) == "```cpp") {
            inside = true;
            // Whatever stands before the opening fence must also stand before the closing one, so
            // a fence indented otherwise does not end the block.
            indent = line.substr(0, fence);
            block.clear();
        } else if (inside && line == indent + "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            // A line without the full indentation, such as an empty one, is kept as it is.
            block += (line.starts_with(indent) ? line.substr(indent.size()) : line) + "\n";
        }
    }
    EXPECT_FALSE(inside) << "a block is not closed";
    return blocks;
}

TEST(Documentation, ContributingQuotesItsExamplesFromTheCode) {
    const std::vector<std::string> blocks =
        code_blocks(test::read_file(source / "CONTRIBUTING.md"));
    // The lower bound keeps the test from passing on no blocks at all if the fences come to be
    // written differently.
    EXPECT_GE(blocks.size(), 4u);
    std::string code;
    for (const char* file :
         {"tests/app/contributing_example_test.cc", "src/app/key_table.cc",
          "src/cli/format_table.cc", "src/cli/info_command.cc", "src/cli/import_command.cc"})
        code += test::read_file(source / file);
    for (const std::string& block : blocks)
        EXPECT_NE(code.find(block), std::string::npos) << "not in the code:\n" << block;
}

TEST(Documentation, TheReadmesLayoutNamesEveryFolder) {
    const std::string readme = test::read_file(source / "README.md");
    const auto start = readme.find("\n## Layout\n");
    ASSERT_NE(start, std::string::npos);
    // The search starts past this heading's own newline, so it finds the next section. Where
    // Layout is the last one, substr stops at the end of the page.
    const std::string layout = readme.substr(start, readme.find("\n## ", start + 1) - start);
    std::vector<std::string> folders;
    // The empty path stands for the root. There src itself is passed over, because its folders are
    // listed one by one as src/name.
    for (const fs::path& parent : {fs::path(), fs::path("src")})
        for (const auto& entry : fs::directory_iterator(source / parent)) {
            const std::string name = entry.path().filename().string();
            // build and obj-* (the Debian package's) are builds, not part of the source.
            if (!entry.is_directory() || name.starts_with(".") || name == "build" ||
                name.starts_with("obj-") || (parent.empty() && name == "src"))
                continue;
            folders.push_back((parent / name).string());
        }
    EXPECT_GE(folders.size(), 10u);
    // The space after the name keeps a longer name with the same beginning from passing for this
    // folder.
    for (const std::string& folder : folders)
        EXPECT_NE(layout.find("\n    " + folder + " "), std::string::npos) << folder;
}

// As CONTRIBUTING says, each folder of the source is one library, which its CMakeLists.txt
// defines (programs apart).
TEST(Documentation, EachSourceFolderIsOneLibraryAsContributingSays) {
    int folders = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source / "src")) {
        if (entry.path().filename() != "CMakeLists.txt") continue;
        ++folders;
        const std::string text = test::read_file(entry.path());
        int libraries = 0;
        for (auto at = text.find("add_library("); at != std::string::npos;
             at = text.find("add_library(", at + 1))
            ++libraries;
        EXPECT_EQ(libraries, 1) << entry.path();
    }
    EXPECT_GE(folders, 10);
}

} // namespace
} // namespace gbw
