#pragma once

#include <cstdint>

namespace harvest {

class Game;
struct GameState;

// Position 22 "seitokai1", the hub of every council visit. The council
// works on the working copy only; the field commits it after the return.
void councilMainPageSetup(Game& g);

// Redraws the whole main page from the working copy.
void syokika(Game& g);

// The rank is the smallest of the three levels in use, capped at 10;
// `tmpimanorank` takes that rank's bound and is left alone when no level
// reaches 1.
void applyRankRule(GameState& s);

// The rank number N whose bound `tmpimanorank` holds, or 0 for none.
int32_t rankNumber(const GameState& s);

// What every council page ends its redraw with: the rank badge (kept when
// the rank matches no bound) and the working points.
void showRankAndPoints(Game& g);

}  // namespace harvest
