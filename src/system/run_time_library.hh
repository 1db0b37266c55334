// SPDX-License-Identifier: MIT
#pragma once

namespace gbw {

// A shared library opened by its name when first needed, never closed, and its functions found
// by name: a run that never needs it maps none of it.
class RunTimeLibrary {
  public:
    explicit RunTimeLibrary(const char* soname);

    // Sets `function` to the library's function of that name; once one is missing, or the
    // library is, sets no more.
    template <typename Function> void find(const char* name, Function& function) {
        if (!complete_) return;
        function = reinterpret_cast<Function>(address(name));
        complete_ = function != nullptr;
    }

    // Whether the library opened and every function asked for was found.
    bool complete() const { return complete_; }

  private:
    void* address(const char* name) const;

    void* handle_;
    bool complete_;
};

// The functions of a library, found by `find_all(library, functions)` at the first call and
// kept; null where the library or one of them is missing.
template <typename Functions, typename FindAll>
const Functions* load_once(const char* soname, FindAll find_all) {
    static const Functions* const loaded = [&]() -> const Functions* {
        static Functions functions;
        RunTimeLibrary library(soname);
        find_all(library, functions);
        return library.complete() ? &functions : nullptr;
    }();
    return loaded;
}

} // namespace gbw
