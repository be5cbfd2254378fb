#include "shell/startup.h"

#include "shell/foreground_background.h"
#include "shell/game.h"

namespace harvest {

// Stays; every start-up value, the tables and a new deck; last, the sounds.
void position1Setup(Game& g) {
  g.sequence.stay();
  g.save.arrivedAtPositionOne();
  applyStartupValues(g.state);
  shuffleHeroineDeck(g.state, [&g] { return g.random(); });
  g.sound.startChain();
}

// Registering again after a restart leaves one registration of each.
void position2Setup(Game& g) {
  g.onDeactivate(&onApplicationDeactivate);
  g.onActivate(&onApplicationActivate);
  g.save.locateAndReadAtStartup();
}

void position3Setup(Game& g) {
  g.state.mojicount = 0;
  g.state.kisetu = 0;
}

}  // namespace harvest
