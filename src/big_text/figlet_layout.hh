// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "figlet_font.hh"

namespace gbw {

// What two touching cells of neighbouring letters become under the font's layout; none
// when they do not smush. A blank gives way to the other cell; in universal smushing the
// later letter's cell wins, the right one unless the font is written right to left.
std::optional<FigletCell> smushed(const FigletFont& font, FigletCell left, FigletCell right);

// The columns of a line that adding a letter changed, from the line's new left end.
struct FigletChange {
    int from = 0;
    int to = 0;
};

// Letters narrower than this only fit against their neighbours, as figlet draws them.
inline constexpr int narrowest_smushed = 2;

// One line of FIGlet letters as the font lays them out, each letter joining the line's right
// end (its left end in a font written right to left); empty at first.
class FigletLine {
  public:
    FigletChange add(const FigletFont& font, const FigletGlyph& glyph);
    int width() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
    bool empty() const { return width() == 0; }
    const std::vector<FigletRow>& rows() const { return rows_; }

  private:
    // How far the glyph moves into the line.
    int overlap(const FigletFont& font, const FigletGlyph& glyph) const;
    std::optional<FigletCell> joined(const FigletFont& font, const FigletGlyph& glyph,
                                     FigletCell left, FigletCell right) const;

    std::vector<FigletRow> rows_;
    int last_width_ = 0; // of the last glyph added
};

} // namespace gbw
