/*
 * Redraws the field on each display update and then harvests the filled slots under the held
 * pointer, so a drag gathers what it passes over. The press and release handlers tell that step
 * through mousedownflg whether the pointer is down.
 */
#include "field/harvest.h"

#include "council/tap_animation.h"
#include "field/field_pictures.h"
#include "field/main_screen.h"
#include "field/time_away.h"
#include "shell/game.h"
#include "shell/safe_math.h"
#include "story/story_triggers.h"

namespace harvest {

namespace {

void harvestSlot(Game& g, int n) {
  GameState& s = g.state;
  nomaev(g);
  const int32_t kind = s.k[n];
  s.kkpt = kind;
  // Added in 64 bits so that the sum can't overflow before capPoints() limits it.
  const int64_t points = int64_t{s.point} + s.np.get(kind);
  // The first harvest of a kind marks it in seito; later ones only play a voice.
  if (s.seito.get(kind) == 0) {
    s.seito.set(kind, 1);
    s.evserihuno = addWrap(s.evserihuno, 1);
    g.sound.play(Sound::soundget, Channel::channel);
  } else {
    arara(g);
  }
  s.getk.set(kind, addWrap(s.getk.get(kind), 1));
  s.kkpt = 0;
  s.point = capPoints(points);
  showPoints(g);
  g.setState(figurePicture(n), kind);
  // Emptied before newitemcheck(), which would otherwise start this slot's marker again.
  s.k[n] = 0;
  newitemcheck(g);
  g.playFrom(effectPicture(n), 2);
}

}  // namespace

void stepRotation(Game& g) {
  GameState& s = g.state;
  if (s.haneiflg == 1) {
    replayTimeAway(g);
    return;
  }
  kinokoset(g);
  const double x = g.pointerX(), y = g.pointerY();
  // The council commit replaces `point`: harvests wait until it has run.
  if (s.mousedownflg != 1 || s.gamenflg == 2) return;
  for (int n = 1; n <= kSlotCount; ++n) {
    const platform::Picture* slot = g.picture(slotPicture(n));
    // The loop goes on after a hit, so overlapping slots can be harvested in one update.
    if (s.k[n] == 0 || !slot || !g.stage.bounds(*slot).contains(x, y)) continue;
    harvestSlot(g, n);
  }
}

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
  // All markers are reset first, so slots emptied or no longer new lose theirs.
  for (int n = 1; n <= kSlotCount; ++n) g.setState(markerPicture(n), 1);
  for (int n = 1; n <= kSlotCount; ++n) {
    const int32_t kind = s.k.get(n);
    if (kind != 0 && s.seito.get(kind) == 0) g.playFrom(markerPicture(n), 2);
  }
}

void arara(Game& g) { g.sound.play(harvestVoice(pickFrom(g.random(), 29)), Channel::channel); }

void iintyo(Game& g) { tapRepresentative(g, "hisyo.ugoki"); }

}  // namespace harvest
