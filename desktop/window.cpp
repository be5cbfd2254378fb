#include "desktop/window.h"

#include <algorithm>
#include <cmath>

namespace harvest::desktop {

std::unique_ptr<Window> Window::create(bool resizable, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  int width = platform::kScreenWidth, height = platform::kScreenHeight;
  Uint32 flags = 0;
  if (resizable) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Start as large as fits on the screen, up to the logical size.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const double s = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
      width = static_cast<int>(std::lround(width * s));
      height = static_cast<int>(std::lround(height * s));
    }
  }
  // Pictures are drawn at twice the logical size; any scaled copy is smooth.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  w->window_ = SDL_CreateWindow("Harvest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (w->window_) {
    if (resizable) SDL_SetWindowMinimumSize(w->window_, platform::kScreenWidth / 4, platform::kScreenHeight / 4);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  } else if (!resizable) {
    w->memory_ = SDL_CreateRGBSurfaceWithFormat(0, platform::kScreenWidth, platform::kScreenHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
    if (w->memory_) w->renderer_ = SDL_CreateSoftwareRenderer(w->memory_);
  }
  if (!w->renderer_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  return w;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (memory_) SDL_FreeSurface(memory_);
}

void Window::present() {
  if (window_) SDL_RenderPresent(renderer_);
}

void Window::size(int& w, int& h) const {
  w = platform::kScreenWidth;
  h = platform::kScreenHeight;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

Fit Window::pointerFit() const {
  int w = 0, h = 0;
  size(w, h);
  return fitScreen(w, h);
}

void GameLoop::redraw() {
  renderer_.draw(game_.stage);
  window_.present();
}

void GameLoop::run() {
  auto ms = [] { return static_cast<double>(SDL_GetTicks64()); };
  int rate = app_.displayRate();
  double nextUpdate = ms() + 1000.0 / rate;
  redraw();
  while (!app_.quitRequested()) {
    if (app_.displayRate() != rate) {
      // Coming back from one update a second should not wait out the old interval.
      rate = app_.displayRate();
      nextUpdate = std::min(nextUpdate, ms() + 1000.0 / rate);
    }
    const double due = std::min(nextUpdate, static_cast<double>(timers_.nextDue()));
    const int timeout = queue_.empty() ? static_cast<int>(std::clamp(std::ceil(due - ms()), 0.0, 1000.0)) : 0;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) {
      handle(e);
      while (!app_.quitRequested() && SDL_PollEvent(&e)) handle(e);
    }
    if (app_.quitRequested()) break;

    timers_.setNow(static_cast<int64_t>(SDL_GetTicks64()));
    timers_.fireDue([this](const std::function<void()>& tick) { game_.dispatch(tick); });
    audio_.deliverEnded();
    // One completion a turn, so the screen keeps drawing while sounds load.
    queue_.runOne();

    const double now = ms();
    if (now >= nextUpdate && !app_.quitRequested()) {
      game_.displayUpdate();
      redraw();
      nextUpdate += 1000.0 / rate;
      if (nextUpdate <= now) nextUpdate = now + 1000.0 / rate;  // fell behind: no burst of updates
    }
  }
}

void GameLoop::tell(Presence::Change change) {
  if (change == Presence::Change::ToBackground) game_.goBackground();
  if (change == Presence::Change::ToForeground) game_.goForeground();
}

void GameLoop::pointer(Press what, double windowX, double windowY) {
  double x = 0, y = 0;
  toLogical(window_.pointerFit(), windowX, windowY, x, y);
  switch (what) {
    case Press::Down:
      game_.pointerDown(x, y);
      break;
    case Press::Move:
      game_.pointerMove(x, y);
      break;
    case Press::Up:
      game_.pointerUp(x, y);
      break;
  }
}

void GameLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // A window closed from outside goes to the background first, as a
      // phone does with an app it closes, so the game is saved.
      tell(presence_.focus(false));
      app_.quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      tell(presence_.minimise(true));
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      tell(presence_.minimise(false));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          tell(presence_.focus(false));
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          tell(presence_.focus(true));
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          tell(presence_.minimise(true));
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          tell(presence_.minimise(false));
          redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? Press::Down : Press::Up, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(Press::Move, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger is the pointer; others are ignored until it lifts.
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        break;
      }
      // Finger positions are fractions of the window.
      int ww = 0, wh = 0;
      window_.size(ww, wh);
      const Press what = e.type == SDL_FINGERDOWN ? Press::Down : e.type == SDL_FINGERUP ? Press::Up : Press::Move;
      if (e.type == SDL_FINGERUP) fingerDown_ = false;
      pointer(what, e.tfinger.x * ww, e.tfinger.y * wh);
      break;
    }
    default:
      break;
  }
}

}  // namespace harvest::desktop
