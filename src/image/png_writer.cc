// SPDX-License-Identifier: MIT
#include "png_writer.hh"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace gbw {

namespace {

constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t colour_type_palette = 3;

// Level 9's lazy matching, cut short once a match of 4 is found, over a hash chain a little
// longer than a row: in a run of one colour every byte is on the chain, and the glyph row
// above must stay in reach. Text screens come out within a few per cent of level 9's size in
// a quarter of its time; level 6's chain of 128 misses the row above. Rows of fewer bytes (fewer
// colours) cost less per step, so they search at least as far as a 640-dot row of 16 colours;
// rows of a large scale, beyond the longest chain, are repeated as rows of zeros instead.
constexpr int deflate_level = 9;
constexpr int deflate_memory_level = 9;
constexpr int good_length = 4;
constexpr int max_lazy = 258;
constexpr int nice_length = 258;
constexpr std::size_t shortest_chain = 400;
constexpr std::size_t longest_chain = 1024;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    put32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

// The colours the frames use, in the PC's order, at the smallest bit depth that holds them.
struct Palette {
    std::array<std::uint8_t, pc_colours.size()> index_of{};
    std::vector<std::uint8_t> colours;
    int bit_depth = 4;
};

bool palette_of(std::span<const ScreenPicture> frames, Palette& palette, std::string& error) {
    std::array<bool, pc_colours.size()> used{};
    for (const ScreenPicture& frame : frames)
        for (const std::uint8_t pixel : frame.pixels) {
            if (pixel >= used.size()) {
                error = "a pixel is none of the 16 colours";
                return false;
            }
            used[pixel] = true;
        }
    for (std::size_t colour = 0; colour < used.size(); ++colour)
        if (used[colour]) {
            palette.index_of[colour] = std::uint8_t(palette.colours.size());
            palette.colours.push_back(std::uint8_t(colour));
        }
    const std::size_t count = palette.colours.size();
    palette.bit_depth = count <= 2 ? 1 : count <= 4 ? 2 : 4;
    return true;
}

// The five row filters: each byte less a prediction from the byte before it (a whole pixel
// at these depths), the byte above, or both.
enum RowFilter : std::uint8_t { filter_none, filter_sub, filter_up, filter_average, filter_paeth };
constexpr std::size_t row_filters = 5;

int paeth_prediction(int left, int above, int above_left) {
    const int estimate = left + above - above_left;
    const int to_left = std::abs(estimate - left), to_above = std::abs(estimate - above),
              to_above_left = std::abs(estimate - above_left);
    if (to_left <= to_above && to_left <= to_above_left) return left;
    return to_above <= to_above_left ? above : above_left;
}

void filter_row(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* above,
                std::size_t size, std::uint8_t* out) {
    switch (filter) {
    case filter_sub:
        for (std::size_t i = 0; i < size; ++i)
            out[i] = std::uint8_t(row[i] - (i ? row[i - 1] : 0));
        break;
    case filter_up:
        for (std::size_t i = 0; i < size; ++i)
            out[i] = std::uint8_t(row[i] - above[i]);
        break;
    case filter_average:
        for (std::size_t i = 0; i < size; ++i)
            out[i] = std::uint8_t(row[i] - ((i ? row[i - 1] : 0) + above[i]) / 2);
        break;
    case filter_paeth:
        for (std::size_t i = 0; i < size; ++i)
            out[i] = std::uint8_t(
                row[i] - paeth_prediction(i ? row[i - 1] : 0, above[i], i ? above[i - 1] : 0));
        break;
    default:
        std::copy(row, row + size, out);
    }
}

// libpng's choice for a row: the filter whose bytes, read as signed, add up to the least.
std::uint8_t smallest_filter(const std::uint8_t* row, const std::uint8_t* above, std::size_t size) {
    std::array<std::uint32_t, row_filters> sums{};
    auto add = [](std::uint32_t& sum, int difference) {
        sum += std::uint32_t(std::abs(int(std::int8_t(difference))));
    };
    for (std::size_t i = 0; i < size; ++i) {
        const int left = i ? row[i - 1] : 0, up_left = i ? above[i - 1] : 0;
        add(sums[filter_none], row[i]);
        add(sums[filter_sub], row[i] - left);
        add(sums[filter_up], row[i] - above[i]);
        add(sums[filter_average], row[i] - (left + above[i]) / 2);
        add(sums[filter_paeth], row[i] - paeth_prediction(left, above[i], up_left));
    }
    return std::uint8_t(std::min_element(sums.begin(), sums.end()) - sums.begin());
}

// The picture's pixel rows, each packed at the palette's depth with every pixel drawn `scale`
// times across; a row of zeros stands above the first.
struct PackedRows {
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes;

