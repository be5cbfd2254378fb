/*
 * Taps bt_iintyo on the field screen and checks what hisyo.ugoki, the face pictures under it, the
 * voice and the flag iintyotapugokityuu do during and after the tap. Scripts run through the
 * fixture move the game on one update at a time, and queued random draws fix which voice plays.
 * While the flag is 1 a further tap does nothing, so the tests check that it clears when the
 * animation ends, when the field is left and when the secretary changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/main_screen.h"
#include "field_fixture.h"

namespace harvest {
namespace {

using testing::FieldTest;

class RepresentativeTap : public FieldTest {
 protected:
  int ugoki() { return pictureState("hisyo.ugoki"); }
  int guard() { return state().iintyotapugokityuu; }
  // The eight faces of each of the four series.
  std::vector<std::string> faces() {
    std::vector<std::string> out;
    for (std::string series : {"ugokimoto", "ugokimotoB", "ugokimotoC", "ugokimotoD"}) {
      out.push_back("hisyo.ugoki." + series + "0");
      // Part 0 is a picture of its own, while parts 1 to 7 hold theirs one level down, as in
      // ugokimoto3.ugokimoto0.
      for (int part = 1; part <= 7; ++part)
        out.push_back("hisyo.ugoki." + series + std::to_string(part) + "." + series + "0");
    }
    return out;
  }
  bool allFaces(int face) {
    for (const std::string& f : faces())
      if (pictureState(f) != face) return false;
    return true;
  }
};

TEST_F(RepresentativeTap, TheGuardHoldsFor55UpdatesAndClearsOnThe56th) {
  enterField();
  queue({0.5});
  // The leading "sounds" takes out what entering the field logged, so the next one prints the
  // tap's voice alone.
  run("sounds\ntap bt_iintyo\n");
  EXPECT_EQ(run("sounds\n"), "play i6.mp3\n");  // 0.5 x 9 rounds to 5
  EXPECT_EQ(guard(), 1);
  EXPECT_EQ(ugoki(), 75);
  for (int update = 1; update <= 55; ++update) {
    run("frames 1\n");
    ASSERT_EQ(ugoki(), 75 + update);
    ASSERT_TRUE(allFaces(2)) << update;
    if (update == 30) {
      // This draw is bait: a tap that was accepted would use it up and leave the queue empty.
      queue({0.5});
      run("tap bt_iintyo\n");  // ignored: no restart, no voice
      EXPECT_EQ(ugoki(), 105);
      EXPECT_EQ(play.session().random().queuedCount(), 1u);
      play.session().random().clearQueue();
    }
  }
  EXPECT_EQ(guard(), 1);
  // The 55th update left the picture at 130; this one sends it back to 1.
  run("frames 1\n");
  EXPECT_EQ(guard(), 0);
  EXPECT_EQ(ugoki(), 1);
  EXPECT_TRUE(allFaces(1));
  EXPECT_TRUE(game().picture("hisyo.ugoki")->playing);
  queue({0.0});
  run("sounds\ntap bt_iintyo\n");
  EXPECT_EQ(run("sounds\n"), "play i1.mp3\n");
  EXPECT_EQ(ugoki(), 75);
}

TEST_F(RepresentativeTap, VoicesAreAPickFromOneToTen) {
  struct Case {
    double draw;
    // The edges lie where draw x 9 rounds up: 0.0555 gives 0.4995 and i1, 0.0556 gives 0.5004 and
    // i2.
    const char* sound;
  } cases[] = {{0.0, "play i1.mp3\n"}, {0.0555, "play i1.mp3\n"}, {0.0556, "play i2.mp3\n"}, {0.999, "play i10.mp3\n"}};
  enterField();
  for (const auto& c : cases) {
    // No update runs between the taps, so the guard must be cleared by hand or the next tap is
    // ignored.
    state().iintyotapugokityuu = 0;
    queue({c.draw});
    run("sounds\ntap bt_iintyo\n");
    EXPECT_EQ(run("sounds\n"), c.sound) << c.draw;
  }
}

TEST_F(RepresentativeTap, WithoutATapTheIdleLoopNeverLeavesItsFirst73States) {
  enterField();
  int highest = 0;
  for (int update = 0; update < 200; ++update) {
    run("frames 1\n");
    highest = std::max(highest, ugoki());
    ASSERT_TRUE(allFaces(1));
  }
  EXPECT_EQ(highest, 73);
  EXPECT_EQ(guard(), 0);
}

TEST_F(RepresentativeTap, LeavingTheFieldMidTapClearsTheGuardForTheNextVisit) {
  enterField();
  run("tap bt_iintyo\nframes 10\ntap bt_enterue1\n");
  EXPECT_EQ(guard(), 0);
  enterField();
  queue({0.0});
  run("sounds\ntap bt_iintyo\n");
  EXPECT_EQ(run("sounds\n"), "play i1.mp3\n");
  EXPECT_EQ(guard(), 1);
}

TEST_F(RepresentativeTap, TheFieldShowsTheSeriesOfTheSecretaryInService) {
  state().senzokuhisyo = 3;
  enterField();
  run("frames 1\n");
  EXPECT_EQ(pictureState("hisyo"), 3);
  EXPECT_TRUE(game().picture("hisyo.ugoki.ugokimotoC0")->visible);
  EXPECT_TRUE(game().picture("hisyo.ugoki.ugokimotoC7")->visible);
  EXPECT_FALSE(game().picture("hisyo.ugoki.ugokimoto0")->visible);
  EXPECT_FALSE(game().picture("hisyo.ugoki.ugokimotoD5")->visible);
}

TEST_F(RepresentativeTap, ACommitThatChangesTheSecretaryMidTapClearsTheGuard) {
  copyToWorkingCopy(state());
  state().tmpsenzokuhisyo = 2;
  state().gamenflg = 2;
  enterDuringPeriodOne();
  run("tap bt_iintyo\nframes 3\n");
  ASSERT_EQ(guard(), 1);
  queueSpawnTick(1159, {});
  // The commit falls within this wait: the guard is 1 before it and 0 after.
  run("wait 1000\n");
  EXPECT_EQ(state().senzokuhisyo, 2);
  EXPECT_EQ(guard(), 0);
  EXPECT_LT(ugoki(), 75);  // the new secretary's idle loop
  EXPECT_TRUE(game().picture("hisyo.ugoki")->playing);
  EXPECT_TRUE(allFaces(1));
  EXPECT_TRUE(game().picture("hisyo.ugoki.ugokimotoB0")->visible);
  EXPECT_FALSE(game().picture("hisyo.ugoki.ugokimoto0")->visible);
  queue({0.0});
  run("tap bt_iintyo\n");
  EXPECT_EQ(ugoki(), 75);
}

}  // namespace
}  // namespace harvest
