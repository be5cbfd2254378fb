#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage.h"

// The rules of drawing the stage that need no SDL: what is drawn and in
// which order, the fade's opacity, placeholder colours, line wrapping and
// the fit of the logical screen in the window.
namespace harvest::desktop {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Indices of the stage's pictures in drawing order: file order, except
// that a child marked `under` goes just before its parent.
std::vector<int> drawOrder(const platform::Stage& stage);

// Opacity 0..1 of the white fade overlay in `state`, from its labels
// "nullwhite" (fading in) and "whitenull" (fading out); 0 without them.
double fadeAlpha(const platform::FrameRules& rules, int state);

// A colour of its own for each picture name, light enough for dark type.
Rgb placeholderColor(std::string_view name);

// One code point of UTF-8 text. A malformed byte counts as one unit and
// decodes to U+FFFD, so any bytes can be wrapped and drawn.
struct CodePoint {
  char32_t value = 0;
  size_t offset = 0, length = 0;  // bytes of the source
};
std::vector<CodePoint> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

// Breaks text into lines no wider than `maxWidth`, character by character
// (Japanese has no spaces); "\n" always ends a line. Every line holds at
// least one character, so a box narrower than a glyph still shows the text.
// Malformed bytes come out as U+FFFD.
using MeasureText = std::function<int(std::string_view line)>;
std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure);

// Where the 480 x 800 logical screen sits in a window of the given size:
// scaled to fit whole, centred, the rest left as bars.
struct Fit {
  double scale = 1;
  double left = 0, top = 0;  // window pixels
};
Fit fitScreen(int windowWidth, int windowHeight);
// A window point in logical coordinates.
inline void toLogical(const Fit& f, double wx, double wy, double& lx, double& ly) {
  lx = (wx - f.left) / f.scale;
  ly = (wy - f.top) / f.scale;
}

}  // namespace harvest::desktop
