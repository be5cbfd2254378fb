#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace harvest::desktop {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
  std::string family;
};

// Fonts that fontconfig offers for Japanese, best first: "Noto Sans CJK JP",
// then any other font that covers kana and kanji.
std::vector<FontFile> japaneseFontCandidates();

// True when the font draws kana and common kanji, not just boxes.
bool hasJapaneseGlyphs(TTF_Font* font);

// The type of the game's text: the first candidate that really has
// Japanese glyphs, opened once and set to each pixel size asked for (a CJK
// font is tens of megabytes once open). Without any, `at` gives nothing
// and text is drawn in the built-in ASCII type.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool found() const { return !file_.path.empty(); }
  const FontFile& file() const { return file_; }
  // The font at a pixel size, valid until the next call.
  TTF_Font* at(int pixels);

 private:
  bool ready_ = false;
  FontFile file_;
  TTF_Font* font_ = nullptr;
  int pixels_ = 0;  // the size the font is set to
};

// A 5 x 7 dot type for ASCII that needs no font file; every other
// character is drawn as a hollow box. `dot` is the size of one dot.
namespace dot_type {
inline constexpr int kCellWidth = 6;   // dots, with the gap
inline constexpr int kCellHeight = 9;  // dots, with the line gap
int dotFor(int pixels);
int width(std::string_view text, int dot);
void draw(SDL_Renderer* r, int x, int y, int dot, std::string_view text, SDL_Color color);
}  // namespace dot_type

}  // namespace harvest::desktop
