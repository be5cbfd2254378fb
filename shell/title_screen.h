#pragma once

namespace harvest {

class Game;

// Position 11, the title.
void titleSetup(Game& g);

}  // namespace harvest
