#include "field/time_away.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "field/field_pictures.h"
#include "field/growing_period.h"
#include "field/harvest.h"
#include "field/main_screen.h"
#include "field/spawn_wither.h"
#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

constexpr int64_t kReplayItemShare = 80;
constexpr int32_t kWithered = 2;

// The overlay's mark of each heroine: state 2 when her affection nears her
// high band, 3 when her hurt is high.
struct Mark {
  std::string_view picture;
  int32_t GameState::*affection;
  int32_t GameState::*highBand;
  int32_t GameState::*hurt;
};
constexpr Mark kMarks[] = {
    {"loadmc.kanjikano", &GameState::lvkanopi, &GameState::lvkanopi3, &GameState::kizukanopi},
    {"loadmc.kanjituzu", &GameState::lvtuzu, &GameState::lvtuzu3, &GameState::kizutuzu},
    {"loadmc.kanjihos", &GameState::lvhoseri, &GameState::lvhoseri3, &GameState::kizuhoseri},
};
constexpr int64_t kNearHighBand = 4;
constexpr int32_t kHighHurt = 30;

// A draw below odds of 1 or less is never 1: such a loop cannot change a slot.
bool canFire(int32_t odds) { return odds >= 2; }

// Withering at odds no play gives: a pass a second at such odds would draw
// up to 27 numbers for each second of a week and still hardly change a
// slot. Each growing slot instead draws once the pass it withers at, by the
// same law (chance 1 in odds a pass), and withers if that pass is replayed.
void witherAtDamagedOdds(Game& g, int64_t passes) {
  GameState& s = g.state;
  const double stay = std::log1p(-1.0 / static_cast<double>(s.karerukakuritu));
  for (int n = 1; n <= kSlotCount; ++n) {
    if (s.k[n] == 0 || s.k[n] == kWithered) continue;
    const double witherPass = std::floor(std::log1p(-g.random()) / stay) + 1;
    if (witherPass <= static_cast<double>(passes)) s.k[n] = kWithered;
  }
}

bool allOccupied(const GameState& s) {
  return std::all_of(s.k.begin(), s.k.end(), [](int32_t kind) { return kind != 0; });
}

bool noneGrowing(const GameState& s) {
  return std::all_of(s.k.begin(), s.k.end(), [](int32_t kind) { return kind == 0 || kind == kWithered; });
}

int32_t slotState(int32_t kind) { return kind == 0 ? 100 : kind; }

}  // namespace

// Growth runs from the last save to the period's end or to now, whichever
// comes first; withering from the period's end or the last save, whichever
// comes later, to now. An unset time makes its part NaN, which replays
// nothing.
void timeAwaySplit(Game& g) {
  GameState& s = g.state;
  const double now = g.now();
  s.timkidou = now;
  if (now < s.hun) {
    s.loop1 = now - s.timhouti;
    s.loop2 = 0;
  } else {
    s.loop1 = s.hun - s.timhouti;
    s.loop2 = s.timhouti > s.hun ? now - s.timhouti : now - s.hun;
    s.timeset = 0;
  }
  s.loop1 /= 1000;
  s.loop2 /= 1000;
}

int64_t replayPasses(double x, int64_t ceiling) {
  if (!std::isfinite(x) || x < 1) return 0;
  return std::min(saturatingInt64(std::floor(x)), ceiling);
}

void replayTimeAway(Game& g) {
  GameState& s = g.state;
  g.setVisible("loadmc", true);
  for (const Mark& m : kMarks) {
    if (int64_t{s.*m.affection} >= int64_t{s.*m.highBand} - kNearHighBand) g.setState(m.picture, 2);
    if (s.*m.hurt >= kHighHurt) g.setState(m.picture, 3);
  }
  hutuuloop(g, s.loop1);
  ijouloop(g, s.loop2);
  s.haneiflg = 0;
  newitemcheck(g);
  // The read has just replaced the points capped at the entry.
  s.point = capPoints(s.point);
  showPoints(g);
}

void hutuuloop(Game& g, double x) {
  GameState& s = g.state;
  if (!canFire(s.hasseikakuritu)) return;
  const int64_t passes = replayPasses(x, kMaxGrowthPasses);
  for (int64_t p = 0; p < passes; ++p) {
    for (int n = 1; n <= kSlotCount; ++n) {
      if (!drawsOne(g.random(), s.hasseikakuritu) || s.k[n] != 0) continue;
      if (const int32_t kind = sprout(g, n, kReplayItemShare)) {
        g.setState(slotPicture(n), kind);
        g.setState(figurePicture(n), kind);
      }
    }
    if (allOccupied(s)) return;
  }
}

void ijouloop(Game& g, double x) {
  GameState& s = g.state;
  const int64_t passes = replayPasses(x, kMaxWitherPasses);
  if (passes > 0) {
    g.setWidth("timkaku.timbar", 0);
    showLamps(g, 0);
  }
  if (passes > 0 && s.karerukakuritu > slowestWitherOdds()) {
    witherAtDamagedOdds(g, passes);
  } else if (canFire(s.karerukakuritu)) {
    for (int64_t p = 0; p < passes; ++p) {
      for (int n = 1; n <= kSlotCount; ++n) {
        const int32_t kind = s.k[n];
        if (kind == 0 || kind == kWithered) continue;
        if (drawsOne(g.random(), s.karerukakuritu)) s.k[n] = kWithered;
      }
      if (noneGrowing(s)) break;
    }
  }
  for (int n = 1; n <= kSlotCount; ++n) {
    g.setState(slotPicture(n), slotState(s.k[n]));
    g.setState(figurePicture(n), slotState(s.k[n]));
  }
}

}  // namespace harvest
