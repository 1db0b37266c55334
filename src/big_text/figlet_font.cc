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

using Bytes = std::span<const std::uint8_t>;
using Line = std::u32string;

// The file's lines, as bytes or as code points: UTF-8 for TOIlet fonts and for FIGlet ones
// that are valid UTF-8, else one code point a byte. ASCII reads the same either way, so the
// file is checked only when a line holds a byte beyond it.
class Lines {
  public:
    Lines(Bytes bytes, bool toilet) : bytes_(bytes) {
        if (toilet) utf8_ = true;
    }
    // The next line without its line feed; false at the end of the file.
    bool next(Bytes& line) {
        if (at_ >= bytes_.size()) return false;
        const std::uint8_t* begin = bytes_.data() + at_;
        const std::size_t left = bytes_.size() - at_;
        const void* newline = std::memchr(begin, '\n', left);
        const std::size_t length =
            newline ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(newline) - begin)
                    : left;
        line = bytes_.subspan(at_, length);
        at_ += newline ? length + 1 : length;
        return true;
    }
    bool next(Line& line) {
        Bytes bytes;
        if (!next(bytes)) return false;
        decode(bytes, line);
        return true;
    }
    void decode(Bytes bytes, Line& line) {
        line.resize(bytes.size());
        std::size_t ascii = 0;
        while (ascii < bytes.size() && bytes[ascii] < 0x80) {
            line[ascii] = bytes[ascii];
            ++ascii;
        }
        line.resize(ascii);
        if (ascii == bytes.size()) return;
        const bool in_utf8 = utf8();
        for (std::size_t at = ascii; at < bytes.size();) {
            if (in_utf8) {
                const std::size_t start = at;
                const std::optional<char32_t> c = next_utf8(bytes, at);
                line += c ? *c : char32_t{bytes[start]};
            } else {
                line += char32_t{bytes[at++]};
            }
        }
    }

    std::size_t offset() const { return at_; }
    // The lines read since the offset.
    Bytes since(std::size_t offset) const { return bytes_.subspan(offset, at_ - offset); }
    bool utf8() {
        if (!utf8_) utf8_ = looks_like_utf8(bytes_);
        return *utf8_;
    }

  private:
    Bytes bytes_;
    std::optional<bool> utf8_;
    std::size_t at_ = 0;
};

bool blank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the row without its trailing white space and its end marks (the last
// character, and the same again before it).
template <class Char> std::size_t without_end_marks(std::span<const Char> line) {
    std::size_t end = line.size();
    while (end > 0 && blank(line[end - 1]))
        --end;
    if (end == 0) return end;
    const Char mark = line[end - 1];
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
std::optional<long> code_tag(Bytes line) {
    std::size_t i = 0;
    while (i < line.size() && blank(line[i]))
        ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i]) && line[i] < 0x80)
        ++i;
    bool negative = false;
    std::string_view digits(reinterpret_cast<const char*>(line.data()) + start, i - start);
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

template <class Char>
std::size_t append_cells(std::span<const Char> row, char32_t hardblank,
                         std::vector<FigletCell>& cells, std::optional<char32_t>& outside) {
    const std::size_t length = without_end_marks(row);
    for (std::size_t i = 0; i < length; ++i)
        cells.push_back(cell_of(row[i], hardblank, outside));
    return length;
}

// What reading a glyph takes, kept from glyph to glyph.
struct GlyphScratch {
    Line line;
    std::vector<std::size_t> row_ends;
    bool row_by_row = false; // the glyphs passed by are looked at a row at a time
    // Characters found in code page 437 or the hardblank, each by its bytes and their count.
    std::array<std::uint64_t, 16> known{};
    std::size_t known_count = 0;
};

