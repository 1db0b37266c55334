// SPDX-License-Identifier: MIT
#include "command_line.hh"

#include <algorithm>

#include "formats/ascii_text.hh"
#include "formats/visible_text.hh"
#include "subcommand.hh"

namespace gbw {

namespace {

// Whether the argument is the option `name`, or "--name=" and a value.
bool names_option(std::string_view a, std::string_view name) {
    // The empty name is ruled out first, as a row without a short name would otherwise match an
    // empty argument. "--columns=40" names --columns, "--columnsx" does not, and "-o=x" does not
    // name -o, because only long names take a value after "=".
    return !name.empty() && (a == name || (a.size() > name.size() && a.starts_with(name) &&
                                           a[name.size()] == '=' && name.starts_with("--")));
}

} // namespace

CommandLine::CommandLine(const Subcommand& command, std::span<const std::string_view> args,
                         CommandIo& io)
    : command_(command), args_(args), io_(io) {
    // Rows are kept as pointers, not copies, so they have to outlive this object.
    for (const CommandOption& option : options_of(command))
        rows_.push_back(option.row);
}

bool CommandLine::next() {
    if (failed_ || helped_) return false;
    // The first call stays on argument 0; later calls step on from the argument, or the value,
    // last used.
    if (started_) ++at_;
    started_ = true;
    // The first "--" is skipped and makes everything after it an operand, a second "--" and --help
    // included. When it comes last, the walk simply ends.
    if (at_ < args_.size() && !operands_only_ && args_[at_] == "--") {
        operands_only_ = true;
        ++at_;
    }
    if (at_ < args_.size() && !operands_only_ && names_option(args_[at_], "--help")) {
        io_.out << command_help(command_);
        helped_ = true;
    }
    return at_ < args_.size() && !helped_;
}

// Finds the row that `option` belongs to, then accepts the argument in any of that row's
// spellings, so asking for "--output" also finds -o. The row is left in matched_, which value,
// choice and number read: call them only after this returned true.
bool CommandLine::is(std::string_view option) {
    if (operands_only_) return false;
    const std::string_view a = args_[at_];
    for (const OptionRow* row : rows_) {
        if (option != row->name && option != row->short_name) continue;
        for (const std::string_view name : {row->name, row->short_name, row->other_name})
            if (names_option(a, name)) {
                matched_ = row;
                return true;
            }
    }
    return false;
}

bool CommandLine::is_operand() const {
    const std::string_view a = args_[at_];
    // A lone - is an operand, and so is an empty argument.
    return operands_only_ || a == "-" || !a.starts_with("-");
}

bool CommandLine::value(std::string_view& v) {
    const std::string_view a = args_[at_];
    const auto equals = a.find('=');
    const bool attached = a.starts_with("--") && equals != std::string_view::npos;
    // Alone, an option whose value comes after "=" stands for one value and may come again.
    if (!attached && matched_->attached) {
        v = matched_->alone;
        return true;
    }
    // Counted under the row's long name, so "-o a --output=b" is refused as given twice although
    // the spellings differ.
    if (!valued_.insert(matched_->name).second && !matched_->repeatable) {
        usage_error(
            std::string(matched_->short_name.empty() ? matched_->name : matched_->short_name) +
            " is given twice");
        return false;
    }
    if (attached) {
        v = a.substr(equals + 1);
        return true;
    }
    if (at_ + 1 >= args_.size()) {
        usage_error(std::string(a) + " needs a value");
        return false;
    }
    // Takes the next argument whatever it looks like, so "-o -" gives "-". Moving at_ keeps next
    // from seeing the value as an argument.
    v = args_[++at_];
    return true;
}

bool CommandLine::choice_value(int& chosen) {
    std::string_view v;
    if (!value(v)) return false;
    std::string names;
    for (std::size_t i = 0; i < matched_->choices.size(); ++i) {
        const Choice& c = matched_->choices[i];
        if (c.name == v) {
            chosen = c.value;
            return true;
        }
        // Collects the names passed over, for the message if none fits: the choices 40 and 80 give
        // "40 or 80", three give "a, b or c".
        names += std::string(i == 0                              ? ""
                             : i + 1 == matched_->choices.size() ? " or "
                                                                 : ", ") +
                 std::string(c.name);
    }
    usage_error(std::string(matched_->name) + " takes " + names + ", not \"" + std::string(v) +
                "\"");
    return false;
}

bool CommandLine::number(int& n) {
    std::string_view v;
    if (!value(v)) return false;
    int parsed = 0;
    // Both ends of the range are allowed; on failure n keeps what it held, so a default survives.
    if (whole_number(v, parsed) && parsed >= matched_->least && parsed <= matched_->most) {
        n = parsed;
        return true;
    }
    usage_error(std::string(matched_->name) + " takes a whole number from " +
                std::to_string(matched_->least) + " to " + std::to_string(matched_->most));
    return false;
}

void CommandLine::unknown() {
    const std::string_view a = args_[at_];
    std::vector<std::string_view> names{"--help"};
    for (const OptionRow* row : rows_)
        for (const std::string_view name : {row->name, row->short_name})
            if (!name.empty()) names.push_back(name);
    // Only the part before "=" is compared, so a value does not spoil the search for a similar
    // name.
    const std::string_view nearest = nearest_name(a.substr(0, a.find('=')), names);
    usage_error("unknown option " + std::string(a) +
                (nearest.empty() ? "" : "; did you mean " + std::string(nearest) + "?"));
}

void CommandLine::usage_error(const std::string& message) {
    // Only the first error is printed. Later ones are dropped, and next returns false from then
    // on, so callers need not stop by themselves.
    if (failed_) return;
    failed_ = true;
    io_.err << "glyphboardwright " << command_.name << ": " << visible_text(message)
            << " (see glyphboardwright " << command_.name << " --help)\n";
}

std::optional<int> screen_files_and_columns(CommandLine& line, std::vector<std::string>& files,
                                            int& columns,
                                            const std::function<bool()>& other_option) {
    while (line.next()) {
        if (line.is("--columns"))
            line.columns(columns);
        else if (other_option && other_option())
            continue;
        else if (line.is_operand())
            files.emplace_back(line.operand());
        else
            line.unknown();
    }
    // Help comes before the checks below, so it needs no file to be named.
    if (line.helped()) return 0;
    if (!line.failed() && files.empty()) line.usage_error("give at least one screen file");
    if (!line.failed() && std::count(files.begin(), files.end(), "-") > 1)
        line.usage_error("standard input (-) can be read once");
    if (line.failed()) return exit_usage;
    return std::nullopt;
}

std::string count_of(long long count, std::string_view one, std::string_view more) {
    // Zero takes the second form: "0 rows".
    return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

} // namespace gbw
