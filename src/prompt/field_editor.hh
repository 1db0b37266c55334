// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/coord.hh"
#include "core/editor.hh"

namespace gbw {

struct FieldRequest {
    std::string text; // its length is the field's length
    Row row;
    Column column;
    int foreground = 7;
    int background = 0;
};

// Edits the field in place, in overtype mode; returns the text, as long as it came in.
std::string edit_field(Editor& ed, const FieldRequest& request);

} // namespace gbw
