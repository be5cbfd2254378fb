/*
 * Checks how the field catches up on the time the player was away. timeAwaySplit turns the save
 * time and the period's end into two lengths in seconds, loop1 for growth and loop2 for withering,
 * and haneiflg set to 1 makes the next update replay both over the 27 slots of k. Entering the
 * field computes the lengths itself, so tests that want their own set them after the entry. Many
 * tests queue more random draws than needed and count what is left, which shows how many passes
 * ran and which slots drew.
 */
#include "field/time_away.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "field/main_screen.h"
#include "field_fixture.h"

namespace harvest {
namespace {

using testing::FieldTest;

constexpr double kMinute = 60000;

TEST(TimeAwayPasses, OnePerWholeSecondBoundedAndNoneForNonFiniteTimes) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    // The fraction is dropped, so 29.5 gives 29, and anything above the limit is held to it: 1.7e9
    // becomes 28800.
    double x;
    int64_t passes;
  } cases[] = {{0.9, 0}, {1.0, 1},  {29.5, 29},       {-3, 0},        {NAN, 0},
               {inf, 0}, {-inf, 0}, {28800.7, 28800}, {1.7e9, 28800}, {1e300, 28800}};
  for (const auto& c : cases) EXPECT_EQ(replayPasses(c.x, kMaxGrowthPasses), c.passes) << c.x;
  // The same time under the wither limit gives 604800, the seconds of seven days.
  EXPECT_EQ(replayPasses(1.7e9, kMaxWitherPasses), 604800);
  EXPECT_GE(kMaxWitherPasses, 7 * 24 * 3600);
}

class TimeAway : public FieldTest {
 protected:
  // Runs the split alone, so a case sees its result before any update can replay it.
  void split() { inHandler(&timeAwaySplit); }
  // What a completed save read does: the replay is due on the next update.
  void readCompletes() { state().haneiflg = 1; }
  // To another screen, so that the next entry starts from the prepared pictures.
  void leaveWithoutSaving() {
    inHandler(&endFieldVisit);
    game().sequence.moveTo(22, false);
    game().dispatch([] {});
  }
  size_t queued() { return play.session().random().queuedCount(); }
  void queueZeros(size_t n) {
    for (size_t i = 0; i < n; ++i) play.session().random().queue(0.0);
  }
};

TEST_F(TimeAway, TheSplitAtTheEndOfThePeriod) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    double saveAgo, endIn;  // minutes before now of the last save; minutes from now of the period's end
    // Inside the period loop1 runs from the save to now. Once the period is over it runs from the
    // save to the end, and loop2 from the later of the two to now: saved 60 minutes ago with the
    // end 55 ago gives 300 and 3300. An end before the save makes loop1 negative: saved 10 minutes
    // ago with the end 40 ago gives -1800 and 600.
    double loop1, loop2;
    // The choice of 3 survives while the end is still ahead and drops to 0 when it is past or was
    // never set.
    int32_t timeset;
  } cases[] = {
      {"away 10 minutes inside the period", 10, 30, 600, 0, 3},
      {"period ended 5 minutes after the save, back 60 after it", 60, -55, 300, 3300, 0},
      {"saved 30 minutes after the end, back 10 later", 10, -40, -1800, 600, 0},
      {"the clock set back before the save", -5, 30, -300, 0, 3},
      {"the clock set back after the end", -5, -10, -900, -300, 0},
      {"no period ever chosen", 10, nan, nan, nan, 0},
      {"never saved", nan, 30, nan, 0, 3},
  };
  enterField();
  for (const auto& c : cases) {
    // Set again for each case, because the split may have cleared it in the one before.
    state().timeset = 3;
    state().timhouti = now() - c.saveAgo * kMinute;
    state().hun = now() + c.endIn * kMinute;
    split();
    EXPECT_EQ(state().timkidou, now()) << c.what;
    // NaN equals nothing, itself included, so it needs its own test.
    if (std::isnan(c.loop1)) {
      EXPECT_TRUE(std::isnan(state().loop1)) << c.what;
    } else {
      EXPECT_DOUBLE_EQ(state().loop1, c.loop1) << c.what;
    }
    if (std::isnan(c.loop2)) {
      EXPECT_TRUE(std::isnan(state().loop2)) << c.what;
    } else {
      EXPECT_DOUBLE_EQ(state().loop2, c.loop2) << c.what;
    }
    EXPECT_EQ(state().timeset, c.timeset) << c.what;
  }
}

