#include "desktop/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>
#include <system_error>

#include "desktop/picture_files.h"
#include "platform/picture_files.h"

namespace harvest::desktop {

namespace {

constexpr Rgb kBars{20, 20, 20};
constexpr Rgb kStage{255, 255, 255};
constexpr Rgb kButtonFace{248, 245, 238};
constexpr Rgb kButtonEdge{90, 90, 90};
constexpr uint32_t kInk = 0x262626;
constexpr int kPlaceholderType = 11;  // logical pixels
constexpr size_t kTextCacheLimit = 300;

Rgb darker(Rgb c, double f) {
  return Rgb{static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f)};
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out); }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path picturesDir, Fonts& fonts, size_t budget)
    : r_(renderer), picturesDir_(std::move(picturesDir)), fonts_(fonts), budget_(budget) {
  SDL_RendererInfo info{};
  prescale_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Unscaled, the same pictures hold four times the bytes.
  if (!prescale_) budget_ *= 4;
}

Renderer::~Renderer() {
  for (auto& [file, a] : files_)
    if (a.texture) SDL_DestroyTexture(a.texture);
  for (auto& [key, block] : texts_)
    for (Line& l : block.lines)
      if (l.texture) SDL_DestroyTexture(l.texture);
}

SDL_Rect Renderer::toScreen(const Box& b) const {
  const int x0 = static_cast<int>(std::lround(fit_.left + b.x * fit_.scale));
  const int y0 = static_cast<int>(std::lround(fit_.top + b.y * fit_.scale));
  const int x1 = static_cast<int>(std::lround(fit_.left + (b.x + b.w) * fit_.scale));
  const int y1 = static_cast<int>(std::lround(fit_.top + (b.y + b.h) * fit_.scale));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void Renderer::fillRect(const SDL_Rect& r, Rgb c, uint8_t alpha) {
  SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, alpha);
  SDL_RenderFillRect(r_, &r);
}

void Renderer::outlineRect(const SDL_Rect& r, Rgb c, int t) {
  fillRect(SDL_Rect{r.x, r.y, r.w, t}, c);
  fillRect(SDL_Rect{r.x, r.y + r.h - t, r.w, t}, c);
  fillRect(SDL_Rect{r.x, r.y, t, r.h}, c);
  fillRect(SDL_Rect{r.x + r.w - t, r.y, t, r.h}, c);
}

void Renderer::draw(const platform::Stage& stage) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  fit_ = fitScreen(w, h);
  stageArea_ = toScreen(Box{0, 0, platform::kScreenWidth, platform::kScreenHeight});

  stage_ = &stage;
  const auto& pictures = stage.pictures();
  const std::vector<int> order = drawOrder(stage);
  // Filling the window costs as much as a picture: skip what the first
  // picture, opaque over the whole screen, covers anyway.
  SDL_RenderSetClipRect(r_, nullptr);
  if (stageArea_.x > 0 || stageArea_.y > 0 || stageArea_.w < w || stageArea_.h < h) {
    SDL_SetRenderDrawColor(r_, kBars.r, kBars.g, kBars.b, 255);
    SDL_RenderClear(r_);
  }
  if (!coversScreen(order)) fillRect(stageArea_, kStage);
  SDL_RenderSetClipRect(r_, &stageArea_);

  for (int i : order) {
    const platform::Picture& p = pictures[static_cast<size_t>(i)];
    if (!stage.shown(p)) continue;
    const platform::Rect r = stage.bounds(p);
    const Box b{r.left, r.top, r.width, r.height};
    switch (p.kind()) {
      case platform::ElementKind::Picture:
        drawPicture(p, b);
        break;
      case platform::ElementKind::Bar:
        drawBar(p, b);
        break;
      case platform::ElementKind::Button:
        drawButton(p, b);
        break;
      case platform::ElementKind::Text:
        drawText(p, b);
        break;
      case platform::ElementKind::Fade:
        drawFade(p, b);
        break;
      case platform::ElementKind::Target:
        break;  // an invisible tap area
    }
  }
  SDL_RenderSetClipRect(r_, nullptr);
  stage_ = nullptr;
  keepWithinBudget();
  ++frame_;
}

