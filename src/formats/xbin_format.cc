// SPDX-License-Identifier: MIT
#include "xbin_format.hh"

#include <algorithm>
#include <string_view>
#include <vector>

#include "little_endian.hh"

namespace gbw {

namespace {

// Writes a screen as an XBin file and reads such a file back into rows of cells, each a character
// byte followed by an attribute byte. encode_xbin puts out the header, then the rows, plain or
// through compress_row, which asks best_run at each position for the run that saves most, and last
// the SAUCE record. import_xbin checks the header, steps over palette and font and hands row after
// row to the ScreenFiller. Compressed rows must be read in order, as expand_row moves one position
// through the data from row to row.
constexpr std::string_view xbin_id = "XBIN\x1A";
constexpr std::size_t header_length = 11;
constexpr std::size_t width_at = 5;
constexpr std::size_t height_at = 7;
constexpr std::size_t font_height_at = 9;
constexpr std::size_t flags_at = 10;
constexpr int default_font_height = 16;
constexpr std::size_t palette_length = 48;
constexpr std::uint8_t has_palette = 0x01;
constexpr std::uint8_t has_font = 0x02;
constexpr std::uint8_t compressed = 0x04;
constexpr std::uint8_t non_blink = 0x08;
constexpr std::uint8_t has_512_characters = 0x10;
// A run's first byte keeps its length less one in six bits, which gives 1 to 64 cells.
constexpr int longest_run = 64;

// The two top bits of a run's first byte say what repeats in it.
enum Run : std::uint8_t {
    literal = 0x00,
    same_character = 0x40,
    same_attribute = 0x80,
    same_cell = 0xC0
};

void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// How many cells from `i` on share what `part` picks (0 character, 1 attribute, 2 both).
int run_length(std::span<const std::uint8_t> row, int i, int cells, int part) {
    int n = 1;
    while (i + n < cells && n < longest_run) {
        const auto a = row.subspan(2 * static_cast<std::size_t>(i), 2);
        const auto b = row.subspan(2 * static_cast<std::size_t>(i + n), 2);
        const bool same = part == 0   ? a[0] == b[0]
                          : part == 1 ? a[1] == b[1]
                                      : a[0] == b[0] && a[1] == b[1];
        if (!same) break;
        ++n;
    }
    return n;
}

struct Choice {
    Run run = literal;
    int length = 1;
    int saving = 0; // bytes saved against writing the cells plainly
};

Choice best_run(std::span<const std::uint8_t> row, int i, int cells) {
    const int both = run_length(row, i, cells, 2);
    const int characters = run_length(row, i, cells, 0);
    const int attributes = run_length(row, i, cells, 1);
    Choice best;
    // Plainly, n cells take 2n bytes. A same_cell run takes 3, its first byte and one cell; the
    // other two take n + 2, the first byte, the shared byte and n bytes that may differ. So two
    // equal cells already save 1 byte, but two cells that share only the character save nothing.
    const Choice options[] = {
        {same_cell, both, 2 * both - 3},
        {same_character, characters, characters - 2},
        {same_attribute, attributes, attributes - 2},
    };
    // Only a larger saving replaces the best so far: where no run gains anything the choice stays
    // literal, and on a tie the earlier option wins.
    for (const Choice& c : options)
        if (c.saving > best.saving) best = c;
    return best;
}

void compress_row(std::string& out, std::span<const std::uint8_t> row, int cells) {
    auto cell = [&](int i) { return row.subspan(2 * static_cast<std::size_t>(i), 2); };
    int i = 0;
    while (i < cells) {
        const Choice c = best_run(row, i, cells);
        if (c.run == literal) {
            int n = 1;
            // The literal run takes in cells until a run that saves bytes could start, the length
            // limit is reached or the row ends.
            while (i + n < cells && n < longest_run && best_run(row, i + n, cells).run == literal)
                ++n;
            out += static_cast<char>(literal | (n - 1));
            for (int k = 0; k < n; ++k)
                out.append(cell(i + k).begin(), cell(i + k).end());
            i += n;
            continue;
        }
        // 80 equal cells give FF and the cell for the first 64, then CF and the cell for the other
        // 16: 6 bytes instead of 160.
        out += static_cast<char>(c.run | (c.length - 1));
        if (c.run == same_cell) {
            out.append(cell(i).begin(), cell(i).end());
        } else if (c.run == same_character) {
            out += static_cast<char>(cell(i)[0]);
            for (int k = 0; k < c.length; ++k)
                out += static_cast<char>(cell(i + k)[1]);
        } else {
            out += static_cast<char>(cell(i)[1]);
            for (int k = 0; k < c.length; ++k)
                out += static_cast<char>(cell(i + k)[0]);
        }
        i += c.length;
    }
}

// Decodes one compressed row into `row` (2 x width bytes); false when the data ends first or a
// run crosses the row's end.
bool expand_row(std::span<const std::uint8_t> data, std::size_t& at, std::vector<std::uint8_t>& row,
                std::size_t& filled) {
    const std::size_t width = row.size() / 2;
    std::size_t i = 0;
    auto take = [&](std::uint8_t& byte) {
        if (at >= data.size()) return false;
        byte = data[at++];
        return true;
    };
    // Only a run past the row's end returns false. When the data ends first the result is true and
    // `filled` says how many whole cells were decoded; a cell with a byte missing is not counted.
    while (i < width) {
        std::uint8_t head = 0;
        if (!take(head)) break;
        const std::size_t n = (head & 0x3F) + 1u;
        if (i + n > width) {
            filled = i;
            return false;
        }
        const auto run = static_cast<Run>(head & 0xC0);
        std::uint8_t character = 0, attribute = 0;
        if ((run == same_character || run == same_cell) && !take(character)) break;
        if ((run == same_attribute || run == same_cell) && !take(attribute)) break;
        for (std::size_t k = 0; k < n; ++k, ++i) {
            std::uint8_t c = character, a = attribute;
            if (run == literal) {
                if (!take(c) || !take(a)) {
                    filled = i;
                    return true;
                }
            } else if (run == same_character) {
                if (!take(a)) {
                    filled = i;
                    return true;
                }
            } else if (run == same_attribute) {
                if (!take(c)) {
                    filled = i;
                    return true;
                }
            }
            row[2 * i] = c;
            row[2 * i + 1] = a;
        }
    }
    filled = i;
    return true;
}

} // namespace

std::string encode_xbin(const Screen& screen, const XBinOptions& options) {
    std::string out(xbin_id);
    put16(out, screen.columns);
    put16(out, screen_rows);
    out += static_cast<char>(default_font_height);
    out += static_cast<char>((options.compress ? compressed : 0) | (options.ice ? non_blink : 0));
    // Each row is compressed on its own, since expand_row refuses a run that goes on into the next
    // row.
    for (int r = 0; r < screen_rows; ++r) {
        const auto row = screen.row(r);
        if (options.compress)
            compress_row(out, row, screen.columns);
        else
            out.append(row.begin(), row.end());
    }
    Sauce sauce;
    sauce.credits = options.credits;
    sauce.date = options.date;
    // Taken before the record is appended, so it counts the header and the cells only.
    sauce.file_size = static_cast<std::uint32_t>(out.size());
    sauce.data_type = sauce_xbin;
    append_sauce(out, sauce);
    return out;
}

ImportResult import_xbin(std::span<const std::uint8_t> file, const ImportOptions& options) {
    ImportResult result;
    if (file.size() < header_length || !std::equal(xbin_id.begin(), xbin_id.end(), file.begin())) {
        result.reason = "not an XBin file: it does not begin with \"XBIN\" and 1Ah";
        return result;
    }
    const int width = u16_at(file, width_at);
    const int height = u16_at(file, height_at);
    const int font_height = file[font_height_at];
    const std::uint8_t flags = file[flags_at];
    std::size_t at = header_length;
    if (flags & has_palette) {
        result.counts.palette_ignored = true;
        at += palette_length;
    }
    if (flags & has_font) {
        result.counts.font_ignored = true;
        // One byte per scan line of each character: height 16 gives 4096 bytes for 256 characters
        // and 8192 for 512.
        at += static_cast<std::size_t>(font_height) * ((flags & has_512_characters) ? 512 : 256);
    }
    // A file that ends exactly here passes and simply has no cells; past this test the subspan
    // below is in range.
    if (at > file.size()) {
        result.reason = "not an XBin file: it ends inside its palette or font";
        return result;
    }
    const auto data = file.subspan(at);

    ScreenFiller filler(result, options, width, height);
    result.counts.bright_backgrounds = (flags & non_blink) != 0;
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> row(row_bytes);
    std::size_t next = 0;
    for (int r = 0; r < height && filler.wanted(r); ++r) {
        if (flags & compressed) {
            std::size_t filled = 0;
            if (!expand_row(data, next, row, filled)) {
                result.reason = "not an XBin file: a run in row " + std::to_string(r + 1) +
                                " goes past the row's end";
                return result;
            }
            // `row` is reused and may hold older bytes after the filled cells, so only the filled
            // part is passed on.
            filler.put_row(r, std::span(row).first(2 * filled));
        } else {
            // `begin` is held to the data's size so that the subtraction below cannot wrap round;
            // rows past the end come out empty. The mask then drops an odd last byte, which is
            // half a cell.
            const std::size_t begin =
                std::min(data.size(), static_cast<std::size_t>(r) * row_bytes);
            const std::size_t n = std::min(row_bytes, data.size() - begin);
            filler.put_row(r, data.subspan(begin, n & ~std::size_t{1}));
        }
    }
    result.ok = true;
    return result;
}

} // namespace gbw
