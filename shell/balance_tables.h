#pragma once

#include <array>
#include <cstdint>

namespace harvest {

struct GameState;

// The game's tuning constants. They are the whole of its balance: nothing
// else configures it, and no save can carry or change them.
namespace balance {

// Cumulative upper bounds of the 30 kinds on the spawn roll.
inline constexpr std::array<int32_t, 30> kReakakuritu = {
    800, 836, 856, 866, 876, 878, 888, 897, 900, 911,  //
    921, 927, 933, 936, 941, 945, 949, 955, 958, 964,  //
    968, 971, 975, 979, 983, 987, 990, 993, 996, 999};

// Values of the council rank; each is the exclusive bound of the kind roll.
// rank10 is two above the last threshold, so its top roll fits no kind.
inline constexpr std::array<int32_t, 10> kRank = {857, 889, 912, 934, 946, 969, 980, 988, 997, 1001};

// Points per harvest of kinds 1-35 (31-35 never grow).
inline constexpr std::array<int32_t, 35> kNp = {
    4,   1,   5,   32,  36,  45,  54,   72,  90,   99,    //
    108, 54,  135, 144, 234, 270, 540,  378, 369,  450,   //
    450, 540, 540, 675, 630, 4500, 765, 1650, 1800, 2350,  //
    2700, 4430, 2790, 3060, 5620};

// Growth periods in minutes, by `timeset` 1-5.
inline constexpr std::array<int32_t, 5> kKanryoujikoku = {15, 30, 60, 180, 480};

// Heroine affection bands: low below the first value, high from the second.
inline constexpr int32_t kLvkanopi2 = 12, kLvkanopi3 = 16;
inline constexpr int32_t kLvtuzu2 = 11, kLvtuzu3 = 14;
inline constexpr int32_t kLvhoseri2 = 11, kLvhoseri3 = 15;

}  // namespace balance

// Copies the constants into the state's table fields.
void fillBalanceTables(GameState& s);

}  // namespace harvest