TEST_F(TimeAway, GrowthReplaysOnePassPerWholeSecond) {
  enterDuringPeriodOne();
  for (double x : {0.9, 1.0, 29.5}) {
    state().loop1 = x;
    state().loop2 = 0;
    readCompletes();
    // A draw of zero spawns nothing, so the field never fills and no pass is cut short. Each pass
    // takes 27 draws: 29.5 seconds use 29 x 27 = 783 of the 810.
    queueZeros(27 * 30);
    run("frames 1\n");
    EXPECT_EQ(27 * 30 - queued(), 27 * static_cast<size_t>(x)) << x;
    play.session().random().clearQueue();
  }
}

TEST_F(TimeAway, TheReplayShowsTheOverlayThenResumesPlayOnTheNextUpdate) {
  state().k[3] = 6;
  state().seito[6] = 1;
  state().kuriaflg = 1;
  enterDuringPeriodOne();
  // Lengths of zero give a replay without passes, so slot 3 can only change through the harvest.
  state().loop1 = 0;
  state().loop2 = 0;
  readCompletes();
  run("press mk3\nframes 1\n");
  EXPECT_TRUE(game().picture("loadmc")->visible);
  EXPECT_EQ(state().haneiflg, 0);
  EXPECT_EQ(state().k[3], 6);  // no harvest in the replay's update
  // The press outlasts the replay: this second update harvests slot 3 and empties it.
  queue({0.0});
  run("frames 1\n");
  EXPECT_EQ(state().k[3], 0);
  queueSpawnTick(1159, {});
  run("wait 1000\n");
  EXPECT_FALSE(game().picture("loadmc")->visible);  // the next active tick hides it
}

TEST_F(TimeAway, ReplayedSpawnsTakeTwiceTheItemsShare) {
  enterDuringPeriodOne();
  state().imanorank = 1001;
  state().itema = 1;
  state().itemflg = 1;
  state().itemno = 3;
  // Slot 5 is the only empty one, so a single spawn fills the field and ends the replay long
  // before 50 passes.
  fillSlots(1);
  state().k[5] = 0;
  state().loop1 = 50;
  readCompletes();
  // 760 + 4 + 80 is 844, kind 3 (the live share of 40 gives kind 2).
  queueZeros(4);
  queue({drawFor(1, 1159), drawFor(760, 1001)});
  queueZeros(22 + 10);
  run("frames 1\n");
  EXPECT_EQ(state().k[5], 3);
  EXPECT_EQ(state().itemno, 4);
  EXPECT_EQ(pictureState("mk5"), 3);
  EXPECT_EQ(pictureState("zen5.hito"), 3);
  EXPECT_EQ(queued(), 10u);  // the field was full after the first pass
}

TEST_F(TimeAway, WitheringStopsOnceNothingGrowsAndTurnsTheLampsOff) {
  // A slot at 2 has already withered and an empty one has nothing to lose, so slot 8 alone can
  // still change.
  fillSlots(2);
  state().k[1] = 0;
  state().k[8] = 12;
  state().timeset = 2;
  state().hun = now() - 1000;
  enterField();
  game().setState("min30", 2);
  game().setWidth("timkaku.timbar", 30);
  state().loop2 = 5000;
  readCompletes();
  // The first pass misses with 0.5 and the second hits. Nothing is left growing then, so the other
  // 4998 passes take no draws.
  queue({0.5, drawFor(1, state().karerukakuritu)});  // only slot 8 draws
  queueZeros(10);
  run("frames 1\n");
  EXPECT_EQ(state().k[8], 2);
  EXPECT_EQ(pictureState("mk8"), 2);
  EXPECT_EQ(pictureState("mk1"), 100);
  EXPECT_EQ(queued(), 10u);
  EXPECT_EQ(pictureState("min30"), 1);
  EXPECT_EQ(pictureWidth("timkaku.timbar"), 0);
}

