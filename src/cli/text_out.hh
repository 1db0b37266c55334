// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace gbw {

// A command's text on its way to an open file (standard output or error), kept until flush()
// or until much has gathered; or kept whole for a test to read.
class TextOut {
  public:
    // Written to `descriptor`; with `whole_lines`, each line as soon as it ends.
    explicit TextOut(int descriptor, bool whole_lines = false);
    // Kept in text().
    TextOut() = default;
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    ~TextOut();

    TextOut& operator<<(std::string_view text);
    TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextOut&
    operator<<(Number n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    void write(std::string_view bytes) { *this << bytes; }

    void flush();
    // Flushed before this writes, as a terminal showing both should show them in order.
    void tie(TextOut& other) { tied_ = &other; }
    // Whether everything flushed so far was written.
    explicit operator bool() const { return !failed_; }
    // What a kept text holds.
    const std::string& text() const { return pending_; }

  private:
    int descriptor_ = -1;
    bool whole_lines_ = false;
    bool failed_ = false;
    TextOut* tied_ = nullptr;
    std::string pending_;
};

} // namespace gbw
