// SPDX-License-Identifier: MIT
#include "sauce.hh"

#include <algorithm>
#include <string_view>

#include "text_page.hh"

namespace gbw {

namespace {

// Writes and reads the record at a file's end. append_sauce lays the fields out one after another,
// and find_sauce reads them back at fixed offsets within the last 128 bytes, so the two must
// change together. Texts pass through put_text and get_text, which pad and trim, and numbers
// through put_number and get_number, low byte first. without_sauce uses the start that find_sauce
// reports to cut off record and comments.
constexpr std::string_view record_id = "SAUCE00";
constexpr std::string_view comment_id = "COMNT";

// Adds exactly `width` bytes, since one more or less would shift the fields after it.
void put_text(std::string& out, std::string_view text, std::size_t width, char pad) {
    text = text.substr(0, width);
    out += text;
    out.append(width - text.size(), pad);
}

void put_number(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string get_text(std::span<const std::uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    // The view is given its length of 2 because the literal's zero byte would otherwise end it.
    // Leading and inner spaces stay; a field of padding alone gives an empty text.
    const auto end = text.find_last_not_of(std::string_view(" \0", 2));
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::uint32_t get_number(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    // Starts at the last byte, the highest: 50h 00h gives 0, then 50h, which is 80.
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

void append_sauce(std::string& out, const Sauce& sauce) {
    out += static_cast<char>(dos_end_of_file);
    const SauceCredits& credits = sauce.credits;
    // The record keeps the count in one byte, where 256 would turn into 0.
    const std::size_t comments = std::min(credits.comments.size(), sauce_most_comments);
    if (comments > 0) {
        out += comment_id;
        for (std::size_t i = 0; i < comments; ++i)
            put_text(out, credits.comments[i], sauce_comment_length, ' ');
    }
    out += record_id;
    put_text(out, credits.title, sauce_title_length, ' ');
    put_text(out, credits.author, sauce_author_length, ' ');
    put_text(out, credits.group, sauce_group_length, ' ');
    put_text(out, sauce.date, 8, ' ');
    put_number(out, sauce.file_size, 4);
    put_number(out, sauce.data_type, 1);
    put_number(out, sauce.file_type, 1);
    put_number(out, sauce.tinfo1, 2);
    put_number(out, sauce.tinfo2, 2);
    put_number(out, sauce.tinfo3, 2);
    put_number(out, sauce.tinfo4, 2);
    put_number(out, static_cast<std::uint32_t>(comments), 1);
    put_number(out, sauce.flags, 1);
    put_text(out, sauce.font, 22, '\0');
}

std::optional<SauceFound> find_sauce(std::span<const std::uint8_t> file) {
    // Also keeps the subtraction below from wrapping round.
    if (file.size() < sauce_record_length) return std::nullopt;
    const std::size_t at = file.size() - sauce_record_length;
    const auto r = file.subspan(at);
    if (!std::equal(record_id.begin(), record_id.end(), r.begin())) return std::nullopt;

    SauceFound found;
    Sauce& s = found.sauce;
    s.credits.title = get_text(r.subspan(7, sauce_title_length));
    s.credits.author = get_text(r.subspan(42, sauce_author_length));
    s.credits.group = get_text(r.subspan(62, sauce_group_length));
    s.date = get_text(r.subspan(82, 8));
    s.file_size = get_number(r.subspan(90, 4));
    s.data_type = r[94];
    s.file_type = r[95];
    s.tinfo1 = static_cast<std::uint16_t>(get_number(r.subspan(96, 2)));
    s.tinfo2 = static_cast<std::uint16_t>(get_number(r.subspan(98, 2)));
    s.tinfo3 = static_cast<std::uint16_t>(get_number(r.subspan(100, 2)));
    s.tinfo4 = static_cast<std::uint16_t>(get_number(r.subspan(102, 2)));
    const std::size_t comments = r[104];
    s.flags = r[105];
    s.font = get_text(r.subspan(106, 22));
    found.start = at;

    // The comment block is used only when it is really there.
    const std::size_t block = comment_id.size() + comments * sauce_comment_length;
    // Two comments need 5 + 2 x 64 = 133 bytes before the record. When they do not fit or the
    // block's mark is absent, the record still counts, without comments, and `start` stays at the
    // record.
    if (comments > 0 && block <= at) {
        const auto c = file.subspan(at - block, block);
        if (std::equal(comment_id.begin(), comment_id.end(), c.begin())) {
            for (std::size_t i = 0; i < comments; ++i)
                s.credits.comments.push_back(get_text(
                    c.subspan(comment_id.size() + i * sauce_comment_length, sauce_comment_length)));
            found.start = at - block;
        }
    }
    return found;
}

std::span<const std::uint8_t> without_sauce(std::span<const std::uint8_t> file) {
    const auto found = find_sauce(file);
    if (!found) return file;
    auto content = file.first(found->start);
    // Takes off one end-of-file character at most; a file without a record keeps its own.
    if (!content.empty() && content.back() == dos_end_of_file)
        content = content.first(content.size() - 1);
    return content;
}

} // namespace gbw
