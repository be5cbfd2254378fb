/*
 * Tests how scene entries are read and how an affection code alters the pending meters. entryValue
 * turns entry text into a 32-bit number, and sceneLineAt gathers one line from the ten columns of
 * a GameState. For applyAffection, a table gives the changes of each code and the heroine it
 * defuses, and each row runs twice: with committed hurt just below the defuse point, then exactly
 * at it.
 */
#include "story/scene_codes.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "shell/game_state.h"
#include "story/scene_script.h"

namespace harvest {
namespace {

TEST(SceneEntries, EmptyAndZeroReadAlikeAndJunkReadsZero) {
  struct Case {
    const char* entry;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"7", 7},
      {" 12 ", 12},
      {"-3", -3},
      {"+4", 4},
      {"abc", 0},
      {"12abc", 0},
      {"-", 0},
      {"1 2", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MIN},
      {"4294967297", 1},
      {"-2147483648", INT_MIN},
  };
  // Junk gives 0, but a number beyond 32 bits wraps: 2147483648 becomes INT_MIN, and 4294967297,
  // which is 2^32 + 1, becomes 1.
  for (const auto& c : cases) EXPECT_EQ(entryValue(c.entry), c.value) << '"' << c.entry << '"';
}

TEST(SceneEntries, ALineOutsideTheScriptReadsEmptyInEveryColumn) {
  GameState s;
  s.evhaikei = {"1", "2"};
  s.evhuku = {"3", "4"};
  s.evhyoujou = {"5", "6"};
  s.evtext = {"あ", "い"};
  s.evmojiiro = {"1", "2"};
  s.evzerufa = {"1", "1"};
  s.evensyutu = {"4", "8"};
  s.evsentaku = {"", "9"};
  s.evdousa = {"3"};  // a column shorter than the others
  s.evkoukando = {"", "1"};

  // Index 1 is past the single evdousa entry, so that column must read empty while the longer ones
  // still give their second entry.
  scenes::SceneLine last = sceneLineAt(s, 1);
  EXPECT_EQ(last.evhaikei, "2");
  EXPECT_EQ(last.evtext, "い");
  EXPECT_EQ(last.evsentaku, "9");
  EXPECT_EQ(last.evdousa, "");
  for (int64_t m : {int64_t{2}, int64_t{-1}, int64_t{INT_MAX}, int64_t{INT_MIN}}) {
    scenes::SceneLine l = sceneLineAt(s, m);
    for (std::string_view e : {l.evhaikei, l.evhuku, l.evhyoujou, l.evtext, l.evmojiiro, l.evzerufa, l.evensyutu,
                               l.evsentaku, l.evdousa, l.evkoukando})
      EXPECT_EQ(e, "") << m;
  }
}

// The pending meter fields by the names the codes are written with.
struct Change {
  int32_t GameState::*field;
  int32_t delta;
};

constexpr int32_t GameState::*kPending[] = {
    &GameState::lvkanopitmp,   &GameState::lvtuzutmp,   &GameState::lvhoseritmp,
    &GameState::kizukanopitmp, &GameState::kizutuzutmp, &GameState::kizuhoseritmp,
    &GameState::tomokanopitmp, &GameState::tomotuzutmp, &GameState::tomohoseritmp,
};

// Lists each of the nine pending fields once: -20 for the hurt field given first, +4 for the other
// two, -4 for the three lv fields and -8 for the three tomo fields.
std::vector<Change> outburst(int32_t GameState::*calmed, int32_t GameState::*other1, int32_t GameState::*other2) {
  return {{calmed, -20},
          {other1, 4},
          {other2, 4},
          {&GameState::lvkanopitmp, -4},
          {&GameState::lvtuzutmp, -4},
          {&GameState::lvhoseritmp, -4},
          {&GameState::tomokanopitmp, -8},
          {&GameState::tomotuzutmp, -8},
          {&GameState::tomohoseritmp, -8}};
}

// A field the list doesn't name gives 0, so comparing every field of kPending also catches a code
// that touches a meter outside its row.
int32_t expectedDelta(const std::vector<Change>& changes, int32_t GameState::*field) {
  int32_t d = 0;
  for (const Change& c : changes)
    if (c.field == field) d += c.delta;
  return d;
}

TEST(AffectionCodes, EveryCodeChangesItsPendingMetersAndDefusesItsHeroine) {
  using G = GameState;
  struct Row {
    int32_t code;
    std::vector<Change> changes;
    int defuses;  // heroine number, 0 none
  };
  // Heroines are numbered kanopi 1, tuzu 2, hoseri 3, but codes 1 to 3 run kanopi, hoseri, tuzu,
  // so code 2 moves lvhoseritmp and defuses 3. Codes 0, 31 and -1 lie just outside the range and
  // must change nothing.
  const Row rows[] = {
      {1, {{&G::lvkanopitmp, 1}}, 1},
      {2, {{&G::lvhoseritmp, 1}}, 3},
      {3, {{&G::lvtuzutmp, 1}}, 2},
      {4, {{&G::lvkanopitmp, 2}}, 1},
      {5, {{&G::lvhoseritmp, 2}}, 3},
      {6, {{&G::lvtuzutmp, 2}}, 2},
      {7, {{&G::kizukanopitmp, 1}}, 0},
      {8, {{&G::kizuhoseritmp, 1}}, 0},
      {9, {{&G::kizutuzutmp, 1}}, 0},
      {10, {{&G::kizukanopitmp, 2}}, 0},
      {11, {{&G::kizuhoseritmp, 2}}, 0},
      {12, {{&G::kizutuzutmp, 2}}, 0},
      {13, {{&G::kizuhoseritmp, 2}, {&G::kizutuzutmp, 2}}, 0},
      {14, {{&G::kizukanopitmp, 2}, {&G::kizutuzutmp, 2}}, 0},
      {15, {{&G::kizukanopitmp, 2}, {&G::kizuhoseritmp, 2}}, 0},
      {16, {{&G::kizukanopitmp, -3}}, 1},
      {17, {{&G::kizukanopitmp, -1}}, 0},
      {18, {{&G::kizutuzutmp, -3}}, 2},
      {19, {{&G::kizutuzutmp, -1}}, 0},
      {20, {{&G::kizuhoseritmp, -3}}, 3},
      {21, {{&G::kizuhoseritmp, -1}}, 0},
      {22, {{&G::tomokanopitmp, 1}}, 1},
      {23, {{&G::tomohoseritmp, 1}}, 3},
      {24, {{&G::tomotuzutmp, 1}}, 2},
      {25, {{&G::tomokanopitmp, 2}}, 1},
      {26, {{&G::tomohoseritmp, 2}}, 3},
      {27, {{&G::tomotuzutmp, 2}}, 2},
      {28, outburst(&G::kizukanopitmp, &G::kizutuzutmp, &G::kizuhoseritmp), 0},
      {29, outburst(&G::kizutuzutmp, &G::kizukanopitmp, &G::kizuhoseritmp), 0},
      {30, outburst(&G::kizuhoseritmp, &G::kizukanopitmp, &G::kizutuzutmp), 0},
      {0, {}, 0},
      {31, {}, 0},
      {-1, {}, 0},
  };
  constexpr int32_t G::*kHurtTmp[] = {&G::kizukanopitmp, &G::kizutuzutmp, &G::kizuhoseritmp};
  for (const Row& r : rows) {
    // Committed hurt below the defuse point: the code's own changes only.
    GameState calm;
    // 29 is one short of the defuse point, so the flags must stay set even for codes that name a
    // heroine.
    calm.kizukanopi = calm.kizutuzu = calm.kizuhoseri = 29;
    for (int h = 1; h <= 3; ++h) calm.bomflg.set(h, 1);
    applyAffection(calm, r.code);
    for (auto f : kPending) EXPECT_EQ(calm.*f, expectedDelta(r.changes, f)) << "code " << r.code;
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(calm.bomflg.get(h), 1) << "code " << r.code;

    // At the defuse point the code's heroine loses 6 more hurt and her flag.
    GameState hurt;
    hurt.kizukanopi = hurt.kizutuzu = hurt.kizuhoseri = 30;
    for (int h = 1; h <= 3; ++h) hurt.bomflg.set(h, 1);
    applyAffection(hurt, r.code);
    for (int h = 1; h <= 3; ++h) {
      const bool defused = h == r.defuses;
      auto f = kHurtTmp[h - 1];
      // Code 16 gives -3 - 6 = -9 on kizukanopitmp here, and code 1, which has no hurt change of
      // its own, gives 0 - 6 = -6.
      EXPECT_EQ(hurt.*f, expectedDelta(r.changes, f) - (defused ? 6 : 0)) << "code " << r.code << " heroine " << h;
      EXPECT_EQ(hurt.bomflg.get(h), defused ? 0 : 1) << "code " << r.code << " heroine " << h;
    }
  }
}

TEST(AffectionCodes, PendingMetersWrapInsteadOfOverflowing) {
  GameState s;
  s.kizukanopitmp = INT_MIN + 10;
  s.tomotuzutmp = INT_MIN;
  applyAffection(s, 28);
  // The sum is 10 below INT_MIN; one step below wraps to INT_MAX, so ten steps reach INT_MAX - 9.
  // In the same way, 8 below gives INT_MAX - 7.
  EXPECT_EQ(s.kizukanopitmp, INT_MAX - 9);
  EXPECT_EQ(s.tomotuzutmp, INT_MAX - 7);
}

}  // namespace
}  // namespace harvest
