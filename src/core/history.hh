// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// The steps that can be taken back and done again, in one log: each step keeps the scenes
// before and after it and, for the runs of page bytes it changed, the old bytes XOR the new,
// which take the page back and forth alike. Once the steps pass the byte budget, the oldest
// go; the log itself takes up to an eighth more.
class History {
  public:
    static constexpr std::size_t default_budget = std::size_t{4} << 20;

    explicit History(std::size_t budget = default_budget) : budget_(budget) {}

    // A new step; what could have been redone goes.
    void record(const Scene& before, const PageCopy& page_before, const Scene& after,
                const PageCopy& page_after);

    // Changes that are no step of their own (the cells a prompt clears) join the newest step,
    // and the step to redo next as well, so that every undo and redo gives a page exactly as
    // it was.
    void amend(const PageCopy& page_before, const PageCopy& page_after);

    // Takes the newest step back: `page` comes in as the page now shown and leaves as the page
    // before the step, `scene` as the scene before it. False when there is nothing to undo.
    bool undo(Scene& scene, PageCopy& page);
    // Does the step last taken back again, the same way. False when there is nothing to redo.
    bool redo(Scene& scene, PageCopy& page);

    std::size_t undo_steps() const { return done_; }
    std::size_t redo_steps() const { return undone_; }
    // Memory the steps hold, their allocation included.
    std::size_t bytes() const { return log_.capacity(); }
    // Counts every step taken back or done again, so the key loop does not record them.
    std::uint64_t replays() const { return replays_; }

  private:
    // The runs of bytes that differ, appended to `out`.
    static void append_runs(std::vector<std::uint8_t>& out, const PageCopy& page_before,
                            const PageCopy& page_after);
    // Room for `more` bytes, within the budget where the steps allow it.
    void make_room(std::size_t more);
    void drop_oldest(std::size_t to_fit);
    // The step that starts at `at` gets `runs` among its own.
    void add_runs(std::size_t at, const std::vector<std::uint8_t>& runs);

    std::size_t budget_;
    // Steps from `start_` on, oldest first; those before `done_end_` are done, the rest undone.
    std::vector<std::uint8_t> log_;
    std::size_t start_ = 0;
    std::size_t done_end_ = 0;
    std::size_t done_ = 0;
    std::size_t undone_ = 0;
    std::uint64_t replays_ = 0;
    std::vector<std::uint8_t> scratch_;
};

} // namespace gbw
