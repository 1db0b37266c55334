// SPDX-License-Identifier: MIT
#include "command_files.hh"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "formats/sauce.hh"
#include "formats/screen_file_format.hh"
#include "formats/visible_text.hh"
#include "system/atomic_file.hh"
#include "system/file_identity.hh"
#include "system/file_status.hh"
#include "system/path_name.hh"
#include "system/read_all.hh"

namespace gbw {

namespace {

// Screens and the art they come from are small; anything larger is not one.
constexpr std::uintmax_t largest_input = 16u << 20;

} // namespace

// Only the exact name - means standard input, so a file of that name has to be given as ./-
// instead.
std::string input_name(std::string_view path) {
    return path == "-" ? "standard input" : quoted_name(path);
}

void report_file(CommandIo& io, std::string_view file, std::string_view reason) {
    io.err << "glyphboardwright" << (io.command_name.empty() ? "" : " ") << io.command_name << ": "
           << input_name(file) << ": " << visible_text(reason) << "\n";
}

namespace {

// Turns a reader's outcome into success or a reason; `kind` appears only in the message for too
// much input. The 16 MiB in that text is largest_input written out, so the two have to change
// together.
bool read_outcome(ReadOutcome outcome, std::string& reason, std::string_view kind) {
    switch (outcome) {
    case ReadOutcome::whole:
        return true;
    case ReadOutcome::too_large:
        reason = "too large to be a " + std::string(kind) + " (over 16 MiB)";
        return false;
    case ReadOutcome::failed:
        break;
    }
    reason = "cannot be read";
    return false;
}

} // namespace

bool read_input(CommandIo& io, const std::string& path, std::vector<std::uint8_t>& bytes,
                std::string& reason, std::string_view kind) {
    // Both ways of reading share largest_input and read_outcome, so a pipe and a file fail with
    // the same words. Without a reader in io, standard input counts as unreadable.
    if (path != "-") return read_file_bytes(path, bytes, reason, kind);
    if (io.read_in) return read_outcome(io.read_in(bytes, largest_input), reason, kind);
    reason = "cannot be read";
    return false;
}

bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason,
                     std::string_view kind) {
    // Looked up before reading, so that a missing file and a directory get reasons of their own
    // instead of the general "cannot be read".
    const FileStatus status = file_status(path);
    if (!status.exists()) {
        reason = status.kind == FileKind::unknown ? "cannot be read: " + error_text(status.error)
                                                  : "no such file";
        return false;
    }
    if (status.kind == FileKind::directory) {
        reason = "is a directory";
        return false;
    }
    return read_outcome(read_file(path, bytes, largest_input), reason, kind);
}

bool read_screen_input(CommandIo& io, const std::string& path, int columns,
                       std::vector<std::uint8_t>& bytes, ScreenFileContent& content,
                       Screen& screen) {
    std::string reason;
    // The steps run in order and stop at the first that fails, which leaves its reason behind. The
    // SAUCE record is taken off for decoding only; `bytes` keeps the whole file, where load_screen
    // looks for the record afterwards.
    if (!read_input(io, path, bytes, reason) ||
        !decode_screen_file(without_sauce(bytes), content, reason) ||
        !screen_of_file(content, columns, screen, reason)) {
        report_file(io, path, reason);
        return false;
    }
    return true;
}

bool load_screen(CommandIo& io, const std::string& path, int columns, Screen& screen,
                 std::optional<Sauce>* record) {
    std::vector<std::uint8_t> bytes;
    ScreenFileContent content;
    if (!read_screen_input(io, path, columns, bytes, content, screen)) return false;
    // A file without a record empties *record, so nothing from an earlier load stays in it.
    if (record) {
        const auto found = find_sauce(bytes);
        *record = found ? std::optional(found->sauce) : std::nullopt;
    }
    // An image cut short is only a warning: the screen is still good to use and the result is
    // true.
    if (!content.complete)
        report_file(io, path,
                    "the file ends after " + std::to_string(content.image.size()) + " of its " +
                        std::to_string(content.expected_length()) +
                        " image bytes; the cells it lacks are shown blank");
    return true;
}

// Files are known by identity, so two names of one file make one entry. A path for which no
// identity is found is left out.
InputFiles::InputFiles(std::span<const std::string> paths) {
    for (const std::string& path : paths)
        if (const auto identity = file_identity(path)) identities_.insert(*identity);
}

