#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace harvest::platform {

// Completions that arrive later than they were asked for (sound loads)
// wait here until the host's loop hands them to the game, one at a time.
class EventQueue {
 public:
  using Event = std::function<void()>;
  void post(Event e) { events_.push_back(std::move(e)); }
  bool empty() const { return events_.empty(); }
  // Runs the oldest event; returns false when there was none.
  bool runOne() {
    if (events_.empty()) return false;
    Event e = std::move(events_.front());
    events_.pop_front();
    e();
    return true;
  }
  void clear() { events_.clear(); }

 private:
  std::deque<Event> events_;
};

}  // namespace harvest::platform
