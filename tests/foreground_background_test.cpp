/*
 * Runs a scripted game through background and foreground and checks what reaches the save file,
 * the display rate, the sounds and the state. A test feeds command text to a ScriptedGame,
 * compares the text that comes back, and changes the state directly between steps to tell a value
 * read from the file from one kept in memory. Going to the background stores the state and drops
 * the rate to 1; returning restores 24 and reads the save back when a game is loaded and the save
 * succeeded.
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

// Prefixed to a script so that the file exists before start reads it; put after start it would
// miss the startup read.
constexpr const char* kLoaded = "write-save point=5&evnowserihu=0&timhouti=1000\n";

TEST(ForegroundBackground, OnTheTitleWithoutASaveTheStartupValuesAreSaved) {
  ScriptedGame g;
  // The closing sounds command empties the sound log, so the last check of this test sees what the
  // two switches added: nothing.
  g.run("start\nframes 9\nskip 500\nsounds\n");
  EXPECT_EQ(g.run("background\nprint rate kaitenflg\n"), "rate=1\nkaitenflg=1\n");
  const std::string saved = saveFileText(g);
  EXPECT_EQ(saved.rfind("k1=0&", 0), 0u);
  EXPECT_NE(saved.find("&timhouti=" + std::to_string(g.session().wallClock()) + "&"), std::string::npos) << saved;
  EXPECT_NE(saved.find("&evnowserihu=-1&"), std::string::npos);
  EXPECT_EQ(g.run("foreground\nprint rate kaitenflg haneiflg yomikomikannryou\n"),
            "rate=24\nkaitenflg=0\nhaneiflg=0\nyomikomikannryou=0\n");
  EXPECT_EQ(g.run("sounds\n"), "");
}

TEST(ForegroundBackground, ReturningWithAGameLoadedReadsBackTheBackgroundSave) {
  ScriptedGame g;
  g.run(std::string(kLoaded) + "start\nframes 9\n");
  Game& game = g.game();
  // Point 9 goes into the save and 3 replaces it in memory, so finding 9 after the return proves a
  // read from the file. The minute skipped in between would show in timhouti if it were stamped
  // anew.
  game.state.point = 9;
  g.run("background\n");
  const double savedAt = game.state.timhouti;
  game.state.point = 3;
  game.state.haneiflg = 0;
  g.run("skip 60000\nforeground\n");
  EXPECT_EQ(game.state.point, 9);
  EXPECT_EQ(game.state.timhouti, savedAt);
  EXPECT_EQ(game.state.haneiflg, 1);
}

TEST(ForegroundBackground, MusicPausesAndRestartsFromItsBeginningOnlyWithAGameLoaded) {
  const struct {
    const char* save;
    bool music;
    const char* background;  // sounds, then saiseityu
    const char* foreground;
  } cases[] = {
      {kLoaded, true, "music-stop\nsaiseityu=2\n", "music 7\nsaiseityu=1\n"},
      {"", true, "music-stop\nsaiseityu=2\n", "saiseityu=2\n"},
      {kLoaded, false, "saiseityu=0\n", "saiseityu=0\n"},
  };
  // In the second row music plays without a loaded game: it stops on leaving and saiseityu stays 2
  // on return. In the third nothing was playing, so neither switch touches the sound.
  for (const auto& c : cases) {
    ScriptedGame g;
    g.run(std::string(c.save) + "start\nframes 9\n");
    Game& game = g.game();
    if (c.music) game.dispatch([&] { game.sound.BGM(7); });
    g.run("sounds\n");
    EXPECT_EQ(g.run("background\nsounds\nprint saiseityu\n"), c.background) << c.save << c.music;
    EXPECT_EQ(g.run("foreground\nsounds\nprint saiseityu\n"), c.foreground) << c.save << c.music;
  }
}

TEST(ForegroundBackground, NothingIsSavedFromPositionOneUntilTheStartupReadHasEnded) {
  ScriptedGame g;
  g.run(std::string(kLoaded) + "start\nframes 9\n");
  Game& game = g.game();
  const std::string before = saveFileText(g);
  // Repeated so that a return, too, must leave the save protected while the game is put back at
  // position 1. The rate still drops to 1, as it does not depend on saving.
  for (int restart = 0; restart < 3; ++restart) {
    // The sound chain waits in the queue: position 1 is shown.
    game.dispatch([&] { game.sequence.moveTo(1, false); });
    ASSERT_EQ(game.sequence.position(), 1);
    game.goBackground();
    EXPECT_EQ(saveFileText(g), before);
    EXPECT_EQ(g.session().application().displayRate(), 1);
    game.goForeground();
    g.run("frames 10\n");
    ASSERT_EQ(game.sequence.position(), 11);
  }
  g.run("skip 1000\nbackground\n");
  EXPECT_NE(saveFileText(g), before);
  EXPECT_EQ(game.state.timhouti, static_cast<double>(g.session().wallClock()));
}

TEST(ForegroundBackground, AFailedBackgroundSaveIsNotUndoneOnReturn) {
  ScriptedGame g;
  // Writes fail from after the startup read, so the game is loaded and the file keeps point 5.
  // Reading it back on return would replace the 9 in memory; haneiflg is still set.
  g.run(std::string(kLoaded) + "start\nframes 9\nfail-writes on\n");
  Game& game = g.game();
  game.state.point = 9;
  game.state.haneiflg = 0;
  g.run("background\nforeground\n");
  EXPECT_NE(saveFileText(g).find("point=5&"), std::string::npos);
  EXPECT_EQ(game.state.point, 9);
  EXPECT_EQ(game.state.haneiflg, 1);
}

TEST(ForegroundBackground, ASaveThatCouldNotBeReadSurvivesTheBackgroundOnTheTitle) {
  ScriptedGame g;
  g.run(std::string(kLoaded) + "fail-reads on\nstart\nframes 9\n");
  const std::string before = saveFileText(g);
  EXPECT_TRUE(g.game().picture("syokikawin")->visible);
  // Two rounds, because the first return must not lift the protection of the unread file.
  g.run("background\nforeground\nbackground\nforeground\n");
  EXPECT_EQ(saveFileText(g), before);
  // The retry then reads it.
  EXPECT_EQ(g.run("fail-reads off\ntap bt_entersaido\nframes 10\nprint position yomikomikannryou point\n"),
            "position=11\nyomikomikannryou=1\npoint=5\n");
}

// Unlike a save whose read failed, a missing file or one with unusable content holds nothing to
// keep, so the startup values, imanorank 857 among them, are written over it.
TEST(ForegroundBackground, AMissingOrRejectedSaveIsOverwrittenByTheBackgroundOnTheTitle) {
  for (const char* save : {"delete-save\n", "write-save letters\n"}) {
    ScriptedGame g;
    g.run(std::string(save) + "start\nframes 9\nbackground\n");
    EXPECT_NE(saveFileText(g).find("&imanorank=857&"), std::string::npos) << save;
  }
}

}  // namespace
}  // namespace harvest
