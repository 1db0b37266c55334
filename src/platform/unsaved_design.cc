// SPDX-License-Identifier: MIT
#include "unsaved_design.hh"

#include <algorithm>

#include "adapter.hh"

namespace gbw {

namespace {

// Blank cells everywhere; the indicator cells may hold the 0/0 the command prompt leaves.
bool empty(ScreenImage page) {
    // Each cell is two bytes, character then attribute, so the page length must be even.
    for (std::size_t i = 0; i < page.size(); i += 2) {
        const bool blank = page[i] == blank_character && page[i + 1] == blank_attribute;
        const bool cleared = page[i] == 0 && page[i + 1] == 0;
        if (!blank && !cleared) return false;
    }
    return true;
}

} // namespace

// Copies the bytes, so later changes to the page show up as differences in file().
void UnsavedDesign::keep(std::uint16_t segment, ScreenImage page) {
    std::copy(page.begin(), page.end(), kept_.begin());
    kept_segment_ = segment;
    begun_ = true;
}

void UnsavedDesign::freeze(std::uint16_t segment, ScreenImage page) {
    std::copy(page.begin(), page.end(), frozen_page_.begin());
    frozen_segment_ = segment;
    frozen_ = true;
}

bool UnsavedDesign::file(std::uint16_t segment, ScreenImage page, ScreenFileBytes& out) const {
    // From the freeze on, the caller's segment and page are ignored, but the comparison with the
    // kept page still applies.
    if (frozen_) {
        segment = frozen_segment_;
        page = ScreenImage(frozen_page_);
    }
    if (!begun_ || empty(page)) return false;
    // The segment counts too: identical bytes kept under another segment are still written.
    if (segment == kept_segment_ && std::equal(page.begin(), page.end(), kept_.begin()))
        return false;
    encode_screen_file(segment, page, out);
    return true;
}

} // namespace gbw
