// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import_result.hh"
#include "sauce.hh"
#include "screen.hh"

namespace gbw {

struct AnsiOptions {
    bool utf8 = false; // UTF-8 glyphs for modern terminals, and then no record
    bool ice = false;  // bit 7 as a bright background: the record's flag, or SGR 100-107 in UTF-8
    std::string date;  // CCYYMMDD for the record, or empty
    SauceCredits credits;
};

struct AnsiText {
    std::string bytes;
    int replaced = 0; // characters an art viewer would act on, written as a look-alike glyph
};

// Code page 437 text with SGR colours (bright foreground as bold, bit 7 as blink) for art
// viewers, or UTF-8 for terminals; each row ended so that a terminal of any width from the
// screen's and an art viewer show the same, then a record.
AnsiText encode_ansi(const Screen& screen, const AnsiOptions& options = {});

// The character code a terminal would act on replaced by the code of the glyph most like it;
// any other code as it is.
std::uint8_t terminal_safe_code(std::uint8_t code);

// What the code page 437 export writes for a character code: the codes an art viewer acts on
// (tab, line feed, carriage return, end of file, escape) as look-alike glyphs, 00h as the
// blank, every other code as itself, which art viewers draw as its glyph.
std::uint8_t art_viewer_code(std::uint8_t code);

// An ANSI file as a terminal of the file's width would draw it: code page 437, or UTF-8 when
// the file has no record and is valid UTF-8 beyond ASCII.
ImportResult import_ansi(std::span<const std::uint8_t> file, const ImportOptions& options = {});

} // namespace gbw
