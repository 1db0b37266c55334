// SPDX-License-Identifier: MIT
// Escape sequences this file writes:
//   APC G ... ST                 kitty graphics: a=q query, a=T transmit and show (f=100 PNG,
//                                C=1 cursor kept, q=2 no answer, m=1 more chunks follow)
//   CSI 14 t / CSI 16 t          report the text area's / a cell's size in pixels
//   CSI > 0 q                    XTVERSION: report the terminal's name
//   CSI c                        primary device attributes
//   OSC 1337 ; File=... : b64 BEL  iTerm2 inline image
//   ESC 7 / ESC 8                save / restore the cursor
//   CSI n A / CSI n B            cursor up / down n rows
// and reads their answers:
//   APC G i=31 ; OK ST           CSI 4 ; h ; w t      CSI 6 ; h ; w t
//   DCS > | name ST              CSI ? 6x ; ... ; 4 ; ... c  (4: sixel graphics)
#include "terminal_picture.hh"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "formats/base64.hh"

namespace gbw {

namespace {

constexpr std::string_view kitty_accepted = "\x1b_Gi=31;OK\x1b\\";
constexpr std::string_view attributes_start = "\x1b[?";
constexpr std::string_view name_start = "\x1bP>|";
constexpr std::string_view string_end = "\x1b\\";
constexpr int sixel_attribute = 4;
constexpr int window_pixels_answer = 4;
constexpr int cell_pixels_answer = 6;
// Base64 bytes of a kitty graphics chunk, at most.
constexpr std::size_t kitty_chunk = 4096;

// Names that take inline images, as the terminals answer XTVERSION or set TERM_PROGRAM.
constexpr std::array<std::string_view, 4> inline_image_terminals = {"iTerm2", "iTerm.app",
                                                                    "WezTerm", "mintty"};

// The numbers of a CSI answer from `at` (just after the CSI and its private mark) to its final
// byte, which must be `final`.
std::optional<std::vector<int>> parameters(std::string_view answers, std::size_t at, char final) {
    std::vector<int> numbers{0};
    for (; at < answers.size(); ++at) {
        const char c = answers[at];
        if (c >= '0' && c <= '9') {
            numbers.back() = numbers.back() * 10 + (c - '0');
            if (numbers.back() > 1'000'000) return std::nullopt;
        } else if (c == ';') {
            numbers.push_back(0);
        } else {
            if (c == final) return numbers;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The device attributes answer's numbers, if it has come.
std::optional<std::vector<int>> device_attributes(std::string_view answers) {
    for (std::size_t at = answers.find(attributes_start); at != std::string_view::npos;
         at = answers.find(attributes_start, at + 1))
        if (auto numbers = parameters(answers, at + attributes_start.size(), 'c')) return numbers;
    return std::nullopt;
}

// The size a CSI n ; h ; w t answer reports.
PixelSize reported_size(std::string_view answers, int kind) {
    for (std::size_t at = answers.find("\x1b["); at != std::string_view::npos;
         at = answers.find("\x1b[", at + 1)) {
        const auto numbers = parameters(answers, at + 2, 't');
        if (numbers && numbers->size() == 3 && (*numbers)[0] == kind && (*numbers)[1] > 0 &&
            (*numbers)[2] > 0)
            return {(*numbers)[2], (*numbers)[1]};
    }
    return {};
}

std::string_view terminal_name(std::string_view answers) {
    const std::size_t at = answers.find(name_start);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + name_start.size();
    const std::size_t end = answers.find(string_end, from);
    return end == std::string_view::npos ? std::string_view{} : answers.substr(from, end - from);
}

bool takes_inline_images(std::string_view name) {
    for (const std::string_view known : inline_image_terminals)
        if (name.starts_with(known)) return true;
    return false;
}

// The positive number that starts at `at`, which moves past it; 0 where there is none.
int number_at(std::string_view text, std::size_t& at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    at = std::size_t(end - text.data());
    return error == std::errc() && value > 0 ? value : 0;
}

std::uint32_t big_endian(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string kitty_stream(std::span<const std::uint8_t> png) {
    std::string encoded;
    append_base64(encoded, as_text(png));
    std::string out;
    out.reserve(encoded.size() + encoded.size() / kitty_chunk * 16 + 64);
    for (std::size_t at = 0; at == 0 || at < encoded.size(); at += kitty_chunk) {
        const bool more = at + kitty_chunk < encoded.size();
        out += "\x1b_G";
        if (at == 0) out += "a=T,f=100,t=d,C=1,q=2,";
        out += more ? "m=1;" : "m=0;";
        out += std::string_view(encoded).substr(at, kitty_chunk);
        out += string_end;
    }
    return out;
}

std::string iterm_stream(std::span<const std::uint8_t> png, PixelSize size) {
    std::string out = "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
                      ";width=" + std::to_string(size.width) +
                      "px;height=" + std::to_string(size.height) +
                      "px;preserveAspectRatio=0;doNotMoveCursor=1:";
    append_base64(out, as_text(png));
    out += '\a';
    return out;
}

} // namespace

std::string_view picture_queries(bool takes_apc) {
    constexpr std::string_view queries = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
                                         "\x1b[14t\x1b[16t\x1b[>0q\x1b[c";
    return takes_apc ? queries : queries.substr(queries.find("\x1b["));
}

bool answers_complete(std::string_view answers) {
    return device_attributes(answers).has_value();
}

TerminalPictures pictures_from_answers(std::string_view answers, std::string_view program_name) {
    TerminalPictures pictures;
    const auto attributes = device_attributes(answers);
    pictures.answered = attributes.has_value();
    pictures.window = reported_size(answers, window_pixels_answer);
    pictures.cell = reported_size(answers, cell_pixels_answer);
    std::string_view name = terminal_name(answers);
    if (name.empty()) name = program_name;
    if (answers.find(kitty_accepted) != std::string_view::npos)
        pictures.protocol = PictureProtocol::kitty;
    else if (takes_inline_images(name))
        pictures.protocol = PictureProtocol::iterm;
    else if (attributes && attributes->size() > 1)
        for (std::size_t i = 1; i < attributes->size(); ++i)
            if ((*attributes)[i] == sixel_attribute) pictures.protocol = PictureProtocol::sixel;
    return pictures;
}

std::string without_answers(std::string_view read, std::string* unfinished) {
    std::string typed;
    if (unfinished) unfinished->clear();
    std::size_t at = 0;
    while (at < read.size()) {
        const std::string_view rest = read.substr(at);
        std::size_t length = 0; // of the answer at `at`
        bool cut = false;       // the answer goes on past the end
        if (rest.starts_with("\x1b_G") || rest.starts_with(name_start)) {
            const std::size_t end = rest.find(string_end);
            cut = end == std::string_view::npos;
            length = cut ? rest.size() : end + string_end.size();
        } else if (rest.starts_with("\x1b[")) {
            std::size_t end = 2;
            if (end < rest.size() && rest[end] == '?') ++end;
            while (end < rest.size() &&
                   ((rest[end] >= '0' && rest[end] <= '9') || rest[end] == ';'))
                ++end;
            cut = end == rest.size();
            if (cut || rest[end] == 't' || (rest[end] == 'c' && rest[2] == '?'))
                length = cut ? rest.size() : end + 1;
        }
        if (cut && unfinished) {
            unfinished->assign(rest);
            break;
        }
        if (length == 0) typed += read[at++];
        at += length;
    }
    return typed;
}

std::optional<PictureProtocol> protocol_named(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PictureProtocol>, 3> names{{
        {"sixel", PictureProtocol::sixel},
        {"kitty", PictureProtocol::kitty},
        {"iterm", PictureProtocol::iterm},
    }};
    for (const auto& [known, protocol] : names)
        if (known == name) return protocol;
    return std::nullopt;
}

std::string picture_stream(PictureProtocol protocol, std::span<const std::uint8_t> picture,
                           PixelSize size) {
    switch (protocol) {
    case PictureProtocol::sixel:
        return std::string(as_text(picture));
    case PictureProtocol::kitty:
        return kitty_stream(picture);
    case PictureProtocol::iterm:
        return iterm_stream(picture, size);
    case PictureProtocol::none:
        break;
    }
    return {};
}

PixelSize picture_size(PictureProtocol protocol, std::span<const std::uint8_t> picture) {
    if (protocol != PictureProtocol::sixel) {
        // The signature, then IHDR's length and type, then its width and height.
        constexpr std::size_t width_at = 16;
        if (picture.size() < width_at + 8) return {};
        const std::uint32_t width = big_endian(picture.subspan(width_at));
        const std::uint32_t height = big_endian(picture.subspan(width_at + 4));
        // PNG's own bound on either.
        constexpr std::uint32_t largest = 0x7FFF'FFFF;
        if (width > largest || height > largest) return {};
        return {int(width), int(height)};
    }
    // DCS P1;P2;P3 q " Pan ; Pad ; Ph ; Pv
    const std::string_view text = as_text(picture);
    const std::size_t start = text.find('q');
    if (start == std::string_view::npos || start + 1 >= text.size() || text[start + 1] != '"')
        return {};
    std::size_t at = start + 2;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        numbers[i] = number_at(text, at);
        if (i < 3 && (at >= text.size() || text[at++] != ';')) return {};
    }
    return {numbers[2], numbers[3]};
}

std::string picture_below_cursor(std::string_view stream, int rows) {
    const std::string count = std::to_string(rows);
    std::string out(std::size_t(rows), '\n');
    out += "\r\x1b[" + count +
           "A\x1b"
           "7";
    out += stream;
    out += "\x1b"
           "8\x1b[" +
           count + "B\r";
    return out;
}

} // namespace gbw
