/*
 * Checks the council page at position 22, both as it arrives and as its buttons are tapped. The
 * tests edit the live state or its tmp working copy, enter the page, then read back picture
 * states, positions, sounds and fields. Edits must come before enter(), because arrival settles
 * the rank, the page picture and which buttons show. Reading the sounds also clears them, so a
 * bare sounds() call drops the arrival's music before a tap is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "council_fixture.h"
#include "scenes/scene_table.h"

namespace harvest {
namespace {

using CouncilMainPage = testing::CouncilTest;

TEST_F(CouncilMainPage, NewGameVisitShowsRankOneAndHidesTheLaterPages) {
  s().tmppoint = 1234;
  enter(22);
  EXPECT_EQ(run("print position tmpimanorank\n"), "position=22\ntmpimanorank=857\n");
  EXPECT_EQ(stateOf("rankmc"), 1);
  EXPECT_EQ(stateOf("seitokai1"), 1);
  EXPECT_EQ(textOf("text_field"), "1234");
  for (const char* badge : {"kazu1", "kazu2", "kazu3", "kazu4"}) EXPECT_EQ(stateOf(badge), 1) << badge;
  EXPECT_EQ(xOf("bt_menu2"), "-2000");
  EXPECT_EQ(xOf("bt_menu4"), "-2000");
  EXPECT_EQ(sounds(), "music 7\n");
}

// Ranks are given here as indexes into the state's rank table, since the copy holds the table's
// value while the badge shows the index.
struct RankCase {
  int32_t kyoukan, sisetu, situtyou;
  int32_t rankBefore;  // rank number held before the visit
  int32_t rankAfter;
};

class RankRule : public testing::CouncilTest, public ::testing::WithParamInterface<RankCase> {};

// Levels 3, 7 and 10 give rank 3, and 12, 40 and 11 give 11, capped to 10. With 7, 7 and 6 a held
// rank of 9 drops to 6, so the old rank is no floor. A smallest level of 0 or less picks no rank
// and the held one stays.
TEST_P(RankRule, IsTheSmallestLevelCappedAtTenAndKeepsTheRankBelowOne) {
  const RankCase& c = GetParam();
  s().tmpkyoukan = c.kyoukan;
  s().tmpsisetu = c.sisetu;
  s().tmpsitutyou = c.situtyou;
  s().tmpimanorank = s().rank[c.rankBefore];
  enter(22);
  EXPECT_EQ(s().tmpimanorank, s().rank[c.rankAfter]);
  EXPECT_EQ(stateOf("rankmc"), c.rankAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, RankRule,
                         ::testing::Values(RankCase{1, 1, 1, 1, 1}, RankCase{3, 7, 10, 1, 3},
                                           RankCase{10, 10, 10, 1, 10}, RankCase{7, 7, 6, 9, 6},
                                           RankCase{12, 40, 11, 1, 10}, RankCase{0, 5, 5, 4, 4},
                                           RankCase{5, -3, 5, 4, 4}, RankCase{5, 5, INT32_MIN, 7, 7}));

// The zero level keeps arrival from replacing 123, which then selects no badge state.
TEST_F(CouncilMainPage, ARankMatchingNoBoundLeavesTheBadgeAlone) {
  s().tmpkyoukan = 0;
  s().tmpimanorank = 123;
  enter(22);
  EXPECT_EQ(s().tmpimanorank, 123);
  EXPECT_EQ(stateOf("rankmc"), 1);  // as the screen arrived
}

// Positions are text because xOf cuts them from the printed picture line; "-2000" means hidden and
// "240" means shown.
struct GateCase {
  int32_t evnowserihu;
  int pageState;
  const char* instructorX;
  const char* roomChiefX;
};

class StoryGate : public testing::CouncilTest, public ::testing::WithParamInterface<GateCase> {};

// The page state is the step held within 0 to 2, plus one: step 1 gives state 2 and shows only
// bt_menu4, while step 30 gives state 3 and shows both buttons.
TEST_P(StoryGate, OpensTheRoomChiefAfterOneStepAndTheInstructorAfterTwo) {
  const GateCase& c = GetParam();
  s().evnowserihu = c.evnowserihu;
  enter(22);
  EXPECT_EQ(stateOf("seitokai1"), c.pageState);
  EXPECT_EQ(xOf("bt_menu2"), c.instructorX);
  EXPECT_EQ(xOf("bt_menu4"), c.roomChiefX);
  for (const char* always : {"bt_menu1", "bt_menu3", "bt_menu5"}) EXPECT_EQ(xOf(always), "240") << always;
}

INSTANTIATE_TEST_SUITE_P(Steps, StoryGate,
                         ::testing::Values(GateCase{INT32_MIN, 1, "-2000", "-2000"}, GateCase{-1, 1, "-2000", "-2000"},
                                           GateCase{0, 1, "-2000", "-2000"}, GateCase{1, 2, "-2000", "240"},
                                           GateCase{2, 3, "240", "240"}, GateCase{30, 3, "240", "240"}));

TEST_F(CouncilMainPage, CouncilMusicRunsOnUnlessAnotherTrackOrNoneIsPlaying) {
  playTrack(7);
  enter(22);
  EXPECT_EQ(sounds(), "");  // already playing: not restarted

  playTrack(8);
  enter(22);
  EXPECT_EQ(sounds(), "music-stop\nmusic 7\n");

  // A remembered track number alone must not count as playing. With the music stopped and soundno
  // still 7, arrival has to start track 7, and no music-stop comes first because nothing sounds.
  game().dispatch([this] { game().sound.BGM(0); });
  sounds();
  s().soundno = 7;  // the track was started before, then stopped
  enter(22);
  EXPECT_EQ(sounds(), "music 7\n");
}

TEST_F(CouncilMainPage, MenuButtonsOpenTheirPagesWithTheirVoices) {
  s().evnowserihu = 2;
  struct Case {
    const char* button;
    int position;
    const char* sound;
  };
  const std::array<Case, 5> cases = {{{"bt_menu1", 23, "play zerufa.mp3\n"},
                                      {"bt_menu2", 24, "play hoseri.mp3\n"},
                                      {"bt_menu3", 25, "play kanopi.mp3\n"},
                                      {"bt_menu4", 26, "play tuzu.mp3\n"},
                                      {"bt_menu5", 31, "play item.mp3\n"}}};
  for (const Case& c : cases) {
    enter(22);
    sounds();
    run(std::string("tap ") + c.button + "\n");
    EXPECT_EQ(game().sequence.position(), c.position) << c.button;
    EXPECT_EQ(sounds(), c.sound) << c.button;
  }
}

TEST_F(CouncilMainPage, GalleryButtonFollowsTheSecretaryInTheWorkingCopy) {
  struct Case {
    int32_t secretary;
    int position;
  };
  for (Case c : {Case{1, 34}, Case{3, 36}, Case{4, 37}, Case{0, 22}, Case{5, 22}, Case{INT32_MAX, 22}}) {
    s().senzokuhisyo = 1;
    // The live secretary stays 1, so a handler that read it would open 34 every time. From the
    // copy, 1, 3 and 4 open 33 plus their number; 0 and numbers above 4 only click.
    s().tmpsenzokuhisyo = c.secretary;
    enter(22);
    sounds();
    run("tap bt_iintyogal\n");
    EXPECT_EQ(game().sequence.position(), c.position) << c.secretary;
    EXPECT_EQ(sounds(), "play click1.mp3\n") << c.secretary;
  }
}

constexpr scenes::SceneLine kSynopsisLines[] = {{"1", "", "", "あらすじ", "1", "", "", "", "6", ""}};
constexpr scenes::SceneScriptData kSynopsis = {212, kSynopsisLines};
// Finds scene 212 alone, so the text check below passes only if the tap asked for that id.
const scenes::SceneScriptData* synopsisOnly(int32_t id) { return id == 212 ? &kSynopsis : nullptr; }

TEST_F(CouncilMainPage, SynopsisStopsTheMusicAndStartsSceneTwoHundredTwelve) {
  game().sceneLookup = &synopsisOnly;
  enter(22);
  sounds();
  run("tap bt_sinariost\n");
  EXPECT_EQ(sounds(), "music-stop\nplay click1.mp3\n");
  EXPECT_EQ(run("print label\n"), "label=s1\n");
  EXPECT_EQ(s().evtext, std::vector<std::string>{"あらすじ"});
}

TEST_F(CouncilMainPage, SynopsisWithARankMatchingNoBoundOnlyStopsTheMusicAndClicks) {
  game().sceneLookup = &synopsisOnly;
  // Without a zero level, arrival would overwrite the unmatched rank and the scene would start.
  s().tmpkyoukan = 0;
  s().tmpimanorank = 5;
  enter(22);
  sounds();
  run("tap bt_sinariost\n");
  EXPECT_EQ(sounds(), "music-stop\nplay click1.mp3\n");
  EXPECT_EQ(game().sequence.position(), 22);
  EXPECT_TRUE(s().evtext.empty());
}

TEST_F(CouncilMainPage, BackToTheFieldMarksTheCopyForCommitEvenWithNothingBought) {
  enter(22);
  sounds();
  run("tap bt_enterue2\n");
  EXPECT_EQ(run("print position gamenflg saiseityu\n"), "position=21\ngamenflg=2\nsaiseityu=0\n");
  EXPECT_EQ(sounds(), "music-stop\nplay click3.mp3\n");
}

TEST_F(CouncilMainPage, AVisitFromTheFieldBuysOnTheCopyAndTheFieldCommitsItAfterTheReturn) {
  s().point = 1000;
  s().evserihunornd = 2;
  enter(21);
  run("tap bt_enterue1\n");
  // The live points were raised after SetUp filled the copy, so reading 1000 here proves that
  // leaving the field fills it again.
  ASSERT_EQ(run("print label tmppoint\n"), "label=seitokai1\ntmppoint=1000\n");

  // The taps end with one level bought for 300 points in the copy, while the live points and level
  // are untouched.
  run("tap bt_menu3\ntap bt_menu29\ntap bt_menu39\ntap bt_menu40\ntap bt_menu39\ntap bt_menu38\n");
  EXPECT_EQ(run("print label tmppoint tmpsisetu sisetu point\n"),
            "label=seitokai1\ntmppoint=700\ntmpsisetu=2\nsisetu=1\npoint=1000\n");
  EXPECT_EQ(stateOf("kazu3"), 2);

  // The wait lets the field reach its main label, where the copy has become live and gamenflg is
  // back to 1. The rank value stays 857 although sisetu is now 2, because the smallest level
  // decides it.
  run("tap bt_enterue2\nwait 2000\n");
  EXPECT_EQ(run("print label gamenflg point sisetu sisetukounyuu2 evserihunornd imanorank\n"),
            "label=main\ngamenflg=1\npoint=700\nsisetu=2\nsisetukounyuu2=1\nevserihunornd=3\nimanorank=857\n");
}

}  // namespace
}  // namespace harvest
