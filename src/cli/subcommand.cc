// SPDX-License-Identifier: MIT
#include "subcommand.hh"

#include <algorithm>

namespace gbw {

namespace {

// Turns a subcommand's table row into what is shown for it: its usage line, its --help page, the
// values its options take and, for a mistyped word, the nearest known name. command_help builds
// the page, laying out the rows options_of gathers beside the labels option_label makes. Line
// breaking goes through wrapped, which splits text into paragraphs, and wrapped_words, which fills
// lines with the words words_of cuts. Columns are counted from zero in bytes, and a caller that
// has already written on the line passes that width as the first column.
constexpr std::size_t help_width = 80;
// Option labels take up to this many columns before their help; a longer one has its help on
// the next line.
constexpr std::size_t widest_label = 22;

// The words of the text; with `groups`, a bracketed group ("[--columns 40|80]") is one.
std::vector<std::string_view> words_of(std::string_view text, bool groups) {
    // The views point into text, which must outlive them. With groups, text has to close its
    // brackets: while depth is above zero no blank ends a word, so whatever follows an unclosed
    // bracket would be dropped.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    int depth = 0;
    // The pass one past the end reads a blank, which ends the last word like any other.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (groups && (c == '[' || c == '(')) ++depth;
        if (groups && (c == ']' || c == ')')) --depth;
        if (c == ' ' && depth <= 0) {
            if (i > start) words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// The first line's margin is the caller's: first_column says how much is already written there,
// and only further lines get the indent blanks. The result ends in a newline even when there are
// no words.
std::string wrapped_words(const std::vector<std::string_view>& words, std::size_t first_column,
                          std::size_t indent) {
    std::string out;
    std::size_t column = first_column;
    bool line_empty = true;
    for (const std::string_view word : words) {
        // At column 76 a word of three still fits, 76 + 1 + 3 being 80, and one of four moves
        // down. A word too long for a line is not split, since an empty line takes a word of
        // whatever size.
        if (!line_empty && column + 1 + word.size() > help_width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_empty = false;
    }
    return out + "\n";
}

std::size_t edits_between(std::string_view a, std::string_view b) {
    // Optimal string alignment: insertions, deletions, substitutions and swaps of neighbours.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    // The first column and the first row are distances from an empty string: i deletions or j
    // insertions.
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap costs one edit instead of two substitutions, so "shwo" is one edit from
            // "show".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::vector<CommandOption> options_of(const Subcommand& command) {
    std::vector<CommandOption> options;
    // Rows are pointed to, not copied, so the option tables must outlive the result.
    for (const OptionRow& row : command.options)
        options.push_back({&row, {}});
    if (command.formats == FormatUse::exported)
        for (const FormatOption<ExportSettings>& o : export_format_options())
            options.push_back({&o.option, option_formats(o.bit, FormatUse::exported)});
    if (command.formats == FormatUse::imported)
        for (const FormatOption<ImportSettings>& o : import_format_options())
            options.push_back({&o.option, option_formats(o.bit, FormatUse::imported)});
    return options;
}

std::string option_label(const OptionRow& row) {
    std::string label = row.short_name.empty() ? "" : std::string(row.short_name) + ", ";
    label += row.name;
    if (row.kind == ValueKind::none) return label;
    std::string value(row.value);
    // Without a value text the choices stand in for it, as in "--align top|bottom".
    if (value.empty())
        for (const Choice& c : row.choices)
            value += (value.empty() ? "" : "|") + std::string(c.name);
    if (!row.attached) return label + " " + value;
    return label + (row.alone.empty() ? "[=" + value + "]" : "=" + value);
}

std::vector<std::string> offered_values(const Subcommand& command, const OptionRow& row) {
    std::vector<std::string> values;
    for (const Choice& c : row.choices)
        values.emplace_back(c.name);
    if (row.kind == ValueKind::number)
        for (int n = row.least; n <= row.most; ++n)
            values.push_back(std::to_string(n));
    if (row.kind == ValueKind::format && command.formats)
        for (const FileFormat& f : file_formats())
            if (*command.formats == FormatUse::exported ? f.exports() : f.imports())
                values.emplace_back(f.name);
    return values;
}

std::string wrapped(std::string_view text, std::size_t first_column, std::size_t indent) {
    // One closing newline is dropped, or it would count as an empty paragraph and add a blank
    // line.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::string out;
    bool first = true;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view paragraph = text.substr(at, end - at);
        if (paragraph.empty()) {
            out += "\n";
        } else if (paragraph.starts_with("  ")) {
            out += std::string(paragraph) + "\n"; // set out as it is
        } else {
            // The first paragraph continues the caller's line, so it gets no blanks here and
            // counts from first_column.
            if (!first) out += std::string(indent, ' ');
            out += wrapped_words(words_of(paragraph, false), first ? first_column : indent, indent);
        }
        first = false;
        at = end + 1;
    }
    return out;
}

std::string command_usage(const Subcommand& command, std::size_t column) {
    if (command.synopsis.empty()) return std::string(command.name) + "\n";
    return std::string(command.name) + " " +
           wrapped_words(words_of(command.synopsis, true), column, column);
}

std::string command_help(const Subcommand& command) {
    const std::string usage = "Usage: glyphboardwright ";
    // The prefix takes 24 columns, so further synopsis lines of a four-letter command start at 24
    // + 4 + 1 = 29, under the synopsis's first word.
    std::string help = usage + command_usage(command, usage.size() + command.name.size() + 1);
    help += wrapped(command.description, 0, 0);
    if (command.details) help += command.details();
    if (command.formats) help += "\nFormats:\n" + format_listing(*command.formats);
    const std::vector<CommandOption> options = options_of(command);
    if (!options.empty()) help += "\n";
    // Only labels up to widest_label set the width, so one long label does not push all the help
    // to the right.
    std::size_t width = 0;
    for (const CommandOption& o : options)
        if (const std::size_t w = option_label(*o.row).size(); w <= widest_label)
            width = std::max(width, w);
    for (const CommandOption& o : options) {
        const std::string label = option_label(*o.row);
        std::string text = o.formats.empty() ? std::string(o.row->help)
                                             : o.formats + ": " + std::string(o.row->help);
        // Help starts at column width + 4 either way: two blanks, the label filled up to width,
        // two more blanks. A longer label is followed by a new line and width + 2 blanks in place
        // of the filling.
        help += "  " + label;
        if (label.size() > width)
            help += "\n" + std::string(width + 2, ' ');
        else
            help += std::string(width - label.size(), ' ');
        help += "  " + wrapped(text, width + 4, width + 4);
    }
    return help;
}

std::string_view nearest_name(std::string_view typed, std::span<const std::string_view> names) {
    std::string_view nearest;
    // Starting at 3 lets in names one or two edits away.
    std::size_t least = 3;
    bool tie = false;
    for (const std::string_view name : names) {
        // An exact match is skipped, so a name is not offered for itself. Twice the edits must
        // also stay below the longer length: "shwo" for "show" passes with 2 < 4, "-x" for "-h"
        // fails with 2 against 2.
        const std::size_t edits = edits_between(typed, name);
        // Short names are all within two edits of one another.
        if (edits == 0 || 2 * edits >= std::max(typed.size(), name.size())) continue;
        // A closer name cancels an earlier tie, and the same name listed twice does not make one.
        if (edits < least) {
            least = edits;
            nearest = name;
            tie = false;
        } else if (edits == least && name != nearest) {
            tie = true;
        }
    }
    return tie ? std::string_view() : nearest;
}

} // namespace gbw
