/*
 * Keeps two linked times: mono_, which never goes back, and a wall clock held at floor(mono_) +
 * wallOffset_. Setting or skipping the wall clock changes only the offset, so timers and display
 * updates don't notice. runUpdates() and wait() advance mono_ from event to event, firing ticks
 * before an update due at the same moment and draining the queue after both.
 */
#include "driver/session.h"

#include <cmath>

namespace harvest::driver {

Session::Session(const SessionOptions& options, const platform::Layout& layout, platform::Audio* audio,
                 platform::Display* display)
    : options_(options),
      clock_(options.startClockMs),
      random_(options.seed),
      storage_(options.dataDir),
      audio_(queue_, options.assetsDir / "sounds", audio),
      display_(display),
      wallOffset_(options.startClockMs) {
  game_ = std::make_unique<Game>(Platform{audio_, storage_, clock_, random_, app_, timers_, layout});
}

void Session::start() {
  started_ = true;
  nextUpdate_ = mono_ + interval();
  game_->start();
  drain();
}

void Session::drain() {
  while (queue_.runOne()) {
  }
}

bool Session::canSetWallClock(int64_t ms) const {
  int64_t offset = 0;
  return !__builtin_sub_overflow(ms, static_cast<int64_t>(std::floor(mono_)), &offset);
}

bool Session::canMoveWallClock(int64_t ms) const {
  int64_t offset = 0, wall = 0;
  return ms >= 0 && !__builtin_add_overflow(wallOffset_, ms, &offset) &&
         !__builtin_add_overflow(clock_.nowMs(), ms, &wall);
}

void Session::setWallClock(int64_t ms) {
  wallOffset_ = ms - static_cast<int64_t>(std::floor(mono_));
  clock_.set(ms);
}

void Session::skip(int64_t ms) {
  wallOffset_ += ms;
  clock_.set(static_cast<int64_t>(std::floor(mono_)) + wallOffset_);
}

void Session::moveTimeTo(double mono) {
  // A tick that is already overdue runs at the present time instead of pulling time back.
  if (mono > mono_) mono_ = mono;
  const int64_t whole = static_cast<int64_t>(std::floor(mono_));
  timers_.setNow(whole);
  clock_.set(whole + wallOffset_);
}

void Session::fireTimersUpTo(double mono) {
  // nextDue() is read again on each pass because a tick may start or stop timers.
  while (static_cast<double>(timers_.nextDue()) <= mono) {
    moveTimeTo(static_cast<double>(timers_.nextDue()));
    timers_.fireDue([this](const std::function<void()>& tick) { game_->dispatch(tick); });
    drain();
  }
}

void Session::runUpdates(int count) {
  for (int i = 0; i < count && !app_.quitRequested(); ++i) {
    const double at = nextUpdate_;
    fireTimersUpTo(at);
    moveTimeTo(at);
    game_->displayUpdate();
    drain();
    if (display_) display_->present(game_->stage);
    // Counted from `at` with its fraction kept, so 30 updates a second don't drift; a rate changed
    // during this update already sets the next gap.
    nextUpdate_ = at + interval();
  }
}

void Session::wait(int64_t ms) {
  const double target = mono_ + static_cast<double>(ms);
  while (nextUpdate_ <= target && !app_.quitRequested()) runUpdates(1);
  // Runs the ticks left between the last update and the target.
  fireTimersUpTo(target);
  moveTimeTo(target);
}

}  // namespace harvest::driver
