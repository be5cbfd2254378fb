#pragma once

namespace harvest {

class Game;

// Set-up scripts of the start-up positions.
void position1Setup(Game& g);
void position2Setup(Game& g);
void position3Setup(Game& g);

}  // namespace harvest
