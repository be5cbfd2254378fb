/*
 * Plays the gallery screens, where a tap on the figure starts a stretch of animation and one
 * random voice. The tap sets iintyotapugokityuu, which makes further taps do nothing until the
 * animation's end or the back button clears it. The tests enter a gallery position directly or
 * through the council menu, tap, and compare the animation's state, the guard and the sound log,
 * which is emptied by each read.
 */
#include <gtest/gtest.h>

#include <string>

#include "council_fixture.h"

namespace harvest {
namespace {

class Gallery : public testing::CouncilTest {
 protected:
  void SetUp() override {
    CouncilTest::SetUp();
    playTrack(7);  // the council's music, as on arrival from its main page
  }
  // Looked up at each call, because arriving on another screen builds its pictures anew and a kept
  // reference would not follow.
  const platform::Picture& animation() { return *game().picture("tmp.ugoki"); }
};

TEST_F(Gallery, EachSecretaryHasHerOwnScreenReachedFromTheWorkingCopy) {
  s().tmppoint = 1600;
  enter(23);
  run("tap bt_menu7\ntap bt_menu11\ntap bt_menu12\ntap bt_menu11\ntap bt_menu10\n");
  // A precondition: the taps must leave the working copy at 2 while the committed value is 1, or
  // label iintyo2 would not show which of the two chose the screen.
  ASSERT_EQ(s().tmpsenzokuhisyo, 2);
  EXPECT_EQ(s().senzokuhisyo, 1);  // nothing committed yet
  sounds();
  run("tap bt_iintyogal\n");
  EXPECT_EQ(run("print label\n"), "label=iintyo2\n");
  EXPECT_NE(game().picture("tmp.ugoki.ugokimotoB0"), nullptr);
  EXPECT_EQ(game().picture("tmp.ugoki.ugokimoto0"), nullptr);
  EXPECT_EQ(sounds(), "play click1.mp3\n");  // the music goes on
}

TEST_F(Gallery, ATapStartsTheTapSegmentAndOneVoiceWhileTheGuardHolds) {
  enter(34);
  EXPECT_TRUE(animation().playing);
  run("rand 0.5\ntap bt_iintyo\n");
  EXPECT_EQ(s().iintyotapugokityuu, 1);
  EXPECT_EQ(animation().state, 75);
  EXPECT_TRUE(animation().playing);
  EXPECT_EQ(sounds(), "play i6.mp3\n");

  run("frames 3\ntap bt_iintyo\n");
  // Three updates on from 75. An accepted second tap would have put it back to 75 and logged a
  // voice.
  EXPECT_EQ(animation().state, 78);  // not restarted
  EXPECT_EQ(sounds(), "");
}

TEST_F(Gallery, TheTapFaceHoldsUntilThe56thUpdateWhichFreesTheGuard) {
  enter(35);
  auto allFaces = [this](int face) {
    for (int part = 0; part <= 7; ++part) {
      std::string name = "tmp.ugoki.ugokimotoB" + std::to_string(part);
      // Part 0 carries the face itself; for parts 1 to 7 it is the child ugokimotoB0 inside the
      // part.
      if (part != 0) name += ".ugokimotoB0";
      if (stateOf(name) != face) return false;
    }
    return true;
  };
  EXPECT_TRUE(allFaces(1));
  run("rand 0.5\ntap bt_iintyo\n");
  EXPECT_TRUE(allFaces(2));
  // From 75, 55 updates reach 130 with the guard still set. The next one returns to state 1, and
  // there the guard clears and the faces go back from 2 to 1.
  run("frames 55\n");
  EXPECT_EQ(animation().state, 130);
  EXPECT_EQ(s().iintyotapugokityuu, 1);
  EXPECT_TRUE(allFaces(2));
  run("frames 1\n");
  EXPECT_EQ(animation().state, 1);
  EXPECT_TRUE(animation().playing);
  EXPECT_EQ(s().iintyotapugokityuu, 0);
  EXPECT_TRUE(allFaces(1));
  sounds();
  run("rand 0\ntap bt_iintyo\n");
  EXPECT_EQ(sounds(), "play i1.mp3\n");
  EXPECT_EQ(animation().state, 75);
}

TEST_F(Gallery, VoiceRollGivesOneToTenWithTheEndsHalfAsLikely) {
  struct Case {
    const char* r;
    const char* voice;
  };
  enter(36);
  // The draw times 9, rounded, plus 1: 0.0555 gives 0.4995, so voice 1; 0.0556 gives 0.5004, so
  // voice 2. The ends get half a rounding step each, hence the pairs around 0.0555 and 0.9445.
  for (Case c : {Case{"0", "i1"}, Case{"0.0555", "i1"}, Case{"0.0556", "i2"}, Case{"0.5", "i6"}, Case{"0.9444", "i9"},
                 Case{"0.9445", "i10"}, Case{"0.999999", "i10"}}) {
    // The previous round's tap still holds the guard; without this reset the next tap would stay
    // silent.
    s().iintyotapugokityuu = 0;
    run(std::string("rand ") + c.r + "\ntap bt_iintyo\n");
    EXPECT_EQ(sounds(), std::string("play ") + c.voice + ".mp3\n") << c.r;
  }
}

TEST_F(Gallery, BackSetsTheAnimationIdleClearsTheGuardAndLeavesTheMusicRunning) {
  enter(37);
  // Ten updates are far short of the 56 that free the guard, so the 0 read below comes from the
  // back button.
  run("tap bt_iintyo\nframes 10\n");
  ASSERT_EQ(s().iintyotapugokityuu, 1);
  sounds();
  run("tap bt_iintyoback\n");
  EXPECT_EQ(run("print position iintyotapugokityuu saiseityu soundno\n"),
            "position=22\niintyotapugokityuu=0\nsaiseityu=1\nsoundno=7\n");
  EXPECT_EQ(sounds(), "play click1.mp3\n");

  // The next tap, in any gallery, is accepted.
  s().tmpsenzokuhisyo = 1;
  run("tap bt_iintyogal\n");
  sounds();
  run("tap bt_iintyo\n");
  EXPECT_EQ(s().iintyotapugokityuu, 1);
}

}  // namespace
}  // namespace harvest
