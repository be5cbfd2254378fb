#pragma once

namespace harvest {

class Game;

// The commit at the normal end of a scene: moves the story counters, adds
// the pending meters into the meters and saves.
void savesuru(Game& g);

}  // namespace harvest
