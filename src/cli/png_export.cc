// SPDX-License-Identifier: MIT
#include "png_export.hh"

#include <algorithm>
#include <utility>

#include "image/png_requests.hh"
#include "system/helper_process.hh"

namespace gbw {

namespace {

// Draws screens as images by talking to a separate helper program over its input and output. Each
// slot in runs_ holds one running helper or null, and order_ lists the slots that owe an answer,
// oldest first. submit finds a free slot, starts its helper if needed and sends a request; collect
// reads the answer of the oldest slot. A helper that breaks off is ended and its slot emptied, so
// that a later submit starts a fresh one.
constexpr const char* helper_name = "glyphboardwright-png";

// Without a line break, find gives npos and substr keeps the whole text. An empty first line gets
// the fixed message, so a failure always has a reason to show.
std::string first_line(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "the image export program failed" : line;
}

constexpr std::size_t answer_header_length = png_requests::answer_header_length;

// Whether the answer so far holds all that its header says follows it.
bool whole(const std::vector<std::uint8_t>& answer) {
    // The size is tested first because the header can be read only once all its bytes are there,
    // and because the subtraction would otherwise wrap around.
    return answer.size() >= answer_header_length &&
           answer.size() - answer_header_length >=
               png_requests::read_answer_header(answer.data()).length;
}

} // namespace

// Defined here so that the header need not include helper_process.hh. The destructor and the other
// members that delete a Run must stay below it, where the type is complete.
struct PngExporter::Run {
    HelperProcess program;
};

std::string png_helper_path() {
    // The folder is joined to the name without a separator, so it has to end with one.
    if (const std::string folder = own_folder(); !folder.empty())
        for (const std::string& path :
             {folder + helper_name, folder + GBW_LIBEXEC_FROM_BIN "/" + helper_name})
            if (is_program(path)) return path;
    const std::string installed = std::string(GBW_LIBEXEC_DIR "/") + helper_name;
    return is_program(installed) ? installed : std::string();
}

// The slots start as null and no program is launched yet. A count of 0 or less becomes 1. The
// vector is never resized, so the indexes in order_ stay valid.
PngExporter::PngExporter(const PngOptions& options, std::string helper, int runs)
    : options_(options), helper_(std::move(helper)), runs_(std::size_t(std::max(1, runs))) {}

PngExporter::PngExporter(const PngOptions& options, int runs)
    : PngExporter(options, png_helper_path(), runs) {}

PngExporter::~PngExporter() {
    for (auto& run : runs_)
        finish(run);
}

std::unique_ptr<PngExporter::Run> PngExporter::start(std::string& error) const {
    // A missing helper is reported here, at the first screen, and not by the constructor.
    if (helper_.empty()) {
        error = std::string("the image export program ") + helper_name + " is not installed";
        return nullptr;
    }
    std::vector<std::string> arguments{"--blink",
                                       std::string(png_requests::blink_argument(options_.blink)),
                                       "--scale", std::to_string(options_.scale)};
    if (options_.nine_dots) arguments.emplace_back("--nine-dots");
    if (options_.sixel) arguments.emplace_back("--sixel");
    auto run = std::make_unique<Run>();
    if (!run->program.start(helper_, arguments)) {
        error = "cannot start the image export program " + helper_;
        return nullptr;
    }
    return run;
}

// The end of the requests ends the program.
void PngExporter::finish(std::unique_ptr<Run>& run) {
    if (!run) return;
    run->program.finish();
    run.reset();
}

bool PngExporter::submit(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                         std::string& error) {
    error.clear();
    std::size_t idle = 0;
    // Takes the lowest slot not in order_: with three runs and order_ holding 0 and 2, it is 1.
    // Screens drawn one at a time thus all go to slot 0 and share one program.
    while (idle < runs_.size() && std::find(order_.begin(), order_.end(), idle) != order_.end())
        ++idle;
    if (idle == runs_.size()) {
        error = "the image export program has too many screens to draw";
        return false;
    }
    std::unique_ptr<Run>& run = runs_[idle];
    if (!run && !(run = start(error))) return false;
    const auto header = png_requests::request_header(
        display == DisplayKind::monochrome ? png_requests::monochrome : png_requests::colour,
        columns, std::uint32_t(cells.size()));
    std::vector<std::uint8_t> request(header.begin(), header.end());
    request.insert(request.end(), cells.begin(), cells.end());
    // The program is waiting for a request, so it takes this one whole; a program that has
    // gone shows in its answer.
    run->program.send(request);
    order_.push_back(idle);
    return true;
}

bool PngExporter::collect(std::vector<std::uint8_t>& png, std::string& error) {
    png.clear();
    error.clear();
    if (order_.empty()) {
        error = "no screen was sent to the image export program";
        return false;
    }
    std::unique_ptr<Run>& run = runs_[order_.front()];
    // The slot leaves the queue before the answer is read, so it is free again however this ends.
    order_.pop_front();
    std::vector<std::uint8_t> answer;
    if (!run->program.receive(answer, whole) ||
        answer.size() !=
            answer_header_length + png_requests::read_answer_header(answer.data()).length) {
        // Whatever it said before it ended says why.
        run->program.stop_talking();
        error = first_line(run->program.messages());
        finish(run);
        return false;
    }
    const auto payload = std::span(answer).subspan(answer_header_length);
    // Here the helper answered properly but could not draw, and the payload is its message. The
    // run is kept for the next screen, unlike after a broken answer.
    if (png_requests::read_answer_header(answer.data()).status != png_requests::drawn) {
        error = first_line(std::string(payload.begin(), payload.end()));
        return false;
    }
    png.assign(payload.begin(), payload.end());
    return true;
}

bool PngExporter::draw(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                       std::vector<std::uint8_t>& png, std::string& error) {
    // Cleared here too, because a failing submit never reaches the clearing in collect. As collect
    // takes the oldest screen, the image is this one's only if none was waiting before.
    png.clear();
    return submit(cells, columns, display, error) && collect(png, error);
}

bool export_png(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                const PngOptions& options, std::vector<std::uint8_t>& png, std::string& error) {
    return PngExporter(options).draw(cells, columns, display, png, error);
}

bool export_png_with(const std::string& helper, std::span<const std::uint8_t> cells, int columns,
                     DisplayKind display, const PngOptions& options, std::vector<std::uint8_t>& png,
                     std::string& error) {
    return PngExporter(options, helper).draw(cells, columns, display, png, error);
}

} // namespace gbw
