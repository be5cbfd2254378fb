#pragma once

#include <cstdint>

namespace harvest {

class Game;

// Turns a story case (1-30 the story steps, 31-36 the warnings and
// outbursts) into one scene id and starts it; any other case does nothing.
void serihuset(Game& g, int32_t n);

// Draws deck entry i (always the cursor) into `tmprnd` and moves the cursor on.
void rndnoset(Game& g, int32_t i);

// The scene `serihuset` starts for a case, drawing from the deck and setting
// the season as it does; 0 for a case outside the table.
int32_t chooseScene(Game& g, int32_t n);

}  // namespace harvest
