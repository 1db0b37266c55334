// SPDX-License-Identifier: MIT
// libtermkey's functions as the front end calls them, each going to the library loaded when
// the first is called: a subcommand, which reads no keys, maps neither it nor the libunibilium
// it links.
#include <cstddef>

#include <termkey.h>

#include "system/run_time_library.hh"

namespace {

constexpr const char* key_library = "libtermkey.so.1";

struct KeyLibrary {
    decltype(&termkey_new_abstract) new_abstract;
    decltype(&termkey_destroy) destroy;
    decltype(&termkey_hook_terminfo_getstr) hook_terminfo_getstr;
    decltype(&termkey_start) start;
    decltype(&termkey_get_flags) get_flags;
    decltype(&termkey_get_waittime) get_waittime;
    decltype(&termkey_set_waittime) set_waittime;
    decltype(&termkey_get_buffer_size) get_buffer_size;
    decltype(&termkey_get_buffer_remaining) get_buffer_remaining;
    decltype(&termkey_getkey) getkey;
    decltype(&termkey_getkey_force) getkey_force;
    decltype(&termkey_push_bytes) push_bytes;
    decltype(&termkey_interpret_csi) interpret_csi;
};

// Loaded once and kept; none where it cannot be, and then no key reader is made.
const KeyLibrary* keys() {
    return gbw::load_once<KeyLibrary>(key_library, [](gbw::RunTimeLibrary& library, KeyLibrary& f) {
        library.find("termkey_new_abstract", f.new_abstract);
        library.find("termkey_destroy", f.destroy);
        library.find("termkey_hook_terminfo_getstr", f.hook_terminfo_getstr);
        library.find("termkey_start", f.start);
        library.find("termkey_get_flags", f.get_flags);
        library.find("termkey_get_waittime", f.get_waittime);
        library.find("termkey_set_waittime", f.set_waittime);
        library.find("termkey_get_buffer_size", f.get_buffer_size);
        library.find("termkey_get_buffer_remaining", f.get_buffer_remaining);
        library.find("termkey_getkey", f.getkey);
        library.find("termkey_getkey_force", f.getkey_force);
        library.find("termkey_push_bytes", f.push_bytes);
        library.find("termkey_interpret_csi", f.interpret_csi);
    });
}

} // namespace

// Every other function takes the reader this one made, so the library is there for it.
TermKey* termkey_new_abstract(const char* term, int flags) {
    return keys() ? keys()->new_abstract(term, flags) : nullptr;
}

void termkey_destroy(TermKey* tk) {
    keys()->destroy(tk);
}

void termkey_hook_terminfo_getstr(TermKey* tk, TermKey_Terminfo_Getstr_Hook* hookfn, void* data) {
    keys()->hook_terminfo_getstr(tk, hookfn, data);
}

int termkey_start(TermKey* tk) {
    return keys()->start(tk);
}

int termkey_get_flags(TermKey* tk) {
    return keys()->get_flags(tk);
}

int termkey_get_waittime(TermKey* tk) {
    return keys()->get_waittime(tk);
}

void termkey_set_waittime(TermKey* tk, int msec) {
    keys()->set_waittime(tk, msec);
}

size_t termkey_get_buffer_size(TermKey* tk) {
    return keys()->get_buffer_size(tk);
}

size_t termkey_get_buffer_remaining(TermKey* tk) {
    return keys()->get_buffer_remaining(tk);
}

TermKeyResult termkey_getkey(TermKey* tk, TermKeyKey* key) {
    return keys()->getkey(tk, key);
}

TermKeyResult termkey_getkey_force(TermKey* tk, TermKeyKey* key) {
    return keys()->getkey_force(tk, key);
}

size_t termkey_push_bytes(TermKey* tk, const char* bytes, size_t len) {
    return keys()->push_bytes(tk, bytes, len);
}

TermKeyResult termkey_interpret_csi(TermKey* tk, const TermKeyKey* key, long args[], size_t* nargs,
                                    unsigned long* cmd) {
    return keys()->interpret_csi(tk, key, args, nargs, cmd);
}
