#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

namespace harvest::platform {

using TimerId = int;

// Repeating timers on the host's monotonic time, which the host moves on
// with `setNow` from its loop. A timer that fell far behind fires once and
// then keeps its period from the present, without a burst of ticks.
class TimerService {
 public:
  void setNow(int64_t monotonicMs) { now_ = monotonicMs; }
  int64_t now() const { return now_; }

  TimerId startRepeating(int64_t periodMs, std::function<void()> onTick) {
    TimerId id = nextId_++;
    timers_[id] = Timer{periodMs > 0 ? periodMs : 1, now_ + (periodMs > 0 ? periodMs : 1), std::move(onTick)};
    return id;
  }
  void stop(TimerId id) { timers_.erase(id); }
  bool running(TimerId id) const { return timers_.count(id) != 0; }

  // Earliest due time of any timer; the largest value when none runs.
  int64_t nextDue() const {
    int64_t due = std::numeric_limits<int64_t>::max();
    for (const auto& [id, t] : timers_) due = t.due < due ? t.due : due;
    return due;
  }

  // Fires, in due order, each timer whose time has come, each at most once.
  // `dispatch` runs each tick as one event of the game.
  template <typename Dispatch>
  void fireDue(Dispatch&& dispatch) {
    std::map<TimerId, bool> fired;
    for (;;) {
      TimerId pick = 0;
      int64_t best = std::numeric_limits<int64_t>::max();
      for (const auto& [id, t] : timers_) {
        if (t.due <= now_ && t.due < best && !fired.count(id)) {
          best = t.due;
          pick = id;
        }
      }
      if (pick == 0) return;
      fired[pick] = true;
      Timer& t = timers_[pick];
      t.due += t.period;
      if (t.due <= now_) t.due = now_ + t.period;
      std::function<void()> tick = t.onTick;
      dispatch(tick);
    }
  }

 private:
  struct Timer {
    int64_t period = 1000;
    int64_t due = 0;
    std::function<void()> onTick;
  };
  int64_t now_ = 0;
  TimerId nextId_ = 1;
  std::map<TimerId, Timer> timers_;
};

}  // namespace harvest::platform
