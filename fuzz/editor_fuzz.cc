// SPDX-License-Identifier: MIT
// Arbitrary key streams through the whole program on the headless machine, with the editor's
// promises checked after every key of the main key loop.
//
// Input bytes are keys: 00h-7Fh the one-byte key of that code; 80h-8Fh then a code, the
// extended key of that code with Shift/Ctrl/Alt bits from the low nibble; 90h-9Fh then a code,
// the one-byte key of that code (for codes above 7Fh) with those bits; FFh Ctrl-Break at the
// next wait; any other byte, and a prefix without its code, is skipped. After the first FEh the
// bytes are a font file, fonts 5 on for Alt-G, read both as a TheDraw and as a FIGlet font.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/key_table.hh"
#include "app/program.hh"
#include "core/screen_primitives.hh"
#include "formats/screen_file_format.hh"
#include "frontend/headless/headless_host.hh"
#include "fuzz_check.hh"
#include "platform/machine.hh"
#include "platform/pc_key.hh"
#include "support/figlet_builder.hh"
#include "support/memory_files.hh"
#include "support/tdf_builder.hh"
#include "system/font_shelf.hh"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GBW_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GBW_FUZZ_ASAN 1
#endif
#if GBW_FUZZ_ASAN
// GCC's sanitizer runtime comes without this header, so the one function is declared here.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using gbw::fuzz::check;

namespace {

struct Cell {
    std::uint8_t character;
    std::uint8_t attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};
struct Indicators {
    Cell upper;
    Cell lower;
    int width;
    gbw::DisplayKind display;
};

Indicators indicators(const gbw::Editor& ed) {
    const gbw::Column w(ed.display.design_width);
    const auto cell = [&](int row) {
        return Cell{gbw::read_character(ed, gbw::Row(row), w),
                    gbw::read_attribute(ed, gbw::Row(row), w)};
    };
    return {cell(24), cell(25), ed.display.design_width, ed.display.active};
}

void check_state(const gbw::Editor& ed) {
    const int row = ed.cursor_row.value;
    check(row >= 1 && row <= 25, "cursor row in 1-25");
    check(ed.display.design_width == 80 || ed.display.design_width == 40, "design width 80 or 40");
    const int last = gbw::last_usable_column(ed, ed.cursor_row).value;
    check(ed.cursor_column.value >= 1 && ed.cursor_column.value <= last,
          "cursor column inside the work area");
    check(ed.current_foreground >= 0 && ed.current_foreground < 32, "current foreground 0-31");
    check(ed.current_background >= 0 && ed.current_background < 8, "current background 0-7");
    for (int n = 1; n <= 10; ++n) {
        const gbw::ColourPair pair = ed.attributes.entry(n);
        check(pair.foreground >= 0 && pair.foreground < 32, "table foreground 0-31");
        check(pair.background >= 0 && pair.background < 8, "table background 0-7");
    }
    check(ed.sound_switch == 0 || ed.sound_switch == 1, "sound switch 0 or 1");
    check(!ed.first_start, "first-start flag cleared in the key loop");
    const bool mono = ed.display.active == gbw::DisplayKind::monochrome;
    check(mono ? ed.display.monochrome_installed : ed.display.colour_installed,
          "the active display is installed");
    const gbw::Adapter& adapter = ed.machine.active_adapter();
    check((adapter.kind() == gbw::DisplayKind::monochrome) == mono,
          "the equipment byte selects the active display");
    check(mono || adapter.columns() == ed.display.design_width,
          "the colour display is as wide as the design");
}

// Every user of the indicator cells clears them; only a clear or a mode set blanks them, and
// only a load, or a width change on the monochrome display, puts anything else there (undo and
// redo put back what was there before).
void check_indicators(const gbw::Editor& ed, const Indicators& before) {
    const Indicators after = indicators(ed);
    const Cell cleared{0, 0};
    const Cell blank{gbw::blank_character, gbw::blank_attribute};
    const bool uniform = (after.upper == cleared && after.lower == cleared) ||
                         (after.upper == blank && after.lower == blank);
    const bool same_place = after.width == before.width && after.display == before.display;
    const bool kept = same_place && after.upper == before.upper && after.lower == before.lower;
    const bool loaded = ed.key_text.is_extended() && ed.key_code == gbw::scan::ctrl_f1;
    // The monochrome display keeps its cells through a width change, the design's included.
    const bool moved_on_monochrome = !same_place && after.display == gbw::DisplayKind::monochrome &&
                                     before.display == after.display;
    check(uniform || kept || loaded || moved_on_monochrome, "indicator cells 0/0 in the key loop");
}

// The pages of this run so far, each with its display and width, as every command found and
// left them.
std::unordered_set<std::size_t> pages_seen;

std::size_t page_print(const gbw::Editor& ed) {
    gbw::PageCopy page;
    gbw::read_page_image(ed, page);
    const std::string_view bytes(reinterpret_cast<const char*>(page.data()), page.size());
    return std::hash<std::string_view>{}(bytes)*31 + std::size_t(ed.display.design_width) * 2 +
           (ed.display.active == gbw::DisplayKind::monochrome ? 1 : 0);
}

const gbw::KeyTable* real_table = nullptr;

// Fonts for Alt-G: one in the current attribute, tall enough to reach the last rows, one of
// outline letters with transparent cells, one with colours of its own, and a FIGlet one; then
// the input's own.
struct FuzzFonts : gbw::FontShelf {
    std::vector<std::uint8_t> fuzzed;
    bool has_fuzzed = false;

