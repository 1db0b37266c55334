// SPDX-License-Identifier: MIT
#include "page_image.hh"

namespace gbw::test {

// These helpers put a session into a known state, edit an expected page image and compare it with
// the page the session really has. A test typically takes an image from Session::page(), changes
// it with set_cell or set_blanks, and passes it to page_is. Cells are found through the session's
// own editor, so the image must belong to the display that is set up at that moment.
void prepare_at(Session& s, DisplayKind display, int width, int row, int column) {
    s.prepare(display, width);
    s.editor.cursor_row = Row(row);
    s.editor.cursor_column = Column(column);
}

void fill_display(Session& s, std::uint8_t character, std::uint8_t attribute) {
    fill_display(s, [&](int, int) { return Cell{character, attribute}; });
}

Cell cell_in(const Session& s, const PageImage& page, int row, int column) {
    // A cell is two bytes, the character and then its attribute.
    const int offset = cell_offset(s.editor, Row(row), Column(column));
    return {page[offset], page[offset + 1]};
}

void set_cell(const Session& s, PageImage& page, int row, int column, Cell cell) {
    const int offset = cell_offset(s.editor, Row(row), Column(column));
    page[offset] = cell.character;
    page[offset + 1] = cell.attribute;
}

void set_blanks(const Session& s, PageImage& page, int row, int first, int last) {
    // Both ends are included; first above last changes nothing.
    for (int column = first; column <= last; ++column)
        set_cell(s, page, row, column, Cell{blank_character, blank_attribute});
}

::testing::AssertionResult page_is(const Session& s, const PageImage& expected) {
    const PageImage page = s.page();
    int wrong = 0;
    // It starts as a failure so that the loop can stream messages into it, and is dropped when no
    // cell differs.
    auto result = ::testing::AssertionFailure();
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= display_columns(s.editor); ++c) {
            const Cell got = cell_in(s, page, r, c);
            const Cell want = cell_in(s, expected, r, c);
            if (got == want) continue;
            // Counting goes on after the third message, so the total covers the whole display.
            if (++wrong <= 3)
                result << "cell " << r << "," << c << " holds " << int(got.character) << "/"
                       << int(got.attribute) << ", expected " << int(want.character) << "/"
                       << int(want.attribute) << "\n";
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return result << wrong << " cells differ";
}

::testing::AssertionResult cursor_at(const Session& s, int row, int column) {
    if (s.editor.cursor_row == row && s.editor.cursor_column == column)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the cursor is at " << s.editor.cursor_row.value << ","
           << s.editor.cursor_column.value << ", expected " << row << "," << column;
}

} // namespace gbw::test
