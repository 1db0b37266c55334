#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/cell_look.hh"

namespace gbw {

// Which phase of blinking text the image shows: the visible one, the hidden one, or both as
// the two frames of an animated PNG.
enum class BlinkPhase { on, off, animate };

struct PngOptions {
    bool nine_dots = false; // the colour display's 9-dot character cells (720 pixels wide)
    BlinkPhase blink = BlinkPhase::on;
    int scale = 1; // each pixel drawn as scale x scale pixels
};

// The image export is a program of its own, so that the editor never loads the PNG library.
// One run of it draws screen after screen with the same options: started for the first,
// ended with this, started again after it failed.
class PngExporter {
  public:
    // helper: the program, as png_helper_path() finds it; empty when there is none.
    PngExporter(const PngOptions& options, std::string helper);
    explicit PngExporter(const PngOptions& options);
    ~PngExporter();
    PngExporter(const PngExporter&) = delete;
    PngExporter& operator=(const PngExporter&) = delete;

    // cells: 25 rows x columns cells, two bytes each (character, attribute), row-major.
    // Fills png with the image as the display showed it; on failure returns false and says
    // why in error (one line, no file name).
    bool draw(std::span<const std::uint8_t> cells, int columns, DisplayKind display,
              std::vector<std::uint8_t>& png, std::string& error);

  private:
    struct Run;
    bool start(std::string& error);
    void finish();

    PngOptions options_;
    std::string helper_;
    std::unique_ptr<Run> run_;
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
