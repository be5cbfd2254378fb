#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_queue.h"
#include "platform/file_storage.h"
#include "platform/headless/recording_audio.h"
#include "platform/layout.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "shell/game.h"

namespace harvest::driver {

struct SessionOptions {
  std::filesystem::path dataDir;    // private storage directory
  std::filesystem::path assetsDir;  // sounds, pictures and the layout
  uint64_t seed = 1;
  int64_t startClockMs = 1'700'000'000'000;
};

// A whole game on controlled time: a manual wall clock, a monotonic time
// for timers and display updates, a scripted random source and a storage
// directory. Headless runs use it as it is; the desktop's script mode gives
// it a real audio device and display.
class Session {
 public:
  // `audio` and `display`, when given, receive everything as well.
  Session(const SessionOptions& options, const platform::Layout& layout, platform::Audio* audio = nullptr,
          platform::Display* display = nullptr);

  Game& game() { return *game_; }
  platform::ScriptedRandom& random() { return random_; }
  platform::FileStorage& storage() { return storage_; }
  platform::RecordingAudio& audio() { return audio_; }
  platform::RecordingApplication& application() { return app_; }
  // Where a real audio device posts its completions, so the session runs them in turn.
  platform::EventQueue& events() { return queue_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  const std::filesystem::path& assetsDir() const { return options_.assetsDir; }

  bool started() const { return started_; }
  void start();

  int64_t wallClock() const { return clock_.nowMs(); }
  // Whether the wall clock can be set to `ms`, or moved on by `ms` (at
  // most; ms >= 0), and every later reading still fit in 64 bits.
  bool canSetWallClock(int64_t ms) const;
  bool canMoveWallClock(int64_t ms) const;
  void setWallClock(int64_t ms);
  // Time passing with no event at all.
  void skip(int64_t ms);
  // Display updates at the current rate, with the timer ticks due between them.
  void runUpdates(int count);
  // Moves time on by `ms`, running the updates and ticks that fall inside.
  void wait(int64_t ms);
  // Runs pending completions (sound loads) until none is left.
  void drain();

 private:
  double interval() const { return 1000.0 / (app_.displayRate() > 0 ? app_.displayRate() : 1); }
  void moveTimeTo(double mono);
  void fireTimersUpTo(double mono);

  SessionOptions options_;
  platform::EventQueue queue_;
  platform::ManualClock clock_;
  platform::ScriptedRandom random_;
  platform::RecordingApplication app_;
  platform::TimerService timers_;
  platform::FileStorage storage_;
  platform::RecordingAudio audio_;
  platform::Display* display_;
  std::unique_ptr<Game> game_;
  bool started_ = false;
  double mono_ = 0;  // monotonic ms since the session began
  int64_t wallOffset_ = 0;
  double nextUpdate_ = 0;
};

}  // namespace harvest::driver
