#include "shell/foreground_background.h"

#include "field/time_away.h"
#include "shell/game.h"

namespace harvest {

void onApplicationDeactivate(Game& g) {
  if (g.save.backgroundMaySave()) g.save.saveData();
  g.platform.app.setDisplayRate(kBackgroundRate);
  g.state.kaitenflg = 1;
  if (g.state.saiseityu == 1) {
    g.sound.BGM(0);
    g.state.saiseityu = 2;
  }
}

void onApplicationActivate(Game& g) {
  g.platform.app.setDisplayRate(kForegroundRate);
  g.state.kaitenflg = 0;
  if (g.state.yomikomikannryou != 1) return;
  // Applied once this handler ends, so the split below still measures
  // from the values in memory.
  g.save.readData();
  timeAwaySplit(g);
  if (g.state.saiseityu == 2) {
    g.state.saiseityu = 1;
    g.sound.BGM(g.state.soundno);
  }
}

}  // namespace harvest
