/*
 * Runs the scene-columns and serihu commands through ScriptedGame and compares their effect with
 * what scenes::findScene holds. scene-columns prints a scene and works before start, while serihu
 * puts a scene into the running game and needs start first. A bad argument to either ends in
 * status 2 with a message, but serihu with an unknown id that fits the range leaves the game as it
 * was.
 */
#include <gtest/gtest.h>

#include "scenes/scene_table.h"
#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::ScriptedGame;

TEST(SceneColumns, PrintsEveryLineWithItsTenEntriesInColumnOrder) {
  ScriptedGame g;
  // Eight tabs stand between the first and ninth entries, and the last tab is followed by an empty
  // tenth.
  EXPECT_EQ(g.run("scene-columns 500\n"), "20\t\t\t\t\t\t\t\t3\t\n20\t\t\t\t\t\t\t\t1\t\n");
  const auto* prologue = scenes::findScene(1);
  ASSERT_NE(prologue, nullptr);
  std::string out = g.run("scene-columns 1\n");
  std::string want;
  for (const auto& l : prologue->lines) {
    const std::string_view columns[] = {l.evhaikei, l.evhuku,    l.evhyoujou, l.evtext,  l.evmojiiro,
                                        l.evzerufa, l.evensyutu, l.evsentaku, l.evdousa, l.evkoukando};
    for (size_t i = 0; i < 10; ++i) want.append(columns[i]).push_back(i == 9 ? '\n' : '\t');
  }
  EXPECT_EQ(out, want);
}

TEST(SceneColumns, AnIdOutsideTheTableIsAnError) {
  for (const char* id : {"0", "213", "-1", "99999999999", "x"}) {
    ScriptedGame g;
    std::string out, err;
    EXPECT_EQ(g.status(std::string("scene-columns ") + id + "\n", &out, &err), 2) << id;
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("error: "), std::string::npos);
  }
}

TEST(SerihuCommand, StartsEveryTableSceneAndNothingElse) {
  ScriptedGame g;
  g.run("start\nframes 9\n");
  Game& game = g.game();
  for (int32_t id = -1; id <= 501; ++id) {
    const auto* scene = scenes::findScene(id);
    // Marks that a started scene overwrites and an unknown id leaves alone; the position isn't
    // enough, as it can still be 163 from the scene before.
    game.state.evtext.clear();
    game.state.mojicount = 5;
    int before = game.sequence.position();
    g.run("serihu " + std::to_string(id) + "\n");
    if (scene) {
      EXPECT_EQ(game.sequence.position(), 163) << id;
      EXPECT_EQ(game.state.mojicount, 0) << id;
      ASSERT_EQ(game.state.evtext.size(), scene->lines.size()) << id;
      EXPECT_EQ(game.state.evtext.back(), scene->lines.back().evtext) << id;
    } else {
      EXPECT_EQ(game.sequence.position(), before) << id;
      EXPECT_EQ(game.state.mojicount, 5) << id;
      EXPECT_TRUE(game.state.evtext.empty()) << id;
    }
  }
  std::string err;
  // 2^32 cut to 32 bits would be 0, so the error shows that the range is checked before narrowing.
  EXPECT_EQ(g.status("serihu 4294967296\n", nullptr, &err), 2);
  EXPECT_NE(err.find("out of range"), std::string::npos);
}

TEST(SerihuCommand, NeedsAStartedGame) {
  ScriptedGame g;
  std::string err;
  EXPECT_EQ(g.status("serihu 1\n", nullptr, &err), 2);
  EXPECT_NE(err.find("has not started"), std::string::npos);
}

}  // namespace
}  // namespace harvest
