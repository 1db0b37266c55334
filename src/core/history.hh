// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "coord.hh"
#include "formats/screen_file_format.hh"

namespace gbw {

// The page image as the history copies it.
using PageCopy = std::array<std::uint8_t, screen_image_length>;

// What a step puts back besides the page: the active display, the design width and the
// editing cursor.
struct Scene {
    DisplayKind display{};
    int design_width = 80;
    Row cursor_row;
    Column cursor_column;
    friend bool operator==(const Scene&, const Scene&) = default;
};

// The steps that can be taken back and done again. A step keeps the scenes before and after
// it and only the page bytes it changed; once the steps take more than the byte budget, the
// oldest go.
class History {
  public:
    static constexpr std::size_t default_budget = std::size_t{4} << 20;

    explicit History(std::size_t budget = default_budget) : budget_(budget) {}

    // A new step; what could have been redone goes.
    void record(const Scene& before, const PageCopy& page_before, const Scene& after,
                const PageCopy& page_after);

    // Changes that are no step of their own (the cells a prompt clears) join the newest step,
    // and the step to redo next learns to put them back first, so that every undo and redo
    // gives a page exactly as it was.
    void amend(const PageCopy& page_before, const PageCopy& page_after);

    // Takes the newest step back: `page` comes in as the page now shown and leaves as the page
    // before the step, `scene` as the scene before it. False when there is nothing to undo.
    bool undo(Scene& scene, PageCopy& page);
    // Does the step last taken back again, the same way. False when there is nothing to redo.
    bool redo(Scene& scene, PageCopy& page);

    std::size_t undo_steps() const { return done_.size(); }
    std::size_t redo_steps() const { return undone_.size(); }
    // Memory the steps hold, their allocations included.
    std::size_t bytes() const { return bytes_; }
    // Counts every step taken back or done again, so the key loop does not record them.
    std::uint64_t replays() const { return replays_; }

  private:
    struct Step {
        Scene before;
        Scene after;
        // Runs of changed bytes: offset and length (two bytes each, low first), the old bytes,
        // the new bytes. Later runs may cover earlier ones: undo applies them last to first.
        std::vector<std::uint8_t> runs;
    };

    static std::size_t cost(const Step& step);
    void drop_oldest_over_budget();
    // The runs of bytes that differ, appended to `runs`.
    void append_runs(std::vector<std::uint8_t>& runs, const PageCopy& page_before,
                     const PageCopy& page_after);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t replays_ = 0;
    std::deque<Step> done_;
    std::vector<Step> undone_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace gbw
