// SPDX-License-Identifier: MIT
// zlib's inflate as a zipped font's reader calls it, going to the library loaded at the first
// call: a subcommand or an editor that reads no zipped font maps no zlib.
#include <zlib.h>

#include "system/run_time_library.hh"

namespace {

constexpr const char* zlib_library = "libz.so.1";

struct Zlib {
    decltype(&inflateInit2_) init;
    decltype(&inflate) run;
    decltype(&inflateEnd) end;
};

// Loaded once and kept; none where it cannot be, and then no stream starts.
const Zlib* zlib() {
    return gbw::load_once<Zlib>(zlib_library, [](gbw::RunTimeLibrary& library, Zlib& f) {
        library.find("inflateInit2_", f.init);
        library.find("inflate", f.run);
        library.find("inflateEnd", f.end);
    });
}

} // namespace

int inflateInit2_(z_streamp strm, int window_bits, const char* version, int stream_size) {
    return zlib() ? zlib()->init(strm, window_bits, version, stream_size) : Z_MEM_ERROR;
}

// Only a stream inflateInit2_ started comes here, so the library is there.
int inflate(z_streamp strm, int flush) {
    return zlib()->run(strm, flush);
}

int inflateEnd(z_streamp strm) {
    return zlib()->end(strm);
}
