/*
 * Works out what to paint and where, without painting: picture order, fade opacity, colours made
 * from names, lines of text and the placement of the logical screen. The functions keep no state
 * between calls and get everything through their arguments, so they can be called in any order.
 * wrapText is built on the UTF-8 pair: decodeUtf8 splits the text, encodeUtf8 rebuilds each
 * character, and the caller's measure gives the widths.
 */
#include "desktop/drawing.h"

#include <algorithm>
#include <cmath>

namespace harvest::desktop {

std::vector<int> drawOrder(const platform::Stage& stage) {
  const auto& pictures = stage.pictures();
  // For each picture, the children to paint before it. With picture 1 marked under and its parent
  // 0, pictures 0, 1, 2 come out as 1, 0, 2.
  std::vector<std::vector<int>> beneath(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const platform::Picture& p = pictures[i];
    if (p.spec->under && p.parent >= 0) beneath[static_cast<size_t>(p.parent)].push_back(static_cast<int>(i));
  }
  std::vector<int> order;
  order.reserve(pictures.size());
  // Parents always come before their children in the layout, so this ends.
  std::function<void(int)> emit = [&](int i) {
    for (int child : beneath[static_cast<size_t>(i)]) emit(child);
    order.push_back(i);
  };
  for (size_t i = 0; i < pictures.size(); ++i) {
    const platform::Picture& p = pictures[i];
    // Its parent emits it, so without this it would be in the order twice. One marked under but
    // without a parent keeps its own place.
    if (p.spec->under && p.parent >= 0) continue;
    emit(static_cast<int>(i));
  }
  return order;
}

double fadeAlpha(const platform::FrameRules& rules, int state) {
  auto nw = rules.labels.find("nullwhite");
  auto wn = rules.labels.find("whitenull");
  if (nw == rules.labels.end() || wn == rules.labels.end()) return 0;
  const double in = nw->second, out = wn->second, frames = rules.frames, s = state;
  if (out <= in) return 0;
  double a = 0;
  if (s < in) {
    a = 0;
  } else if (s < out) {
    // With in 10, out 20 and 30 frames, state 10 gives 0.1 and state 19 gives 1; the branch below
    // then falls from 1 at state 20 to 1/11 at state 30.
    a = (s - in + 1) / (out - in);
  } else {
    const double span = frames - out + 1;
    a = span > 0 ? 1 - (s - out) / span : 0;
  }
  return std::clamp(a, 0.0, 1.0);
}

namespace {

uint8_t channel(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Hue is in degrees, from 0 to below 360. Hue 120 at 0.55 and 0.80 gives c 0.22, x 0 and m 0.69,
// so the bytes are 176, 232, 176.
Rgb fromHsl(double hue, double sat, double light) {
  const double c = (1 - std::fabs(2 * light - 1)) * sat;
  const double h = hue / 60;
  const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = c, g = x;
  } else if (h < 2) {
    r = x, g = c;
  } else if (h < 3) {
    g = c, b = x;
  } else if (h < 4) {
    g = x, b = c;
  } else if (h < 5) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  const double m = light - c / 2;
  return Rgb{channel(r + m), channel(g + m), channel(b + m)};
}

}  // namespace

Rgb placeholderColor(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return fromHsl(static_cast<double>(h % 360), 0.55, 0.80);
}

std::vector<CodePoint> decodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char lead = s[i];
    size_t len = 0;
    char32_t cp = 0, min = 0;
    if (lead < 0x80) {
      len = 1, cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      len = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      len = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      len = 4, cp = lead & 0x07, min = 0x10000;
    }
    // Checking the length first keeps the loop from reading past the end. Leads outside the four
    // ranges still have len 0 and fail here.
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF: E0 80 80 would decode to 0,
    // below its minimum of 0x800.
    if (ok && len > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      // Only one byte is skipped, so good text after a broken sequence survives: E3 81 41 gives
      // two U+FFFD and then A.
      out.push_back(CodePoint{0xFFFD, i, 1});
      ++i;
      continue;
    }
    out.push_back(CodePoint{cp, i, len});
    i += len;
  }
  return out;
}

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::vector<std::string> wrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun, perhaps still empty
  for (const CodePoint& cp : decodeUtf8(text)) {
    if (cp.value == '\r') continue;
    if (cp.value == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      continue;
    }
    std::string next = line + encodeUtf8(cp.value);
    // The whole candidate line is measured, not the single character. With glyphs 10 wide and
    // maxWidth 20, "abcde" becomes "ab", "cd", "e".
    if (!line.empty() && measure(next) > maxWidth) {
      lines.push_back(std::move(line));
      line = encodeUtf8(cp.value);
    } else {
      line = std::move(next);
    }
    open = true;
  }
  // A final "\n" adds no empty line, while "a\n\nb" does give one in the middle.
  if (open) lines.push_back(std::move(line));
  return lines;
}

Fit fitScreen(int windowWidth, int windowHeight) {
  Fit f;
  // The default scale of 1 keeps toLogical from dividing by zero.
  if (windowWidth <= 0 || windowHeight <= 0) return f;
  f.scale = std::min(static_cast<double>(windowWidth) / platform::kScreenWidth,
                     static_cast<double>(windowHeight) / platform::kScreenHeight);
  // A 960 x 800 window gets scale 1 and bars of 240 on the left and right.
  f.left = (windowWidth - platform::kScreenWidth * f.scale) / 2;
  f.top = (windowHeight - platform::kScreenHeight * f.scale) / 2;
  return f;
}

}  // namespace harvest::desktop