    const std::uint8_t* row(int y) const { return &bytes[std::size_t(y + 1) * stride]; }
};

PackedRows packed(const ScreenPicture& picture, int scale, const Palette& palette) {
    const int depth = palette.bit_depth;
    PackedRows rows;
    rows.stride = (std::size_t(picture.width) * scale * depth + 7) / 8;
    rows.bytes.assign(rows.stride * (picture.height + 1), 0);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = &rows.bytes[std::size_t(y + 1) * rows.stride];
        const std::uint8_t* pixels = &picture.pixels[std::size_t(y) * picture.width];
        unsigned byte = 0;
        int bits = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index = palette.index_of[pixels[x]];
            for (int k = 0; k < scale; ++k) {
                byte = byte << depth | index;
                bits += depth;
                if (bits == 8) *row++ = std::uint8_t(byte), byte = 0, bits = 0;
            }
        }
        if (bits) *row = std::uint8_t(byte << (8 - bits));
    }
    return rows;
}

// How many different runs of four bytes the rows hold: deflate's matches start at a four seen
// before, so far fewer of them foretell a far smaller stream, at a fraction of deflate's cost.
class FourByteRuns {
  public:
    void add(const std::uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i + 4 <= size; i += 2) {
            std::uint32_t four;
            std::memcpy(&four, bytes + i, 4);
            const std::uint32_t hash = (four * 2654435761u) >> (32 - hash_bits);
            const std::uint64_t bit = std::uint64_t(1) << (hash % 64);
            count_ += (seen_[hash / 64] & bit) == 0;
            seen_[hash / 64] |= bit;
        }
    }
    std::size_t count() const { return count_; }

  private:
    static constexpr int hash_bits = 16;
    std::vector<std::uint64_t> seen_ = std::vector<std::uint64_t>((1u << hash_bits) / 64);
    std::size_t count_ = 0;
};

// Which filter each row takes: none, Sub, or each row's own as libpng picks it.
enum class FilterPlan { none, sub, per_row };

std::uint8_t filter_for(FilterPlan plan, const PackedRows& rows, int y) {
    if (plan == FilterPlan::per_row)
        return smallest_filter(rows.row(y), rows.row(y - 1), rows.stride);
    return plan == FilterPlan::sub ? filter_sub : filter_none;
}

// The different fours of every other row filtered as the plan says, which tells as well.
std::size_t fours_of(FilterPlan plan, const PackedRows& rows, int height) {
    FourByteRuns fours;
    std::vector<std::uint8_t> filtered(rows.stride);
    for (int y = 0; y < height; y += 2) {
        filter_row(filter_for(plan, rows, y), rows.row(y), rows.row(y - 1), rows.stride,
                   filtered.data());
        fours.add(filtered.data(), filtered.size());
    }
    return fours.count();
}

// Unfiltered rows, as filters seldom help an indexed picture, unless a filter leaves well
// under half as many different fours: then deflate finds far more to repeat, as in shades
// drawn in many colours, where the same dots come back in other colours.
std::vector<std::uint8_t> chosen_filters(const PackedRows& rows, int height) {
    FilterPlan best = FilterPlan::none;
    const std::size_t unfiltered = fours_of(FilterPlan::none, rows, height);
    std::size_t fewest = unfiltered / 2;
    for (const FilterPlan plan : {FilterPlan::sub, FilterPlan::per_row}) {
        const std::size_t fours = fours_of(plan, rows, height);
        if (fours < fewest) best = plan, fewest = fours;
    }
    std::vector<std::uint8_t> filters(std::size_t(height), filter_none);
    for (int y = 0; y < height && best != FilterPlan::none; ++y)
        filters[std::size_t(y)] = filter_for(best, rows, y);
    return filters;
}