// One glyph's rows from the lines onto the font's cells, each as wide as the widest, and the
// first character in them that code page 437 lacks; none when the file ends first.
std::optional<int> read_glyph(Lines& lines, GlyphScratch& scratch, char32_t hardblank,
                              FigletFont& font, std::optional<char32_t>& outside) {
    std::vector<FigletCell>& cells = font.cells;
    const std::size_t first = cells.size();
    scratch.row_ends.clear();
    std::size_t width = 0;
    for (int r = 0; r < font.height; ++r) {
        Bytes row;
        if (!lines.next(row)) {
            cells.resize(first);
            return std::nullopt;
        }
        std::size_t length = 0;
        if (std::all_of(row.begin(), row.end(), [](std::uint8_t b) { return b < 0x80; })) {
            length = append_cells(row, hardblank, cells, outside);
        } else {
            lines.decode(row, scratch.line);
            length =
                append_cells(std::span<const char32_t>(scratch.line), hardblank, cells, outside);
        }
        scratch.row_ends.push_back(cells.size());
        width = std::max(width, length);
    }
    // The rows spread out in place, the last first, each padded with blanks.
    cells.resize(first + width * scratch.row_ends.size(), ' ');
    for (std::size_t r = scratch.row_ends.size(); r-- > 0;) {
        const std::size_t start = r == 0 ? first : scratch.row_ends[r - 1];
        const std::size_t length = scratch.row_ends[r] - start;
        const auto to = cells.begin() + static_cast<std::ptrdiff_t>(first + r * width);
        const auto from = cells.begin() + static_cast<std::ptrdiff_t>(start);
        std::copy_backward(from, from + static_cast<std::ptrdiff_t>(length),
                           to + static_cast<std::ptrdiff_t>(length));
        std::fill(to + static_cast<std::ptrdiff_t>(length), to + static_cast<std::ptrdiff_t>(width),
                  FigletCell{' '});
    }
    return static_cast<int>(width);
}

// The bytes a UTF-8 character takes by its first, or 1 for a byte that begins none.
std::size_t utf8_length(std::uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool printable(std::uint8_t b) {
    return b >= ' ' && b < 0x7F;
}

// Whether code page 437 has every character before the row's trailing blanks, its end marks
// too, or they are the hardblank: a quick look, which leaves to the exact one a row it
// cannot pass.
bool plainly_cp437(Lines& lines, Bytes row, char32_t hardblank, GlyphScratch& scratch) {
    std::size_t end = row.size();
    while (end > 0 && blank(row[end - 1]))
        --end;
    const Bytes body = row.first(end);
    if (std::all_of(body.begin(), body.end(), printable)) return true;
    for (std::size_t at = 0; at < body.size();) {
        const std::uint8_t b = body[at];
        if (printable(b)) {
            ++at;
            continue;
        }
        if (b < 0x80) return false;
        // A character passed before is known by its bytes, not decoded again.
        const std::size_t length = lines.utf8() ? utf8_length(b) : 1;
        std::uint64_t key = length;
        for (std::size_t k = 0; k < length && at + k < body.size(); ++k)
            key = key << 8 | body[at + k];
        const auto known_end =
            scratch.known.begin() + static_cast<std::ptrdiff_t>(scratch.known_count);
        if (std::find(scratch.known.begin(), known_end, key) != known_end) {
            at += length;
            continue;
        }
        const std::size_t start = at;
        char32_t c = b;
        if (length == 1)
            ++at;
        else if (const std::optional<char32_t> decoded = next_utf8(body, at))
            c = *decoded;
        if (c != hardblank && !cp437_code(c)) return false;
        if (at - start == length && scratch.known_count < scratch.known.size())
            scratch.known[scratch.known_count++] = key;
    }
    return true;
}

// Whether the bytes are printable ASCII and line feeds alone.
bool printable_lines(Bytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](std::uint8_t b) { return b == '\n' || printable(b); });
}

// Notes the row's first character that code page 437 lacks, if it has one.
void look_at_row(Lines& lines, Bytes row, char32_t hardblank, GlyphScratch& scratch,
                 std::optional<char32_t>& outside) {
    if (outside || plainly_cp437(lines, row, hardblank, scratch)) return;
    lines.decode(row, scratch.line);
    const std::span<const char32_t> line(scratch.line);
    for (const char32_t c : line.first(without_end_marks(line)))
        if (c != hardblank && !cp437_code(c)) {
            outside = c;
            return;
        }
}

