// SPDX-License-Identifier: MIT
#include "figlet_layout.hh"

#include <algorithm>
#include <span>
#include <string_view>

namespace gbw {

namespace {

// Lays FIGlet letters side by side and merges the cells where two of them meet. FigletLine::add()
// asks overlap() how many columns the new glyph can move into the line, then builds each row anew
// at the new width. Both go through joined(), which holds back narrow letters and leaves the rest
// to smushed(), so the distance that overlap() allows is one that add() can merge. The last
// glyph's width is kept between calls, so letters must be added in the order they are laid out.
constexpr FigletCell blank = ' ';

bool one_of(FigletCell c, std::string_view set) {
    // Cells from 0x80 up are turned away before the cast: 0x17C cut to one byte would be 0x7C and
    // pass for '|'.
    return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

// The class of a cell in the hierarchy rule, later classes winning; -1 for none.
int hierarchy_class(FigletCell c) {
    constexpr std::string_view classes[] = {"|", "/\\", "[]", "{}", "()", "<>"};
    for (int i = 0; i < 6; ++i)
        if (one_of(c, classes[i])) return i;
    return -1;
}

std::optional<FigletCell> by_rules(int rules, FigletCell l, FigletCell r) {
    // Two hardblanks are settled here and nowhere else: the next line refuses any pair with one in
    // it, so the equal rule below never sees them.
    if (rules & rule_hardblanks && l == figlet_hardblank && r == figlet_hardblank) return l;
    if (l == figlet_hardblank || r == figlet_hardblank) return std::nullopt;
    if (rules & rule_equal && l == r) return l;
    if (rules & rule_underscore) {
        constexpr std::string_view replaces = "|/\\[]{}()<>";
        if (l == '_' && one_of(r, replaces)) return r;
        if (r == '_' && one_of(l, replaces)) return l;
    }
    if (rules & rule_hierarchy) {
        const int lc = hierarchy_class(l), rc = hierarchy_class(r);
        // '|' and '/' give '/', the later class. Two cells of one class, such as '/' and '\', are
        // left to the rules below.
        if (lc >= 0 && rc >= 0 && lc != rc) return lc > rc ? l : r;
    }
    if (rules & rule_opposite_pair) {
        constexpr std::string_view pairs[] = {"[]", "][", "{}", "}{", "()", ")("};
        for (const std::string_view p : pairs)
            if (l == p[0] && r == p[1]) return FigletCell{'|'};
    }
    if (rules & rule_big_x) {
        if (l == '/' && r == '\\') return FigletCell{'|'};
        if (l == '\\' && r == '/') return FigletCell{'Y'};
        if (l == '>' && r == '<') return FigletCell{'X'};
    }
    return std::nullopt;
}

} // namespace

std::optional<FigletCell> smushed(const FigletFont& font, FigletCell left, FigletCell right) {
    if (left == blank) return right;
    if (right == blank) return left;
    // Blanks have given way above, so under another layout letters can close up until they touch
    // but never share a shown cell.
    if (font.layout != FigletLayout::smushing) return std::nullopt;
    if (font.rules == 0) {
        // Universal smushing: the later letter wins, but over a hardblank a visible cell does.
        if (left == figlet_hardblank) return right;
        if (right == figlet_hardblank) return left;
        return font.right_to_left ? left : right;
    }
    return by_rules(font.rules, left, right);
}

std::optional<FigletCell> FigletLine::joined(const FigletFont& font, const FigletGlyph& glyph,
                                             FigletCell left, FigletCell right) const {
    // Only two shown cells are refused, so a narrow letter still moves over blanks until it
    // touches.
    if (left != blank && right != blank &&
        (last_width_ < narrowest_smushed || glyph.width < narrowest_smushed))
        return std::nullopt;
    return smushed(font, left, right);
}

int FigletLine::overlap(const FigletFont& font, const FigletGlyph& glyph) const {
    if (font.layout == FigletLayout::full_width) return 0;
    const auto is_shown = [](FigletCell c) { return c != blank; };
    int overlap = glyph.width;
    for (std::size_t r = 0; r < rows_.size() && r < static_cast<std::size_t>(glyph.height); ++r) {
        // The row on the left comes to touch the one on the right.
        const std::span<const FigletCell> own = glyph.row(static_cast<int>(r));
        const std::span<const FigletCell> left = font.right_to_left ? own : rows_[r];
        const std::span<const FigletCell> right = font.right_to_left ? rows_[r] : own;
        const auto last = std::find_if(left.rbegin(), left.rend(), is_shown);
        const auto first = std::find_if(right.begin(), right.end(), is_shown);
        // Blanks ending the left row plus blanks starting the right one: "ab  " and " c" give 2 +
        // 1 = 3, or 4 if b and c join. A row with no shown cell counts its full length.
        int moves = static_cast<int>((last - left.rbegin()) + (first - right.begin()));
        if (last != left.rend() && first != right.end() && joined(font, glyph, *last, *first))
            ++moves;
        overlap = std::min(overlap, moves);
    }
    return overlap;
}

FigletChange FigletLine::add(const FigletFont& font, const FigletGlyph& glyph) {
    // Added rows are as wide as those already there, since width() reads the first row and speaks
    // for all of them.
    if (rows_.size() < static_cast<std::size_t>(font.height))
        rows_.resize(static_cast<std::size_t>(font.height),
                     FigletRow(rows_.empty() ? 0 : rows_[0].size(), blank));
    const int overlap = this->overlap(font, glyph);
    const int old_width = width();
    // Where the glyph's first column goes, and the line's, in the new line; what would fall
    // before the new left end is blank and goes.
    const int glyph_at = font.right_to_left ? 0 : old_width - overlap;
    const int line_at = font.right_to_left ? glyph.width - overlap : 0;
    const int new_width = std::max(0, old_width + glyph.width - overlap);
    // Stands in for the rows a short glyph lacks; it has the glyph's width because the loop below
    // reads that many cells.
    const FigletRow empty(static_cast<std::size_t>(glyph.width), blank);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::span<const FigletCell> cells =
            r < static_cast<std::size_t>(glyph.height) ? glyph.row(static_cast<int>(r)) : empty;
        FigletRow next(static_cast<std::size_t>(new_width), blank);
        const auto place = [&](int column, FigletCell c, bool from_glyph) {
            if (column < 0 || column >= new_width) return;
            FigletCell& cell = next[static_cast<std::size_t>(column)];
            const bool glyph_left = font.right_to_left;
            // The cell already there is the left one of the pair when the glyph is on the right.
            const FigletCell left = from_glyph == glyph_left ? c : cell;
            const FigletCell right = from_glyph == glyph_left ? cell : c;
            cell = joined(font, glyph, left, right).value_or(c);
        };
        // The left one first, so that the right one meets it.
        for (int pass = 0; pass < 2; ++pass) {
            const bool glyph_now = (pass == 0) == font.right_to_left;
            if (glyph_now) {
                for (int k = 0; k < glyph.width; ++k)
                    place(glyph_at + k, cells[static_cast<std::size_t>(k)], true);
            } else {
                for (int k = 0; k < old_width; ++k)
                    place(line_at + k, rows_[r][static_cast<std::size_t>(k)], false);
            }
        }
        rows_[r] = std::move(next);
    }
    // Set only now: joined() needs the width of the glyph before this one, both in overlap() and
    // while placing.
    last_width_ = glyph.width;
    if (font.right_to_left) return {0, std::min(glyph.width, new_width)};
    return {std::max(0, glyph_at), new_width};
}

} // namespace gbw
