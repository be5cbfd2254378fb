#pragma once

#include <cstdint>

namespace harvest {

class Game;

// Loads scene n into the scene player and goes to "s1", playing on. An id
// the table does not hold changes nothing at all.
void serihu(Game& g, int32_t n);

}  // namespace harvest
