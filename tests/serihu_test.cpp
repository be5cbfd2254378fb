/*
 * Puts a two-line fixture behind the game's scene lookup and calls serihu inside a dispatch, once
 * with the id the lookup knows and then with ids it does not. Both tests begin at position 11,
 * reached after nine frames; a known id moves the sequence on to 163.
 */
#include <gtest/gtest.h>

#include "scenes/serihu.h"
#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

constexpr scenes::SceneLine kLines[] = {
    {"5", "", "", "", "", "", "4", "", "13", "3"},
    {"5", "23", "2", "ことば", "1", "", "", "", "1", ""},
};
constexpr scenes::SceneScriptData kFixture{7, kLines};

const scenes::SceneScriptData* fixtureLookup(int32_t id) { return id == 7 ? &kFixture : nullptr; }

TEST(Serihu, LoadsTheColumnsAndGoesToTheSceneScreen) {
  testing::ScriptedGame sg;
  sg.run("start\nframes 9\n");
  Game& g = sg.game();
  g.sceneLookup = &fixtureLookup;
  // Loading must reset this counter, while the season and the random number set below have to
  // survive it.
  g.state.mojicount = 4;
  g.state.kisetu = 1;
  g.state.randamno[2] = 99;
  g.dispatch([&] { serihu(g, 7); });
  EXPECT_EQ(g.sequence.position(), 163);
  EXPECT_TRUE(g.sequence.playing());
  EXPECT_EQ(g.state.mojicount, 0);
  ASSERT_EQ(g.state.evtext.size(), 2u);
  EXPECT_EQ(g.state.evtext[1], "ことば");
  EXPECT_EQ(g.state.evdousa[0], "13");
  EXPECT_EQ(g.state.kisetu, 1);
  EXPECT_EQ(g.state.randamno[2], 99);
}

TEST(Serihu, AnIdOutsideTheTableChangesNothing) {
  testing::ScriptedGame sg;
  sg.run("start\nframes 9\n");
  Game& g = sg.game();
  g.sceneLookup = &fixtureLookup;
  g.state.mojicount = 4;
  // The fixture lookup returns null for each of these.
  for (int32_t id : {0, 8, -7, 213, 501}) {
    g.dispatch([&] { serihu(g, id); });
    EXPECT_EQ(g.sequence.position(), 11);
    EXPECT_EQ(g.state.mojicount, 4);
    EXPECT_TRUE(g.state.evtext.empty());
  }
}

}  // namespace
}  // namespace harvest
