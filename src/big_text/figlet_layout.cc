// SPDX-License-Identifier: MIT
#include "figlet_layout.hh"

#include <algorithm>
#include <string_view>

namespace gbw {

namespace {

constexpr FigletCell blank = ' ';

bool one_of(FigletCell c, std::string_view set) {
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
    if (font.layout != FigletLayout::smushing) return std::nullopt;
    if (font.rules == 0) {
        // Universal smushing: the later letter wins, but over a hardblank a visible cell does.
        if (left == figlet_hardblank) return right;
        if (right == figlet_hardblank) return left;
        return right;
    }
    return by_rules(font.rules, left, right);
}

std::optional<FigletCell> FigletLine::joined(const FigletFont& font, const FigletGlyph& glyph,
                                             FigletCell left, FigletCell right) const {
    if (left != blank && right != blank &&
        (last_width_ < narrowest_smushed || glyph.width < narrowest_smushed))
        return std::nullopt;
    return smushed(font, left, right);
}

int FigletLine::overlap(const FigletFont& font, const FigletGlyph& glyph) const {
    if (font.layout == FigletLayout::full_width) return 0;
    int overlap = glyph.width;
    for (std::size_t r = 0; r < rows_.size() && r < glyph.rows.size(); ++r) {
        const FigletRow& line = rows_[r];
        const FigletRow& cells = glyph.rows[r];
        const auto last =
            std::find_if(line.rbegin(), line.rend(), [](FigletCell c) { return c != blank; });
        const auto first =
            std::find_if(cells.begin(), cells.end(), [](FigletCell c) { return c != blank; });
        int moves = static_cast<int>((last - line.rbegin()) + (first - cells.begin()));
        if (last != line.rend() && first != cells.end() && joined(font, glyph, *last, *first))
            ++moves;
        overlap = std::min(overlap, moves);
    }
    return overlap;
}

int FigletLine::add(const FigletFont& font, const FigletGlyph& glyph) {
    if (rows_.size() < static_cast<std::size_t>(font.height))
        rows_.resize(static_cast<std::size_t>(font.height),
                     FigletRow(rows_.empty() ? 0 : rows_[0].size(), blank));
    const int overlap = this->overlap(font, glyph);
    const int start = width() - overlap;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        FigletRow& line = rows_[r];
        const FigletRow empty(static_cast<std::size_t>(glyph.width), blank);
        const FigletRow& cells = r < glyph.rows.size() ? glyph.rows[r] : empty;
        for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
            const FigletCell c = cells[static_cast<std::size_t>(k)];
            const int column = start + k;
            if (column < 0) continue;
            if (column < static_cast<int>(line.size())) {
                auto& cell = line[static_cast<std::size_t>(column)];
                cell = joined(font, glyph, cell, c).value_or(c);
            } else {
                line.push_back(c);
            }
        }
    }
    last_width_ = glyph.width;
    return std::max(0, start);
}

} // namespace gbw
