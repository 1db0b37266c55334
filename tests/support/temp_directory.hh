// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace gbw::test {

// A fresh, empty directory that is the working directory while the object lives.
class TempDirectory {
  public:
    TempDirectory() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        std::error_code error;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("gbw-files-" + std::to_string(random()) + std::to_string(random()));
            // False for a name that already exists, so an existing directory is never taken over
            // and another random name is tried.
            if (std::filesystem::create_directory(path_, error)) break;
        }
        std::filesystem::current_path(path_);
    }
    ~TempDirectory() {
        // Leaves the directory before it is removed.
        std::filesystem::current_path(previous_);
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the same directory a second time.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Every name in a directory below this one, hidden ones included.
    std::set<std::string> names(const std::filesystem::path& below = {}) const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_ / below))
            out.insert(entry.path().filename().string());
        return out;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace gbw::test
