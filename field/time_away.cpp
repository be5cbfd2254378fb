#include "field/time_away.h"

#include "shell/game.h"

namespace harvest {

// Growth runs from the last save to the period's end or to now, whichever
// comes first; withering from the period's end or the last save, whichever
// comes later, to now. An unset time makes its part NaN, which replays
// nothing.
void timeAwaySplit(Game& g) {
  GameState& s = g.state;
  const double now = g.now();
  s.timkidou = now;
  if (now < s.hun) {
    s.loop1 = now - s.timhouti;
    s.loop2 = 0;
  } else {
    s.loop1 = s.hun - s.timhouti;
    s.loop2 = s.timhouti > s.hun ? now - s.timhouti : now - s.hun;
    s.timeset = 0;
  }
  s.loop1 /= 1000;
  s.loop2 /= 1000;
}

}  // namespace harvest
