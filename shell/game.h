#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/layout.h"
#include "platform/random.h"
#include "platform/stage.h"
#include "platform/storage.h"
#include "platform/timer.h"
#include "scenes/scene_table.h"
#include "shell/game_state.h"
#include "shell/save_file.h"
#include "shell/screen_sequence.h"
#include "shell/sound_bank.h"

namespace harvest {

// What the game reaches of the platform; nothing else.
struct Platform {
  platform::Audio& audio;
  platform::Storage& storage;
  platform::Clock& clock;
  platform::Random& random;
  platform::Application& app;
  platform::TimerService& timers;
  const platform::Layout& layout;
};

// The whole game: its state, the screen shown, and every handler attached.
// Each entry point below is one event; it runs to its end, then the save
// read it started is applied, then the move it ordered is made (running
// the arrival's set-up script, itself one more such step).
class Game {
 public:
  explicit Game(Platform p);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- events from the host ---
  void start();
  void displayUpdate();
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  // A release; a release over the button that the press began on taps it.
  void pointerUp(double x, double y);
  void goBackground();
  void goForeground();
  // A tap on a named button as a person makes it: press and release at
  // its centre. A button that is hidden, absent or detached does nothing.
  void tapButton(std::string_view name);
  // Runs a platform completion (timer tick, sound load) as one event.
  void dispatch(const std::function<void()>& handler);

  // --- what handlers use ---
  GameState state;
  platform::Stage stage;
  ScreenSequence sequence;
  SoundBank sound;
  SaveFile save;
  Platform platform;
  // Where scenes are looked up by id.
  scenes::SceneLookup sceneLookup = &scenes::findScene;

  double now() const { return static_cast<double>(platform.clock.nowMs()); }
  double random() { return platform.random.next(); }

  // Pictures of the screen shown; a name that is not there gives nullptr.
  platform::Picture* picture(std::string_view name) { return stage.find(name); }
  void setState(std::string_view name, int state);
  void playFrom(std::string_view name, int state);
  void playFrom(std::string_view name, std::string_view label);
  void setVisible(std::string_view name, bool visible);
  void setX(std::string_view name, double x);
  // Moves a control off the screen (x = -2000) or back to its fixed x.
  void hide(std::string_view name) { setX(name, kHiddenX); }
  void show(std::string_view name);
  void setText(std::string_view name, std::string text);
  void setTextColor(std::string_view name, uint32_t rgb);
  void setWidth(std::string_view name, double width);
  static constexpr double kHiddenX = -2000;

  // Tap handlers of the screen's buttons; one handler per button, so
  // attaching again leaves a single registration.
  void attachTap(std::string_view button, Handler h);
  void detachTap(std::string_view button);
  Handler tapHandler(std::string_view button) const;

  // Listeners for a press or a release anywhere on the screen.
  void listenPress(Handler h) { addOnce(pressListeners_, h); }
  void unlistenPress(Handler h) { removeAll(pressListeners_, h); }
  void listenRelease(Handler h) { addOnce(releaseListeners_, h); }
  void unlistenRelease(Handler h) { removeAll(releaseListeners_, h); }
  // Steps run on every display update.
  void addUpdateStep(Handler h) { addOnce(updateSteps_, h); }
  void removeUpdateStep(Handler h) { removeAll(updateSteps_, h); }
  // Foreground and background notices.
  void onDeactivate(Handler h) { addOnce(deactivateHandlers_, h); }
  void onActivate(Handler h) { addOnce(activateHandlers_, h); }

  // A repeating timer whose ticks run `h`; returns its id (never 0).
  platform::TimerId startTimer(int64_t periodMs, Handler h);
  void stopTimer(platform::TimerId id);

  double pointerX() const { return pointerX_; }
  double pointerY() const { return pointerY_; }

 private:
  void run(const std::function<void()>& handler);
  void settle();
  void arrive(int position, bool play);
  void runEach(const std::vector<Handler>& handlers);
  void release(double x, double y, const std::string& button);
  static void addOnce(std::vector<Handler>& v, Handler h);
  static void removeAll(std::vector<Handler>& v, Handler h);

  std::vector<std::pair<std::string, Handler>> taps_;
  std::vector<Handler> pressListeners_;
  std::vector<Handler> releaseListeners_;
  std::vector<Handler> updateSteps_;
  std::vector<Handler> deactivateHandlers_;
  std::vector<Handler> activateHandlers_;
  bool inHandler_ = false;
  double pointerX_ = 0, pointerY_ = 0;
  std::string pressedButton_;
};

}  // namespace harvest
