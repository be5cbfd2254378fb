#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace harvest::platform {

// A uniform real in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
};

// Serves queued values first, then a generator seeded once; the same seed
// and queue always give the same stream.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(uint64_t seed = 1) : engine_(seed) {}
  void reseed(uint64_t seed) { engine_.seed(seed); }
  void queue(double value) { queued_.push_back(value); }
  void clearQueue() { queued_.clear(); }
  size_t queuedCount() const { return queued_.size(); }
  double next() override {
    if (!queued_.empty()) {
      double v = queued_.front();
      queued_.pop_front();
      return v;
    }
    // 53 random bits make every double in [0, 1) reachable and never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
};

}  // namespace harvest::platform