bool InputFiles::holds(CommandIo& io, const std::string& path) const {
    // An output for which no identity is found matches no input and is let through without a
    // message.
    const auto identity = file_identity(path);
    if (!identity || !identities_.contains(*identity)) return false;
    report_file(io, path, "is an input file; it is not written over");
    return true;
}

std::string error_text(int error) {
    std::string text = std::strerror(error);
    // Lowers one ASCII capital at the start and leaves the rest alone, so the text can follow a
    // colon.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
    return text;
}

// Works out the reason by looking at the path after the failure, from the most telling cause to
// the least. The directory test has to precede the test for a regular file, which a directory
// would fail too; the system's own error text is used only when none of the tests finds a cause.
std::string write_failure_reason(const std::string& path, int failure) {
    const std::string absolute = absolute_path(path);
    const FileStatus status = file_status(absolute);
    if (status.kind == FileKind::directory) return "is a directory";
    if (status.exists() && status.kind != FileKind::regular) return "is not a regular file";
    if (file_status(folder_of(absolute)).kind != FileKind::directory)
        return "its directory does not exist";
    if (status.exists() && !status.owner_writable) return "is write-protected";
    return failure == 0 ? "could not be written" : "could not be written: " + error_text(failure);
}

namespace {

// Writes the file whole under its name, its directory synced when the command ends.
bool write_named(CommandIo& io, const std::string& path, std::span<const std::uint8_t> bytes,
                 const InputFiles& inputs) {
    // Checked before the file is opened, so a refused output is left untouched.
    if (inputs.holds(io, path)) return false;
    // Used only when the command shares no syncs through io. It is declared before the file so
    // that it outlives it.
    DirectorySyncs here;
    AtomicFile file;
    // Each step runs only if the one before it succeeded, so bytes that were not written whole are
    // never committed.
    const bool ok =
        file.open(path) && file.write(bytes) && file.commit(io.syncs ? *io.syncs : here);
    if (!ok) report_file(io, path, write_failure_reason(path, file.error()));
    return ok;
}

} // namespace

bool write_output(CommandIo& io, const std::string& path, std::string_view bytes,
                  const InputFiles& inputs) {
    // A failed standard output is reported once, when the command ends.
    if (path == "-") {
        io.out.write(bytes);
        io.out.flush();
        return bool(io.out);
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return write_named(io, path, std::span(data, bytes.size()), inputs);
}

bool write_screen_output(CommandIo& io, const std::string& path, const Screen& screen,
                         const InputFiles& inputs, const SauceCredits& credits,
                         const std::string& date) {
    std::array<std::uint8_t, screen_image_length> image{};
    page_image_of(screen, image);
    ScreenFileBytes file{};
    encode_screen_file(display_segment(screen.display), image, file);
    // Without credits the file is the encoded screen and nothing more; with them it is copied to a
    // string that can grow by the record.
    if (credits.empty()) return write_named(io, path, file, inputs);
    std::string bytes(file.begin(), file.end());
    Sauce record;
    record.credits = credits;
    record.date = date;
    // Taken before the record is appended, so it counts the screen file's bytes alone.
    record.file_size = static_cast<std::uint32_t>(bytes.size());
    record.data_type = sauce_no_data_type;
    append_sauce(bytes, record);
    return write_output(io, path, bytes, inputs);
}

std::string file_date(const std::string& path) {
    const FileStatus status = file_status(path);
    if (!status.exists()) return {};
    const std::chrono::sys_seconds changed{std::chrono::seconds(status.changed)};
    // Rounds down to whole days, also before 1970: 86399 seconds gives 19700101, 86400 gives
    // 19700102, and -1 gives 19691231.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(changed)};
    const int year = static_cast<int>(day.year());
    // Keeps the year to four digits, so the result is either empty or exactly eight characters.
    if (year < 0 || year > 9999) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", year, static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string local_date_today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* const local = std::localtime(&now);
    if (local == nullptr) return {};
    char text[16];
    // Eight characters means a four-digit year, two digits of month and two of day; a year of
    // another length gives an empty date.
    if (std::strftime(text, sizeof text, "%Y%m%d", local) != 8) return {};
    return text;
}

} // namespace gbw