void Renderer::keepWithinBudget() {
  if (textureBytes_ <= budget_) return;
  std::vector<Art*> held;
  for (auto& [file, a] : files_)
    if (a.texture && a.drawn != frame_) held.push_back(&a);
  std::sort(held.begin(), held.end(), [](const Art* x, const Art* y) { return x->drawn < y->drawn; });
  for (Art* a : held) {
    if (textureBytes_ <= budget_) break;
    SDL_DestroyTexture(a->texture);
    a->texture = nullptr;
    textureBytes_ -= static_cast<size_t>(a->w) * static_cast<size_t>(a->h) * 4;
  }
}

bool Renderer::coversScreen(const std::vector<int>& order) {
  for (int i : order) {
    const platform::Picture& p = stage_->pictures()[static_cast<size_t>(i)];
    if (!stage_->shown(p)) continue;
    if (p.kind() != platform::ElementKind::Picture || p.state == 100 || p.spec->blank.count(p.state)) return false;
    const platform::Rect r = stage_->bounds(p);
    if (r.left > 0 || r.top > 0 || r.left + r.width < platform::kScreenWidth ||
        r.top + r.height < platform::kScreenHeight)
      return false;
    const Art* a = texture(p, r.width, r.height) ? artOf(p) : nullptr;
    return a && a->opaque;
  }
  return false;
}

void Renderer::drawPicture(const platform::Picture& p, const Box& b) {
  // A state the layout marks as showing nothing stays empty, file or not.
  if (p.state == 100 || p.spec->blank.count(p.state)) return;
  const SDL_Rect dst = toScreen(b);
  if (SDL_Texture* t = texture(p, b.w, b.h)) {
    SDL_RenderCopy(r_, t, nullptr, &dst);
    return;
  }
  drawPlaceholder(p, b);
}

void Renderer::drawBar(const platform::Picture& p, const Box& b) {
  if (p.state == 100 || p.spec->blank.count(p.state) || b.w <= 0) return;
  const SDL_Rect dst = toScreen(b);
  if (SDL_Texture* t = texture(p, p.spec->w > 0 ? p.spec->w : b.w, b.h)) {
    // The bar shows the left part of its picture, as far as its width reaches.
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const double full = p.spec->w > 0 ? p.spec->w : b.w;
    const int sw = std::clamp(static_cast<int>(std::lround(tw * b.w / full)), 0, tw);
    const SDL_Rect src{0, 0, sw, th};
    if (sw > 0) SDL_RenderCopy(r_, t, &src, &dst);
    return;
  }
  drawPlaceholder(p, b);
}

void Renderer::drawButton(const platform::Picture& p, const Box& b) {
  if (p.state == 100) return;
  const SDL_Rect dst = toScreen(b);
  if (SDL_Texture* t = texture(p, b.w, b.h)) {
    SDL_RenderCopy(r_, t, nullptr, &dst);
    return;
  }
  const int edge = std::max(1, static_cast<int>(std::lround(2 * fit_.scale)));
  fillRect(SDL_Rect{dst.x + edge, dst.y + edge, dst.w, dst.h}, Rgb{0, 0, 0}, 60);  // a soft shadow
  fillRect(dst, kButtonFace);
  outlineRect(dst, kButtonEdge, edge);
  const std::string& label = p.spec->caption.empty() ? p.name() : p.spec->caption;
  const int size = p.spec->caption.empty() ? kPlaceholderType : p.spec->fontSize;
  drawTextIn(label, static_cast<int>(std::lround(size * fit_.scale)), kInk, dst, true, false);
}

void Renderer::drawText(const platform::Picture& p, const Box& b) {
  if (p.text.empty()) return;
  drawTextIn(p.text, static_cast<int>(std::lround(p.spec->fontSize * fit_.scale)), p.color, toScreen(b),
             p.spec->centred, true);
}

