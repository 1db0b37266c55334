// SPDX-License-Identifier: MIT
#include "history.hh"

#include <algorithm>
#include <cstring>

namespace gbw {

namespace {

// Unchanged bytes between two changes cost less inside one run than a second run's header.
constexpr std::size_t longest_gap_in_run = 2;
constexpr std::size_t run_header = 4;
// What the allocator adds to each block it hands out, near enough.
constexpr std::size_t allocation_overhead = 16;

void put_16(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t get_16(const std::uint8_t* p) {
    return p[0] | (std::size_t{p[1]} << 8);
}

void apply_run(const std::uint8_t* run, PageCopy& page, bool old_bytes) {
    const std::size_t offset = get_16(run);
    const std::size_t length = get_16(run + 2);
    const std::uint8_t* bytes = run + run_header + (old_bytes ? 0 : length);
    std::copy(bytes, bytes + length, page.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The old bytes of every run from the last to the first, or the new ones from the first on.
void apply(const std::vector<std::uint8_t>& runs, PageCopy& page, bool old_bytes) {
    std::vector<const std::uint8_t*> starts;
    for (const std::uint8_t* p = runs.data(); p < runs.data() + runs.size();
         p += run_header + 2 * get_16(p + 2))
        starts.push_back(p);
    if (old_bytes) {
        std::for_each(starts.rbegin(), starts.rend(),
                      [&](const std::uint8_t* run) { apply_run(run, page, true); });
    } else {
        for (const std::uint8_t* run : starts)
            apply_run(run, page, false);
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
        if (differ) break;
    }
    while (from < a.size() && a[from] == b[from])
        ++from;
    return from;
}

} // namespace

std::size_t History::cost(const Step& step) {
    const std::size_t data = step.runs.capacity();
    return sizeof(Step) + (data ? data + allocation_overhead : 0);
}

void History::append_runs(std::vector<std::uint8_t>& runs, const PageCopy& page_before,
                          const PageCopy& page_after) {
    scratch_.clear();
    std::size_t i = 0;
    while (i < page_before.size()) {
        i = next_difference(page_before, page_after, i);
        if (i == page_before.size()) break;
        const std::size_t start = i;
        std::size_t last = i;
        for (std::size_t j = i + 1; j < page_before.size() && j <= last + longest_gap_in_run + 1;
             ++j)
            if (page_before[j] != page_after[j]) last = j;
        put_16(scratch_, start);
        put_16(scratch_, last - start + 1);
        scratch_.insert(scratch_.end(), page_before.begin() + static_cast<std::ptrdiff_t>(start),
                        page_before.begin() + static_cast<std::ptrdiff_t>(last + 1));
        scratch_.insert(scratch_.end(), page_after.begin() + static_cast<std::ptrdiff_t>(start),
                        page_after.begin() + static_cast<std::ptrdiff_t>(last + 1));
        i = last + 1;
    }
    // Built aside so that the step holds no spare capacity.
    std::vector<std::uint8_t> joined;
    joined.reserve(runs.size() + scratch_.size());
    joined.insert(joined.end(), runs.begin(), runs.end());
    joined.insert(joined.end(), scratch_.begin(), scratch_.end());
    runs = std::move(joined);
}

void History::record(const Scene& before, const PageCopy& page_before, const Scene& after,
                     const PageCopy& page_after) {
    for (const Step& step : undone_)
        bytes_ -= cost(step);
    undone_.clear();

    Step& step = done_.emplace_back(Step{before, after, {}});
    append_runs(step.runs, page_before, page_after);
    bytes_ += cost(step);
    drop_oldest_over_budget();
}

void History::drop_oldest_over_budget() {
    while (bytes_ > budget_ && done_.size() > 1) {
        bytes_ -= cost(done_.front());
        done_.pop_front();
    }
}

void History::amend(const PageCopy& page_before, const PageCopy& page_after) {
    if (!undone_.empty()) {
        // The step to redo next was taken from the page before these changes: its redo puts
        // that page back first, and its undo comes back to the changed one.
        Step& next = undone_.back();
        bytes_ -= cost(next);
        std::vector<std::uint8_t> runs;
        append_runs(runs, page_after, page_before);
        runs.insert(runs.end(), next.runs.begin(), next.runs.end());
        next.runs = std::move(runs);
        bytes_ += cost(next);
    }
    if (!done_.empty()) {
        Step& step = done_.back();
        bytes_ -= cost(step);
        append_runs(step.runs, page_before, page_after);
        bytes_ += cost(step);
    }
    drop_oldest_over_budget();
}

bool History::undo(Scene& scene, PageCopy& page) {
    if (done_.empty()) return false;
    Step step = std::move(done_.back());
    done_.pop_back();
    apply(step.runs, page, true);
    scene = step.before;
    undone_.push_back(std::move(step));
    ++replays_;
    return true;
}

bool History::redo(Scene& scene, PageCopy& page) {
    if (undone_.empty()) return false;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    apply(step.runs, page, false);
    scene = step.after;
    done_.push_back(std::move(step));
    ++replays_;
    return true;
}

} // namespace gbw
