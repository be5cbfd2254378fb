#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace harvest {

// A numbered family of fields (`k1`-`k27`, `seito1`-`seito35`, ...): one
// array under its stem, indexed from 1. Stored values are used as indices
// (a slot's kind into `np`), so an index outside 1..N is not an error: it
// reads the neutral value and a write to it goes nowhere.
template <typename T, int N>
class Family {
 public:
  static constexpr int kSize = N;

  static constexpr bool contains(int64_t n) noexcept { return n >= 1 && n <= N; }

  T get(int64_t n) const noexcept { return contains(n) ? values_[static_cast<size_t>(n - 1)] : T{}; }
  void set(int64_t n, T v) noexcept {
    if (contains(n)) values_[static_cast<size_t>(n - 1)] = v;
  }
  // Reference access for code that holds a valid index; an invalid one
  // lands on a scratch cell that is cleared before every use.
  T& operator[](int64_t n) noexcept {
    if (!contains(n)) {
      scratch_ = T{};
      return scratch_;
    }
    return values_[static_cast<size_t>(n - 1)];
  }
  T operator[](int64_t n) const noexcept { return get(n); }

  void fill(T v) noexcept { values_.fill(v); }
  auto begin() noexcept { return values_.begin(); }
  auto end() noexcept { return values_.end(); }
  auto begin() const noexcept { return values_.begin(); }
  auto end() const noexcept { return values_.end(); }

  bool operator==(const Family& o) const noexcept { return values_ == o.values_; }

 private:
  std::array<T, static_cast<size_t>(N)> values_{};
  T scratch_{};
};

}  // namespace harvest
