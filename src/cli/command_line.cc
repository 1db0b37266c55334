#include "command_line.hh"

#include <algorithm>

#include "formats/visible_text.hh"

namespace gbw {

CommandLine::CommandLine(std::string_view command, std::string_view help,
                         std::span<const std::string_view> args, CommandIo& io)
    : command_(command), help_(help), args_(args), io_(io) {}

bool CommandLine::next() {
    if (failed_ || helped_) return false;
    if (started_) ++at_;
    started_ = true;
    if (at_ < args_.size() && !operands_only_ && args_[at_] == "--") {
        operands_only_ = true;
        ++at_;
    }
    if (at_ < args_.size() && is("--help")) {
        io_.out << help_;
        helped_ = true;
    }
    return at_ < args_.size() && !helped_;
}

bool CommandLine::is(std::string_view option, std::string_view other_name) {
    if (operands_only_) return false;
    const std::string_view a = args_[at_];
    for (const std::string_view name : {option, other_name})
        if (!name.empty() && (a == name || (a.size() > name.size() && a.starts_with(name) &&
                                            a[name.size()] == '=' && name.starts_with("--")))) {
            matched_ = option;
            return true;
        }
    return false;
}

bool CommandLine::is_operand() const {
    const std::string_view a = args_[at_];
    return operands_only_ || a == "-" || !a.starts_with("-");
}

bool CommandLine::value(std::string_view& v) {
    if (!valued_.insert(matched_).second) {
        usage_error(std::string(matched_) + " is given twice");
        return false;
    }
    return each_value(v);
}

bool CommandLine::each_value(std::string_view& v) {
    const std::string_view a = args_[at_];
    if (const auto equals = a.find('='); a.starts_with("--") && equals != std::string_view::npos) {
        v = a.substr(equals + 1);
        return true;
    }
    if (at_ + 1 >= args_.size()) {
        usage_error(std::string(a) + " needs a value");
        return false;
    }
    v = args_[++at_];
    return true;
}

bool CommandLine::columns(int& columns) {
    std::string_view v;
    if (!value(v)) return false;
    if (v == "40" || v == "80") {
        columns = v == "40" ? 40 : 80;
        return true;
    }
    usage_error("--columns takes 40 or 80, not \"" + std::string(v) + "\"");
    return false;
}

void CommandLine::unknown() {
    usage_error("unknown option " + std::string(args_[at_]));
}

void CommandLine::usage_error(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    io_.err << "glyphboardwright " << command_ << ": " << visible_text(message)
            << " (see glyphboardwright " << command_ << " --help)\n";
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
    if (line.helped()) return 0;
    if (!line.failed() && files.empty()) line.usage_error("give at least one screen file");
    if (!line.failed() && std::count(files.begin(), files.end(), "-") > 1)
        line.usage_error("standard input (-) can be read once");
    if (line.failed()) return exit_usage;
    return std::nullopt;
}

std::string count_of(long long count, std::string_view one, std::string_view more) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

} // namespace gbw