void Renderer::drawFade(const platform::Picture& p, const Box& b) {
  const double a = fadeAlpha(p.spec->anim, p.state);
  if (a <= 0) return;
  fillRect(toScreen(b), Rgb{255, 255, 255}, static_cast<uint8_t>(std::lround(a * 255)));
}

void Renderer::drawPlaceholder(const platform::Picture& p, const Box& b) {
  const SDL_Rect dst = toScreen(b);
  const Rgb c = placeholderColor(p.name());
  fillRect(dst, c);
  outlineRect(dst, darker(c, 0.55), std::max(1, static_cast<int>(std::lround(fit_.scale))));
  SDL_Rect inside{};
  if (!intersect(dst, stageArea_, inside)) return;
  const int pad = static_cast<int>(std::lround(4 * fit_.scale));
  SDL_RenderSetClipRect(r_, &inside);
  const SDL_Rect label{dst.x + pad, dst.y + pad / 2, std::max(0, dst.w - 2 * pad), dst.h};
  const int px = std::max(9, static_cast<int>(std::lround(kPlaceholderType * fit_.scale)));
  drawTextIn(p.name() + " " + std::to_string(p.state), px, kInk, label, false, false);
  SDL_RenderSetClipRect(r_, &stageArea_);
}

void Renderer::drawTextIn(const std::string& text, int pixels, uint32_t rgb, const SDL_Rect& area, bool centred,
                          bool wrap) {
  if (pixels < 1) return;
  const TextBlock& block = layoutText(text, pixels, rgb, wrap ? std::max(1, area.w) : INT_MAX);
  const size_t count = block.dots ? block.dotLines.size() : block.lines.size();
  const int total = static_cast<int>(count) * block.lineSkip;
  int y = centred ? area.y + (area.h - total) / 2 : area.y;
  const SDL_Color ink{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                      static_cast<uint8_t>(rgb & 0xFF), 255};
  for (size_t i = 0; i < count; ++i, y += block.lineSkip) {
    if (block.dots) {
      const std::string& line = block.dotLines[i];
      const int w = dot_type::width(line, block.dot);
      const int x = centred ? area.x + (area.w - w) / 2 : area.x;
      dot_type::draw(r_, x, y + block.dot, block.dot, line, ink);
      continue;
    }
    const Line& line = block.lines[i];
    if (!line.texture) continue;
    const int x = centred ? area.x + (area.w - line.w) / 2 : area.x;
    const SDL_Rect dst{x, y, line.w, line.h};
    SDL_RenderCopy(r_, line.texture, nullptr, &dst);
  }
}

const Renderer::TextBlock& Renderer::layoutText(const std::string& text, int pixels, uint32_t rgb, int wrapWidth) {
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(pixels) + ' ' + std::to_string(rgb) + ' ' + std::to_string(wrapWidth);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  if (texts_.size() >= kTextCacheLimit) {
    for (auto& [k, block] : texts_)
      for (Line& l : block.lines)
        if (l.texture) SDL_DestroyTexture(l.texture);
    texts_.clear();
  }

  TextBlock block;
  TTF_Font* font = fonts_.at(pixels);
  if (!font) {
    block.dots = true;
    block.dot = dot_type::dotFor(pixels);
    block.lineSkip = dot_type::kCellHeight * block.dot;
    block.dotLines = wrapText(text, wrapWidth, [&](std::string_view line) { return dot_type::width(line, block.dot); });
    return texts_.emplace(std::move(key), std::move(block)).first->second;
  }
  block.lineSkip = TTF_FontLineSkip(font);
  const SDL_Color ink{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                      static_cast<uint8_t>(rgb & 0xFF), 255};
  auto measure = [font](std::string_view line) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0 ? w : 0;
  };
  for (const std::string& line : wrapText(text, wrapWidth, measure)) {
    Line out;
    if (!line.empty()) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), ink)) {
        out.texture = SDL_CreateTextureFromSurface(r_, s);
        out.w = s->w;
        out.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    block.lines.push_back(out);
  }
  return texts_.emplace(std::move(key), std::move(block)).first->second;
}