    std::vector<std::string> paths() override {
        if (!has_fuzzed) return {"fonts.tdf", "smush.flf"};
        return {"fonts.tdf", "smush.flf", "fuzzed.tdf", "fuzzed.flf"};
    }
    bool read(const std::string& path, std::vector<std::uint8_t>& bytes, std::string&) override {
        if (path.starts_with("fuzzed")) {
            bytes = fuzzed;
            return true;
        }
        using gbw::test::tdf_font;
        // Font 4: FIGlet letters that smush into each other, with hardblanks.
        static const std::string figlet = gbw::test::figlet_font("flf2a$ 3 2 4 0 0 0 191", 3,
                                                                 {{' ', {"$", "$", "$"}},
                                                                  {'A', {" /\\ ", "/__\\", "$  $"}},
                                                                  {'b', {"|_", "|_)", "  "}}});
        if (path.ends_with(".flf")) {
            bytes.assign(figlet.begin(), figlet.end());
            return true;
        }
        static const std::string file = gbw::test::tdf_file(
            {tdf_font("TALL", 1, 2,
                      {{'A', 3, 9, "AAA\rA A\rAAA\rA A\rA A\rA A\rA A\rA A\rA A"},
                       {'b', 2, 3, "b\rbb\r&b&", 0}}),
             tdf_font("LINES", 0, 1, {{'A', 3, 3, "EAF\rC@D\rGOH"}, {'B', 3, 3, "", 'A'}}),
             tdf_font("PAINT", 2, 0, {{'A', 2, 1, "\xDB\x1F\xDB\x00"}})});
        bytes.assign(file.begin(), file.end());
        return true;
    }
};

// Files in memory that check each save: it holds the design as the editor holds it while it
// saves, under the last file name.
struct FuzzFiles : gbw::test::MemoryFiles {
    const gbw::Editor* editor = nullptr;
    std::map<Handle, std::string> names;
    std::size_t stored_bytes = 0;

