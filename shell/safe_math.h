#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic on stored values. Every stored whole number is a 32-bit signed
// value that an edited save can set to anything, so sums are formed in 64
// bits and then wrapped or capped; nothing here can overflow.
namespace harvest {

inline constexpr int32_t kPointCap = 99'999'999;

// Two's-complement wrap to 32 bits (modulo 2^32).
constexpr int32_t wrap32(int64_t v) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// a + b wrapped to 32 bits: counters and meters, which have no cap.
constexpr int32_t addWrap(int32_t a, int64_t b) noexcept {
  return wrap32(static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)));
}

// Points are capped from above only; a negative value from a save stays.
constexpr int32_t capPoints(int64_t v) noexcept {
  if (v > kPointCap) return kPointCap;
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A double turned into a whole number without undefined behaviour:
// NaN gives 0, values outside the range of int64 give its nearest end.
inline int64_t saturatingInt64(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Uniform whole number below n: floor(r * n). With n of 0 or below (damaged
// odds) the result is what the formula gives, never a fault.
inline int64_t uniformBelow(double r, int64_t n) noexcept {
  return saturatingInt64(std::floor(r * static_cast<double>(n)));
}

// Pick from 1 to n + 1: r * n rounded to the nearest whole number, halves up,
// plus 1; both ends come half as often as the values between them.
inline int64_t pickFrom(double r, int64_t n) noexcept {
  return saturatingInt64(std::floor(r * static_cast<double>(n) + 0.5)) + 1;
}

}  // namespace harvest
