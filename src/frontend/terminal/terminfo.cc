// SPDX-License-Identifier: MIT
#include "terminfo.hh"

#include <algorithm>
#include <array>

// Only the declarations: the library is loaded when the first entry is set up, so that a run
// that writes no terminal codes maps none of it.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include "system/run_time_library.hh"

namespace gbw {

namespace {

// Looks up terminal capabilities through the system's terminfo library, opened at run time. The
// queries go through terminfo(), which gives a table of the library's functions or null, so
// without the library a lookup answers as if the terminal lacked the capability. set_up_terminfo()
// must succeed before the lookups, which read the library's current entry, and release_terminfo()
// ends their use. The strings returned as std::string have their padding removed, while
// key_string_of() hands out the entry's own text.
constexpr const char* terminfo_library = "libtinfo.so.6";

// The types come from the curses headers through decltype, which needs no linking, so the pointers
// keep the signatures the headers declare.
struct TerminfoLibrary {
    decltype(&::setupterm) setupterm;
    decltype(&::del_curterm) del_curterm;
    decltype(&::tigetstr) tigetstr;
    decltype(&::tigetflag) tigetflag;
    decltype(&::tigetnum) tigetnum;
    decltype(&::tiparm) tiparm;
    // The library's variable itself, not its value: setupterm() and del_curterm() change it, so it
    // has to be read through this pointer at each use.
    TERMINAL** cur_term;
};

// Loaded once and kept; none where it cannot be, and then no terminal has an entry.
const TerminfoLibrary* terminfo() {
    return load_once<TerminfoLibrary>(terminfo_library,
                                      [](RunTimeLibrary& library, TerminfoLibrary& f) {
                                          // Each symbol goes into the field of its own type;
                                          // another library function needs both a field in the
                                          // struct and a line here.
                                          library.find("setupterm", f.setupterm);
                                          library.find("del_curterm", f.del_curterm);
                                          library.find("tigetstr", f.tigetstr);
                                          library.find("tigetflag", f.tigetflag);
                                          library.find("tigetnum", f.tigetnum);
                                          library.find("tiparm", f.tiparm);
                                          library.find("cur_term", f.cur_term);
                                      });
}

// The text belongs to the library's current entry, so it must be copied or used before
// release_terminfo().
const char* string_capability(const char* name) {
    const TerminfoLibrary* t = terminfo();
    const char* value = t ? t->tigetstr(name) : nullptr;
    // tigetstr() gives null for an absent capability and -1 for a name that is not a string
    // capability; callers see null for both.
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// Both members refer to string literals, so the name can be handed out as a plain pointer that
// stays valid.
struct KeyVariable {
    std::string_view variable;
    const char* name;
};

// terminfo's key variables and their capability names, as ncurses' tables give them.
constexpr std::array<KeyVariable, 150> key_variables{{
    {"key_a1", "ka1"},         {"key_a3", "ka3"},         {"key_b2", "kb2"},
    {"key_backspace", "kbs"},  {"key_beg", "kbeg"},       {"key_btab", "kcbt"},
    {"key_c1", "kc1"},         {"key_c3", "kc3"},         {"key_cancel", "kcan"},
    {"key_catab", "ktbc"},     {"key_clear", "kclr"},     {"key_close", "kclo"},
    {"key_command", "kcmd"},   {"key_copy", "kcpy"},      {"key_create", "kcrt"},
    {"key_ctab", "kctab"},     {"key_dc", "kdch1"},       {"key_dl", "kdl1"},
    {"key_down", "kcud1"},     {"key_eic", "krmir"},      {"key_end", "kend"},
    {"key_enter", "kent"},     {"key_eol", "kel"},        {"key_eos", "ked"},
    {"key_exit", "kext"},      {"key_f0", "kf0"},         {"key_f1", "kf1"},
    {"key_f10", "kf10"},       {"key_f11", "kf11"},       {"key_f12", "kf12"},
    {"key_f13", "kf13"},       {"key_f14", "kf14"},       {"key_f15", "kf15"},
    {"key_f16", "kf16"},       {"key_f17", "kf17"},       {"key_f18", "kf18"},
    {"key_f19", "kf19"},       {"key_f2", "kf2"},         {"key_f20", "kf20"},
    {"key_f21", "kf21"},       {"key_f22", "kf22"},       {"key_f23", "kf23"},
    {"key_f24", "kf24"},       {"key_f25", "kf25"},       {"key_f26", "kf26"},
    {"key_f27", "kf27"},       {"key_f28", "kf28"},       {"key_f29", "kf29"},
    {"key_f3", "kf3"},         {"key_f30", "kf30"},       {"key_f31", "kf31"},
    {"key_f32", "kf32"},       {"key_f33", "kf33"},       {"key_f34", "kf34"},
    {"key_f35", "kf35"},       {"key_f36", "kf36"},       {"key_f37", "kf37"},
    {"key_f38", "kf38"},       {"key_f39", "kf39"},       {"key_f4", "kf4"},
    {"key_f40", "kf40"},       {"key_f41", "kf41"},       {"key_f42", "kf42"},
    {"key_f43", "kf43"},       {"key_f44", "kf44"},       {"key_f45", "kf45"},
    {"key_f46", "kf46"},       {"key_f47", "kf47"},       {"key_f48", "kf48"},
    {"key_f49", "kf49"},       {"key_f5", "kf5"},         {"key_f50", "kf50"},
    {"key_f51", "kf51"},       {"key_f52", "kf52"},       {"key_f53", "kf53"},
    {"key_f54", "kf54"},       {"key_f55", "kf55"},       {"key_f56", "kf56"},
    {"key_f57", "kf57"},       {"key_f58", "kf58"},       {"key_f59", "kf59"},
    {"key_f6", "kf6"},         {"key_f60", "kf60"},       {"key_f61", "kf61"},
    {"key_f62", "kf62"},       {"key_f63", "kf63"},       {"key_f7", "kf7"},
    {"key_f8", "kf8"},         {"key_f9", "kf9"},         {"key_find", "kfnd"},
    {"key_help", "khlp"},      {"key_home", "khome"},     {"key_ic", "kich1"},
    {"key_il", "kil1"},        {"key_left", "kcub1"},     {"key_ll", "kll"},
    {"key_mark", "kmrk"},      {"key_message", "kmsg"},   {"key_mouse", "kmous"},
    {"key_move", "kmov"},      {"key_next", "knxt"},      {"key_npage", "knp"},
    {"key_open", "kopn"},      {"key_options", "kopt"},   {"key_ppage", "kpp"},
    {"key_previous", "kprv"},  {"key_print", "kprt"},     {"key_redo", "krdo"},
    {"key_reference", "kref"}, {"key_refresh", "krfr"},   {"key_replace", "krpl"},
    {"key_restart", "krst"},   {"key_resume", "kres"},    {"key_right", "kcuf1"},
    {"key_save", "ksav"},      {"key_sbeg", "kBEG"},      {"key_scancel", "kCAN"},
    {"key_scommand", "kCMD"},  {"key_scopy", "kCPY"},     {"key_screate", "kCRT"},
    {"key_sdc", "kDC"},        {"key_sdl", "kDL"},        {"key_select", "kslt"},
    {"key_send", "kEND"},      {"key_seol", "kEOL"},      {"key_sexit", "kEXT"},
    {"key_sf", "kind"},        {"key_sfind", "kFND"},     {"key_shelp", "kHLP"},
    {"key_shome", "kHOM"},     {"key_sic", "kIC"},        {"key_sleft", "kLFT"},
    {"key_smessage", "kMSG"},  {"key_smove", "kMOV"},     {"key_snext", "kNXT"},
    {"key_soptions", "kOPT"},  {"key_sprevious", "kPRV"}, {"key_sprint", "kPRT"},
    {"key_sr", "kri"},         {"key_sredo", "kRDO"},     {"key_sreplace", "kRPL"},
    {"key_sright", "kRIT"},    {"key_srsume", "kRES"},    {"key_ssave", "kSAV"},
    {"key_ssuspend", "kSPD"},  {"key_stab", "khts"},      {"key_sundo", "kUND"},
    {"key_suspend", "kspd"},   {"key_undo", "kund"},      {"key_up", "kcuu1"},
}};
// key_capability_name() searches by halves and would miss entries in a table out of order, so a
// wrong place stops the build. The order is by character, not by number: key_f10 to key_f19 stand
// before key_f2.
static_assert(std::is_sorted(key_variables.begin(), key_variables.end(),
                             [](const KeyVariable& a, const KeyVariable& b) {
                                 return a.variable < b.variable;
                             }));

} // namespace

bool set_up_terminfo(const char* term, int fd) {
    const TerminfoLibrary* t = terminfo();
    int error = 0;
    // With somewhere to put the error, setupterm() returns a failure; given null it would print a
    // message and exit the program. The error's value is not used, only the result.
    return t && t->setupterm(term, fd, &error) == OK;
}

void release_terminfo() {
    const TerminfoLibrary* t = terminfo();
    // Without a current entry there is nothing to free, so a call with none set up does nothing.
    if (t && *t->cur_term) t->del_curterm(*t->cur_term);
}

// Drops each "$<...>" delay and keeps the rest: "ab$<5>c" becomes "abc". A "$" without "<" after
// it, or a "$<" that is never closed, stays as ordinary text.
std::string without_padding(std::string_view capability) {
    std::string out;
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            const std::size_t close = capability.find('>', i);
            if (close != std::string_view::npos) {
                // Left on the '>', which the loop's own increment then passes: in "ab$<5>c" i goes
                // from 2 to 5, and the next character looked at is the "c" at 6.
                i = close;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

// An absent capability and one with an empty value both give an empty string, so callers cannot
// tell them apart.
std::string capability(const char* name) {
    const char* value = string_capability(name);
    return value ? without_padding(value) : std::string{};
}

// Fills in a template that takes one number: "\x1b[3%p1%dm" with 4 gives "\x1b[34m". Empty when
// the terminal lacks the capability or the template cannot be filled.
std::string capability_with_number(const char* name, int n) {
    const char* value = string_capability(name);
    if (!value) return {};
    // A capability was found, so the library is there.
    const char* text = terminfo()->tiparm(value, n);
    // tiparm() returns a buffer of the library's that its next call reuses, so the text is copied
    // at once.
    return text ? without_padding(text) : std::string{};
}

// Takes the template itself, not a capability name. "\x1b[%i%p1%d;%p2%dH" with 4 and 9 gives
// "\x1b[5;10H", as %i adds one to both numbers. A template of one parameter ignores `second`,
// which is why append_right() can pass 0.
std::string with_numbers(const std::string& text, int first, int second) {
    const TerminfoLibrary* t = terminfo();
    const char* filled = t ? t->tiparm(text.c_str(), first, second) : nullptr;
    return filled ? without_padding(filled) : std::string{};
}

bool flag_capability(const char* name) {
    const TerminfoLibrary* t = terminfo();
    // tigetflag() gives 0 for an absent flag and -1 for a name that is not a flag; both count as
    // false.
    return t && t->tigetflag(name) > 0;
}

const char* key_capability_name(std::string_view variable) {
    const auto found = std::lower_bound(
        key_variables.begin(), key_variables.end(), variable,
        [](const KeyVariable& key, std::string_view v) { return key.variable < v; });
    // lower_bound() finds the first entry not below `variable`, which need not be equal: "key_f64"
    // lands on "key_f7", and the comparison turns that into null.
    return found != key_variables.end() && found->variable == variable ? found->name : nullptr;
}

// `variable` must not be null, as a string_view is made from it. Null comes back both for a
// variable not in the table and for a key the terminal's entry lacks.
const char* key_string_of(const char* variable) {
    const char* name = key_capability_name(variable);
    return name ? string_capability(name) : nullptr;
}

int number_capability(const char* name) {
    const TerminfoLibrary* t = terminfo();
    const int n = t ? t->tigetnum(name) : -1;
    // tigetnum() uses -1 for an absent number and -2 for a name that is not numeric; both become
    // -1, while 0 stays a real value.
    return n >= 0 ? n : -1;
}

} // namespace gbw
