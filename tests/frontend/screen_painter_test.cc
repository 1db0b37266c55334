#include <gtest/gtest.h>

#include <string>

#include "formats/cp437.hh"
#include "support/painted_screen.hh"

namespace gbw {
namespace {

// What the painter drew is read back from ncurses' screen.
class Painter : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(screen_.started()); }

    void paint() { screen_.show(); }
    // Paints and tells which terminal rows were drawn on.
    std::string touched_rows() {
        screen_.painter().paint(machine_);
        std::string rows;
        for (int r = 0; r < LINES; ++r)
            if (::is_linetouched(stdscr, r)) rows += std::to_string(r) + " ";
        ::wnoutrefresh(stdscr);
        ::doupdate();
        return rows;
    }
    char32_t glyph_at(int row, int column) {
        cchar_t cell;
        ::mvwin_wch(stdscr, row, column, &cell);
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t attributes;
        short pair;
        ::getcchar(&cell, text, &attributes, &pair, nullptr);
        return static_cast<char32_t>(text[0]);
    }
    void type(int row, int column, std::string_view text) {
        const int columns = machine_.active_adapter().columns();
        for (std::size_t i = 0; i < text.size(); ++i)
            machine_.write_page(2 * (row * columns + column + static_cast<int>(i)),
                                static_cast<std::uint8_t>(text[i]));
    }
    // Every cell of the design as ncurses holds it, against the adapter's memory.
    void expect_screen_shows_the_page() {
        const Adapter& adapter = machine_.active_adapter();
        const int columns = adapter.columns();
        const int width = columns == 40 ? 2 : 1;
        for (int r = 0; r < screen_rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::uint8_t character = adapter.memory()[2 * (r * columns + c)];
                ASSERT_EQ(glyph_at(r, c * width), cp437_glyph(character))
                    << "row " << r << " column " << c;
            }
    }

    test::PaintedScreen screen_;
    Machine& machine_ = screen_.machine();
};

TEST_F(Painter, DrawsOnlyTheRowsWhoseCellsChanged) {
    type(3, 0, "first");
    paint();
    expect_screen_shows_the_page();

    type(7, 10, "x");
    type(20, 79, "y");
    EXPECT_EQ(touched_rows(), "7 20 ");
    expect_screen_shows_the_page();

    // Only the cursor moved: nothing is drawn at all.
    machine_.set_cursor_position(12, 40);
    EXPECT_EQ(touched_rows(), "");
    // A byte written with the value it had is no change either.
    type(3, 0, "f");
    EXPECT_EQ(touched_rows(), "");
}

TEST_F(Painter, DrawsEverythingAgainAfterAModeChangeTheNoticeOrInvalidate) {
    type(0, 0, "eighty");
    type(0, 40, "X");
    paint();

    // 40 columns: every cell moves, and the old page's cells are covered.
    machine_.set_video_mode(video_mode::colour_40_columns);
    type(0, 0, "forty");
    paint();
    expect_screen_shows_the_page();
    EXPECT_EQ(glyph_at(0, 2), U'o');
    EXPECT_EQ(glyph_at(0, 40), U' ');

    screen_.painter().paint_notice(20, 60);
    paint();
    expect_screen_shows_the_page();

    ::werase(stdscr); // as a resize may leave ncurses' screen
    screen_.painter().invalidate();
    paint();
    expect_screen_shows_the_page();

    // The other adapter, its page the same bytes: it may look different, so all is drawn.
    machine_.set_video_mode(video_mode::colour_80_columns);
    machine_.set_equipment_byte(0x30);
    machine_.set_video_mode(video_mode::monochrome_text);
    machine_.set_equipment_byte(0x20);
    paint();
    machine_.set_equipment_byte(0x30);
    std::string every_row;
    for (int r = 0; r < screen_rows; ++r)
        every_row += std::to_string(r) + " ";
    EXPECT_EQ(touched_rows(), every_row + "29 ") << "and the mark in the last corner";
}

} // namespace
} // namespace gbw
