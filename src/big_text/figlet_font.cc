// SPDX-License-Identifier: MIT
#include "figlet_font.hh"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "formats/ascii_text.hh"
#include "formats/cp437.hh"
#include "formats/utf8.hh"
#include "zip_member.hh"

namespace gbw {

namespace {

constexpr std::string_view figlet_signature = "flf2a";
constexpr std::string_view toilet_signature = "tlf2a";
constexpr int header_numbers = 8; // height to code-tagged count; the first five required
constexpr int required_numbers = 5;
constexpr int full_layout_rules = 63;
constexpr int full_layout_fitting = 64;
constexpr int full_layout_smushing = 128;
// After "!" to "~" (and the space before them) come these seven, in this order.
constexpr char32_t extra_characters[] = {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF};

using Line = std::u32string;

// The file's lines as code points: UTF-8 for TOIlet fonts and for FIGlet ones that are
// valid UTF-8, else one code point a byte. ASCII reads the same either way, so the file is
// checked only when a line holds a byte beyond it.
class Lines {
  public:
    Lines(std::span<const std::uint8_t> bytes, bool toilet) : bytes_(bytes) {
        if (toilet) utf8_ = true;
    }
    bool next(Line& line) {
        if (at_ >= bytes_.size()) return false;
        const std::uint8_t* begin = bytes_.data() + at_;
        const std::size_t left = bytes_.size() - at_;
        const void* newline = std::memchr(begin, '\n', left);
        const std::size_t length =
            newline ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(newline) - begin)
                    : left;
        line.resize(length);
        std::size_t ascii = 0;
        while (ascii < length && begin[ascii] < 0x80) {
            line[ascii] = begin[ascii];
            ++ascii;
        }
        line.resize(ascii);
        at_ += ascii;
        if (ascii < length) next_beyond_ascii(line);
        if (at_ < bytes_.size()) ++at_;
        return true;
    }

