// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbw {

// A font file as found: where it is and its bytes.
struct FontFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// No font is this large; a file over it is not read.
inline constexpr std::size_t largest_font_file = std::size_t{16} << 20;

// Where the user's fonts come from: their files in the order they are numbered, each read
// only when asked for.
class FontShelf {
  public:
    virtual ~FontShelf() = default;
    virtual std::vector<std::string> paths() = 0;
    // False when the file cannot be read, saying why.
    virtual bool read(const std::string& path, std::vector<std::uint8_t>& bytes,
                      std::string& reason) = 0;
};

// The FIGlet fonts' folder where $FIGLET_FONTDIR does not name one, as figlet has it.
inline constexpr const char* figlet_font_folder = "/usr/share/figlet";

// The font folders: $XDG_DATA_HOME/glyphboardwright/fonts (~/.local/share/... when it is not
// set), then the shared ones, then the FIGlet fonts' folder, $FIGLET_FONTDIR or
// /usr/share/figlet. Unset variables are null.
std::vector<std::string> font_folders(const char* xdg_data_home, const char* home,
                                      const char* figlet_fontdir);
// /usr/local/share/glyphboardwright/fonts, /usr/share/glyphboardwright/fonts, and the one of
// the data folder the program was installed for when it is neither.
std::vector<std::string> shared_font_folders();
std::vector<std::string> font_folders_from_environment();

// Whether a file's name is a TheDraw font's (.tdf) or a FIGlet or TOIlet font's (.flf, .tlf) by
// its extension, in any case, after something.
bool is_tdf_name(std::string_view name);
bool is_figlet_name(std::string_view name);

// Every .tdf file, in any case, of each folder in turn, in name order; then every .flf and
// .tlf file the same way.
std::vector<std::string> font_files_in(const std::vector<std::string>& folders);

// A font file's bytes, read without waiting on anything but a regular file (as a font found
// in a folder is read) and at most largest_font_file of them; on failure says why.
bool read_font_file(const std::string& path, FontFile& file, std::string& reason);

// The fonts in the font folders, looked for afresh each time they are asked for.
class FolderFontShelf : public FontShelf {
  public:
    explicit FolderFontShelf(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    std::vector<std::string> paths() override { return font_files_in(folders_); }
    bool read(const std::string& path, std::vector<std::uint8_t>& bytes,
              std::string& reason) override;

  private:
    std::vector<std::string> folders_;
};

} // namespace gbw
