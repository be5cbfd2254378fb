#pragma once

#include <cstdint>

namespace harvest {

class Game;
struct GameState;

// The field's one-second step: sprouting and the period bar while the
// period runs, withering after it.
void jikanset(Game& g);

// Whether a uniform draw below n, floor(r x n), is 1: the chance 1 in n
// of the spawn and wither rolls. Free of the floor, which the replay's
// hundreds of thousands of draws would feel.
inline bool drawsOne(double r, int64_t n) {
  const double v = r * static_cast<double>(n);
  return v >= 1.0 && v < 2.0;
}

// Kind of a spawn roll t: the smallest j with t <= `reakakuritu`j, or 0
// when t lies above every threshold.
int32_t kindOfRoll(const GameState& s, int64_t t);

// Sprouts slot n: draws the kind below `imanorank`, boosted by the levels
// and by `itemShare` x `itema` while an item is in effect, and writes it.
// A roll that fits no kind leaves the slot empty. Returns the kind or 0.
int32_t sprout(Game& g, int n, int64_t itemShare);

// Width of the period bar with `remainingMs` of the period left: 100 at
// its start down to 0, and 0 when `timeset` gives no length to scale by.
double periodBarWidth(const GameState& s, double remainingMs);

}  // namespace harvest
