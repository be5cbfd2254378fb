/*
 * Checks when a harvest lights the story button and which scene the button then starts. Each
 * harvest uses queued rolls in a fixed order, the story roll first, and may also leave a waiting
 * bomb in tmpbomflg. The button's handler, enterserihu, takes a waiting bomb before anything else,
 * then a story step or an in-between scene. The scene lookup is replaced by one that notes the id
 * asked for, so the choice can be checked without playing the scene.
 */
#include "story/story_triggers.h"

#include <gtest/gtest.h>

#include "field/main_screen.h"
#include "field_fixture.h"

namespace harvest {
namespace {

// Acts as a scene table that holds nothing.
const scenes::SceneScriptData* noScenes(int32_t) { return nullptr; }

// 1/66 is about 0.015, so 0.001 lights the button when a ticket is left and 0.5 does not.
constexpr double kRollFires = 0.001;  // below 1/66
constexpr double kRollQuiet = 0.5;

class StoryTriggers : public testing::FieldTest {
 protected:
  StoryTriggers() {
    game().sceneLookup = &testing::AnySceneTable::lookup;
    // The id is static and outlives each test, so it is cleared before the next one.
    testing::AnySceneTable::lastId = 0;
  }
  // Enters the field with kind 1 (already in the picture book) in slot 1 and
  // holds the pointer on it; the next update harvests it.
  void holdOnGrownSlot(int32_t kind = 1) {
    // Makes the harvest a repeat. A first harvest of a kind hands out a ticket of its own, which
    // would upset the counts set by the tests.
    state().seito[1] = 1;
    enterField();
    state().k[1] = kind;
    run("press mk1\n");
  }
  bool buttonShown() { return game().picture("bt_enterserihu")->visible; }
  void endVisit() { inHandler(endFieldVisit); }
};

TEST_F(StoryTriggers, TheStoryRollLightsTheButtonWhileATicketOfTheKindIsLeft) {
  // tmprnd4 picks the ticket that matters: 1 looks at evserihuno and 2 at evserihunornd. In the
  // second case five tickets of the other kind do not help.
  struct Case {
    int32_t tmprnd4, evserihuno, evserihunornd;
    double roll;
    bool lit;
  } cases[] = {
      {1, 1, 0, kRollFires, true},  {1, 0, 5, kRollFires, false}, {2, 0, 1, kRollFires, true},
      {2, 3, 0, kRollFires, false}, {1, 1, 1, kRollQuiet, false},
  };
  for (const auto& c : cases) {
    // A case may leave rolls unused, and they would come ahead of the next case's own.
    play.session().random().clearQueue();
    state().tmprnd4 = c.tmprnd4;
    state().evserihuno = c.evserihuno;
    state().evserihunornd = c.evserihunornd;
    holdOnGrownSlot();
    queue({c.roll, 0.25, 0.5});  // the roll, the call-out, the repeat voice
    run("frames 1\n");
    EXPECT_EQ(buttonShown(), c.lit) << c.tmprnd4 << "/" << c.evserihuno << "/" << c.evserihunornd;
    // Lighting the button also ends the hold, while an unlit harvest leaves the pointer down.
    EXPECT_EQ(state().mousedownflg, c.lit ? 0 : 1);
    EXPECT_EQ(state().k[1], 0);  // harvested either way
    run("release\n");
    endVisit();
  }
}

TEST_F(StoryTriggers, LightingCallsOutAndEndsTheHeldHarvestAfterThisUpdate) {
  holdOnGrownSlot();
  state().k[6] = 1;
  run("sounds\n");
  // The pointer rests where two slots' boxes overlap: both are harvested in
  // this update although the first lights the button.
  const platform::Rect a = game().stage.bounds(*game().picture("mk1"));
  const platform::Rect b = game().stage.bounds(*game().picture("mk6"));
  // The next move relies on this overlap: a point just inside the corner of mk6 must also lie
  // inside mk1.
  ASSERT_GT(a.left + a.width, b.left);
  ASSERT_GT(a.top + a.height, b.top);
  run("move " + std::to_string(b.left + 1) + " " + std::to_string(b.top + 1) + "\n");
  // Three rolls for the harvest that lights the button and two for the other, whose quiet roll
  // brings no call-out.
  queue({kRollFires, 0.25, 0.5, kRollQuiet, 0.5});
  std::string out = run("frames 1\nsounds\n");
  EXPECT_EQ(state().k[1], 0);
  EXPECT_EQ(state().k[6], 0);
  EXPECT_NE(out.find("play zukyun3.mp3\n"), std::string::npos) << out;
  EXPECT_EQ(state().mousedownflg, 0);
  state().k[3] = 1;
  run("move mk3\nframes 1\n");
  EXPECT_EQ(state().k[3], 1);  // nothing more until a new press
}

TEST_F(StoryTriggers, AFirstHarvestWithNoTicketCannotLightByTheRoll) {
  state().evserihuno = 0;
  state().tmprnd4 = 1;
  enterField();
  state().k[1] = 4;  // never harvested
  queue({kRollFires});
  run("press mk1\nframes 1\n");
  EXPECT_FALSE(buttonShown());
  // The new kind's ticket arrives, but too late for the roll of the same harvest.
  EXPECT_EQ(state().evserihuno, 1);
}

TEST_F(StoryTriggers, BombTestsSetAtMostOneBombAndWarningsComeFirst) {
  // A warning needs a value above 30 and flag 0, and sets the flag to 1. An outburst needs a value
  // above 36 and flag 2: 37 gives bomb 4 for the first and 6 for the third, while 36 gives none.
  // In the last case 31 is too low for an outburst, so the third one's 40 is taken.
  struct Case {
    int32_t kizu[3];
    int32_t flags[3];
    int32_t bomb;
    int32_t flagsAfter[3];
  } cases[] = {
      {{30, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}},  {{31, 0, 0}, {0, 0, 0}, 1, {1, 0, 0}},
      {{40, 0, 0}, {0, 0, 0}, 1, {1, 0, 0}},   // the warning before the outburst
      {{35, 35, 0}, {0, 0, 0}, 1, {1, 0, 0}},  // tuzu's waits for kanopi's
      {{40, 0, 0}, {1, 0, 0}, 0, {1, 0, 0}},   // a warning due but forgotten blocks both
      {{37, 0, 0}, {2, 0, 0}, 4, {2, 0, 0}},  {{36, 0, 0}, {2, 0, 0}, 0, {2, 0, 0}},
      {{0, 0, 37}, {0, 0, 2}, 6, {0, 0, 2}},  {{31, 0, 40}, {2, 0, 2}, 6, {2, 0, 2}},
  };
  for (const auto& c : cases) {
    state().kizukanopi = c.kizu[0];
    state().kizutuzu = c.kizu[1];
    state().kizuhoseri = c.kizu[2];
    for (int h = 1; h <= 3; ++h) state().bomflg[h] = c.flags[h - 1];
    // Cleared so that a bomb from the case before is not still waiting.
    state().tmpbomflg = 0;
    state().evserihuno = 0;
    holdOnGrownSlot();
    queue({kRollQuiet, 0.75, 0.5});
    run("frames 1\n");
    EXPECT_EQ(state().tmpbomflg, c.bomb) << c.kizu[0] << "/" << c.kizu[1] << "/" << c.kizu[2];
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(state().bomflg[h], c.flagsAfter[h - 1]) << h;
    EXPECT_EQ(buttonShown(), c.bomb != 0);
    run("release\n");
    endVisit();
  }
}

TEST_F(StoryTriggers, NothingFiresOnceTheStoryIsFinished) {
  state().kuriaflg = 1;
  // Far past the point where a warning would be due, and the roll below would fire too, so only
  // the finished story holds them back.
  state().kizukanopi = 99;
  holdOnGrownSlot();
  queue({kRollFires, 0.5});
  run("frames 1\n");
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(state().tmpbomflg, 0);
}

TEST_F(StoryTriggers, TheButtonPlaysAWaitingBombFirstAndLeavesTheField) {
  state().tmpbomflg = 5;
  state().bomflg[2] = 2;
  // With no tickets of either kind, the waiting bomb is all that can start a scene.
  state().evserihuno = 0;
  state().evserihunornd = 0;
  enterField();
  state().iintyotapugokityuu = 1;
  inHandler(enterserihu);
  EXPECT_EQ(testing::AnySceneTable::lastId, 209);
  // Playing bomb 5 sets the second flag back to 0, and the save checked below already holds that.
  EXPECT_EQ(state().bomflg[2], 0);
  EXPECT_EQ(state().iintyotapugokityuu, 0);
  EXPECT_EQ(game().sequence.position(), 163);
  EXPECT_EQ(state().myTimer, 0);
  EXPECT_NE(run("show-save\n").find("bomflg2=0"), std::string::npos);
}

TEST_F(StoryTriggers, TheButtonStartsTheStoryStepOrAnInBetweenScene) {
  struct Case {
    int32_t tmprnd4, evnowserihu;
    double pick;
    int32_t scene;
  } cases[] = {
      {1, 0, 0.5, 3},    {1, 4, 0.5, 30},  {2, 10, 0.1, 5},  {2, 10, 0.5, 34},
      {2, 17, 0.9, 143}, {2, 11, 0.2, 60}, {2, 16, 0.8, 85},
  };
  for (const auto& c : cases) {
    enterField();  // its read brings back the save of the case before
    for (auto& e : state().rndsh) e = 1;
    // The table is filled with one value and its index set to 0, so leftovers from earlier scenes
    // cannot sway the choice.
    state().rndno = 0;
    state().tmprnd4 = c.tmprnd4;
    state().evnowserihu = c.evnowserihu;
    state().evserihuno = 1;
    play.session().random().clearQueue();
    // Matters only to the in-between scenes: at step 10 a roll of 0.1 gives scene 5 and 0.5 gives
    // scene 34, while story steps go by evnowserihu.
    queue({c.pick});
    testing::AnySceneTable::lastId = 0;
    inHandler(enterserihu);
    EXPECT_EQ(testing::AnySceneTable::lastId, c.scene) << c.tmprnd4 << " at " << c.evnowserihu;
    EXPECT_EQ(game().sequence.position(), 163);
  }
}

TEST_F(StoryTriggers, ATapWithNothingToPlayKeepsTheFieldRunning) {
  state().evserihuno = 0;
  state().evserihunornd = 0;
  enterField();
  // The same timer value afterwards shows that the field's tick was neither stopped nor started
  // anew.
  const int timer = state().myTimer;
  inHandler(enterserihu);
  EXPECT_EQ(game().sequence.position(), 21);
  EXPECT_EQ(state().myTimer, timer);
  // A scene the table does not hold leaves the player on a running field.
  game().sceneLookup = &noScenes;
  state().evserihuno = 1;
  inHandler(enterserihu);
  EXPECT_EQ(game().sequence.position(), 21);
  EXPECT_EQ(state().myTimer, timer);
}

}  // namespace
}  // namespace harvest
