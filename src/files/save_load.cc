// SPDX-License-Identifier: MIT
#include "save_load.hh"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/screen_primitives.hh"
#include "prompt/command_prompt.hh"
#include "prompt/sounds.hh"
#include "screen_file.hh"

namespace gbw {

namespace {

// Turns a typed number into a file name and moves the page image between the display and that
// file. Both commands remember the name in ed.last_file_name, which lets a save without digits
// reuse it. A save goes ahead only with a name that is not empty and that may_save_over accepts.
constexpr std::size_t number_digits = 3;

std::array<std::uint8_t, screen_image_length> page_image(const Editor& ed) {
    std::array<std::uint8_t, screen_image_length> image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = ed.machine.read_page(static_cast<int>(i));
    return image;
}

std::string name_for(const Editor& ed, const Argument& argument) {
    return screen_file_name(ed.file_prefix, argument.text, ed.file_suffix);
}

} // namespace

std::string screen_file_name(std::string_view prefix, std::string_view argument_text,
                             std::string_view suffix) {
    std::string number;
    for (const char c : argument_text)
        if (c >= '0' && c <= '9' && !(number.empty() && c == '0')) number += c;
    if (number.empty()) number = "0";
    // Keeps the first three digits, so "1234" becomes "123".
    number.resize(std::min(number.size(), number_digits));

    const auto prefix_end = prefix.find(' ');
    const auto suffix_end = suffix.find_last_not_of(' ');
    std::string name(prefix.substr(0, prefix_end));
    name += number;
    name += '.';
    // A blank suffix adds nothing, and the name then ends in its dot.
    if (suffix_end != std::string_view::npos) name += suffix.substr(0, suffix_end + 1);
    return name;
}

void load_screen(Editor& ed) {
    const Argument argument = ask_for_argument(ed, {{'L', 'D', "load: screen number?"}, true});
    if (!argument.accepted()) return;
    // Set before the file is read, so the name stays even when the load fails.
    ed.last_file_name = name_for(ed, argument);
    place_cursor(ed, Row(1), Column(1), true);
    // Starts from what the page holds now, so bytes the file does not supply are written back
    // unchanged.
    auto image = page_image(ed);
    const bool loaded = read_screen_file(ed.machine.files(), ed.last_file_name, image);
    for (std::size_t i = 0; i < image.size(); ++i)
        ed.machine.write_page(static_cast<int>(i), image[i]);
    if (loaded) {
        ed.machine.keep_page();
        success_fanfare(ed);
    } else {
        error_buzz(ed);
    }
}

void save_screen(Editor& ed) {
    const Argument argument = ask_for_argument(ed, {{'S', 'V', "save: screen number?"}, true});
    if (!argument.accepted()) return;
    // Without digits the earlier name stands; building one here would give number 0 instead.
    if (argument.has_digits()) ed.last_file_name = name_for(ed, argument);
    place_cursor(ed, Row(1), Column(1), true);
    // Nothing has been loaded or saved yet, so there is no name to save under.
    const bool saved = !ed.last_file_name.empty() &&
                       may_save_over(ed.machine.files(), ed.last_file_name) &&
                       write_screen_file(ed.machine.files(), ed.last_file_name,
                                         ed.machine.active_adapter().segment(), page_image(ed));
    if (saved) {
        ed.machine.keep_page();
        success_fanfare(ed);
    } else {
        error_buzz(ed);
    }
}

} // namespace gbw
