// The prologue, help, the endings, the outbursts and the scene after the
// end, from the real table, played through the scene player.
#include <gtest/gtest.h>

#include <deque>

#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::ScriptedGame;

// Plays the scene on screen until the scene screen is left or another
// scene starts, tapping the next button and taking `options` at choices.
// Returns the position it ends on.
int playScene(ScriptedGame& sg, std::deque<int> options) {
  Game& g = sg.game();
  // The text serves as the scene's identity: when it changes, another scene has started, even if
  // the position is still in the scene range.
  const std::vector<std::string> start = g.state.evtext;
  auto shown = [&](const std::string& name) {
    const platform::Picture* pic = g.picture(name);
    return pic && g.stage.shown(*pic);
  };
  // The limit keeps a stuck scene from hanging the test; the position it is stuck at is then
  // returned.
  for (int guard = 0; guard < 2000; ++guard) {
    int pos = g.sequence.position();
    if (pos < 163 || pos > 168 || g.state.evtext != start) break;
    sg.run("frames 1\n");
    // Taps are tried only at position 168 with no move pending; in the other positions the scene
    // just gets more frames.
    if (g.sequence.position() != 168 || g.sequence.hasPendingMove()) continue;
    if (shown("bt_serihu")) {
      sg.run("tap bt_serihu\n");
    } else if (shown("bt_sentaku1")) {
      if (options.empty()) {
        // Non-fatal because gtest's fatal checks need a function that returns void; the break ends
        // the scene instead.
        ADD_FAILURE() << "a choice with no option left to take";
        break;
      }
      sg.run("tap bt_sentaku" + std::to_string(options.front()) + "\n");
      options.pop_front();
    }
  }
  // Options left over mean that the scene offered fewer choices than the caller expected.
  EXPECT_TRUE(options.empty()) << options.size() << " options left";
  return g.sequence.position();
}

// The music events since the last look, without the one-shot sounds.
std::string music(ScriptedGame& sg) {
  std::string out, all = sg.run("sounds\n");
  // Cuts the output at its newlines, so each line has to end in one. The prefix test keeps
  // music-stop as well as music.
  for (size_t at = 0, end; at < all.size(); at = end + 1) {
    end = all.find('\n', at);
    std::string line = all.substr(at, end - at);
    if (line.rfind("music", 0) == 0) out += line + "\n";
  }
  return out;
}

// A loaded game on the title, with a save holding `save`.
struct Loaded {
  explicit Loaded(const std::string& save) { sg.run("write-save " + save + "\nstart\nframes 9\n"); }
  ScriptedGame sg;
};

TEST(StoryFrameScenes, ANewGamePlaysThePrologueToItsEndAndCommitsIntoTheField) {
  // Both answers to the prologue's choice must lead to the same state, music and save.
  for (int option : {1, 2}) {
    ScriptedGame sg;
    // The sound log is read just before the tap, so the later check sees only the music that
    // follows it.
    sg.run("start\nframes 9\nskip 5000\nsounds\ntap bt_enterinit\n");
    Game& g = sg.game();
    ASSERT_EQ(g.sequence.position(), 163);
    EXPECT_EQ(g.state.evtext.size(), 73u);
    EXPECT_EQ(playScene(sg, {option}), 21) << option;
    EXPECT_EQ(sg.run("print evnowserihu evserihuno tmprnd4 lvtuzu lvtuzutmp\n"),
              "evnowserihu=0\nevserihuno=0\ntmprnd4=1\nlvtuzu=1\nlvtuzutmp=0\n");
    EXPECT_EQ(music(sg), "music 1\nmusic-stop\nmusic 3\nmusic-stop\n");
    std::string saved = sg.run("show-save\n");
    EXPECT_NE(saved.find("&evnowserihu=0&"), std::string::npos);
    EXPECT_NE(saved.find("lvtuzu=1&"), std::string::npos);
  }
}

TEST(StoryFrameScenes, EachEndsWhereItShould) {
  struct Case {
    int32_t scene;
    // Scene 2 comes three times, once for each answer to its choice. Scene 212 is the one that
    // leaves for 22 instead of 21.
    std::deque<int> options;
    int position;  // where the scene screen is left for
  } cases[] = {
      {2, {1}, 21},  {2, {2}, 21},  {2, {3}, 21},  {205, {}, 21}, {206, {}, 21}, {207, {}, 21},
      {208, {}, 21}, {209, {}, 21}, {210, {}, 21}, {211, {}, 21}, {212, {}, 22}, {500, {}, 21},
  };
  for (const Case& c : cases) {
    Loaded l("evnowserihu=3&evserihuno=1&timhouti=1000");
    l.sg.run("serihu " + std::to_string(c.scene) + "\n");
    EXPECT_EQ(playScene(l.sg, c.options), c.position) << c.scene;
  }
}

