// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "big_text.hh"

namespace gbw {

// A cell as it was before a letter changed it, 1-based.
struct KeptCell {
    std::uint8_t row;
    std::uint8_t column;
    std::uint8_t character;
    std::uint8_t attribute;
};

// What Backspace needs to take back the letters of one big text: the pen before each letter and
// the cells it changed, within a budget that no paste outgrows. Letters that changed no cell
// and only moved the pen along its line by the same columns, as spaces do, share one entry.
class BigTextTrail {
  public:
    static constexpr std::size_t default_budget = std::size_t{1} << 20;

    explicit BigTextTrail(std::size_t budget = default_budget) : budget_(budget) {}

    // Keeps a letter that took the pen from `before` to `after` and changed `cells`; false,
    // keeping nothing, when that would pass the budget.
    bool keep(const BigTextPen& before, const BigTextPen& after, std::span<const KeptCell> cells);
    bool empty() const { return steps_.empty(); }
    // The newest letter's cells as they were before it, and the pen before it; then it is gone.
    BigTextPen take_back(std::vector<KeptCell>& cells);
    // Memory held, allocations included.
    std::size_t bytes() const;

  private:
    struct Step {
        BigTextPen pen;       // before the first letter of the step
        std::uint32_t first;  // its cells in `cells_`, up to the next step's
        std::uint32_t repeat; // letters of a run that changed no cell
        int advance;          // the columns each letter of such a run moved the pen
    };
    bool is_run(std::size_t step) const;
    BigTextPen end_of_run(const Step& step) const;

    std::size_t budget_;
    std::size_t pens_held_ = 0;
    std::vector<Step> steps_;
    std::vector<KeptCell> cells_;
};

} // namespace gbw
