// SPDX-License-Identifier: MIT
#include "status_line.hh"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/attribute.hh"
#include "core/screen_primitives.hh"
#include "formats/utf8.hh"

namespace gbw {

namespace {

// Where each part of the line starts, so that a change moves no other part.
namespace at {
constexpr int position = 0;
constexpr int attribute = 8;
constexpr int display = 19;
constexpr int block = 29;
constexpr int changed = 50;
constexpr int sound = 52;
constexpr int tone = 60;
constexpr int lines = 68;
} // namespace at

constexpr char32_t sample_glyph = U'A';
constexpr char32_t times = U'\u00D7';

class Writer {
  public:
    explicit Writer(StatusLine& line) : line_(line) { line_.glyphs.fill(U' '); }
    Writer& at(int column) {
        column_ = column;
        return *this;
    }
    Writer& put(char32_t glyph) {
        if (column_ < status_columns) line_.glyphs[column_] = glyph;
        ++column_;
        return *this;
    }
    Writer& text(std::string_view text) {
        for (const char c : text)
            put(static_cast<unsigned char>(c));
        return *this;
    }
    Writer& number(int n) { return text(std::to_string(n)); }

  private:
    StatusLine& line_;
    int column_ = 0;
};

// The first table entry holding the current attribute, 0 if none does.
int table_entry(const Editor& ed) {
    for (int n = 1; n <= 10; ++n) {
        const ColourPair pair = ed.attributes.entry(n);
        if (pair.foreground == ed.current_foreground && pair.background == ed.current_background)
            return n;
    }
    return 0;
}

// The page differs from the one last saved or loaded, the indicator cells aside: they are the
// prompt's.
bool changed_since_kept(const Editor& ed) {
    const std::optional<ScreenImage> kept = ed.machine.kept_page();
    return kept && !same_but_indicators(ed, *kept, ed.machine.active_adapter().memory());
}

} // namespace

StatusLine status_line(const Editor& ed, const StatusSound& sound) {
    StatusLine line;
    Writer w(line);
    w.at(at::position)
        .put('R')
        .number(ed.cursor_row.value)
        .text(" C")
        .number(ed.cursor_column.value);

    line.sample_column = at::attribute;
    line.sample_attribute = compose_attribute(ed.current_foreground, ed.current_background);
    line.sample_kind = ed.display.active;
    w.at(at::attribute).put(sample_glyph).put(' ');
    w.number(ed.current_foreground).put('/').number(ed.current_background);
    if (const int entry = table_entry(ed)) w.text(" #").number(entry);

    w.at(at::display)
        .text(ed.display.active == DisplayKind::monochrome ? "mono " : "colour ")
        .number(ed.display.design_width);

    w.at(at::block);
    if (!ed.prompt_name.empty()) {
        w.text(ed.prompt_name.substr(0, at::changed - 1 - at::block));
    } else if (const std::optional<Block> block = marked_block(ed)) {
        w.text("block ").number(block->top.value).put(',').number(block->left.value).put(' ');
        w.number(block->rows()).put(times).number(block->columns());
    }

    if (changed_since_kept(ed)) w.at(at::changed).put('*');

    w.at(at::sound).text(ed.sound_switch == 0 ? "off" : sound.sound_plays ? "speaker" : "bell");
    if (ed.sounds.last && ed.sounds.total() != sound.sounds_at_keys)
        w.at(at::tone).text(sound_word(*ed.sounds.last));

    if (ed.line_drawing == LineWeight::single) w.at(at::lines).text("lines single");
    if (ed.line_drawing == LineWeight::doubled) w.at(at::lines).text("lines double");
    return line;
}

std::string status_text(const StatusLine& line) {
    std::string text;
    for (const char32_t glyph : line.glyphs)
        append_utf8(text, glyph);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace gbw
