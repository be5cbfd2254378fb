#pragma once

namespace harvest {

class Game;

// Splits the time since the last save at the end of the growing period into
// seconds of growth (`loop1`) and of withering (`loop2`).
void timeAwaySplit(Game& g);

}  // namespace harvest