TEST_F(TimeAway, MarksShowAffectionNearTheHighBandAndHighHurt) {
  struct Case {
    // The first two cases sit on either side of each limit: 12 and 11 for kano, 10 and 9 for tuzu,
    // 11 and 10 for hos.
    int32_t lvkanopi, kizukanopi, lvtuzu, lvhoseri;
    int kano, tuzu, hos;
  } cases[] = {
      {12, 0, 10, 11, 2, 2, 2},  // from the high band minus 4
      {11, 0, 9, 10, 1, 1, 1},
      {0, 30, 0, 0, 3, 1, 1},  // hurt wins whatever the affection
      {16, 31, 0, 0, 3, 1, 1},
  };
  for (const auto& c : cases) {
    // Marks do not go back within a visit, so without a new entry the second case would still show
    // the first one's 2.
    leaveWithoutSaving();
    enterField();
    state().lvkanopi = c.lvkanopi;
    state().kizukanopi = c.kizukanopi;
    state().lvtuzu = c.lvtuzu;
    state().lvhoseri = c.lvhoseri;
    readCompletes();
    run("frames 1\n");
    EXPECT_EQ(pictureState("loadmc.kanjikano"), c.kano) << c.lvkanopi << " " << c.kizukanopi;
    EXPECT_EQ(pictureState("loadmc.kanjituzu"), c.tuzu) << c.lvtuzu;
    EXPECT_EQ(pictureState("loadmc.kanjihos"), c.hos) << c.lvhoseri;
  }
  // A later replay never sets a mark back.
  state().lvkanopi = 0;
  state().kizukanopi = 0;
  readCompletes();
  run("frames 1\n");
  EXPECT_EQ(pictureState("loadmc.kanjikano"), 3);
}

TEST_F(TimeAway, NoPeriodEverChosenShowsTheOverlayAndMarkersAndChangesNoSlot) {
  state().k[4] = 7;
  // Only the save time is set. Without a period's end both lengths are NaN, which counts as no
  // passes, so all five draws stay queued.
  state().timhouti = now() - 60 * kMinute;
  enterField();
  readCompletes();
  queueZeros(5);
  run("frames 1\n");
  EXPECT_TRUE(game().picture("loadmc")->visible);
  EXPECT_EQ(state().k[4], 7);
  EXPECT_TRUE(game().picture("mk4.newitem")->playing);
  EXPECT_EQ(queued(), 5u);
}

TEST_F(TimeAway, AStoredTimeOfZeroReplaysNoMoreGrowthThanTheLongestPeriod) {
  state().timhouti = 0;  // a damaged save, or a clock that jumped
  enterDuringPeriodOne();
  // Confirms that the entry took the zero as a real time, so that it is the limit on passes that
  // ends the replay.
  ASSERT_GT(state().loop1, 1e9);
  state().hasseikakuritu = std::numeric_limits<int32_t>::max();  // fires, but hardly ever
  readCompletes();
  // The limit allows 28800 x 27 = 777600 draws; the five left over show that the replay stopped
  // there and did not run the queue dry.
  queueZeros(27 * kMaxGrowthPasses + 5);
  run("frames 1\n");
  EXPECT_EQ(queued(), 5u);
  EXPECT_EQ(state().haneiflg, 0);
}

