#include "field/spawn_wither.h"

#include <algorithm>

#include "field/field_pictures.h"
#include "field/growing_period.h"
#include "field/harvest.h"
#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

constexpr int64_t kLiveItemShare = 40;
constexpr int32_t kWithered = 2;
// `itemno` past this ends the item, so an item boosts 31 spawns.
constexpr int32_t kItemSpawns = 30;

void showSlot(Game& g, int n, int32_t kind) {
  g.setState(slotPicture(n), kind);
  newitemcheck(g);
  g.setState(figurePicture(n), kind);
}

}  // namespace

int32_t kindOfRoll(const GameState& s, int64_t t) {
  for (int j = 1; j <= s.reakakuritu.kSize; ++j)
    if (t <= s.reakakuritu.get(j)) return j;
  return 0;
}

int32_t sprout(Game& g, int n, int64_t itemShare) {
  GameState& s = g.state;
  int64_t t = uniformBelow(g.random(), s.imanorank);
  int64_t boost = 2 * (int64_t{s.situtyou} + s.senzokuhisyo);
  if (s.itemflg == 1) {
    s.itemno = addWrap(s.itemno, 1);
    boost += itemShare * s.itema;
  }
  if (s.itemno > kItemSpawns) {
    s.itemno = 0;
    s.itemflg = 0;
    s.itema = 5;
  }
  // A boost that would pass the rank is dropped whole, never cut to fit.
  if (t + boost < s.imanorank) t += boost;
  const int32_t kind = kindOfRoll(s, t);
  if (kind != 0) s.k[n] = kind;
  return kind;
}

double periodBarWidth(const GameState& s, double remainingMs) {
  const int32_t t = s.timeset;
  if (t < 1 || t > 5) return 0;
  const double length = 60000.0 * s.kanryoujikoku.get(t);
  if (!(length > 0) || !(remainingMs > 0)) return 0;
  // Past 100 only when the clock was set back.
  return std::min(100.0, 100.0 * remainingMs / length);
}

void jikanset(Game& g) {
  GameState& s = g.state;
  const double remaining = s.hun - g.now();  // NaN while no period was ever chosen
  if (remaining > 0) {
    g.setWidth("timkaku.timbar", periodBarWidth(s, remaining));
    for (int n = 1; n <= kSlotCount; ++n) {
      if (!drawsOne(g.random(), s.hasseikakuritu) || s.k[n] != 0) continue;
      if (const int32_t kind = sprout(g, n, kLiveItemShare)) showSlot(g, n, kind);
    }
    return;
  }
  for (int n = 1; n <= kSlotCount; ++n) {
    if (!drawsOne(g.random(), s.karerukakuritu) || s.k[n] == 0) continue;
    s.k[n] = kWithered;
    showSlot(g, n, kWithered);
  }
  showLamps(g, 0);
  g.setWidth("timkaku.timbar", 0);
}

}  // namespace harvest