    std::optional<Handle> create(const std::string& name) override {
        const auto handle = MemoryFiles::create(name);
        if (handle) names[*handle] = name;
        return handle;
    }
    bool close_written(Handle handle) override {
        const std::string name = names[handle];
        names.erase(handle);
        if (!MemoryFiles::close_written(handle)) return false;
        gbw::PageCopy page;
        gbw::read_page_image(*editor, page);
        gbw::ScreenFileBytes expected;
        gbw::encode_screen_file(editor->machine.active_adapter().segment(), page, expected);
        const auto& bytes = stored.at(name);
        check(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end()),
              "a saved file holds the design");
        check(editor->last_file_name == name, "a save is under the last file name");
        stored_bytes = 0;
        for (const auto& [stored_name, stored_bytes_of] : stored)
            stored_bytes += stored_bytes_of.size() + stored_name.size();
        return true;
    }
};
FuzzFiles* files_now = nullptr;

// What the heap holds now, as the allocator counts it.
std::size_t heap_bytes() {
#if GBW_FUZZ_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
std::size_t heap_at_start = 0;
const gbw::Editor* editor_now = nullptr;

// At every key the program waits for, anywhere: beside the history's budget and the files
// saved, the editor holds little, whatever the keys before.
void check_memory() {
    constexpr std::size_t beside_the_history = std::size_t{4} << 20;
    const std::size_t held = heap_bytes() - std::min(heap_bytes(), heap_at_start);
    const std::size_t known = editor_now->history.bytes() + files_now->stored_bytes;
    check(held <= known + beside_the_history, "memory per key stays bounded");
}

template <bool Extended, std::size_t Code> void checked(gbw::Editor& ed) {
    const Indicators before = indicators(ed);
    pages_seen.insert(page_print(ed));
    const std::uint64_t replays = ed.history.replays();
    const auto& commands = Extended ? real_table->extended : real_table->one_byte;
    if (const gbw::Command command = commands[Code]) command(ed);
    // A stopped machine drops writes and commands give up half-way: nothing more to check.
    if (ed.machine.halted()) return;
    check_state(ed);
    const std::size_t after = page_print(ed);
    // Undo and redo put back a whole page, indicator cells and all, that the editor once had.
    if (ed.history.replays() != replays)
        check(pages_seen.contains(after), "undo and redo give back a page the editor had");
    else
        check_indicators(ed, before);
    pages_seen.insert(after);
}

template <std::size_t... Codes> gbw::KeyTable checked_table(std::index_sequence<Codes...>) {
    gbw::KeyTable table = *real_table;
    table.one_byte = {&checked<false, Codes>...};
    table.extended = {&checked<true, Codes>...};
    return table;
}

constexpr std::uint8_t font_follows = 0xFE;

std::vector<gbw::ScriptKey> keys_of(const std::uint8_t* data, std::size_t size) {
    std::vector<gbw::ScriptKey> keys;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b == font_follows) break;
        if (b < 0x80) {
            keys.push_back({gbw::PcKey{b, false, 0}, false});
        } else if (b == 0xFF) {
            keys.push_back({gbw::PcKey{3, false, gbw::key_flag::ctrl}, true});
        } else if (b < 0xA0 && i + 1 < size) {
            const auto bits = static_cast<std::uint8_t>(b & gbw::key_flag::shift_state);
            keys.push_back({gbw::PcKey{data[++i], b < 0x90, bits}, false});
        }
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    real_table = &gbw::editor_key_table();
    static const gbw::KeyTable table = checked_table(std::make_index_sequence<256>());

    heap_at_start = heap_bytes();
    gbw::HeadlessHost host;
    FuzzFiles files;
    files_now = &files;
    gbw::Machine machine(host, files);
    host.attach(machine);
    gbw::Editor editor(machine);
    editor_now = &editor;
    files.editor = &editor;
    FuzzFonts fonts;
    const std::uint8_t* const end = data + size;
    if (const std::uint8_t* mark = std::find(data, end, font_follows); mark != end) {
        fonts.has_fuzzed = true;
        fonts.fuzzed.assign(mark + 1, end);
    }
    editor.fonts = &fonts;
    host.add_keys(keys_of(data, size));
    host.on_wait = check_memory;
    pages_seen.clear();
    gbw::run_program(editor, table);
    check(machine.halted(), "the program stops when the keys run out");
    return 0;
}
