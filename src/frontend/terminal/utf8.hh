#pragma once

// The terminal writes its glyphs with the encoder the file formats use.
#include "formats/utf8.hh"
