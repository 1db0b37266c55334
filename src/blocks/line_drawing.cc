// SPDX-License-Identifier: MIT
#include "line_drawing.hh"

#include <array>
#include <optional>
#include <vector>

#include "core/block_mark.hh"
#include "core/movement.hh"
#include "core/screen_primitives.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"

namespace gbw {

namespace {

enum class Direction { up, down, left, right };

// An offset to a neighbouring cell; rows count downward, so up is -1.
struct Step {
    int rows;
    int columns;
};

constexpr Step step_of(Direction direction) {
    switch (direction) {
    case Direction::up:
        return {-1, 0};
    case Direction::down:
        return {1, 0};
    case Direction::left:
        return {0, -1};
    case Direction::right:
        return {0, 1};
    }
    return {0, 0};
}

constexpr Direction opposite(Direction direction) {
    switch (direction) {
    case Direction::up:
        return Direction::down;
    case Direction::down:
        return Direction::up;
    case Direction::left:
        return Direction::right;
    case Direction::right:
        return Direction::left;
    }
    return direction;
}

constexpr std::array directions{Direction::up, Direction::down, Direction::left, Direction::right};

// A reference, so that one lookup serves both to set an arm and, through arm_of, to read it.
LineWeight& arm(LineArms& arms, Direction direction) {
    switch (direction) {
    case Direction::up:
        return arms.up;
    case Direction::down:
        return arms.down;
    case Direction::left:
        return arms.left;
    case Direction::right:
        return arms.right;
    }
    return arms.up;
}

// Takes the arms by value because arm() wants something it may change; this way constants and
// temporaries can be read too.
LineWeight arm_of(LineArms arms, Direction direction) {
    return arm(arms, direction);
}

// The row is tested before last_usable_column is called, so that function is asked only about rows
// on the screen.
bool in_work_area(const Editor& ed, CellPosition cell) {
    return cell.row >= 1 && cell.row <= screen_rows && cell.column >= 1 &&
           cell.column <= last_usable_column(ed, cell.row);
}

// The result may lie off the screen. Callers pass it to piece_arms, which checks it, or only
// compare it.
CellPosition next_to(CellPosition cell, Direction direction) {
    const Step step = step_of(direction);
    return {cell.row + step.rows, cell.column + step.columns};
}

// The arms of the line piece in a cell of the work area; none for any other cell.
LineArms piece_arms(const Editor& ed, CellPosition cell) {
    if (!in_work_area(ed, cell)) return {};
    return cp437_line_arms(read_character(ed, cell.row, cell.column)).value_or(LineArms{});
}

// Whether the cell next to `cell` has an arm reaching back to it.
bool reached_from(const Editor& ed, CellPosition cell, Direction direction) {
    // For the direction right, the cell to the right must have a left arm. The weight of that arm
    // does not matter, only that there is one.
    return arm_of(piece_arms(ed, next_to(cell, direction)), opposite(direction)) !=
           LineWeight::none;
}

// A straight piece may be a line's end: of its two arms it keeps those that a neighbour
// meets, or both when none does.
LineArms drawn_arms(const Editor& ed, CellPosition cell) {
    LineArms arms = piece_arms(ed, cell);
    // Named for what is missing: a piece without left and right arms is vertical. Both flags are
    // true for a cell with no arms, and both false for a corner, tee or cross; the two agree in
    // either case, and such arms are returned unchanged.
    const bool vertical = arms.left == LineWeight::none && arms.right == LineWeight::none;
    const bool horizontal = arms.up == LineWeight::none && arms.down == LineWeight::none;
    if (vertical == horizontal) return arms;
    const Direction ends[2] = {vertical ? Direction::up : Direction::left,
                               vertical ? Direction::down : Direction::right};
    const bool met[2] = {reached_from(ed, cell, ends[0]), reached_from(ed, cell, ends[1])};
    // A ─ that only its left neighbour meets loses its right arm, so a step up from it makes the
    // corner ┘ and not the tee ┴.
    if (met[0] || met[1])
        for (int i = 0; i < 2; ++i)
            if (!met[i]) arm(arms, ends[i]) = LineWeight::none;
    return arms;
}

std::uint8_t current_attribute(const Editor& ed) {
    return compose_attribute(ed.current_foreground, ed.current_background);
}

// Joins `added` to `arms` and stores the piece in the current attribute. When the join yields no
// piece, the cell keeps both its character and its attribute.
void store_piece(Editor& ed, CellPosition cell, LineArms arms, LineArms added) {
    if (const std::optional<std::uint8_t> piece = cp437_line_join(arms, added))
        store_cell(ed, cell.row, cell.column, *piece, current_attribute(ed));
}

// The move comes first and happens whether or not drawing is on. Drawing then works from the
// cursor's place before and after it, so `move` and `direction` must agree: a mismatched pair
// would look like a wrap and draw nothing.
void line_step(Editor& ed, void (*move)(Editor&), Direction direction) {
    const CellPosition from{ed.cursor_row, ed.cursor_column};
    move(ed);
    const LineWeight weight = ed.line_drawing;
    if (weight == LineWeight::none) return;
    const CellPosition to{ed.cursor_row, ed.cursor_column};
    // A wrap, or the step down onto row 24 that the indicator cell turns aside, draws nothing.
    if (to != next_to(from, direction)) return;
    // Both cells are read before either is written. Otherwise, on a step right onto a lone ─, the
    // new arm of the cell left behind would count as meeting it, and the ─ would lose its right
    // arm.
    const LineArms from_arms = drawn_arms(ed, from);
    const LineArms to_arms = drawn_arms(ed, to);
    LineArms out;
    arm(out, direction) = weight;
    LineArms back;
    arm(back, opposite(direction)) = weight;
    store_piece(ed, from, from_arms, out);
    store_piece(ed, to, to_arms, back);
}

// `across` is the weight of the top and bottom sides, `down` that of the left and right ones. A
// fill other than 0 makes draw_frame ignore both.
struct FrameKind {
    LineWeight across;
    LineWeight down;
    std::uint8_t fill; // for the kinds that are no lines
};

// Alt-F's kinds 1 to 8.
constexpr FrameKind frame_kinds[] = {
    {LineWeight::single, LineWeight::single, 0},   // ┌─┐
    {LineWeight::doubled, LineWeight::doubled, 0}, // ╔═╗
    {LineWeight::doubled, LineWeight::single, 0},  // ╒═╕
    {LineWeight::single, LineWeight::doubled, 0},  // ╓─╖
    {LineWeight::none, LineWeight::none, 176},     // ░
    {LineWeight::none, LineWeight::none, 177},     // ▒
    {LineWeight::none, LineWeight::none, 178},     // ▓
    {LineWeight::none, LineWeight::none, 219},     // █
};

constexpr IndicatorPair frame_indicators{'F', 'R', "frame: kind?"};

// False for cells outside the block as well as for those in its interior; met_arms relies on that
// to take lines from either side.
bool on_border(const Block& block, CellPosition cell) {
    return cell.row >= block.top && cell.row <= block.bottom && cell.column >= block.left &&
           cell.column <= block.right &&
           (cell.row == block.top || cell.row == block.bottom || cell.column == block.left ||
            cell.column == block.right);
}

// The frame's own arms in a border cell: along the sides, toward the corners.
LineArms frame_arms(const Block& block, CellPosition cell, const FrameKind& kind) {
    // The top left corner is on a side above the bottom and on the top before the right edge, so
    // it gets a down and a right arm: ┌. In a block of one row no cell gets an up or down arm, and
    // the two ends keep only the arm that points inward.
    LineArms arms;
    const bool side = cell.column == block.left || cell.column == block.right;
    const bool top_or_bottom = cell.row == block.top || cell.row == block.bottom;
    if (side && cell.row > block.top) arms.up = kind.down;
    if (side && cell.row < block.bottom) arms.down = kind.down;
    if (top_or_bottom && cell.column > block.left) arms.left = kind.across;
    if (top_or_bottom && cell.column < block.right) arms.right = kind.across;
    // A block of one cell is a line of one cell.
    if (arms == LineArms{}) arms.left = arms.right = kind.across;
    return arms;
}

// The arms that lines from cells off the border, outside or inside, give a border cell.
LineArms met_arms(const Editor& ed, const Block& block, CellPosition cell) {
    LineArms arms;
    for (const Direction direction : directions) {
        const CellPosition next = next_to(cell, direction);
        // A neighbour on the border is about to be redrawn, so what it holds now must not add an
        // arm; frame_arms supplies the links between border cells.
        if (on_border(block, next)) continue;
        arm(arms, direction) = arm_of(piece_arms(ed, next), opposite(direction));
    }
    return arms;
}

void draw_frame(Editor& ed, const Block& block, const FrameKind& kind) {
    // Read before anything is written, so that the frame's own cells join nothing.
    std::vector<LineArms> met(static_cast<std::size_t>(block.rows() * block.columns()));
    // Row by row from the block's top left cell: in a block 10 columns wide, the cell one row down
    // and three columns in has index 13.
    const auto met_at = [&](CellPosition cell) -> LineArms& {
        return met[static_cast<std::size_t>((cell.row.value - block.top.value) * block.columns() +
                                            cell.column.value - block.left.value)];
    };
    // Covers the whole rectangle, including border cells outside the work area. Entries for
    // interior cells stay without arms and are not used below.
    for (Row row = block.top; row <= block.bottom; row += 1)
        for (Column column = block.left; column <= block.right; column += 1)
            if (on_border(block, {row, column}))
                met_at({row, column}) = met_arms(ed, block, {row, column});
    for (Row row = block.top; row <= block.bottom; row += 1) {
        // The writing pass stops at the work area's edge in each row, so a border cell beyond it
        // is not stored.
        const Column last = last_block_column(ed, block, row);
        for (Column column = block.left; column <= last; column += 1) {
            const CellPosition cell{row, column};
            if (!on_border(block, cell)) continue;
            // Shades and the full block replace the border cells outright and join no lines.
            if (kind.fill != 0) {
                store_cell(ed, row, column, kind.fill, current_attribute(ed));
                continue;
            }
            // The arms that the border cell's own old piece had are not passed on, so that piece
            // is replaced; only lines coming from cells off the border are joined.
            store_piece(ed, cell, met_at(cell), frame_arms(block, cell, kind));
        }
    }
}

} // namespace

// The sound tells the new state: one tick for single lines, two for double, a beep for off.
void line_drawing_cycle(Editor& ed) {
    switch (ed.line_drawing) {
    case LineWeight::none:
        ed.line_drawing = LineWeight::single;
        tick(ed);
        break;
    case LineWeight::single:
        ed.line_drawing = LineWeight::doubled;
        tick(ed);
        tick(ed);
        break;
    case LineWeight::doubled:
        ed.line_drawing = LineWeight::none;
        beep(ed);
        break;
    }
}

void line_step_up(Editor& ed) {
    line_step(ed, cursor_up, Direction::up);
}

void line_step_down(Editor& ed) {
    line_step(ed, cursor_down, Direction::down);
}

void line_step_left(Editor& ed) {
    line_step(ed, cursor_left, Direction::left);
}

void line_step_right(Editor& ed) {
    line_step(ed, cursor_right, Direction::right);
}

void frame_block(Editor& ed) {
    // Looked up before the prompt, so without a mark the command buzzes and asks nothing.
    const std::optional<Block> block = marked_block(ed);
    if (!block) {
        error_buzz(ed);
        return;
    }
    const Argument argument = ask_for_argument(ed, {frame_indicators});
    if (!argument.accepted()) return;
    // Accepting the prompt without digits chooses kind 1, the single frame.
    const std::uint64_t number = argument.has_digits() ? argument_value(argument) : 1;
    // Refusing 0 and anything above the table's 8 entries keeps the index number - 1 between 0 and
    // 7.
    if (number < 1 || number > std::size(frame_kinds)) {
        error_buzz(ed);
        return;
    }
    draw_frame(ed, *block, frame_kinds[number - 1]);
    tick(ed);
}

} // namespace gbw