TEST(StoryFrameScenes, HelpAndTheSynopsisCommitNothing) {
  for (int32_t scene : {2, 212}) {
    Loaded l("evnowserihu=3&evserihuno=1&timhouti=1000");
    Game& g = l.sg.game();
    // A pending change is planted before the scene. A commit would carry it over, so it must still
    // be 5 afterwards, with lvkanopi at 0 and the save text the same to the letter.
    g.state.lvkanopitmp = 5;
    l.sg.run("serihu " + std::to_string(scene) + "\n");
    playScene(l.sg, scene == 2 ? std::deque<int>{1} : std::deque<int>{});
    EXPECT_EQ(g.state.lvkanopitmp, 5) << scene;
    EXPECT_EQ(l.sg.run("print evnowserihu lvkanopi\n"), "evnowserihu=3\nlvkanopi=0\n") << scene;
    EXPECT_EQ(l.sg.run("show-save\n"), "evnowserihu=3&evserihuno=1&timhouti=1000\n") << scene;
  }
}

TEST(StoryFrameScenes, AnOutburstCommitsItsCode) {
  Loaded l("evnowserihu=3&kizutuzu=40&timhouti=1000");
  l.sg.run("serihu 209\n");
  playScene(l.sg, {});
  // The save starts kizutuzu at 40 and the outburst brings it down to 20, while the other two kizu
  // values end at 4. The story step stays at 3.
  EXPECT_EQ(l.sg.run("print kizukanopi kizutuzu kizuhoseri lvkanopi lvtuzu tomohoseri evnowserihu\n"),
            "kizukanopi=4\nkizutuzu=20\nkizuhoseri=4\nlvkanopi=-4\nlvtuzu=-4\ntomohoseri=-8\nevnowserihu=3\n");
}

TEST(StoryFrameScenes, EveryEndingGoesOnToTheSceneAfterTheEndUncommitted) {
  for (int32_t ending : {201, 202, 203, 204}) {
    Loaded l("evnowserihu=29&evserihuno=1&tmprnd4=1&timhouti=1000");
    Game& g = l.sg.game();
    l.sg.run("sounds\nserihu " + std::to_string(ending) + "\n");
    playScene(l.sg, {});
    // playScene stops as soon as the text changes, so the next scene is loaded here but has not
    // begun: its 31 lines are in place and the line count is still 0.
    EXPECT_EQ(g.state.evtext.size(), 31u) << ending;
    EXPECT_EQ(g.state.mojicount, 0) << ending;
    EXPECT_EQ(l.sg.run("print evnowserihu kuriaflg\n"), "evnowserihu=29\nkuriaflg=0\n") << ending;
    // The new scene's music starts only with its next frame, so one is run before the log is read.
    // The music is stopped and started again even where both scenes use track 6.
    l.sg.run("frames 1\n");
    std::string track = ending == 204 ? "5" : "6";
    EXPECT_EQ(music(l.sg), "music " + track + "\nmusic-stop\nmusic 6\n") << ending;
  }
}

TEST(StoryFrameScenes, TheSceneAfterTheEndKeepsOrResetsByItsFivePaths) {
  struct Case {
    // These five lists are all the ways through: a second answer of 2 after a first 1 leads to one
    // more choice, and the other paths end after two.
    std::deque<int> options;
    bool reset;
  } cases[] = {
      {{1, 1}, false}, {{1, 2, 1}, true}, {{1, 2, 2}, false}, {{2, 1}, true}, {{2, 2}, false},
  };
  for (const Case& c : cases) {
    Loaded l("evnowserihu=29&evserihuno=1&tmprnd4=1&timhouti=1000");
    l.sg.run("serihu 230\n");
    int end = playScene(l.sg, c.options);
    if (c.reset) {
      // Positions below 11 come before the title.
      EXPECT_LT(end, 11);  // start-up runs again
      EXPECT_EQ(l.sg.run("show-save\n"), "\n");
      // More than start-up needs, so the title is surely reached before the values are read.
      l.sg.run("frames 20\n");
      EXPECT_EQ(l.sg.run("print position evnowserihu kuriaflg\n"), "position=11\nevnowserihu=-1\nkuriaflg=0\n");
    } else {
      // A kept game is committed: the step goes from 29 to 30, and kuriaflg is set both in the
      // state and in the save.
      EXPECT_EQ(end, 21);
      EXPECT_EQ(l.sg.run("print evnowserihu kuriaflg\n"), "evnowserihu=30\nkuriaflg=1\n");
      EXPECT_NE(l.sg.run("show-save\n").find("kuriaflg=1"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace harvest
