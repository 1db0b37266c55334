// SPDX-License-Identifier: MIT
// zlib's inflate as a zipped font's reader calls it, going to the library loaded at the first
// call: a subcommand or an editor that reads no zipped font maps no zlib.
#include <dlfcn.h>
#include <zlib.h>

namespace {

constexpr const char* zlib_library = "libz.so.1";

struct Zlib {
    decltype(&inflateInit2_) init;
    decltype(&inflate) run;
    decltype(&inflateEnd) end;
};

template <typename Function> bool look_up(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept; none where it cannot be, and then no stream starts.
const Zlib* zlib() {
    static const Zlib* const loaded = []() -> const Zlib* {
        void* library = ::dlopen(zlib_library, RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Zlib f;
        const bool found = look_up(library, "inflateInit2_", f.init) &&
                           look_up(library, "inflate", f.run) &&
                           look_up(library, "inflateEnd", f.end);
        return found ? &f : nullptr;
    }();
    return loaded;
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
