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

// Draws the stage of any screen from the layout alone: pictures from the
// first artwork file that exists (platform/picture_files.h gives the
// order), otherwise a labelled placeholder box; buttons, bars,
// text fields and the fade by their kind. Artwork is drawn at twice the
// logical size and scaled into its box with linear filtering.
class Renderer {
 public:
  // Decoded pictures past `budget` bytes (at the logical size; four times
  // that where they are kept at twice it) give up those drawn longest ago,
  // so a long game's many backgrounds do not pile up.
  static constexpr size_t kPictureBudget = size_t{24} << 20;
  Renderer(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts, size_t budget = kPictureBudget);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the back buffer; the caller presents it.
  void draw(const platform::Stage& stage);
  // Writes the frame last drawn, before it is presented, as a PNG.
  bool saveFrame(const std::string& path, std::string& error);
  // Bytes held by decoded pictures.
  size_t pictureBytes() const { return textureBytes_; }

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
  // True when the first picture drawn is opaque art over the whole screen.
  bool coversScreen(const std::vector<int>& order);
  void drawPicture(const platform::Picture& p, const Box& b);
  void drawBar(const platform::Picture& p, const Box& b);
  void drawButton(const platform::Picture& p, const Box& b);
  void drawText(const platform::Picture& p, const Box& b);
  void drawFade(const platform::Picture& p, const Box& b);
  void drawPlaceholder(const platform::Picture& p, const Box& b);
  // Text inside a screen rectangle at a pixel size; `centred` puts it in the middle.
  void drawTextIn(const std::string& text, int pixels, uint32_t rgb, const SDL_Rect& area, bool centred, bool wrap);

  // A decoded picture file. On the software renderer it is kept at the
  // size it is drawn, scaled once, so a frame copies it pixel for pixel.
  struct Art {
    std::filesystem::path file;
    bool usable = false;             // false: refused by its header or not decodable
    SDL_Texture* texture = nullptr;  // decoded on first use
    int w = 0, h = 0;                // pixels the texture holds
    int forW = 0, forH = 0;          // the drawn size it was decoded for (software renderer)
    bool opaque = false;             // every pixel opaque: copied, not blended
    uint64_t drawn = 0;              // the frame that last drew it
  };
  struct ArtKey {
    const platform::ElementSpec* spec;
    int parentState, state;
    auto operator<=>(const ArtKey&) const = default;
  };
  // The texture of a picture in its current state drawn into a box of
  // `full` logical size, or nullptr for a placeholder. Every answer, found
  // or not, is kept, so no frame touches the file system.
  SDL_Texture* texture(const platform::Picture& p, double fullWidth, double fullHeight);
  Art* artOf(const platform::Picture& p);
  Art* artFile(const std::filesystem::path& file, const platform::ElementSpec& spec);
  SDL_Texture* decode(Art& a, int width, int height);
  const TextBlock& layoutText(const std::string& text, int pixels, uint32_t rgb, int wrapWidth);
  void fillRect(const SDL_Rect& r, Rgb c, uint8_t alpha = 255);
  void outlineRect(const SDL_Rect& r, Rgb c, int thickness);

  SDL_Renderer* r_;
  std::filesystem::path picturesDir_;
  Fonts& fonts_;
  Fit fit_;
  SDL_Rect stageArea_{};
  bool prescale_ = false;                  // the software renderer: scale once, not per frame
  uint64_t frame_ = 0;
  size_t textureBytes_ = 0;  // held by decoded pictures
  size_t budget_;
  void keepWithinBudget();
  std::map<std::filesystem::path, Art> files_;
  std::map<ArtKey, Art*> arts_;            // nullptr: no file for that element and state
  const platform::Stage* stage_ = nullptr;  // while drawing
  std::map<std::string, TextBlock> texts_;
};

}  // namespace harvest::desktop
