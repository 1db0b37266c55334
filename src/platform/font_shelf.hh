#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tdf_font.hh"

namespace gbw {

// A font file as found: where it is and its bytes.
struct FontFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Where the user's TheDraw fonts come from: their files in the order they are numbered, each
// read only when asked for.
class FontShelf {
  public:
    virtual ~FontShelf() = default;
    virtual std::vector<std::string> paths() = 0;
    // False when the file cannot be read.
    virtual bool read(const std::string& path, std::vector<std::uint8_t>& bytes) = 0;
};

// A font with the file it came from and its place there, both counted from 1.
struct ShelfFont {
    std::string path;
    int number_in_file = 1;
    TdfFont font;
};

// A file that could not be read whole, and why.
struct FontProblem {
    std::string path;
    std::string reason;
};

// The fonts of the files numbered from 1, files in their order, fonts in file order; a
// malformed font ends its file's fonts.
struct ShelfFonts {
    std::vector<ShelfFont> fonts;
    std::vector<FontProblem> problems;
};

ShelfFonts shelf_fonts(const std::vector<FontFile>& files);
// The same for the files of a shelf that can be read.
ShelfFonts shelf_fonts(FontShelf& shelf);
// Font `number` of the shelf, reading its files only as far as that one; none for a number
// without a font.
std::optional<TdfFont> shelf_font(FontShelf& shelf, std::uint64_t number);

// The font folders: $XDG_DATA_HOME/glyphboardwright/fonts (~/.local/share/... when it is not
// set), then /usr/local/share/glyphboardwright/fonts and /usr/share/glyphboardwright/fonts.
// Unset variables are null.
std::vector<std::string> font_folders(const char* xdg_data_home, const char* home);
std::vector<std::string> font_folders_from_environment();

// Every .tdf file, in any case, of each folder in turn, in name order.
std::vector<std::string> font_files_in(const std::vector<std::string>& folders);

// A file's bytes; on failure says why.
bool read_font_file(const std::string& path, FontFile& file, std::string& reason);

// The fonts in the font folders, looked for afresh each time they are asked for.
class FolderFontShelf : public FontShelf {
  public:
    explicit FolderFontShelf(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    std::vector<std::string> paths() override { return font_files_in(folders_); }
    bool read(const std::string& path, std::vector<std::uint8_t>& bytes) override;

  private:
    std::vector<std::string> folders_;
};

} // namespace gbw