  private:
    void next_beyond_ascii(Line& line) {
        if (!utf8_) utf8_ = looks_like_utf8(bytes_);
        while (at_ < bytes_.size() && bytes_[at_] != '\n') {
            if (*utf8_) {
                const std::size_t start = at_;
                const std::optional<char32_t> c = next_utf8(bytes_, at_);
                line += c ? *c : char32_t{bytes_[start]};
            } else {
                line += char32_t{bytes_[at_++]};
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::optional<bool> utf8_;
    std::size_t at_ = 0;
};

bool blank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the row without its trailing white space and its end marks (the last
// character, and the same again before it).
std::size_t without_end_marks(const Line& line) {
    std::size_t end = line.size();
    while (end > 0 && blank(line[end - 1]))
        --end;
    if (end == 0) return end;
    const char32_t mark = line[end - 1];
    while (end > 0 && line[end - 1] == mark)
        --end;
    return end;
}

// The numbers of the header after its signature and hardblank.
int header_values(const Line& rest, std::array<long, header_numbers>& values) {
    int count = 0;
    std::size_t i = 0;
    while (count < header_numbers) {
        while (i < rest.size() && blank(rest[i]))
            ++i;
        std::string digits;
        while (i < rest.size() && !blank(rest[i]))
            digits += rest[i] < 0x80 ? static_cast<char>(rest[i++]) : (++i, '?');
        if (digits.empty()) break;
        long value = 0;
        if (!whole_number(digits, value)) break;
        values[static_cast<std::size_t>(count++)] = value;
    }
    return count;
}

// A code tag: decimal, 0x-hexadecimal or 0-octal, maybe negative; none when malformed.
std::optional<long> code_tag(const Line& line) {
    std::string word;
    std::size_t i = 0;
    while (i < line.size() && blank(line[i]))
        ++i;
    while (i < line.size() && !blank(line[i]) && line[i] < 0x80)
        word += static_cast<char>(line[i++]);
    bool negative = false;
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    int base = 10;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        digits.remove_prefix(1);
    }
    long value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

FigletCell cell_of(char32_t c, char32_t hardblank, std::optional<char32_t>& outside) {
    if (c == hardblank) return figlet_hardblank;
    if (c >= ' ' && c < 0x7F) return static_cast<FigletCell>(c);
    if (const std::optional<std::uint8_t> code = cp437_code(c)) return *code;
    if (!outside) outside = c;
    return '?';
}

// What reading a glyph takes, kept from glyph to glyph.
struct GlyphScratch {
    Line line;
    std::vector<FigletCell> cells;
    std::vector<std::size_t> row_ends;
};

// One glyph's rows from the lines, and the first character in them that code page 437 lacks;
// false when the file ends first.
bool read_glyph(Lines& lines, GlyphScratch& scratch, char32_t hardblank, const FigletFont& font,
                FigletGlyph& glyph, std::optional<char32_t>& outside) {
    scratch.cells.clear();
    scratch.row_ends.clear();
    int width = 0;
    for (int r = 0; r < font.height; ++r) {
        if (!lines.next(scratch.line)) return false;
        const std::size_t length = without_end_marks(scratch.line);
        for (std::size_t i = 0; i < length; ++i)
            scratch.cells.push_back(cell_of(scratch.line[i], hardblank, outside));
        scratch.row_ends.push_back(scratch.cells.size());
        width = std::max(width, static_cast<int>(length));
    }
    glyph.width = width;
    glyph.height = font.height;
    glyph.cells.assign(static_cast<std::size_t>(width) * scratch.row_ends.size(), ' ');
    std::size_t start = 0;
    for (std::size_t r = 0; r < scratch.row_ends.size(); ++r) {
        std::copy(scratch.cells.begin() + static_cast<std::ptrdiff_t>(start),
                  scratch.cells.begin() + static_cast<std::ptrdiff_t>(scratch.row_ends[r]),
                  glyph.cells.begin() +
                      static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(width)));
        start = scratch.row_ends[r];
    }
    return true;
}

} // namespace

const FigletGlyph* FigletFont::glyph(char32_t character) const {
    const auto it = glyphs.find(character);
    return it == glyphs.end() ? nullptr : &it->second;
}

const FigletGlyph* FigletFont::drawn_glyph(char32_t character) const {
    constexpr char32_t missing_character = 0;
    if (const FigletGlyph* own = glyph(character)) return own;
    return glyph(missing_character);
}

FigletFile read_figlet(std::span<const std::uint8_t> bytes, std::size_t bound, FontUse use) {
    FigletFile result;
    std::vector<std::uint8_t> unpacked;
    if (is_zip(bytes)) {
        if (!first_zip_member(bytes, bound, unpacked, result.problem)) return result;
        bytes = unpacked;
    }
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()),
                                 std::min<std::size_t>(bytes.size(), figlet_signature.size()));
    FigletFont font;
    font.toilet = start == toilet_signature;
    if (start != figlet_signature && !font.toilet) {
        result.problem = "not a FIGlet or TOIlet font: it does not begin with \"flf2a\" or "
                         "\"tlf2a\"";
        return result;
    }
    Lines lines(bytes, font.toilet);
    Line header;
    lines.next(header);
    if (header.size() <= figlet_signature.size()) {
        result.problem = "the file ends inside the font's header";
        return result;
    }
    const char32_t hardblank = header[figlet_signature.size()];
    std::array<long, header_numbers> values{};
    const int count = header_values(header.substr(figlet_signature.size() + 1), values);
    if (count < required_numbers) {
        result.problem = "the font's header has " + std::to_string(count) +
                         " of the 5 numbers it needs (height, baseline, width, layout, comment "
                         "lines)";
        return result;
    }
    const long height = values[0];
    const long old_layout = values[3];
    const long comment_lines = values[4];
    if (height < 1 || height > 255) {
        result.problem = "the font's height " + std::to_string(height) + " is not 1 to 255";
        return result;
    }
    font.height = static_cast<int>(height);
    constexpr long right_to_left = 1;
    font.right_to_left = count >= 6 && values[5] == right_to_left;
    if (count >= 7) {
        const long full = values[6];
        font.rules = static_cast<int>(full & full_layout_rules);
        font.layout = (full & full_layout_smushing)  ? FigletLayout::smushing
                      : (full & full_layout_fitting) ? FigletLayout::fitting
                                                     : FigletLayout::full_width;
    } else if (old_layout < 0) {
        font.layout = FigletLayout::full_width;
    } else if (old_layout == 0) {
        font.layout = FigletLayout::fitting;
    } else {
        // As figlet takes it: the old layout cannot ask for the hardblank rule.
        font.layout = FigletLayout::smushing;
        font.rules = static_cast<int>(old_layout & (full_layout_rules & ~rule_hardblanks));
    }
    Line line;
    for (long i = 0; i < comment_lines; ++i)
        if (!lines.next(line)) {
            result.problem = "the file ends inside the font's comment";
            return result;
        }
    if (use == FontUse::found) {
        result.font = std::move(font);
        return result;
    }
    // A font may end before all of its required characters; what it holds is kept.
    std::vector<char32_t> required;
    for (char32_t c = ' '; c <= '~'; ++c)
        required.push_back(c);
    required.insert(required.end(), std::begin(extra_characters), std::end(extra_characters));
    bool ended = false;
    GlyphScratch scratch;
    for (const char32_t c : required) {
        FigletGlyph glyph;
        if (!read_glyph(lines, scratch, hardblank, font, glyph, font.outside_cp437)) {
            ended = true;
            break;
        }
        font.glyphs[c] = std::move(glyph);
    }
    // A further character drawn with what code page 437 lacks is left out alone.
    while (!ended && use == FontUse::drawn && lines.next(line)) {
        const std::optional<long> code = code_tag(line);
        if (!code) break;
        FigletGlyph glyph;
        std::optional<char32_t> outside;
        if (!read_glyph(lines, scratch, hardblank, font, glyph, outside)) break;
        if (*code >= 0 && *code <= 0x10FFFF && !outside)
            font.glyphs[static_cast<char32_t>(*code)] = std::move(glyph);
    }
    result.font = std::move(font);
    return result;
}

} // namespace gbw
