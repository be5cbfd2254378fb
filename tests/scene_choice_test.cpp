#include "story/scene_choice.h"

#include <gtest/gtest.h>

#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

class SceneChoice : public ::testing::Test {
 protected:
  SceneChoice() {
    sg_.run("start\nframes 9\n");
    g().sceneLookup = &testing::AnySceneTable::lookup;
    for (auto& e : g().state.rndsh) e = 1;
  }
  Game& g() { return sg_.game(); }
  GameState& s() { return sg_.game().state; }
  // The scene started for case n, or 0 when none was.
  int32_t start(int32_t n) {
    testing::AnySceneTable::lastId = 0;
    g().dispatch([&] { serihuset(g(), n); });
    return testing::AnySceneTable::lastId;
  }
  testing::ScriptedGame sg_;
};

TEST_F(SceneChoice, LeaderRuleWithItsMargins) {
  struct Case {
    int32_t step, kanopi, tuzu, hoseri, scene;
  } cases[] = {
      {30, 15, 14, 0, 204},  // kanopi leads and misses 16 although tuzu reaches 14
      {30, 16, 16, 0, 201},  // a tie goes to kanopi
      {30, 14, 3, 15, 203},
      {30, 16, 20, 0, 202},
      {30, 0, 0, 0, 204},
      {24, 12, 12, 12, 176},
      {24, 11, 10, 0, 204 - 25},  // kanopi leads with 11 < 12: none, 179
      {24, 0, 10, 0, 177},
      {27, 13, 13, 13, 187},
      {27, 5, 12, 12, 185},  // tuzu leads a tie with hoseri and
                             // reaches 12
      {28, 3, 4, 14, 190},
      {28, -5, -5, -5, 191},
  };
  for (const auto& c : cases) {
    s().lvkanopi = c.kanopi;
    s().lvtuzu = c.tuzu;
    s().lvhoseri = c.hoseri;
    EXPECT_EQ(start(c.step), c.scene) << c.step << ": " << c.kanopi << "/" << c.tuzu << "/" << c.hoseri;
  }
}

TEST_F(SceneChoice, BandsByTheDrawnHeroine) {
  struct Case {
    int32_t heroine, level, scene;  // case 15: K 112-114, T 115-117, H 118-120
  } cases[] = {
      {1, 11, 112}, {1, 12, 113}, {1, 15, 113}, {1, 16, 114}, {1, -40, 112}, {2, 10, 115}, {2, 11, 116},
      {2, 13, 116}, {2, 14, 117}, {3, 10, 118}, {3, 11, 119}, {3, 14, 119},  {3, 15, 120},
  };
  for (const auto& c : cases) {
    s().rndsh[0] = c.heroine;
    s().rndno = 0;
    s().lvkanopi = s().lvtuzu = s().lvhoseri = c.level;
    EXPECT_EQ(start(15), c.scene) << c.heroine << " at " << c.level;
    EXPECT_EQ(s().tmprnd, c.heroine);
    EXPECT_EQ(s().rndno, 1);
  }
}

TEST_F(SceneChoice, BandCasesWithoutADrawKeepTheCursor) {
  s().rndno = 7;
  s().lvhoseri = 15;
  EXPECT_EQ(start(18), 132);
  s().lvkanopi = 12;
  EXPECT_EQ(start(26), 182);
  EXPECT_EQ(start(19), 133);
  EXPECT_EQ(s().rndno, 7);
}

TEST_F(SceneChoice, CaseFourteenUsesADeckEntryAndIgnoresLevels) {
  s().rndsh[3] = 2;
  s().rndno = 3;
  s().lvtuzu = 99;
  EXPECT_EQ(start(14), 110);
  EXPECT_EQ(s().rndno, 4);
}

TEST_F(SceneChoice, TheDeckStartsAgainAfterFortyFiveDraws) {
  for (int i = 0; i < 45; ++i) s().rndsh[static_cast<size_t>(i)] = i % 3 + 1;
  s().rndno = 0;
  for (int i = 0; i < 45; ++i) start(14);
  EXPECT_EQ(s().rndno, 0);
  EXPECT_EQ(start(14), 109);
  EXPECT_EQ(start(14), 110);
}

TEST_F(SceneChoice, SeasonAndHoserisFirstCard) {
  struct Case {
    int32_t step, evnowserihu, heroine, scene, kisetu;
  } cases[] = {
      {7, 1, 3, 211, 1},  // hoseri's first card, the entry used up
      {7, 2, 3, 50, 1},   {7, 14, 1, 34, 1},  {7, 15, 1, 34, 0}, {3, 0, 3, 211, 1},
      {6, 16, 2, 151, 0}, {21, 20, 3, 21, 0}, {11, 1, 3, 76, 0},  // pool 3 has no first card and no season
  };
  for (const auto& c : cases) {
    s().evnowserihu = c.evnowserihu;
    s().rndsh[5] = c.heroine;
    s().rndno = 5;
    s().kisetu = 1 - c.kisetu;
    EXPECT_EQ(start(c.step), c.scene) << "case " << c.step << " at " << c.evnowserihu;
    EXPECT_EQ(s().kisetu, c.kisetu) << "case " << c.step << " at " << c.evnowserihu;
    EXPECT_EQ(s().rndno, 6);
  }
}

TEST_F(SceneChoice, CasesOutsideTheTableStartNothing) {
  for (int32_t n : {0, -1, 37, 100}) {
    s().kisetu = 1;
    EXPECT_EQ(start(n), 0) << n;
  }
  EXPECT_EQ(g().sequence.position(), 11);
  EXPECT_EQ(start(31), 205);
  EXPECT_EQ(start(36), 210);
}

// Entries a save can bring (outside 1-3, or a cursor off the deck) still
// lead to a scene, so the story button never strands the player.
TEST_F(SceneChoice, DamagedDeckStillStartsAScene) {
  s().rndsh[0] = 9;
  s().rndno = 0;
  EXPECT_EQ(start(15), 118);
  s().rndno = 70;
  EXPECT_EQ(start(14), 111);
  EXPECT_EQ(s().rndno, 1);
}

// A cursor off the deck is taken as the deck's start: the draw reads the
// top entry and every later draw stays on the deck, in memory and in the
// save written after it.
TEST_F(SceneChoice, CursorOffTheDeckDrawsTheTopEntry) {
  s().rndsh[0] = 2;
  s().rndsh[1] = 1;
  for (int32_t cursor : {45, -1, -5, 100, 2147483647}) {
    s().rndno = cursor;
    EXPECT_EQ(start(14), 110) << cursor;
    EXPECT_EQ(s().tmprnd, 2) << cursor;
    EXPECT_EQ(s().rndno, 1) << cursor;
    g().dispatch([&] { g().save.saveData(); });
    EXPECT_NE(sg_.run("show-save\n").find("&rndno=1&"), std::string::npos) << cursor;
    EXPECT_EQ(start(14), 109) << cursor;
    EXPECT_EQ(s().rndno, 2) << cursor;
  }
}

}  // namespace
}  // namespace harvest