// Passes a glyph's rows by, undecoded where they are plain, still noting the first character
// code page 437 lacks when asked to; false when the file ends first.
bool skip_glyph(Lines& lines, GlyphScratch& scratch, char32_t hardblank, int height,
                std::optional<char32_t>* outside) {
    const bool looked_at = outside && !*outside;
    Bytes row;
    if (looked_at && scratch.row_by_row) {
        for (int r = 0; r < height; ++r) {
            if (!lines.next(row)) return false;
            look_at_row(lines, row, hardblank, scratch, *outside);
        }
        return true;
    }
    const std::size_t start = lines.offset();
    bool whole = true;
    for (int r = 0; r < height && whole; ++r)
        whole = lines.next(row);
    if (!looked_at) return whole;
    // A glyph of plain rows is told at once; after one that is not, each row is looked at.
    const Bytes rows = lines.since(start);
    if (printable_lines(rows)) return whole;
    scratch.row_by_row = true;
    for (std::size_t at = 0; at < rows.size() && !*outside;) {
        const void* newline = std::memchr(rows.data() + at, '\n', rows.size() - at);
        const std::size_t end =
            newline
                ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(newline) - rows.data())
                : rows.size();
        look_at_row(lines, rows.subspan(at, end - at), hardblank, scratch, *outside);
        at = end + 1;
    }
    return whole;
}

} // namespace

std::optional<FigletGlyph> FigletFont::glyph(char32_t character) const {
    const auto it = std::lower_bound(places.begin(), places.end(), character,
                                     [](const Place& p, char32_t c) { return p.code < c; });
    if (it == places.end() || it->code != character) return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(it->width) * static_cast<std::size_t>(height);
    return FigletGlyph{it->width, height, std::span(cells).subspan(it->first, size)};
}

std::optional<FigletGlyph> FigletFont::drawn_glyph(char32_t character) const {
    constexpr char32_t missing_character = 0;
    if (const std::optional<FigletGlyph> own = glyph(character)) return own;
    return glyph(missing_character);
}

FigletFile read_figlet(std::span<const std::uint8_t> bytes, std::size_t bound, FontUse use,
                       std::optional<std::u32string_view> drawn) {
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
    Bytes line;
    for (long i = 0; i < comment_lines; ++i)
        if (!lines.next(line)) {
            result.problem = "the file ends inside the font's comment";
            return result;
        }
    if (use == FontUse::found) {
        result.font = std::move(font);
        return result;
    }
    // The characters kept: all, or those drawn and the missing character.
    std::vector<char32_t> wanted;
    if (drawn) {
        wanted.assign(drawn->begin(), drawn->end());
        wanted.push_back(0);
        std::sort(wanted.begin(), wanted.end());
    }
    const auto kept = [&](char32_t c) {
        return !drawn || std::binary_search(wanted.begin(), wanted.end(), c);
    };
    GlyphScratch scratch;
    const auto read = [&](char32_t c, std::optional<char32_t>& outside) {
        const std::size_t first = font.cells.size();
        const std::optional<int> width = read_glyph(lines, scratch, hardblank, font, outside);
        if (width) font.places.push_back({c, *width, first});
        return width.has_value();
    };
    // A font may end before all of its required characters; what it holds is kept. Those
    // passed by still say what code page 437 lacks.
    bool ended = false;
    const auto required = [&](char32_t c) {
        ended = kept(c) ? !read(c, font.outside_cp437)
                        : !skip_glyph(lines, scratch, hardblank, font.height, &font.outside_cp437);
    };
    for (char32_t c = ' '; c <= '~' && !ended; ++c)
        required(c);
    for (std::size_t i = 0; i < std::size(extra_characters) && !ended; ++i)
        required(extra_characters[i]);
    // A further character drawn with what code page 437 lacks is left out alone.
    while (!ended && use == FontUse::drawn && lines.next(line)) {
        const std::optional<long> code = code_tag(line);
        if (!code) break;
        const bool valid = *code >= 0 && *code <= 0x10FFFF;
        if (!valid || !kept(static_cast<char32_t>(*code))) {
            if (!skip_glyph(lines, scratch, hardblank, font.height, nullptr)) break;
            continue;
        }
        std::optional<char32_t> outside;
        if (!read(static_cast<char32_t>(*code), outside)) break;
        if (outside) {
            font.cells.resize(font.places.back().first);
            font.places.pop_back();
        }
    }
    // By code, each character's last glyph in the file standing: the places are in file order,
    // which their cells do not tell where glyphs hold none.
    std::stable_sort(
        font.places.begin(), font.places.end(),
        [](const FigletFont::Place& a, const FigletFont::Place& b) { return a.code < b.code; });
    std::size_t kept_places = 0;
    for (std::size_t i = 0; i < font.places.size(); ++i)
        if (i + 1 == font.places.size() || font.places[i + 1].code != font.places[i].code)
            font.places[kept_places++] = font.places[i];
    font.places.resize(kept_places);
    result.font = std::move(font);
    return result;
}

} // namespace gbw
