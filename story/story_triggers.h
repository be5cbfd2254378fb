#pragma once

namespace harvest {

class Game;

// The story triggers, rolled once before each slot is harvested.
void nomaev(Game& g);

// Tap handler of the field's story button.
void enterserihu(Game& g);

}  // namespace harvest