// The picture's rows as one zlib stream, each pixel row filtered as chosen and drawn `scale`
// times down: a repeat in the chain's reach as the same bytes again (filtered anew against
// itself where the filter reads the row above), one out of its reach filtered against the
// row above, which makes it all zeros.
bool compress(const ScreenPicture& picture, int scale, const Palette& palette,
              std::vector<std::uint8_t>& out) {
    const PackedRows rows = packed(picture, scale, palette);
    const std::vector<std::uint8_t> filters = chosen_filters(rows, picture.height);
    std::vector<std::uint8_t> row(1 + rows.stride);

    z_stream stream{};
    if (deflateInit2(&stream, deflate_level, Z_DEFLATED, MAX_WBITS, deflate_memory_level,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const std::size_t chain = row.size() + row.size() / 4;
    const bool repeats_as_zeros = chain > longest_chain;
    deflateTune(&stream, good_length, max_lazy, nice_length,
                int(std::clamp(chain, shortest_chain, longest_chain)));
    out.resize(deflateBound(&stream, uLong(row.size() * picture.height * scale)));
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    bool ok = true;
    auto add = [&](bool last) {
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const int status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        ok = ok && stream.avail_in == 0 && status == (last ? Z_STREAM_END : Z_OK);
    };
    for (int y = 0; y < picture.height && ok; ++y) {
        row[0] = filters[std::size_t(y)];
        filter_row(row[0], rows.row(y), rows.row(y - 1), rows.stride, &row[1]);
        for (int r = 0; r < scale && ok; ++r) {
            if (r == 1 && repeats_as_zeros) {
                std::fill(row.begin(), row.end(), 0);
                row[0] = filter_up;
            } else if (r == 1 && row[0] > filter_sub) {
                // A filter that reads the row above now finds the same row there.
                filter_row(row[0], rows.row(y), rows.row(y), rows.stride, &row[1]);
            }
            add(y + 1 == picture.height && r + 1 == scale);
        }
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ok;
}

std::vector<std::uint8_t> header(const ScreenPicture& picture, int scale, const Palette& palette) {
    std::vector<std::uint8_t> data;
    put32(data, std::uint32_t(picture.width * scale));
    put32(data, std::uint32_t(picture.height * scale));
    data.push_back(std::uint8_t(palette.bit_depth));
    data.push_back(colour_type_palette);
    data.push_back(0); // compression: deflate
    data.push_back(0); // filtering: the five filters
    data.push_back(0); // no interlacing
    return data;
}

std::vector<std::uint8_t> palette_chunk(const Palette& palette) {
    std::vector<std::uint8_t> data;
    for (const std::uint8_t colour : palette.colours) {
        const Rgb rgb = pc_colours[colour];
        data.insert(data.end(), {std::uint8_t(rgb.r), std::uint8_t(rgb.g), std::uint8_t(rgb.b)});
    }
    return data;
}

std::vector<std::uint8_t> frame_control(std::uint32_t sequence, const ScreenPicture& picture,
                                        int scale, FrameDelay delay) {
    std::vector<std::uint8_t> data;
    put32(data, sequence);
    put32(data, std::uint32_t(picture.width * scale));
    put32(data, std::uint32_t(picture.height * scale));
    put32(data, 0); // x offset
    put32(data, 0); // y offset
    put16(data, delay.numerator);
    put16(data, delay.denominator);
    data.push_back(0); // dispose: leave the frame as it is
    data.push_back(0); // blend: replace
    return data;
}

} // namespace

bool write_png(std::span<const ScreenPicture> frames, int scale, FrameDelay delay,
               std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    error.clear();
    if (frames.empty() || scale < 1 || scale > largest_scale) {
        error = "the scale must be 1 to " + std::to_string(largest_scale);
        return false;
    }
    for (const ScreenPicture& frame : frames)
        if (frame.width != frames[0].width || frame.height != frames[0].height ||
            frame.pixels.size() != std::size_t(frame.width) * frame.height || frame.width < 1 ||
            frame.height < 1) {
            error = "the frames differ in size";
            return false;
        }
    Palette palette;
    if (!palette_of(frames, palette, error)) return false;

    png.assign(std::begin(png_signature), std::end(png_signature));
    chunk(png, "IHDR", header(frames[0], scale, palette));
    chunk(png, "PLTE", palette_chunk(palette));
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::vector<std::uint8_t> data;
        if (!compress(frames[i], scale, palette, data)) {
            png.clear();
            error = "out of memory";
            return false;
        }
        if (frames.size() == 1) {
            chunk(png, "IDAT", data);
            continue;
        }
        if (i == 0) {
            std::vector<std::uint8_t> animation;
            put32(animation, std::uint32_t(frames.size()));
            put32(animation, 0); // plays: forever
            chunk(png, "acTL", animation);
        }
        chunk(png, "fcTL", frame_control(sequence++, frames[i], scale, delay));
        if (i == 0) {
            chunk(png, "IDAT", data);
        } else {
            std::vector<std::uint8_t> frame_data;
            put32(frame_data, sequence++);
            frame_data.insert(frame_data.end(), data.begin(), data.end());
            chunk(png, "fdAT", frame_data);
        }
    }
    chunk(png, "IEND", {});
    return true;
}

} // namespace gbw
