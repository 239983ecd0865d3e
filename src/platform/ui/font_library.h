#pragma once
// The label fonts (DejaVu Sans, regular and bold), opened once per pixel size.
// The files are looked up at fixed places (assets/fonts, then the usual system
// font folders) with a search of the font folders as a fallback, so no font
// configuration library is needed.
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace gh {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at a pixel size; null (after one warning) when no font file exists.
  TTF_Font* Get(int pixelSize, bool bold);

  // The full path of a font file by its file name, or "" when none is found.
  static std::string FindFontFile(const std::string& fileName);

 private:
  struct Entry {
    int pixelSize;
    bool bold;
    TTF_Font* font;
  };
  void FindFiles();
  void CloseAll();

  std::vector<Entry> fonts_;
  std::string regularPath_, boldPath_;
  bool searched_ = false;
  bool ttfStarted_ = false;
  bool warned_ = false;
};

}  // namespace gh