Renderer::Art* Renderer::artOf(const platform::Picture& p) {
  const int parentState = p.parent >= 0 && stage_ ? stage_->pictures()[static_cast<size_t>(p.parent)].state : -1;
  const ArtKey key{p.spec, parentState, p.state};
  if (auto it = arts_.find(key); it != arts_.end()) return it->second;
  Art* found = nullptr;
  const std::string screen = stage_ && stage_->screen() ? stage_->screen()->name : std::string();
  const auto parent = parentState >= 0 ? std::optional<int>(parentState) : std::nullopt;
  for (const auto& rel : platform::pictureFileCandidates(screen, p.name(), parent, p.state))
    if ((found = artFile(picturesDir_ / rel, *p.spec))) break;
  arts_.emplace(key, found);
  return found;
}

// The file's entry when it exists, usable or not: a refused file is not
// passed over for another, so the placeholder shows that something is wrong.
Renderer::Art* Renderer::artFile(const std::filesystem::path& file, const platform::ElementSpec& spec) {
  auto [it, fresh] = files_.try_emplace(file);
  Art& a = it->second;
  if (fresh) {
    a.file = file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      files_.erase(it);
      return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    a.usable = readPngSize(file, w, h, why) && pictureFits(w, h, spec.w, spec.h, why);
    if (!a.usable) std::cerr << "harvest: not drawing " << file.string() << ": " << why << '\n';
  }
  return &a;
}

SDL_Texture* Renderer::texture(const platform::Picture& p, double fullWidth, double fullHeight) {
  Art* a = artOf(p);
  if (!a || !a->usable) return nullptr;
  int w = 0, h = 0;  // the file's own size, scaled as the frame is drawn
  if (prescale_) {
    w = std::max(1, static_cast<int>(std::lround(fullWidth * fit_.scale)));
    h = std::max(1, static_cast<int>(std::lround(fullHeight * fit_.scale)));
  }
  a->drawn = frame_;
  if (a->texture && (!prescale_ || (a->forW == w && a->forH == h))) return a->texture;
  if (a->texture) {
    SDL_DestroyTexture(a->texture);
    textureBytes_ -= static_cast<size_t>(a->w) * static_cast<size_t>(a->h) * 4;
  }
  a->texture = decode(*a, w, h);
  a->forW = w;
  a->forH = h;
  a->usable = a->texture != nullptr;
  if (a->texture) textureBytes_ += static_cast<size_t>(a->w) * static_cast<size_t>(a->h) * 4;
  return a->texture;
}

SDL_Texture* Renderer::decode(Art& a, int width, int height) {
  SDL_Surface* s = IMG_Load(a.file.string().c_str());
  if (!s) {
    std::cerr << "harvest: cannot decode " << a.file.string() << ": " << IMG_GetError() << '\n';
    return nullptr;
  }
  // Converted first, so that any PNG (an opaque one is often stored as
  // RGB) can be scaled once, here, and never again per frame.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
    if (!s) {
      std::cerr << "harvest: cannot decode " << a.file.string() << ": " << SDL_GetError() << '\n';
      return nullptr;
    }
  }
  if (width > 0 && height > 0 && (width != s->w || height != s->h)) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(s, nullptr, scaled, nullptr) == 0) {
      SDL_FreeSurface(s);
      s = scaled;
    } else if (scaled) {
      SDL_FreeSurface(scaled);
    }
  }
  // An opaque picture is copied, not blended: far cheaper in software.
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  if (t) {
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    a.w = s->w;
    a.h = s->h;
    a.opaque = opaque;
  } else {
    std::cerr << "harvest: cannot decode " << a.file.string() << ": " << SDL_GetError() << '\n';
  }
  SDL_FreeSurface(s);
  return t;
}

bool Renderer::saveFrame(const std::string& path, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = SDL_GetError();
  if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
    ok = false;
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace harvest::desktop
