// SPDX-License-Identifier: MIT
#include "run_time_library.hh"

#include <dlfcn.h>

namespace gbw {

// Opens a shared library with its symbols bound at once and kept local, and looks up addresses.
RunTimeLibrary::RunTimeLibrary(const char* soname)
    : handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)), complete_(handle_ != nullptr) {}

void* RunTimeLibrary::address(const char* name) const {
    return ::dlsym(handle_, name);
}

} // namespace gbw
