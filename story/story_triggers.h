#pragma once

#include <cstdint>

namespace harvest {

class Game;

// The story triggers, rolled once before each slot is harvested: the story
// roll and the heroines' hurt tests, either of which lights the story button.
void nomaev(Game& g);

// Tap handler of the field's story button.
void enterserihu(Game& g);

// Starts the warning (1-3) or outburst (4-6) scene of a heroine.
void serihusetbom(Game& g, int32_t n);

// Picks and starts an in-between scene.
void serihusetrnd(Game& g);

}  // namespace harvest
