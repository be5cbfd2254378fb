/*
 * Runs scripts against a whole game to check the start-up sequence up to the title at position 11,
 * the values set on the way, and how update steps and tap handlers are registered. Start-up moves
 * on by one position per update, so the frame counts in the scripts decide which position a test
 * looks at.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::ScriptedGame;

TEST(Startup, ReachesTheTitleOnTheNinthUpdateAfterPositionTwo) {
  ScriptedGame g;
  EXPECT_EQ(g.run("start\nprint position\n"), "position=2\n");
  std::string trail;
  for (int i = 1; i <= 9; ++i) trail += g.run("frames 1\nprint position\n");
  EXPECT_EQ(trail,
            "position=3\nposition=4\nposition=5\nposition=6\nposition=7\n"
            "position=8\nposition=9\nposition=10\nposition=11\n");
  EXPECT_EQ(g.run("frames 5\nprint position rate\n"), "position=11\nrate=24\n");
}

TEST(Startup, PositionOneSetsTheDefaultsAndShufflesFromTheRandomSource) {
  ScriptedGame g;
  // The zeros are queued ahead of start because position one has already run when start returns at
  // position 2. They make the shuffle repeatable, so fixed entries of its result can be checked.
  std::string zeros = "rand";
  for (int i = 0; i < 45; ++i) zeros += " 0";
  std::string out = g.run(zeros + "\nstart\nframes 9\nprint point itema imanorank evnowserihu rs1 rs2 rs45 rndno hun\n");
  EXPECT_EQ(out,
            "point=0\nitema=5\nimanorank=857\nevnowserihu=-1\nrs1=3\nrs2=1\nrs45=2\nrndno=0\nhun=nan\n");
}

TEST(Startup, PositionThreeClearsTheSceneCursorAndSeason) {
  ScriptedGame g;
  // Values other than zero are planted first so that the clearing can be seen; one update after
  // start is position 3.
  g.game().state.mojicount = 7;
  g.game().state.kisetu = 1;
  g.run("start\nframes 1\n");
  EXPECT_EQ(g.game().state.mojicount, 0);
  EXPECT_EQ(g.game().state.kisetu, 0);
}

// Shared by the update step and the tap handler below, so each test sets it to zero before
// counting.
int g_ticks = 0;
void countTick(Game&) { ++g_ticks; }

TEST(Handlers, RegisteringTwiceLeavesOneRegistration) {
  ScriptedGame g;
  g.run("start\nframes 9\n");
  g_ticks = 0;
  g.game().addUpdateStep(&countTick);
  g.game().addUpdateStep(&countTick);
  g.run("frames 3\n");
  EXPECT_EQ(g_ticks, 3);
  // One removal is enough after two additions, since the second addition was not stored.
  g.game().removeUpdateStep(&countTick);
  g.run("frames 3\n");
  EXPECT_EQ(g_ticks, 3);
}

void tapCounter(Game&) { ++g_ticks; }

TEST(Handlers, TapsReachOnlyShownAttachedButtonsAndDieWithTheScreen) {
  ScriptedGame g;
  g.run("start\nframes 9\n");
  Game& game = g.game();
  g_ticks = 0;
  game.attachTap("bt_enterend", &tapCounter);
  game.attachTap("bt_enterend", &tapCounter);
  g.run("tap bt_enterend\n");
  EXPECT_EQ(g_ticks, 1);
  game.hide("bt_enterend");
  g.run("tap bt_enterend\n");
  EXPECT_EQ(g_ticks, 1);
  game.show("bt_enterend");
  game.detachTap("bt_enterend");
  g.run("tap bt_enterend\n");
  EXPECT_EQ(g_ticks, 1);
  // Attached again so that the last tap would count if the handler outlived the screen.
  game.attachTap("bt_enterend", &tapCounter);
  game.sequence.moveTo(21, false);
  game.dispatch([] {});  // the move is made after the handler
  game.sequence.moveTo(11, false);
  game.dispatch([] {});
  g.run("tap bt_enterend\n");
  EXPECT_EQ(g_ticks, 1);  // the title came back with its buttons detached
}

}  // namespace
}  // namespace harvest
