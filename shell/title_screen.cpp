#include "shell/title_screen.h"

#include "shell/game.h"

namespace harvest {

void titleSetup(Game& g) { g.sequence.stay(); }

}  // namespace harvest
