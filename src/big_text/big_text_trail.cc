// SPDX-License-Identifier: MIT
#include "big_text_trail.hh"

namespace gbw {

namespace {

// Everything of the pen but its column.
bool same_line(const BigTextPen& a, const BigTextPen& b) {
    // Runs rebuild a later pen from the first by changing only its column, so a difference in
    // anything else must keep two letters apart.
    return a.row == b.row && a.left == b.left && a.line_height == b.line_height &&
           a.figlet_left == b.figlet_left && a.figlet_line.rows() == b.figlet_line.rows();
}

// What a pen holds besides itself: a FIGlet font's line so far.
std::size_t held_by(const BigTextPen& pen) {
    const auto& rows = pen.figlet_line.rows();
    std::size_t bytes = rows.size() * sizeof(FigletRow);
    for (const FigletRow& row : rows)
        bytes += row.size() * sizeof(FigletCell);
    return bytes;
}

} // namespace

// A step's cells end where the next step's begin, or at the end of `cells_` for the newest; an
// empty range marks a run.
bool BigTextTrail::is_run(std::size_t step) const {
    const std::size_t end = step + 1 < steps_.size() ? steps_[step + 1].first : cells_.size();
    return end == steps_[step].first;
}

// `repeat` counts the first letter too: from column 10 with advance 4, three letters end at 22.
BigTextPen BigTextTrail::end_of_run(const Step& step) const {
    BigTextPen pen = step.pen;
    pen.column += static_cast<int>(step.repeat) * step.advance;
    return pen;
}

bool BigTextTrail::keep(const BigTextPen& before, const BigTextPen& after,
                        std::span<const KeptCell> cells) {
    const int advance = after.column - before.column;
    if (cells.empty() && same_line(before, after) && !steps_.empty() && is_run(steps_.size() - 1)) {
        Step& last = steps_.back();
        const BigTextPen end = end_of_run(last);
        if (last.advance == advance && end.column == before.column && same_line(end, before)) {
            ++last.repeat;
            return true;
        }
    }
    // Weighed before anything is stored, so a refusal leaves the trail as it was; a letter that
    // joined a run above needs no room.
    const std::size_t held = held_by(before);
    const std::size_t needed = (steps_.size() + 1) * sizeof(Step) + pens_held_ + held +
                               (cells_.size() + cells.size()) * sizeof(KeptCell);
    if (needed > budget_) return false;
    // `first` is the size of `cells_` before this letter's cells go in, so the step is pushed
    // ahead of them.
    steps_.push_back({before, static_cast<std::uint32_t>(cells_.size()), 1, advance});
    pens_held_ += held;
    cells_.insert(cells_.end(), cells.begin(), cells.end());
    return true;
}

// The trail must not be empty; big_text() checks that first.
BigTextPen BigTextTrail::take_back(std::vector<KeptCell>& cells) {
    cells.clear();
    Step& last = steps_.back();
    if (last.repeat > 1) {
        // With one letter fewer, the run's end is the pen before the letter taken back: 18 in
        // place of 22.
        --last.repeat;
        return end_of_run(last);
    }
    // Copied out because pop_back() destroys the step `last` refers to.
    const BigTextPen pen = last.pen;
    pens_held_ -= held_by(pen);
    cells.assign(cells_.begin() + last.first, cells_.end());
    cells_.resize(last.first);
    steps_.pop_back();
    return pen;
}

std::size_t BigTextTrail::bytes() const {
    return steps_.capacity() * sizeof(Step) + pens_held_ + cells_.capacity() * sizeof(KeptCell);
}

} // namespace gbw
