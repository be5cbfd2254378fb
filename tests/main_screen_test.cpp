/*
 * Drives the field screen, position 21, with scripted taps, frames and waits, and checks the
 * state, pictures and sounds that follow. What a case sets before entering is input to the entry;
 * what it sets afterwards is picked up by the next frame's redraw or by the next tick. Purchases
 * travel between a live state and a working copy in the tmp fields: the exit to the council fills
 * the copy, and a later tick or exit commits it while gamenflg is 2. Spawns depend on random draws
 * queued beforehand, so these must be in place before the tick that uses them.
 */
#include "field/main_screen.h"

#include <gtest/gtest.h>

#include "field_fixture.h"
#include "scenes/scene_table.h"

namespace harvest {
namespace {

using testing::FieldTest;

class FieldScreen : public FieldTest {
 protected:
  // Asks the platform's timers instead of testing myTimer for zero, so a stale id left in the
  // state does not count as a running tick.
  bool fieldTicks() { return game().platform.timers.running(state().myTimer); }
};

// The cap is the largest eight-digit number. It is written back to the state, not just applied to
// the text.
TEST_F(FieldScreen, EntryCapsAndShowsThePoints) {
  state().point = 150'000'000;
  enterField();
  EXPECT_EQ(state().point, 99'999'999);
  EXPECT_EQ(game().picture("text_field")->text, "99999999");
}

TEST_F(FieldScreen, EntryStaysOnMainWithTheStoryButtonHiddenAndTheTickRunning) {
  enterField();
  EXPECT_EQ(run("frames 30\nprint position label\n"), "position=21\nlabel=main\n");
  EXPECT_FALSE(game().picture("bt_enterserihu")->visible);
  EXPECT_TRUE(fieldTicks());
}

TEST_F(FieldScreen, TheRedrawShowsSlotsSecretaryLevelsAndItem) {
  // Position and item follow separate rules, so each row tests both. The room chief appears in the
  // rows with evnowserihu 1 and above, the instructor in those with 2 and above. The item picture
  // shows itema only while itemflg is 1 and itema is not 0; otherwise it shows state 5, as in the
  // row with itema 3 and itemflg 0.
  struct Case {
    int32_t evnowserihu, itema, itemflg;
    bool roomChief, instructor;
    int item;
  } cases[] = {
      {-1, 5, 0, false, false, 5}, {0, 3, 1, false, false, 3}, {1, 3, 0, true, false, 5},
      {2, 0, 1, true, true, 5},    {30, 4, 1, true, true, 4},
  };
  enterField();
  for (const auto& c : cases) {
    state().evnowserihu = c.evnowserihu;
    state().itema = c.itema;
    state().itemflg = c.itemflg;
    state().k[2] = 17;
    state().senzokuhisyo = 3;
    state().kyoukan = 6;
    state().situtyou = 7;
    state().sisetu = 8;
    // One frame is enough for the redraw to carry the new state to the pictures.
    run("frames 1\n");
    // Hidden characters are parked at x -2000, so the test reads the position and not the visible
    // flag.
    EXPECT_EQ(game().picture("situtyoumc")->x, c.roomChief ? 362 : -2000) << c.evnowserihu;
    EXPECT_EQ(game().picture("kyoukanmc")->x, c.instructor ? 222 : -2000) << c.evnowserihu;
    EXPECT_EQ(pictureState("itemmc"), c.item) << c.itema << " " << c.itemflg;
    EXPECT_EQ(pictureState("mk1"), 100);
    EXPECT_EQ(pictureState("mk2"), 17);
    EXPECT_EQ(pictureState("hisyo"), 3);
    EXPECT_EQ(pictureState("kyoukanmc"), 6);
    EXPECT_EQ(pictureState("situtyoumc"), 7);
    EXPECT_EQ(pictureState("sisetumc"), 8);
  }
}

TEST_F(FieldScreen, ThePictureBookButtonLightsOnceKindOneWasHarvested) {
  enterField();
  // The lamp is decided by the redraw, so every change to seito needs a frame before it can be
  // seen.
  run("frames 1\n");
  EXPECT_EQ(pictureState("meibo"), 1);
  state().seito[1] = 1;
  run("frames 1\n");
  EXPECT_EQ(pictureState("meibo"), 2);
  state().seito[1] = 0;
  run("frames 1\n");
  EXPECT_EQ(pictureState("meibo"), 2);  // never set back
}

TEST_F(FieldScreen, TheTickIsIdleWhileAReplayIsDueOrInTheBackground) {
  enterDuringPeriodOne();
  // Each pass raises one flag alone, after clearing both, so that either flag is shown to hold the
  // tick back by itself.
  for (int32_t GameState::*flag : {&GameState::haneiflg, &GameState::kaitenflg}) {
    state().haneiflg = 0;
    state().kaitenflg = 0;
    state().*flag = 1;
    // A pending commit and a visible loadmc are what a working tick would change: it would set
    // gamenflg to 1 and hide the picture.
    state().gamenflg = 2;
    game().setVisible("loadmc", true);
    // These draws are bait. A tick that ran its step would take them from the queue and fill slot
    // 1.
    queueSpawnTick(1159, {{1, 0.5}});
    const size_t queued = play.session().random().queuedCount();
    // Calls the tick's handler directly, so the result does not depend on whether the timer would
    // have fired.
    inHandler(&onTimer);
    EXPECT_EQ(play.session().random().queuedCount(), queued);
    EXPECT_EQ(state().k[1], 0);
    EXPECT_EQ(state().gamenflg, 2);
    EXPECT_TRUE(game().picture("loadmc")->visible);
    // The unused draws must go, or they would still be queued when the next flag is tried.
    play.session().random().clearQueue();
  }
}

TEST_F(FieldScreen, TheCommitComesAfterTheFirstTicksStepWhichKeepsTheOldRankAndOdds) {
  // The whole working copy is filled first, because the commit writes it back over the live state.
  // The fields not changed below then keep their values.
  copyToWorkingCopy(state());
  state().tmpimanorank = 1001;
  state().tmpkyoukan = 10;
  state().tmppoint = 1234;
  state().tmpkyoukankounyuu[10] = 1;
  state().tmparubamukounyuu[35] = 1;
  state().gamenflg = 2;
  enterDuringPeriodOne();
  game().setVisible("loadmc", true);
  // 0.99 below rank 1 is 848, kind 3; below rank 10 it is 990, kind 29.
  queueSpawnTick(1159, {{1, 0.99}});
  // The first tick spawns and only then commits. With the commit first, the same draw would be
  // judged by rank 10 and slot 1 would hold kind 29 instead of 3.
  run("wait 1000\n");
  EXPECT_EQ(state().k[1], 3);
  EXPECT_EQ(state().gamenflg, 1);
  EXPECT_EQ(state().imanorank, 1001);
  EXPECT_EQ(state().kyoukan, 10);
  EXPECT_EQ(state().kyoukankounyuu[10], 1);
  EXPECT_EQ(state().arubamukounyuu[35], 1);
  EXPECT_EQ(state().point, 1234);
  EXPECT_EQ(game().picture("text_field")->text, "1234");
  EXPECT_EQ(state().hasseikakuritu, 1069);  // recomputed with instructor 10
  EXPECT_FALSE(game().picture("loadmc")->visible);
  // The commit has lowered the odds from 1159 to 1069, so the second tick must be queued with the
  // new figure. It draws the same 0.99 and now gets kind 29, by the new rank.
  queueSpawnTick(1069, {{2, 0.99}});
  run("wait 1000\n");
  EXPECT_EQ(state().k[2], 29);
}

TEST_F(FieldScreen, AfterARestartTheOddsOfAStoredPeriodThatIsOverStayInForce) {
  // What a start-up read leaves when the save's period ended while away.
  state().timeset = 5;
  // Both times lie in the past, timhouti 600000 further back than hun, so the period is already
  // over when the field is entered.
  state().hun = now() - 600000;
  state().timhouti = now() - 1200000;
  state().kyoukan = 3;
  state().sisetu = 4;
  state().senzokuhisyo = 2;
  enterField();
  EXPECT_EQ(state().timeset, 0);  // the split found the period over
  // The terms add up to 5100 here and to 23860 below. The entry clears timeset but leaves these
  // odds standing, while all five lamps show state 1.
  EXPECT_EQ(state().hasseikakuritu, 5000 + 170 - 40 - 30);
  EXPECT_EQ(state().karerukakuritu, 8000 + 40 + 20 - 200 + 16000);
  for (const char* lamp : {"min15", "min30", "hr1", "hr3", "hr8"}) EXPECT_EQ(pictureState(lamp), 1) << lamp;
}

TEST_F(FieldScreen, TheCouncilExitFillsTheWorkingCopyAndEndsTheVisit) {
  state().point = 777;
  state().kyoukankounyuu[5] = 1;
  state().arubamukounyuu[35] = 1;
  state().imanorank = 934;
  state().kyoukan = state().sisetu = state().situtyou = 4;  // rank 4, which the council's redraw keeps
  state().itemflg = 1;
  state().itema = 3;
  state().evserihunornd = 4;
  enterDuringPeriodOne();
  // Puts the tap animation in mid-play, to show that leaving clears its flag; left at 1 it would
  // outlive the visit.
  state().iintyotapugokityuu = 1;
  game().playFrom("hisyo.ugoki", 80);
  // The leading sounds command empties the log, so that the next one lists only what the tap
  // caused.
  run("sounds\ntap bt_enterue1\n");
  EXPECT_EQ(run("print position label\nsounds\n"), "position=22\nlabel=seitokai1\nplay mosuou.mp3\nmusic 7\n");
  EXPECT_EQ(state().tmppoint, 777);
  EXPECT_EQ(state().tmpkyoukankounyuu[5], 1);
  EXPECT_EQ(state().tmparubamukounyuu[35], 1);
  EXPECT_EQ(state().tmpimanorank, 934);
  EXPECT_EQ(state().tmpitemflg, 1);
  EXPECT_EQ(state().tmpitema, 3);
  EXPECT_EQ(state().tmpevserihunornd, 4);
  EXPECT_EQ(state().iintyotapugokityuu, 0);
  EXPECT_EQ(state().myTimer, 0);
  EXPECT_EQ(state().gamenflg, 0);  // unchanged
  // Nothing of the field runs on: no tick draws, no redraw.
  queueSpawnTick(1159, {{1, 0.5}});
  run("wait 3000\n");
  EXPECT_EQ(state().k[1], 0);
}

// Leaving before the first tick has to commit the old working copy before filling the new one. In
// the other order the live 1000 points would replace the 40 left after shopping, and instructor 5
// would be lost.
TEST_F(FieldScreen, BackToTheCouncilBeforeTheCommitKeepsTheLastVisitsPurchases) {
  copyToWorkingCopy(state());
  state().tmpkyoukan = 5;
  state().tmpkyoukankounyuu[5] = 1;
  state().tmppoint = 40;
  state().point = 1000;
  state().gamenflg = 2;
  enterDuringPeriodOne();
  run("tap bt_enterue1\n");
  EXPECT_EQ(state().kyoukan, 5);
  EXPECT_EQ(state().tmpkyoukan, 5);
  EXPECT_EQ(state().tmpkyoukankounyuu[5], 1);
  EXPECT_EQ(state().point, 40);
  EXPECT_EQ(state().tmppoint, 40);
  EXPECT_EQ(state().gamenflg, 1);
}

TEST_F(FieldScreen, ThePictureBookOpensOnlyOnceKindOneWasHarvested) {
  enterDuringPeriodOne();
  run("sounds\ntap bt_enterue3\n");
  EXPECT_EQ(run("print position\nsounds\n"), "position=21\n");
  EXPECT_TRUE(fieldTicks());
  // The sound is picked by one draw split at a half: 0.49 gives the first and 0.5 already the
  // second.
  struct Case {
    double draw;
    const char* sound;
    const char* music;  // the book's track plays on from the first case
  } cases[] = {{0.49, "play zukan1.mp3\n", "music 8\n"}, {0.5, "play zukan2.mp3\n", ""}};
  state().seito[1] = 1;
  for (const auto& c : cases) {
    // The previous case ended on position 32, so the field must be entered again to tap its
    // button.
    enterField();
    state().iintyotapugokityuu = 1;
    run("sounds\n");
    queue({c.draw});
    run("tap bt_enterue3\n");
    EXPECT_EQ(run("print position label\nsounds\n"), std::string("position=32\nlabel=zukan\n") + c.sound + c.music);
    EXPECT_EQ(state().iintyotapugokityuu, 0);
    EXPECT_EQ(state().myTimer, 0);
  }
}

const scenes::SceneLine kHelpLine[] = {{"1", "", "", "help", "", "", "", "", "", ""}};
const scenes::SceneLine kAfterClearLine[] = {{"1", "", "", "after clear", "", "", "", "", "", ""}};
const scenes::SceneScriptData kHelp{2, kHelpLine};
const scenes::SceneScriptData kAfterClearHelp{230, kAfterClearLine};
// Stands in for the scene table with just the two help scenes. Every other id gives null, so a
// wrong id cannot start a scene.
const scenes::SceneScriptData* helpScenes(int32_t id) {
  return id == 2 ? &kHelp : id == 230 ? &kAfterClearHelp : nullptr;
}

// With kuriaflg 0 the tap must look up scene 2, with 1 scene 230. The fourth column of the scene's
// line is the text that arrives in evtext.
TEST_F(FieldScreen, HelpStartsItsSceneByTheStorysEnd) {
  game().sceneLookup = &helpScenes;
  struct Case {
    int32_t kuriaflg;
    const char* text;
  } cases[] = {{0, "help"}, {1, "after clear"}};
  for (const auto& c : cases) {
    enterDuringPeriodOne();
    state().kuriaflg = c.kuriaflg;  // after the entry's read of the last exit's save
    run("sounds\ntap bt_enterue4\n");
    EXPECT_EQ(run("print position\nsounds\n"), "position=163\nplay help.mp3\n");
    // An assertion, not an expectation, because the next line indexes the first element.
    ASSERT_EQ(state().evtext.size(), 1u);
    EXPECT_EQ(state().evtext[0], c.text);
    EXPECT_EQ(state().myTimer, 0);
  }
}

// A failed lookup must leave everything as it was: no sound, no move and the tick still running.
// The scene therefore has to be found before the field is shut down.
TEST_F(FieldScreen, HelpWithoutItsSceneLeavesTheFieldRunning) {
  game().sceneLookup = [](int32_t) -> const scenes::SceneScriptData* { return nullptr; };
  enterDuringPeriodOne();
  run("sounds\ntap bt_enterue4\n");
  EXPECT_EQ(run("print position\nsounds\n"), "position=21\n");
  EXPECT_TRUE(fieldTicks());
}

}  // namespace
}  // namespace harvest
