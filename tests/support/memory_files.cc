// SPDX-License-Identifier: MIT
#include "memory_files.hh"

#include <algorithm>

namespace gbw::test {

// Open files live in a map keyed by handle, apart from the finished ones in `stored`. A created
// file gathers its bytes in its own entry, and they reach `stored` only when close_written
// succeeds, so an older file of that name stays readable until then. A reader works on its own
// copy, which a later save does not change.
std::optional<Files::Handle> MemoryFiles::create(const std::string& name) {
    if (name.empty()) return std::nullopt;
    open_[next_] = OpenFile{name, true, {}, 0, false};
    return next_++;
}

bool MemoryFiles::write(Handle handle, std::span<const std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    if (it == open_.end() || !it->second.written || it->second.failed) return false;
    OpenFile& f = it->second;
    std::size_t taken = bytes.size();
    // The budget is shared by all created files. With 10 left, writes of 6 and 6 bytes take 6 and
    // then 4; the second fails and marks its file, which refuses further writes.
    if (write_budget_) {
        taken = std::min(taken, *write_budget_);
        *write_budget_ -= taken;
    }
    f.bytes.insert(f.bytes.end(), bytes.begin(),
                   bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    f.failed = taken < bytes.size();
    return !f.failed;
}

bool MemoryFiles::close_written(Handle handle) {
    const auto it = open_.find(handle);
    if (it == open_.end() || !it->second.written) return false;
    OpenFile f = std::move(it->second);
    open_.erase(it);
    const bool ok = !f.failed && !fail_close_;
    fail_close_ = false;
    if (ok) stored[f.name] = std::move(f.bytes);
    return ok;
}

std::optional<Files::Handle> MemoryFiles::open(const std::string& name) {
    const auto it = stored.find(name);
    if (it == stored.end()) return std::nullopt;
    open_[next_] = OpenFile{name, false, it->second, 0, false};
    return next_++;
}

std::size_t MemoryFiles::read(Handle handle, std::span<std::uint8_t> bytes) {
    const auto it = open_.find(handle);
    if (it == open_.end() || it->second.written) return 0;
    OpenFile& f = it->second;
    // The position never passes the size, so the subtraction cannot wrap; at the end n is 0.
    const std::size_t n = std::min(bytes.size(), f.bytes.size() - f.position);
    std::copy_n(f.bytes.begin() + static_cast<std::ptrdiff_t>(f.position), n, bytes.begin());
    f.position += n;
    return n;
}

void MemoryFiles::close(Handle handle) {
    open_.erase(handle);
}

} // namespace gbw::test
