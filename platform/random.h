#pragma once

#include <cstdint>
#include <deque>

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
  explicit ScriptedRandom(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed) {
    // splitmix64 spreads any seed, 0 included, over the generator's state.
    for (auto& word : state_) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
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
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
  }

 private:
  // xoshiro256**: fast, and plenty for a game; the time-away replay draws
  // a million numbers in one display update.
  uint64_t nextBits() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t state_[4] = {};
  std::deque<double> queued_;
};

}  // namespace harvest::platform