TEST_F(TimeAway, OddsThatCannotFireAndNonFiniteTimesReplayNothing) {
  struct Case {
    // Odds of 1, 0 and -5 take no draws however long the time, and the last case has working odds
    // but infinite lengths.
    int32_t hassei, kareru;
    double loop1, loop2;
  } cases[] = {
      {1, 1, 1e6, 1e6},
      {0, -5, 3600, 3600},
      {1159, 18820, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    fillSlots(5);
    // One empty slot among full ones gives both growth and withering something they could change.
    state().k[2] = 0;
    enterDuringPeriodOne();
    state().hasseikakuritu = c.hassei;
    state().karerukakuritu = c.kareru;
    state().loop1 = c.loop1;
    state().loop2 = c.loop2;
    readCompletes();
    queueZeros(3);
    run("frames 1\n");
    EXPECT_EQ(queued(), 3u) << c.hassei << " " << c.kareru;
    EXPECT_EQ(state().k[2], 0);
    EXPECT_EQ(state().k[1], 5);
    play.session().random().clearQueue();
  }
}

// Ordinary returns replay as they always have: the same seed gives the
// same field and leaves the random source at the same place.
TEST_F(TimeAway, OrdinaryReturnsReplayTheSameForTheSameSeed) {
  struct Case {
    const char* what;
    int32_t hassei, kareru, fill;
    double loop1, loop2;
    // The next draw shows a change in the number of draws even where the slots look alike, as in
    // the rows that end all at 2.
    const char* field;  // the 27 slots, then the next draw
  } cases[] = {
      {"8 hours of growth, then 8 of withering", 5159, 23820, 0, 8 * 3600, 8 * 3600,
       "1 1 2 1 1 2 2 2 1 2 1 2 2 2 1 2 1 1 1 2 2 2 2 2 1 2 2 0.94396990480321463"},
      {"10 minutes of growth on a half-full field", 1159, 18820, -1, 600, 0,
       "0 5 0 5 0 5 3 5 0 5 1 5 0 5 1 5 1 5 1 5 0 5 0 5 0 5 0 0.94724154996513443"},
      {"3 days of withering after period 1", 1159, 18820, 4, 0, 3 * 86400,
       "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 0.5361864157686157"},
      {"a week of withering at the slowest odds", 5159, 23940, 4, 0, 7 * 86400,
       "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 0.91075575862579339"},
      {"a year away after an 8-hour period", 5159, 23940, 0, 8 * 3600, 365 * 86400.0,
       "2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 0.62278253499085756"},
  };
  for (const auto& c : cases) {
    play.session().random().reseed(7);
    if (c.fill >= 0) {
      fillSlots(c.fill);
    } else {
      // A fill of -1 leaves the odd slots empty and puts 5 in the even ones.
      for (int n = 1; n <= 27; ++n) state().k[n] = n % 2 ? 0 : 5;
    }
    enterDuringPeriodOne();
    state().hasseikakuritu = c.hassei;
    state().karerukakuritu = c.kareru;
    state().loop1 = c.loop1;
    state().loop2 = c.loop2;
    readCompletes();
    run("frames 1\n");
    std::string field;
    for (int n = 1; n <= 27; ++n) field += std::to_string(state().k[n]) + " ";
    char next[32];
    // 17 significant digits tell any two doubles apart, so the text comparison is exact.
    std::snprintf(next, sizeof next, "%.17g", play.session().random().next());
    field += next;
    EXPECT_EQ(field, c.field) << c.what;
  }
}

// Wither odds slower than any normal play gives come from a damaged save:
// each growing slot then draws once, the pass it withers at, so the replay
// ends at once however long the time away.
TEST_F(TimeAway, WitheringAtOddsNoNormalPlayGivesDrawsOncePerSlot) {
  // 23941 is one past the slowest odds in the test of ordinary returns.
  for (int32_t odds : {23941, 2'000'000'000, std::numeric_limits<int32_t>::max()}) {
    fillSlots(4);
    state().k[3] = 0;
    state().k[9] = 2;
    enterDuringPeriodOne();
    state().karerukakuritu = odds;
    state().loop1 = 0;
    state().loop2 = 365 * 86400.0;
    readCompletes();
    // Seeded after the entry, so that the replay's draws are the first ones taken.
    play.session().random().reseed(11);
    run("frames 1\n");
    platform::ScriptedRandom fresh(11);
    // Slots 3 and 9 are not growing, which leaves 25 draws. Equal next values show that exactly so
    // many were used.
    for (int n = 0; n < 25; ++n) fresh.next();
    EXPECT_EQ(play.session().random().next(), fresh.next()) << odds;
  }
  // The pass a slot withers at follows the chance 1 in N a pass, within
  // the week: at a billion, a draw below 1 - (1 - 1e-9)^604800, about
  // 6.048e-4, withers.
  fillSlots(4);
  enterDuringPeriodOne();
  state().karerukakuritu = 1'000'000'000;
  state().loop1 = 0;
  state().loop2 = 365 * 86400.0;
  readCompletes();
  queue({6.0e-4, 6.1e-4});
  // 0.5 is far above the limit and spares slots 3 to 26; the zero withers slot 27, so the last
  // slot is reached too.
  for (int n = 3; n <= 27; ++n) queue({n == 27 ? 0.0 : 0.5});
  queueZeros(3);
  run("frames 1\n");
  EXPECT_EQ(state().k[1], 2);
  EXPECT_EQ(state().k[2], 4);
  EXPECT_EQ(state().k[26], 4);
  EXPECT_EQ(state().k[27], 2);
  EXPECT_EQ(queued(), 3u);
  EXPECT_EQ(pictureState("mk1"), 2);
  EXPECT_EQ(pictureState("mk2"), 4);
}

TEST_F(TimeAway, TheReplayKeepsTheEntrysPointCapAfterTheRead) {
  enterField();
  // Set after the entry has applied its cap, so the replay has to apply it again and rewrite the
  // text.
  state().point = 300'000'000;  // what the read brought back
  readCompletes();
  run("frames 1\n");
  EXPECT_EQ(state().point, 99'999'999);
  EXPECT_EQ(game().picture("text_field")->text, "99999999");
}

}  // namespace
}  // namespace harvest
