// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/cell_look.hh"

namespace gbw {

struct PngOptions {
    bool nine_dots = false; // the colour display's 9-dot character cells (720 pixels wide)
    BlinkFrames blink = BlinkFrames::visible;
    int scale = 1;      // each pixel drawn as scale x scale pixels
    bool sixel = false; // a sixel image for a terminal instead of a PNG
};

// The image export is a program of its own, so that the editor never loads the PNG library.
// A run of it draws screen after screen with the same options; up to `runs` runs draw at the
// same time. Each is started for its first screen, ended with this, and started again after
// it failed.
class PngExporter {
  public:
    // helper: the program, as png_helper_path() finds it; empty when there is none.
    PngExporter(const PngOptions& options, std::string helper, int runs = 1);
    explicit PngExporter(const PngOptions& options, int runs = 1);
    ~PngExporter();
    PngExporter(const PngExporter&) = delete;
    PngExporter& operator=(const PngExporter&) = delete;

    // cells: 25 rows x columns cells, two bytes each (character, attribute), row-major.
    // Sends the screen to a run that has none; on failure returns false and says why in error
    // (one line, no file name). Takes at most `runs` screens that are not collected.
    bool submit(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                std::string& error);
    // The image, as the display showed it, of the first screen submitted and not collected;
    // on failure returns false and says why.
    bool collect(std::vector<std::uint8_t>& png, std::string& error);
    // How many screens are submitted and not collected.
    std::size_t waiting() const { return order_.size(); }
    std::size_t runs() const { return runs_.size(); }

    // submit and collect.
    bool draw(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
              std::vector<std::uint8_t>& png, std::string& error);

  private:
    struct Run;
    std::unique_ptr<Run> start(std::string& error) const;
    void finish(std::unique_ptr<Run>& run);

    PngOptions options_;
    std::string helper_;
    std::vector<std::unique_ptr<Run>> runs_; // empty until started
    std::deque<std::size_t> order_;          // the runs drawing, in the order they were sent
};

// One screen through a run of its own.
bool export_png(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
                const PngOptions& options, std::vector<std::uint8_t>& png, std::string& error);

// Where the image export program is: beside this program, else in the installation's folder
// of such programs; empty when neither has it.
std::string png_helper_path();

// export_png through the image export program at helper.
bool export_png_with(const std::string& helper, std::span<const std::uint8_t> cells, int columns,
                     DisplayKind display, const PngOptions& options, std::vector<std::uint8_t>& png,
                     std::string& error);

} // namespace gbw
