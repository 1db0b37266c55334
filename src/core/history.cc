// SPDX-License-Identifier: MIT
#include "history.hh"

#include <algorithm>
#include <cstring>

namespace gbw {

namespace {

// A step: its length, the scenes before and after, its runs, its length again (so that the
// log can be walked both ways). A run: the offset and the length less one (12 bits each),
// then that many bytes of old XOR new.
constexpr std::size_t length_field = 4;
constexpr std::size_t scene_field = 2;
constexpr std::size_t run_header = 3;
// Unchanged bytes between two changes cost less inside one run than a second run's header.
constexpr std::size_t longest_gap_in_run = run_header;

void put_32(std::uint8_t* at, std::size_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t get_32(const std::uint8_t* at) {
    return at[0] | (std::size_t{at[1]} << 8) | (std::size_t{at[2]} << 16) |
           (std::size_t{at[3]} << 24);
}

// Display, width, row and column in 14 bits.
std::uint16_t packed(const Scene& scene) {
    return static_cast<std::uint16_t>(
        (scene.display == DisplayKind::monochrome ? 1 : 0) | (scene.design_width == 40 ? 2 : 0) |
        ((scene.cursor_row.value - 1) << 2) | ((scene.cursor_column.value - 1) << 7));
}

Scene unpacked(const std::uint8_t* at) {
    const int bits = at[0] | (at[1] << 8);
    return {bits & 1 ? DisplayKind::monochrome : DisplayKind::colour, bits & 2 ? 40 : 80,
            Row(((bits >> 2) & 0x1F) + 1), Column(((bits >> 7) & 0x7F) + 1)};
}

void put_scene(std::uint8_t* at, const Scene& scene) {
    const std::uint16_t bits = packed(scene);
    at[0] = static_cast<std::uint8_t>(bits & 0xFF);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

// The runs of the step at `step`, XORed into the page.
void apply(const std::uint8_t* step, PageCopy& page) {
    const std::uint8_t* run = step + length_field + 2 * scene_field;
    const std::uint8_t* const end = step + get_32(step) - length_field;
    while (run < end) {
        const std::size_t offset = run[0] | (static_cast<std::size_t>(run[1] & 0x0F) << 8);
        const std::size_t length = (static_cast<std::size_t>(run[1] >> 4) | (run[2] << 4)) + 1;
        const std::uint8_t* bytes = run + run_header;
        // Apart from each other, so that the loop goes many bytes at a time.
        std::uint8_t* __restrict to = page.data() + offset;
        const std::uint8_t* __restrict change = bytes;
        for (std::size_t i = 0; i < length; ++i)
            to[i] ^= change[i];
        run = bytes + length;
    }
}

// Where the pages next differ from `from` on, or their end. This runs after every key, so
// whole blocks are compared first.
std::size_t next_difference(const PageCopy& a, const PageCopy& b, std::size_t from) {
    constexpr std::size_t words = 4;
    constexpr std::size_t block = words * sizeof(std::uint64_t);
    for (; from + block <= a.size(); from += block) {
        std::uint64_t x[words];
        std::uint64_t y[words];
        std::memcpy(x, a.data() + from, block);
        std::memcpy(y, b.data() + from, block);
        std::uint64_t differ = 0;
        for (std::size_t w = 0; w < words; ++w)
            differ |= x[w] ^ y[w];
        // The difference is somewhere in these 32 bytes; the byte loop below finds it, and also
        // covers a tail too short for a block.
        if (differ) break;
    }
    while (from < a.size() && a[from] == b[from])
        ++from;
    return from;
}

} // namespace

void History::append_runs(std::vector<std::uint8_t>& out, const PageCopy& page_before,
                          const PageCopy& page_after) {
    std::size_t i = 0;
    while (i < page_before.size()) {
        i = next_difference(page_before, page_after, i);
        if (i == page_before.size()) break;
        const std::size_t start = i;
        std::size_t last = i;
        for (std::size_t j = i + 1; j < page_before.size() && j <= last + longest_gap_in_run + 1;
             ++j)
            if (page_before[j] != page_after[j]) last = j;
        const std::size_t length = last - start + 1;
        out.push_back(static_cast<std::uint8_t>(start & 0xFF));
        out.push_back(static_cast<std::uint8_t>((start >> 8) | (((length - 1) & 0x0F) << 4)));
        out.push_back(static_cast<std::uint8_t>((length - 1) >> 4));
        for (std::size_t k = start; k <= last; ++k)
            out.push_back(page_before[k] ^ page_after[k]);
        i = last + 1;
    }
}

void History::drop_oldest(std::size_t to_fit) {
    // The newest done step stays whatever its size.
    while (log_.size() - start_ + to_fit > budget_ && done_ > 1) {
        start_ += get_32(log_.data() + start_);
        --done_;
    }
}

void History::make_room(std::size_t more) {
    if (log_.size() + more <= log_.capacity()) return;
    // Up to an eighth beyond the budget, so that the steps dropped at the front make room for
    // many before the log is moved up.
    const std::size_t live = log_.size() - start_ + more;
    const std::size_t most = std::max(budget_ + budget_ / 8, live);
    if (log_.capacity() < most) {
        log_.reserve(std::min(std::max(log_.size() + more, 2 * log_.capacity()), most));
        if (log_.size() + more <= log_.capacity()) return;
    }
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(start_));
    done_end_ -= start_;
    start_ = 0;
    log_.reserve(log_.size() + more);
}

void History::record(const Scene& before, const PageCopy& page_before, const Scene& after,
                     const PageCopy& page_after) {
    log_.resize(done_end_);
    undone_ = 0;

    scratch_.assign(length_field + 2 * scene_field, 0);
    append_runs(scratch_, page_before, page_after);
    scratch_.resize(scratch_.size() + length_field);
    const std::size_t length = scratch_.size();
    put_32(scratch_.data(), length);
    put_scene(scratch_.data() + length_field, before);
    put_scene(scratch_.data() + length_field + scene_field, after);
    put_32(scratch_.data() + length - length_field, length);

    ++done_;
    drop_oldest(length);
    make_room(length);
    log_.insert(log_.end(), scratch_.begin(), scratch_.end());
    done_end_ = log_.size();
}

void History::add_runs(std::size_t from_start, const std::vector<std::uint8_t>& runs) {
    // Moves the steps to the front of the log, if it must: hence the place from the oldest.
    make_room(runs.size());
    const std::size_t at = start_ + from_start;
    const std::size_t length = get_32(log_.data() + at) + runs.size();
    log_.insert(log_.begin() + static_cast<std::ptrdiff_t>(at + length_field + 2 * scene_field),
                runs.begin(), runs.end());
    put_32(log_.data() + at, length);
    put_32(log_.data() + at + length - length_field, length);
}

void History::amend(const PageCopy& page_before, const PageCopy& page_after) {
    std::vector<std::uint8_t> runs;
    append_runs(runs, page_before, page_after);
    if (runs.empty()) return;
    // The step to redo next was taken from the page before these changes: its redo takes
    // them away first, and its undo comes back to them.
    if (undone_ > 0) add_runs(done_end_ - start_, runs);
    if (done_ > 0) {
        const std::size_t at = done_end_ - get_32(log_.data() + done_end_ - length_field);
        add_runs(at - start_, runs);
        done_end_ += runs.size();
    }
    drop_oldest(0);
}

bool History::undo(Scene& scene, PageCopy& page) {
    if (done_ == 0) return false;
    const std::size_t length = get_32(log_.data() + done_end_ - length_field);
    const std::uint8_t* step = log_.data() + done_end_ - length;
    apply(step, page);
    scene = unpacked(step + length_field);
    done_end_ -= length;
    --done_;
    ++undone_;
    ++replays_;
    return true;
}

bool History::redo(Scene& scene, PageCopy& page) {
    if (undone_ == 0) return false;
    const std::uint8_t* step = log_.data() + done_end_;
    apply(step, page);
    scene = unpacked(step + length_field + scene_field);
    done_end_ += get_32(step);
    ++done_;
    --undone_;
    ++replays_;
    return true;
}

} // namespace gbw
