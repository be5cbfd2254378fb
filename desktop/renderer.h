#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "desktop/drawing.h"
#include "desktop/fonts.h"
#include "platform/stage.h"

namespace harvest::desktop {

// Draws the stage of any screen from the layout alone: pictures from
// "pictures/NAME/STATE.png" when the file exists, otherwise a labelled
// placeholder box; buttons, bars, text fields and the fade by their kind.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the back buffer; the caller presents it.
  void draw(const platform::Stage& stage);
  // Writes the frame last drawn, before it is presented, as a PNG.
  bool saveFrame(const std::string& path, std::string& error);

 private:
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;  // logical pixels
  };
  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  struct TextBlock {
    std::vector<Line> lines;
    int lineSkip = 0;
    bool dots = false;  // drawn in the built-in dot type
    std::vector<std::string> dotLines;
    int dot = 1;
  };

  SDL_Rect toScreen(const Box& b) const;
  void drawPicture(const platform::Picture& p, const Box& b);
  void drawBar(const platform::Picture& p, const Box& b);
  void drawButton(const platform::Picture& p, const Box& b);
  void drawText(const platform::Picture& p, const Box& b);
  void drawFade(const platform::Picture& p, const Box& b);
  void drawPlaceholder(const platform::Picture& p, const Box& b);
  // Text inside a screen rectangle at a pixel size; `centred` puts it in the middle.
  void drawTextIn(const std::string& text, int pixels, uint32_t rgb, const SDL_Rect& area, bool centred, bool wrap);

  SDL_Texture* picture(const std::string& name, int state);
  const TextBlock& layoutText(const std::string& text, int pixels, uint32_t rgb, int wrapWidth);
  void fillRect(const SDL_Rect& r, Rgb c, uint8_t alpha = 255);
  void outlineRect(const SDL_Rect& r, Rgb c, int thickness);

  SDL_Renderer* r_;
  std::filesystem::path picturesDir_;
  Fonts& fonts_;
  Fit fit_;
  SDL_Rect stageArea_{};
  std::map<std::string, SDL_Texture*> pictures_;  // nullptr: no such file
  std::map<std::string, TextBlock> texts_;
};

}  // namespace harvest::desktop
