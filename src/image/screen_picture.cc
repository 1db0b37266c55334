// SPDX-License-Identifier: MIT
#include "screen_picture.hh"

#include "formats/screen.hh"
#include "image/rom_font.hh"

namespace gbw {

namespace {

// The monochrome display underlines on the last scan line of its 14.
constexpr int mda_underline_line = 13;

} // namespace

// Pixels come out as colour numbers, one byte each, not RGB values. Both checks run before the
// picture is touched, so a refused screen leaves it as it was; error is written only on failure.
bool draw_screen(std::span<const std::uint8_t> cells, const PictureLayout& layout,
                 bool blink_visible, ScreenPicture& picture, std::string& error) {
    if (layout.columns != 40 && layout.columns != 80) {
        error = "the screen must be 40 or 80 columns wide";
        return false;
    }
    // The exact size keeps every cell index below in range: 80 columns need 80 x 25 x 2 = 4000
    // bytes.
    if (cells.size() != std::size_t(layout.columns) * screen_rows * 2) {
        error = "the screen must have 25 rows of " + std::to_string(layout.columns) + " cells";
        return false;
    }
    const bool monochrome = layout.display == DisplayKind::monochrome;
    // The monochrome display has one font, so nine_dots counts only for colour.
    const RomFont& font = monochrome ? mda_font : layout.nine_dots ? vga9_font : vga_font;
    const int cell_dots = font.width;
    // Fewer columns get wider dots, so the picture keeps its width: with 8-dot cells, 40 x 16 and
    // 80 x 8 both make 640.
    const int dot_width = Screen::max_columns / layout.columns;
    const int cell_width = cell_dots * dot_width;
    picture.width = cell_width * layout.columns;
    picture.height = font.height * screen_rows;
    picture.pixels.assign(std::size_t(picture.width) * picture.height, 0);

    for (int row = 0; row < screen_rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const std::size_t cell = (std::size_t(row) * layout.columns + column) * 2;
            const std::uint8_t code = cells[cell];
            const CellLook look = cell_look(layout.display, cells[cell + 1]);
            // A cell not drawn keeps dots at 0 and so still fills with its background.
            const bool drawn = !look.hidden && (blink_visible || !look.blink);
            const auto foreground = std::uint8_t(look.foreground);
            const auto background = std::uint8_t(look.background);
            for (int line = 0; line < font.height; ++line) {
                std::uint16_t dots = 0;
                if (drawn)
                    dots = monochrome && look.underline && line == mda_underline_line
                               ? 0xFFFF
                               : font.rows[code][line];
                std::uint8_t* out =
                    &picture.pixels[(std::size_t(row) * font.height + line) * picture.width +
                                    std::size_t(column) * cell_width];
                for (int dot = 0; dot < cell_dots; ++dot) {
                    // Bit 15 is the leftmost dot, so a ninth dot comes from bit 7.
                    const std::uint8_t colour = (dots << dot) & 0x8000 ? foreground : background;
                    for (int repeat = 0; repeat < dot_width; ++repeat)
                        *out++ = colour;
                }
            }
        }
    }
    return true;
}

} // namespace gbw
