#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

// Plays the whole story as a player would, from a new game to the end,
// taking the story button whenever a scene is due and picking choices by
// a seeded roll. Each scene must come back to the field (or the council)
// by itself; no path may strand the player.
class StoryPlaythrough : public ::testing::TestWithParam<uint64_t> {
 protected:
  Game& g() { return play_.game(); }
  GameState& s() { return play_.game().state; }

  bool shown(const char* name) {
    const platform::Picture* p = g().picture(name);
    return p && g().stage.shown(*p) && g().tapHandler(name);
  }

  // Plays the scene on screen to its end; returns the scenes' line count
  // shown, or -1 when it got stuck.
  int playScene(uint64_t& roll) {
    for (int step = 0; step < 2000; ++step) {
      const int pos = g().sequence.position();
      if (pos == 21 || pos == 22 || pos == 11) return step;
      if (pos == 168) {
        const char* choices[] = {"bt_sentaku1", "bt_sentaku2", "bt_sentaku3"};
        int offered = 0;
        for (const char* c : choices) offered += shown(c) ? 1 : 0;
        roll = roll * 6364136223846793005ull + 1442695040888963407ull;
        // From the last step on, the first answer is always taken: after
        // the ending it keeps the game rather than emptying the save.
        const bool last = s().evnowserihu >= 29;
        if (offered > 0) {
          const uint64_t pick = last ? 0 : (roll >> 33) % static_cast<uint64_t>(offered);
          play_.run(std::string("tap ") + choices[pick] + "\n");
        } else if (shown("bt_serihu")) {
          play_.run("tap bt_serihu\n");
        } else {
          return -1;
        }
      }
      play_.run("frames 1\n");
    }
    return -1;
  }

  testing::ScriptedGame play_{GetParam()};
};

TEST_P(StoryPlaythrough, FromANewGameToTheEnd) {
  uint64_t roll = GetParam();
  play_.run("start\nframes 9\ntap bt_enterinit\n");
  ASSERT_GE(playScene(roll), 0) << "the prologue";
  ASSERT_EQ(s().evnowserihu, 0);
  std::set<int32_t> steps;
  for (int visit = 0; visit < 200 && s().kuriaflg == 0; ++visit) {
    play_.run("frames 30\n");
    ASSERT_EQ(g().sequence.position(), 21) << "visit " << visit;
    // Tickets stand in for the harvests that would have earned them.
    s().evserihuno = 1;
    s().evserihunornd = 1;
    g().setVisible("bt_enterserihu", true);
    const int32_t before = s().evnowserihu;
    play_.run("tap bt_enterserihu\n");
    ASSERT_NE(g().sequence.position(), 21) << "no scene started at step " << before << ", tmprnd4 " << s().tmprnd4;
    ASSERT_GE(playScene(roll), 0) << "stuck at step " << before << " line " << s().mojicount;
    if (g().sequence.position() == 11) FAIL() << "a reset before the end";
    if (s().evnowserihu != before) steps.insert(s().evnowserihu);
  }
  EXPECT_EQ(s().kuriaflg, 1);
  EXPECT_EQ(s().evnowserihu, 30);
  EXPECT_EQ(steps.size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoryPlaythrough, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

}  // namespace
}  // namespace harvest
