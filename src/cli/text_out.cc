// SPDX-License-Identifier: MIT
#include "text_out.hh"

#include <cstdint>
#include <span>

#include "system/write_all.hh"

namespace gbw {

namespace {

// Past this much a text is written out, flushed or not.
constexpr std::size_t gathered_most = 1u << 16;

} // namespace

TextOut::TextOut(int descriptor, bool whole_lines)
    : descriptor_(descriptor), whole_lines_(whole_lines) {}

// Text still pending goes out here; kept text has no descriptor, so flush() returns at once.
TextOut::~TextOut() {
    flush();
}

TextOut& TextOut::operator<<(std::string_view text) {
    // Only the first piece of a new gathering flushes the tied text, which must therefore still
    // exist then.
    if (descriptor_ >= 0 && pending_.empty() && tied_) tied_->flush();
    pending_ += text;
    // Only the last character is tested: "a\nb" waits for a later piece ending in a newline.
    if (descriptor_ >= 0 && (pending_.size() >= gathered_most ||
                             (whole_lines_ && !text.empty() && text.back() == '\n')))
        flush();
    return *this;
}

void TextOut::flush() {
    if (descriptor_ < 0 || pending_.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pending_.data());
    if (!failed_ && !write_all(descriptor_, std::span(bytes, pending_.size()))) failed_ = true;
    // Dropped even after a failed write.
    pending_.clear();
}

} // namespace gbw
