#include "story/scene_choice.h"

#include <array>

#include "scenes/serihu.h"
#include "shell/game.h"

namespace harvest {

namespace {

// How a case finds its scene.
enum class Choice {
  Fixed,        // one scene
  Drawn,        // the drawn heroine's scene for her band
  DrawnSeason,  // the same, with the season set and hoseri's first card
  DrawnNoBand,  // the drawn heroine's one scene
  HoseriBand,   // hoseri's band, no draw
  KanopiBand,   // kanopi's band, no draw
  Leader,       // the leading heroine, or the none scene
};

// Scenes of a case: for a drawn case K low/middle/high, T ..., H ...; for a
// band case low/middle/high; for a leader case kanopi, tuzu, hoseri, none.
struct Case {
  Choice choice;
  int32_t margin;
  std::array<int32_t, 9> scenes;
};

constexpr Case fixed(int32_t id) { return {Choice::Fixed, 0, {id}}; }

// Cases 1-36, by number.
constexpr std::array<Case, 36> kCases = {{
    fixed(3),                                                                 // 1
    fixed(4),                                                                 // 2
    {Choice::DrawnSeason, 0, {5, 6, 7, 13, 14, 15, 21, 22, 23}},              // 3
    fixed(29),                                                                // 4
    fixed(30),                                                                // 5
    {Choice::DrawnSeason, 0, {143, 144, 145, 151, 152, 153, 159, 160, 161}},  // 6
    {Choice::DrawnSeason, 0, {34, 35, 36, 42, 43, 44, 50, 51, 52}},           // 7
    fixed(58),                                                                // 8
    {Choice::DrawnSeason, 0, {5, 6, 7, 13, 14, 15, 21, 22, 23}},              // 9
    fixed(59),                                                                // 10
    {Choice::Drawn, 0, {60, 61, 62, 68, 69, 70, 76, 77, 78}},                 // 11
    fixed(84),                                                                // 12
    {Choice::Drawn, 0, {85, 86, 87, 93, 94, 95, 101, 102, 103}},              // 13
    {Choice::DrawnNoBand, 0, {109, 110, 111}},                                // 14
    {Choice::Drawn, 0, {112, 113, 114, 115, 116, 117, 118, 119, 120}},        // 15
    {Choice::Drawn, 0, {60, 61, 62, 68, 69, 70, 76, 77, 78}},                 // 16
    {Choice::Drawn, 0, {121, 122, 123, 124, 125, 126, 127, 128, 129}},        // 17
    {Choice::HoseriBand, 0, {130, 131, 132}},                                 // 18
    fixed(133),                                                               // 19
    {Choice::Drawn, 0, {134, 135, 136, 137, 138, 139, 140, 141, 142}},        // 20
    {Choice::DrawnSeason, 0, {5, 6, 7, 13, 14, 15, 21, 22, 23}},              // 21
    {Choice::DrawnSeason, 0, {143, 144, 145, 151, 152, 153, 159, 160, 161}},  // 22
    {Choice::Drawn, 0, {167, 168, 169, 170, 171, 172, 173, 174, 175}},        // 23
    {Choice::Leader, 4, {176, 177, 178, 179}},                                // 24
    fixed(180),                                                               // 25
    {Choice::KanopiBand, 0, {181, 182, 183}},                                 // 26
    {Choice::Leader, 2, {184, 185, 186, 187}},                                // 27
    {Choice::Leader, 1, {188, 189, 190, 191}},                                // 28
    {Choice::Drawn, 0, {192, 193, 194, 195, 196, 197, 198, 199, 200}},        // 29
    {Choice::Leader, 0, {201, 202, 203, 204}},                                // 30
    fixed(205),
    fixed(206),
    fixed(207),
    fixed(208),
    fixed(209),
    fixed(210),  // 31-36
}};

constexpr int32_t kHoseriFirstCard = 211;

// 0 low, 1 middle, 2 high.
int band(int32_t level, int32_t x2, int32_t x3) {
  if (level < x2) return 0;
  if (level < x3) return 1;
  return 2;
}

int bandOf(const GameState& s, int32_t heroine) {
  switch (heroine) {
    case 1:
      return band(s.lvkanopi, s.lvkanopi2, s.lvkanopi3);
    case 2:
      return band(s.lvtuzu, s.lvtuzu2, s.lvtuzu3);
    default:
      return band(s.lvhoseri, s.lvhoseri2, s.lvhoseri3);
  }
}

// A deck entry outside 1-3 (from an edited save) counts as hoseri, so a
// draw always leads to a scene of the table.
int32_t heroineOrHoseri(int32_t drawn) { return drawn == 1 || drawn == 2 ? drawn : 3; }

}  // namespace

void rndnoset(Game& g, int32_t i) {
  GameState& s = g.state;
  // A cursor off the deck (from an edited save) starts the deck again, so
  // this draw and every later one reads a real entry.
  if (i < 0 || i > 44) i = 0;
  s.tmprnd = s.deckAt(i);
  s.rndno = i + 1;
  if (s.rndno > 44) s.rndno = 0;
}

int32_t chooseScene(Game& g, int32_t n) {
  GameState& s = g.state;
  s.kisetu = 0;
  if (n < 1 || n > static_cast<int32_t>(kCases.size())) return 0;
  const Case& c = kCases[static_cast<size_t>(n - 1)];
  auto draw = [&] {
    rndnoset(g, s.rndno);
    return heroineOrHoseri(s.tmprnd);
  };
  switch (c.choice) {
    case Choice::Fixed:
      return c.scenes[0];
    case Choice::DrawnSeason: {
      s.kisetu = s.evnowserihu < 15 ? 1 : 0;
      int32_t h = draw();
      if (h == 3 && s.evnowserihu <= 1) return kHoseriFirstCard;
      return c.scenes[static_cast<size_t>((h - 1) * 3 + bandOf(s, h))];
    }
    case Choice::Drawn: {
      int32_t h = draw();
      return c.scenes[static_cast<size_t>((h - 1) * 3 + bandOf(s, h))];
    }
    case Choice::DrawnNoBand:
      return c.scenes[static_cast<size_t>(draw() - 1)];
    case Choice::HoseriBand:
      return c.scenes[static_cast<size_t>(bandOf(s, 3))];
    case Choice::KanopiBand:
      return c.scenes[static_cast<size_t>(bandOf(s, 1))];
    case Choice::Leader: {
      // Ties go to kanopi before tuzu before hoseri; only the leader is tested.
      int32_t leader;
      if (s.lvkanopi >= s.lvtuzu)
        leader = s.lvkanopi >= s.lvhoseri ? 1 : 3;
      else
        leader = s.lvtuzu >= s.lvhoseri ? 2 : 3;
      const int32_t level = leader == 1 ? s.lvkanopi : leader == 2 ? s.lvtuzu : s.lvhoseri;
      const int32_t x3 = leader == 1 ? s.lvkanopi3 : leader == 2 ? s.lvtuzu3 : s.lvhoseri3;
      if (int64_t{level} >= int64_t{x3} - c.margin) return c.scenes[static_cast<size_t>(leader - 1)];
      return c.scenes[3];
    }
  }
  return 0;
}

void serihuset(Game& g, int32_t n) {
  int32_t id = chooseScene(g, n);
  if (id != 0) serihu(g, id);
}

}  // namespace harvest
