#include "history.hh"

#include <algorithm>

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

// Writes the old (or the new) bytes of every run into the page.
void apply(const std::vector<std::uint8_t>& runs, PageCopy& page, bool old_bytes) {
    const std::uint8_t* p = runs.data();
    const std::uint8_t* const end = p + runs.size();
    while (p < end) {
        const std::size_t offset = get_16(p);
        const std::size_t length = get_16(p + 2);
        const std::uint8_t* bytes = p + run_header + (old_bytes ? 0 : length);
        std::copy(bytes, bytes + length, page.begin() + static_cast<std::ptrdiff_t>(offset));
        p += run_header + 2 * length;
    }
}

} // namespace

std::size_t History::cost(const Step& step) {
    const std::size_t data = step.runs.capacity();
    return sizeof(Step) + (data ? data + allocation_overhead : 0);
}

void History::record(const Scene& before, const PageCopy& page_before, const Scene& after,
                     const PageCopy& page_after) {
    for (const Step& step : undone_)
        bytes_ -= cost(step);
    undone_.clear();

    scratch_.clear();
    std::size_t i = 0;
    while (i < page_before.size()) {
        if (page_before[i] == page_after[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t last = i;
        for (std::size_t j = i + 1; j < page_before.size() && j <= last + longest_gap_in_run + 1;
             ++j)
            if (page_before[j] != page_after[j]) last = j;
        const std::size_t length = last - start + 1;
        put_16(scratch_, start);
        put_16(scratch_, length);
        scratch_.insert(scratch_.end(), page_before.begin() + static_cast<std::ptrdiff_t>(start),
                        page_before.begin() + static_cast<std::ptrdiff_t>(last + 1));
        scratch_.insert(scratch_.end(), page_after.begin() + static_cast<std::ptrdiff_t>(start),
                        page_after.begin() + static_cast<std::ptrdiff_t>(last + 1));
        i = last + 1;
    }

    Step& step = done_.emplace_back(Step{before, after, {}});
    step.runs.assign(scratch_.begin(), scratch_.end());
    bytes_ += cost(step);
    while (bytes_ > budget_ && done_.size() > 1) {
        bytes_ -= cost(done_.front());
        done_.pop_front();
    }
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
