// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/key_dispatch.hh"
#include "core/typing.hh"
#include "display/attribute_commands.hh"
#include "files/file_naming.hh"
#include "files/save_load.hh"
#include "platform/pc_key.hh"
#include "prompt/quit.hh"
#include "support/memory_files.hh"
#include "support/page_image.hh"
#include "support/session.hh"
#include "support/sounds_heard.hh"

namespace gbw {
namespace {

using test::Session;

// The commands on other keys than the editor's, one of them a one-byte key; the shared
// commands with other parameters.
constexpr std::array moved{
    KeyBinding{extended_key(scan::f12), "quit", quit_command},
    KeyBinding{one_byte_key(19), "save a screen file", save_screen}, // Ctrl-S
    KeyBinding{extended_key(scan::alt_f11), "load a screen file", load_screen},
    KeyBinding{extended_key(scan::f11), "file prefix and suffix", file_naming_dialogue},
    KeyBinding{extended_key(scan::alt_z), "type a box character", type_special_character, 0xC9},
    KeyBinding{extended_key(scan::alt_x), "select attribute 3", attribute_key, 3},
};
// Built at compile time and handed to run_loop below, so a session works from these six bindings
// while the command functions themselves stay unchanged.
constexpr KeyTable moved_table = make_key_table(moved, type_character);

TEST(KeyBinding, ACommandOnAnotherKeyWantsThatKeyAgain) {
    // A wrong second key is the refusal case: <C-s> <C-F2> beeps once and stores nothing although
    // "4" and Enter follow, while <C-s> <C-s> goes on to the number and stores Z4.HLP.
    const struct {
        const char* keys;
        bool quit;
        bool saved;
        int beeps;
    } cases[] = {
        {"<F12> <F12>", true, false, 0},
        {"<F12> <F10>", false, false, 1},
        {"<C-s> <C-s> \"4\" <Enter>", false, true, 0},
        {"<C-s> <C-F2> \"4\" <Enter>", false, false, 1},
        {"<C-s> <C-s> \"4\" <Enter> <A-F11> <A-F11> \"4\" <Enter>", false, true, 0},
        {"<A-F11> <C-F1>", false, false, 1},
        {"<F11> <C-F6>", false, false, 1},
    };
    // A new file store and session per case keep a saved file or a beep from being counted again
    // in the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        test::MemoryFiles files;
        Session s{files};
        s.prepare();
        s.run_loop(c.keys, moved_table);
        // A final screen is expected only in the one case that quits; the other six end with their
        // keys and leave none.
        EXPECT_EQ(s.machine.final_screen().has_value(), c.quit);
        EXPECT_EQ(files.stored.count("A:Z4.HLP"), c.saved ? 1u : 0u);
        EXPECT_EQ(test::beeps(s.tones()), c.beeps);
    }
    // The file naming dialogue opens on its own key's second press.
    Session s;
    s.prepare();
    s.run_loop("<F11> <F11>", moved_table);
    EXPECT_EQ(s.row_text(1, 13), "ENTER PREFIX:");
}

TEST(KeyBinding, SharedCommandsTakeTheirBindingsParameter) {
    Session s;
    test::prepare_at(s, DisplayKind::colour, 80, 3, 5);
    // The attribute has to be selected before the character is typed, because the cell at (3, 5)
    // is then checked for both parameters.
    s.run_loop("<A-x> <A-z>", moved_table);
    EXPECT_EQ(s.character(3, 5), 0xC9);
    // The expected attribute is composed from the session's own entry 3, so the test does not
    // depend on which colours that entry holds.
    const ColourPair third = s.editor.attributes.entry(3);
    EXPECT_EQ(s.attribute(3, 5), compose_attribute(third.foreground, third.background));
}

} // namespace
} // namespace gbw
