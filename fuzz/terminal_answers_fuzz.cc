// SPDX-License-Identifier: MIT
// Arbitrary bytes as a terminal's answers to the picture queries, and as pictures whose size
// is read. The first byte says where a read ends, as answers may come in two reads.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/terminal_picture.hh"
#include "fuzz_check.hh"

using gbw::fuzz::check;

// Takes the bytes after the first through the answer parser, then strips the answers from them
// twice, once whole and once in two reads, and compares the lengths. Last, the same bytes are
// measured as a sixel and as a kitty picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const gbw::TerminalPictures pictures = gbw::pictures_from_answers(bytes, "");
    check(pictures.answered == gbw::answers_complete(bytes), "the last answer is what answered");
    check(pictures.protocol != gbw::PictureProtocol::sixel || pictures.answered,
          "sixel comes from the device attributes' answer");
    check(pictures.window.width >= 0 && pictures.window.height >= 0 && pictures.cell.width >= 0 &&
              pictures.cell.height >= 0,
          "no size is negative");

    check(gbw::without_answers(bytes).size() <= bytes.size(), "answers taken out add nothing");
    // The modulus is one more than the length, so either read may be empty: with 10 bytes, a first
    // byte of 25 cuts at 25 % 11 = 3.
    const std::size_t cut = std::size_t(data[0]) % (bytes.size() + 1);
    std::string unfinished;
    const std::string first = gbw::without_answers(bytes.substr(0, cut), &unfinished);
    check(unfinished.size() <= cut && first.size() + unfinished.size() <= cut,
          "what is kept for the next read is what this read ended with");
    // The unfinished end of the first read goes in front of the rest, so an answer split by the
    // cut is whole again here.
    const std::string second = gbw::without_answers(unfinished + std::string(bytes.substr(cut)));
    check(first.size() + second.size() <= bytes.size(), "two reads give no more than one");

    const auto picture = std::span(data + 1, size - 1);
    for (const auto protocol : {gbw::PictureProtocol::sixel, gbw::PictureProtocol::kitty}) {
        const gbw::PixelSize at = gbw::picture_size(protocol, picture);
        check(at.width >= 0 && at.height >= 0, "no picture's size is negative");
    }
    return 0;
}
