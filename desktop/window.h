#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "desktop/audio.h"
#include "desktop/drawing.h"
#include "desktop/renderer.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/timer.h"
#include "shell/game.h"

namespace harvest::desktop {

// The window titled "Harvest" and its renderer. A resizable one is for
// play; a fixed one of exactly 480 x 800 is for scripts, whose frames are
// screenshots. Where no window can be made, a script draws into memory.
class Window {
 public:
  static std::unique_ptr<Window> create(bool resizable, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  void present();
  // Window size and where the logical screen sits in it, in the pointer's coordinates.
  void size(int& w, int& h) const;
  Fit pointerFit() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* memory_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class DesktopApplication final : public platform::Application {
 public:
  void setDisplayRate(int perSecond) override { rate_ = perSecond > 0 ? perSecond : 1; }
  int displayRate() const override { return rate_; }
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  int rate_ = 24;
  bool quit_ = false;
};

class SystemClock final : public platform::Clock {
 public:
  int64_t nowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

// Whether the game is away (in the background) from the window's focus and
// whether it is minimised. Minimising also takes the focus, so each report
// says only whether the game crossed over, and each crossing is one notice.
class Presence {
 public:
  enum class Change { None, ToBackground, ToForeground };
  Change focus(bool focused) {
    focused_ = focused;
    return settle();
  }
  Change minimise(bool minimised) {
    minimised_ = minimised;
    return settle();
  }
  bool away() const { return away_; }

 private:
  Change settle() {
    const bool away = minimised_ || !focused_;
    if (away == away_) return Change::None;
    away_ = away;
    return away ? Change::ToBackground : Change::ToForeground;
  }
  // The game starts in the foreground, even before the window is first focused.
  bool focused_ = true;
  bool minimised_ = false;
  bool away_ = false;
};

// The game as a person plays it: pointer and window events in, display
// updates at the game's rate, the timers on SDL's ticks, until it quits.
class GameLoop {
 public:
  GameLoop(Window& window, Renderer& renderer, Game& game, platform::TimerService& timers, platform::EventQueue& queue,
           SdlAudio& audio, DesktopApplication& app)
      : window_(window), renderer_(renderer), game_(game), timers_(timers), queue_(queue), audio_(audio), app_(app) {}
  void run();

 private:
  void handle(const SDL_Event& e);
  enum class Press { Down, Move, Up };
  void pointer(Press what, double windowX, double windowY);
  void tell(Presence::Change change);
  void redraw();

  Window& window_;
  Renderer& renderer_;
  Game& game_;
  platform::TimerService& timers_;
  platform::EventQueue& queue_;
  SdlAudio& audio_;
  DesktopApplication& app_;
  Presence presence_;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace harvest::desktop
