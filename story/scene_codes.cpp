/*
 * Looks up the number codes of a script line in fixed tables and applies affection codes to the
 * game state. Each lookup falls back to a neutral row, so an unknown code gives a plain line, a
 * wait or no change. Affection moves only the pending meters; the commit later walks the meter
 * pairs to add them in.
 */
#include "story/scene_codes.h"

#include "shell/game_state.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

template <typename Row, size_t N>
const Row* findRow(const Row (&rows)[N], int32_t code) {
  for (const Row& r : rows)
    if (r.code == code) return &r;
  return nullptr;
}

// A heroine's pending meters and her committed hurt, by heroine number.
struct HeroineFields {
  int32_t GameState::*lvtmp;
  int32_t GameState::*kizutmp;
  int32_t GameState::*tomotmp;
  int32_t GameState::*kizu;
};

// Heroine number n sits at index n - 1, in the same order as the arrays of `AffectionCode`; both
// must change together.
constexpr HeroineFields kHeroineFields[] = {
    {&GameState::lvkanopitmp, &GameState::kizukanopitmp, &GameState::tomokanopitmp, &GameState::kizukanopi},
    {&GameState::lvtuzutmp, &GameState::kizutuzutmp, &GameState::tomotuzutmp, &GameState::kizutuzu},
    {&GameState::lvhoseritmp, &GameState::kizuhoseritmp, &GameState::tomohoseritmp, &GameState::kizuhoseri},
};

// The commit adds and zeroes exactly these pairs, so a meter left out would keep its pending value
// from scene to scene.
constexpr MeterPair kMeterPairs[] = {
    {&GameState::lvkanopi, &GameState::lvkanopitmp},     {&GameState::lvtuzu, &GameState::lvtuzutmp},
    {&GameState::lvhoseri, &GameState::lvhoseritmp},     {&GameState::kizukanopi, &GameState::kizukanopitmp},
    {&GameState::kizutuzu, &GameState::kizutuzutmp},     {&GameState::kizuhoseri, &GameState::kizuhoseritmp},
    {&GameState::tomokanopi, &GameState::tomokanopitmp}, {&GameState::tomotuzu, &GameState::tomotuzutmp},
    {&GameState::tomohoseri, &GameState::tomohoseritmp},
};

}  // namespace

StagingCode stagingCode(int32_t code) {
  const StagingCode* r = findRow(kStagingCodes, code);
  return r ? *r : StagingCode{code, Staging::plain, 0};
}

LineAction lineAction(int32_t code) {
  const LineAction* r = findRow(kLineActions, code);
  return r ? *r : LineAction{code, 0, Then::wait};
}

AffectionCode affectionCode(int32_t code) {
  const AffectionCode* r = findRow(kAffectionCodes, code);
  return r ? *r : AffectionCode{code, {}, {}, {}, 0};
}

void applyAffection(GameState& s, int32_t code) {
  const AffectionCode row = affectionCode(code);
  for (size_t h = 0; h < 3; ++h) {
    const HeroineFields& f = kHeroineFields[h];
    s.*f.lvtmp = addWrap(s.*f.lvtmp, row.lv[h]);
    s.*f.kizutmp = addWrap(s.*f.kizutmp, row.kizu[h]);
    s.*f.tomotmp = addWrap(s.*f.tomotmp, row.tomo[h]);
  }
  // Code 0 ends here, which also keeps the index below within the table.
  if (row.defuses < 1 || row.defuses > 3) return;
  // The committed hurt does not move while a scene plays, so every
  // defusing line of a scene takes its share again.
  const HeroineFields& f = kHeroineFields[static_cast<size_t>(row.defuses - 1)];
  // With a committed hurt of 30, code 16 lowers the pending hurt by 3 and then by 6, 9 in all, and
  // clears flag 1; at 29 it takes only the 3.
  if (s.*f.kizu >= kDefuseHurt) {
    s.*f.kizutmp = addWrap(s.*f.kizutmp, -kDefuseAmount);
    s.bomflg.set(row.defuses, 0);
  }
}

std::span<const MeterPair> meterPairs() { return kMeterPairs; }

}  // namespace harvest
