/*
 * Starts the game with different save files and follows the title screen, position 11, to the
 * prologue at 163, the field at 21, a retry or the end of the run. The save is put in place before
 * "start", since the start-up reads it, and the result of that read decides whether the window
 * syokikawin shows and which buttons act. The tests then compare the position, the sounds and the
 * text of the file, which shows whether a button saved.
 */
#include <gtest/gtest.h>

#include "save_fixture.h"
#include "shell/game.h"
#include "shell/save_file.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::saveFileText;
using testing::ScriptedGame;

constexpr scenes::SceneLine kPrologueLines[] = {
    {"1", "", "", "", "", "", "", "", "", ""},
};
constexpr scenes::SceneScriptData kPrologue{1, kPrologueLines};
const scenes::SceneScriptData* prologueOnly(int32_t id) { return id == 1 ? &kPrologue : nullptr; }

// A game on the title, after the lines before "start"; the scene table
// holds only the prologue.
struct TitleGame {
  explicit TitleGame(const std::string& before) {
    // Set before the script runs, so no scene but id 1 can be found from the first update on.
    g.game().sceneLookup = &prologueOnly;
    g.run(before + "start\nframes 9\n");
  }
  Game& game() { return g.game(); }
  bool windowShown() { return game().picture("syokikawin")->visible; }
  ScriptedGame g;
};

TEST(Title, TheWindowShowsExactlyWhenNoSaveWasApplied) {
  const struct {
    // A missing file, an empty one, one without a key and value, and one that cannot be read all
    // count as no save, while a single pair such as k1=5 is enough.
    const char* before;
    bool shown;
  } cases[] = {
      {"", true},
      {"write-save\n", true},
      {"write-save letters\n", true},
      {"write-save evnowserihu=0\nfail-reads on\n", true},
      {"write-save evnowserihu=0\n", false},
      {"write-save k1=5\n", false},
  };
  for (const auto& c : cases) {
    TitleGame t(c.before);
    ASSERT_EQ(t.game().sequence.position(), 11) << c.before;
    EXPECT_EQ(t.windowShown(), c.shown) << c.before;
    EXPECT_EQ(t.g.run("sounds\n"), "play op.mp3\n") << c.before;
  }
}

TEST(Title, AFirstStartBeginsANewGameWithTheStartupValuesSaved) {
  TitleGame t("");
  // No save: the start button does nothing and stays attached.
  t.g.run("tap bt_enter\n");
  EXPECT_EQ(t.game().sequence.position(), 11);
  EXPECT_EQ(saveFileText(t.g), "<absent>");
  EXPECT_NE(t.game().tapHandler("bt_enter"), nullptr);

  t.g.run("skip 5000\ntap bt_enterinit\n");
  Game& game = t.game();
  EXPECT_EQ(game.sequence.position(), 163);
  EXPECT_EQ(game.state.yomikomikannryou, 1);
  EXPECT_EQ(game.state.haneiflg, 1);  // the read found the save just written
  const std::string saved = saveFileText(t.g);
  EXPECT_NE(saved.find("&timhouti=" + std::to_string(t.g.session().wallClock()) + "&"), std::string::npos);
  EXPECT_NE(saved.find("&imanorank=857&senzokuhisyo=1&hisyokounyuu1=1&"), std::string::npos);
  EXPECT_NE(saved.find("&evserihuno=1&evnowserihu=-1&"), std::string::npos);
  // Building the text again from the state gives the same file, so reading it back changed no
  // stored value.
  EXPECT_EQ(saved, buildSaveText(game.state));
}

TEST(Title, TheStartButtonPlaysThePrologueWhenItIsDueElseGoesToTheField) {
  const struct {
    // The prologue is due only when both values match: the second and third saves each change one
    // of them and go to the field.
    const char* save;
    bool prologue;
  } cases[] = {
      {"evnowserihu=-1&evserihuno=1&point=42&timhouti=1000", true},
      {"evnowserihu=0&evserihuno=1&point=42&timhouti=1000", false},
      {"evnowserihu=-1&evserihuno=2&point=42&timhouti=1000", false},
  };
  for (const auto& c : cases) {
    TitleGame t(std::string("write-save ") + c.save + "\n");
    Game& game = t.game();
    // Tells memory from file: a read without the save before it would bring back 42.
    game.state.point = 7;  // not in the file
    t.g.run("sounds\nskip 5000\ntap bt_enter\n");
    EXPECT_EQ(game.tapHandler("bt_enter"), nullptr) << c.save;
    if (c.prologue) {
      EXPECT_EQ(game.sequence.position(), 163) << c.save;
      EXPECT_EQ(t.g.run("sounds\n"), "");
      // Saved, then read back: the memory's values stand.
      EXPECT_EQ(game.state.point, 7);
      EXPECT_EQ(game.state.timhouti, static_cast<double>(t.g.session().wallClock()));
      EXPECT_NE(saveFileText(t.g).find("&point=7&"), std::string::npos);
    } else {
      // The first tap took the handler away, so the second adds no sound.
      EXPECT_EQ(t.g.run("tap bt_enter\nsounds\n"), "play zukyun1.mp3\n") << c.save;
      EXPECT_EQ(t.g.run("frames 9\nprint position\nframes 1\nprint position\n"), "position=20\nposition=21\n");
      // The way to the field writes nothing, so the file is still the text the test put there.
      EXPECT_EQ(saveFileText(t.g), std::string(c.save));
    }
  }
}

TEST(Title, TheWindowButtonsActOnlyWithoutALoadedGame) {
  for (const char* button : {"bt_enterinit", "bt_entersaido", "bt_enterend"}) {
    // With this save applied the window is hidden, and taps on its buttons must change neither the
    // position nor the file.
    TitleGame t("write-save evnowserihu=0&timhouti=1000\n");
    t.g.run(std::string("tap ") + button + "\n");
    EXPECT_EQ(t.game().sequence.position(), 11) << button;
    EXPECT_FALSE(t.g.session().application().quitRequested()) << button;
    EXPECT_EQ(saveFileText(t.g), "evnowserihu=0&timhouti=1000") << button;
    EXPECT_NE(t.game().tapHandler("bt_enter"), nullptr) << button;
  }
}

TEST(Title, RetryStartsAgainAndReadsTheSaveAgain) {
  // The save itself is good but cannot be read, so the title treats it as missing.
  TitleGame t("write-save evnowserihu=0&point=5\nfail-reads on\n");
  EXPECT_TRUE(t.windowShown());
  // Drops the first start's events, so that the loads counted below come from the retry alone.
  t.g.session().audio().takeEvents();
  t.g.run("fail-reads off\ntap bt_entersaido\n");
  size_t loads = 0;
  for (const auto& e : t.g.session().audio().events())
    if (e.kind == platform::RecordingAudio::Event::Kind::Load) ++loads;
  EXPECT_EQ(loads, 70u);
  // The first "sounds" prints nothing, because the music starts only within the nine updates that
  // lead back to the title.
  EXPECT_EQ(t.g.run("sounds\nframes 9\nprint position yomikomikannryou point\nsounds\n"),
            "position=11\nyomikomikannryou=1\npoint=5\nplay op.mp3\n");
  EXPECT_FALSE(t.windowShown());
}

TEST(Title, QuitEndsTheRunWithoutSaving) {
  TitleGame t("");
  t.g.run("tap bt_enterend\n");
  EXPECT_TRUE(t.g.session().application().quitRequested());
  EXPECT_EQ(saveFileText(t.g), "<absent>");
}

}  // namespace
}  // namespace harvest
