#include "field/harvest.h"

#include "field/field_pictures.h"
#include "field/main_screen.h"
#include "shell/game.h"

namespace harvest {

void stepRotation(Game& g) { kinokoset(g); }

void onStageDown(Game& g) {
  g.unlistenPress(&onStageDown);
  g.listenRelease(&onStageUp);
  g.state.mousedownflg = 1;
}

void onStageUp(Game& g) {
  g.unlistenRelease(&onStageUp);
  g.listenPress(&onStageDown);
  g.state.mousedownflg = 0;
}

void newitemcheck(Game& g) {
  const GameState& s = g.state;
  for (int n = 1; n <= kSlotCount; ++n) g.setState(markerPicture(n), 1);
  for (int n = 1; n <= kSlotCount; ++n) {
    const int32_t kind = s.k.get(n);
    if (kind != 0 && s.seito.get(kind) == 0) g.playFrom(markerPicture(n), 2);
  }
}

}  // namespace harvest
