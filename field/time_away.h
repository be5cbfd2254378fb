#pragma once

#include <cstdint>

namespace harvest {

class Game;

// Splits the time since the last save at the end of the growing period into
// seconds of growth (`loop1`) and of withering (`loop2`).
void timeAwaySplit(Game& g);

// The replay of the last split, run by the first display update after a
// save read: the overlay with its marks, growth, withering, the markers.
void replayTimeAway(Game& g);

// Replays x seconds of growth and of withering.
void hutuuloop(Game& g, double x);
void ijouloop(Game& g, double x);

// Growth never replays more than the longest period; withering stops after
// a week, by when a field has withered under any odds that normal play
// gives. Both bound a replay whose times or odds come from a damaged save
// or a clock that jumped; wither odds slower than play gives draw once a
// slot, not once a slot and pass.
inline constexpr int64_t kMaxGrowthPasses = 480 * 60;
inline constexpr int64_t kMaxWitherPasses = 7 * 24 * 3600;

// One pass per whole second of x, at most `ceiling`; none when x is below
// 1 or not finite.
int64_t replayPasses(double x, int64_t ceiling);

}  // namespace harvest
