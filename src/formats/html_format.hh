// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "screen.hh"

namespace gbw {

struct HtmlOptions {
    bool nine_dots = false; // the VGA's 9-dot characters, as the PNG export's --9px
};

// One self-contained page: a <pre> with one element per run of cells that look the same, in
// the PC's 16 colours (grey and white on the monochrome display), blinking by CSS.
std::string encode_html(const Screen& screen, std::string_view title,
                        const HtmlOptions& options = {});

} // namespace gbw
