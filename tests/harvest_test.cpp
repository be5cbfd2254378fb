#include "field/harvest.h"

#include <gtest/gtest.h>

#include "field/main_screen.h"
#include "field_fixture.h"

namespace harvest {
namespace {

using testing::FieldTest;

// The story is over in these tests, so a harvest rolls no story trigger and
// every queued value goes to the harvest itself.
class Harvest : public FieldTest {
 protected:
  Harvest() { state().kuriaflg = 1; }
};

TEST_F(Harvest, OnlyAHeldPointerHarvests) {
  state().k[1] = 3;
  state().seito[3] = 1;
  enterField();
  run("move mk1\nframes 3\n");
  EXPECT_EQ(state().k[1], 3);
  EXPECT_EQ(state().mousedownflg, 0);

  queue({0.0});
  run("sounds\npress mk1\nframes 1\n");
  EXPECT_EQ(state().k[1], 0);
  EXPECT_EQ(state().point, 5);
  EXPECT_EQ(state().getk[3], 1);
  EXPECT_EQ(run("sounds\n"), "play sound1.mp3\n");
  EXPECT_EQ(pictureState("zen1.hito"), 3);
  EXPECT_EQ(pictureState("zen1"), 3);  // played from 2, one state on by the update's end
  EXPECT_TRUE(game().picture("zen1")->playing);
  EXPECT_EQ(game().picture("text_field")->text, "5");
  run("frames 1\n");
  EXPECT_EQ(pictureState("mk1"), 100);  // the next redraw shows it empty

  run("release\n");
  state().k[1] = 3;
  run("frames 3\n");
  EXPECT_EQ(state().k[1], 3);
  EXPECT_EQ(state().mousedownflg, 0);
}

TEST_F(Harvest, TheFigureShowsOnlyWhileItsHarvestEffectPlays) {
  state().k[7] = 4;
  enterField();
  run("frames 1\n");
  EXPECT_FALSE(game().picture("zen7.hito")->visible);
  EXPECT_EQ(pictureState("zen7"), 100);  // at rest the effect shows nothing
  run("press mk7\nframes 2\n");
  EXPECT_TRUE(game().picture("zen7.hito")->visible);
  EXPECT_EQ(pictureState("zen7.hito"), 4);
  run("frames 12\n");
  EXPECT_EQ(pictureState("zen7"), 100);
  EXPECT_FALSE(game().picture("zen7.hito")->visible);
}

TEST_F(Harvest, EverySlotWhoseBoxHoldsThePointerIsHarvestedInOneUpdate) {
  state().k[1] = 4;
  state().k[6] = 5;
  state().k[2] = 6;
  enterField();
  run("press 70 198\nframes 1\n");  // where the boxes of slots 1 and 6 overlap
  EXPECT_EQ(state().k[1], 0);
  EXPECT_EQ(state().k[6], 0);
  EXPECT_EQ(state().k[2], 6);
  EXPECT_EQ(state().point, 32 + 36);
}

TEST_F(Harvest, SlotsSproutingUnderAHeldPointerAreHarvested) {
  enterField();
  run("press mk9\nframes 2\n");
  state().k[9] = 1;
  run("frames 1\n");
  EXPECT_EQ(state().k[9], 0);
  EXPECT_EQ(state().getk[1], 1);
}

TEST_F(Harvest, PointsAreCappedAfterEveryHarvest) {
  struct Case {
    int32_t point, kind, after;
  } cases[] = {
      {99'999'990, 26, 99'999'999},
      {2'147'483'000, 30, 99'999'999},  // above the cap from a save read after the entry
      {0, 2, 1},                        // a withered slot is kind 2
      {-10, 1, -6},                     // only the top is capped
  };
  enterField();
  for (const auto& c : cases) {
    state().point = c.point;
    state().k[14] = c.kind;
    run("press mk14\nframes 1\nrelease\n");
    EXPECT_EQ(state().point, c.after) << c.point << " + kind " << c.kind;
    EXPECT_EQ(game().picture("text_field")->text, std::to_string(c.after));
  }
}

TEST_F(Harvest, AFirstHarvestMarksTheKindAndARepeatPlaysAPickedVoice) {
  state().k[1] = 9;
  state().k[2] = 9;
  state().k[3] = 8;
  enterField();
  inHandler(&newitemcheck);
  for (const char* marker : {"mk1.newitem", "mk2.newitem", "mk3.newitem"}) {
    EXPECT_EQ(pictureState(marker), 2) << marker;
    EXPECT_TRUE(game().picture(marker)->playing);
  }
  run("sounds\npress mk1\nframes 1\n");
  EXPECT_EQ(state().seito[9], 1);
  EXPECT_EQ(state().evserihuno, 2);
  EXPECT_EQ(state().getk[9], 1);
  EXPECT_EQ(run("sounds\n"), "play get.mp3\n");
  EXPECT_EQ(pictureState("mk2.newitem"), 1);  // kind 9 is in the book now
  EXPECT_TRUE(game().picture("mk3.newitem")->playing);

  // Voices 1 and 30 come half as often: the value times 29, rounded, plus 1.
  struct Case {
    double draw;
    const char* sound;
  } cases[] = {{0.5, "play sound16.mp3\n"},
               {0.0, "play sound1.mp3\n"},
               {0.0172, "play sound1.mp3\n"},
               {0.0173, "play sound2.mp3\n"},
               {0.999, "play sound30.mp3\n"}};
  for (const auto& c : cases) {
    state().k[2] = 9;
    queue({c.draw});
    run("move mk2\nframes 1\n");
    EXPECT_EQ(run("sounds\n"), c.sound) << c.draw;
  }
  EXPECT_EQ(state().evserihuno, 2);
  EXPECT_EQ(state().getk[9], 6);
}

TEST_F(Harvest, WaitsForAPendingCouncilCommitSoNoPointIsLost) {
  copyToWorkingCopy(state());
  state().tmppoint = 500;  // after the council's purchases
  state().gamenflg = 2;
  state().k[1] = 1;
  state().seito[1] = 1;
  enterDuringPeriodOne();
  run("press mk1\nframes 10\n");
  EXPECT_EQ(state().k[1], 1);
  queueSpawnTick(1159, {});
  queue({0.0});
  run("wait 1000\n");
  EXPECT_EQ(state().gamenflg, 1);
  EXPECT_EQ(state().k[1], 0);
  EXPECT_EQ(state().point, 504);
}

}  // namespace
}  // namespace harvest
