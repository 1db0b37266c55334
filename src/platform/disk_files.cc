/*
 * Reads and writes host files through numbered handles, so that a written file takes its real name
 * only when it is complete. Writing goes to a temporary file beside the target, which
 * close_written renames; closing it any other way, or destroying the object, deletes it. An empty
 * temporary name marks a handle opened for reading, and this is how the methods refuse a handle of
 * the wrong kind.
 */
#include "disk_files.hh"

#include <filesystem>
#include <random>

namespace gbw {

namespace fs = std::filesystem;

DiskFiles::~DiskFiles() {
    for (auto& [handle, f] : open_) {
        std::fclose(f.file);
        if (!f.temporary.empty()) std::remove(f.temporary.c_str());
    }
}

std::optional<Files::Handle> DiskFiles::create(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const fs::path target(name);
    if (fs::is_directory(target)) return std::nullopt;
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path temporary = target;
        // Appending to the full target path keeps the temporary file in the same folder, so the
        // final rename stays within it.
        temporary += ".tmp" + std::to_string(random() % 1000000);
        // "x": never take over a file that is already there.
        if (std::FILE* f = std::fopen(temporary.c_str(), "wbx")) {
            open_[next_] = OpenFile{f, name, temporary.string()};
            return next_++;
        }
        // A name clash is worth another random number, but a missing folder would fail all 16
        // attempts, so give up at once.
        if (!fs::is_directory(target.parent_path().empty() ? "." : target.parent_path()))
            return std::nullopt;
    }
    return std::nullopt;
}

bool DiskFiles::write(Handle handle, std::span<const std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.temporary.empty()) return false;
    OpenFile& f = it->second;
    // A short write marks the file for good: later writes also return false, and close_written
    // will not rename it.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.file) != bytes.size()) f.failed = true;
    return !f.failed;
}

bool DiskFiles::close_written(Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.temporary.empty()) return false;
    OpenFile f = it->second;
    open_.erase(it);
    bool ok = !f.failed && std::fflush(f.file) == 0;
    // fclose stands before ok so that the file is closed even after a failed write or flush.
    ok = std::fclose(f.file) == 0 && ok;
    std::error_code error;
    if (ok) fs::rename(f.temporary, f.name, error);
    if (!ok || error) {
        std::remove(f.temporary.c_str());
        return false;
    }
    return true;
}

std::optional<Files::Handle> DiskFiles::open(const std::string& name) {
    if (name.empty() || fs::is_directory(name)) return std::nullopt;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return std::nullopt;
    open_[next_] = OpenFile{f, name, {}};
    return next_++;
}

std::size_t DiskFiles::read(Handle handle, std::span<std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    // An unknown handle or one being written gives 0, the same as the end of a file.
    if (it == open_.end() || !it->second.temporary.empty()) return 0;
    return std::fread(bytes.data(), 1, bytes.size(), it->second.file);
}

void DiskFiles::close(Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return;
    std::fclose(it->second.file);
    if (!it->second.temporary.empty()) std::remove(it->second.temporary.c_str());
    open_.erase(it);
}

} // namespace gbw
