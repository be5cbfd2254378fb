#include "field/time_away.h"

#include "shell/game.h"

namespace harvest {

// Filled in with the field.
void timeAwaySplit(Game&) {}

}  // namespace harvest
