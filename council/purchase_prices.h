#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace harvest::prices {

// Points each entry costs, entry 1 first. Entry 1 of the secretary,
// instructor, facility and room-chief pages is what a new game starts with
// and is never charged, so it stands here as 0.
inline constexpr std::array<int32_t, 4> kSecretary = {0, 1600, 8000, 19000};
inline constexpr std::array<int32_t, 10> kInstructor = {0, 300, 600, 1200, 2300, 3100, 6500, 12500, 22500, 30000};
inline constexpr std::array<int32_t, 10> kFacility = kInstructor;
inline constexpr std::array<int32_t, 10> kRoomChief = {0, 360, 720, 1440, 2700, 3750, 7800, 15000, 27000, 36000};
inline constexpr std::array<int32_t, 4> kItem = {250, 500, 800, 1200};

// Entry k (from 1) of a price list; an entry the list does not have costs
// more than any purse can hold.
constexpr int64_t priceOf(std::span<const int32_t> list, int64_t k) {
  return k >= 1 && k <= static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(k - 1)] : INT64_MAX;
}

}  // namespace harvest::prices
