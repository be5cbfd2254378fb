/*
 * Steers the field's one-second tick with queued random rolls and checks the slots k[1] to k[27],
 * their pictures and the period bar. While a period runs, the tick lets new kinds sprout in empty
 * slots; once it is over, or when none was chosen, the tick turns filled slots into kind 2. Most
 * tests set the state, queue the rolls for one tick and then wait 1000 ms, so the rolls must be
 * queued before the wait. The roll table and the bar's width are also checked directly.
 */
#include "field/spawn_wither.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/main_screen.h"
#include "field_fixture.h"

namespace harvest {
namespace {

using testing::FieldTest;

// With the start-up values 800 is still kind 1 and 801 is the first roll of kind 2. Rolls below
// zero fall to kind 1, and a roll above the last threshold, 999, gives 0, meaning no kind.
TEST(KindRoll, TheThresholdIsTheHighestRollOfItsKind) {
  GameState s;
  applyStartupValues(s);
  struct Case {
    int64_t t;
    int32_t kind;
  } cases[] = {{-5, 1}, {0, 1}, {800, 1}, {801, 2}, {836, 2}, {837, 3}, {856, 3}, {999, 30}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(kindOfRoll(s, c.t), c.kind) << c.t;
}

// For timeset 1 the whole period is 900000 ms, so 450000 left gives half of the 100 wide bar. For
// timeset 5 half is 14400000 ms. Twice the period would give 200 and is held at 100; NaN, nothing
// left or a timeset outside 1 to 5 gives 0.
TEST(PeriodBar, StaysWithinItsLengthAndIsEmptyWithoutAPeriod) {
  struct Case {
    int32_t timeset;
    double remainingMs;
    double width;
  } cases[] = {
      {1, 900000, 100}, {1, 450000, 50}, {5, 14'400'000, 50}, {1, 1'800'000, 100},  // the clock set back
      {1, 0, 0},        {1, -5, 0},      {1, NAN, 0},         {0, 1000, 0},        {6, 1000, 0}, {-3, 1000, 0},
  };
  GameState s;
  applyStartupValues(s);
  for (const auto& c : cases) {
    s.timeset = c.timeset;
    EXPECT_DOUBLE_EQ(periodBarWidth(s, c.remainingMs), c.width) << c.timeset << " " << c.remainingMs;
  }
}

class SpawnStep : public FieldTest {
 protected:
  static constexpr int64_t kOdds = 1159;
};

TEST_F(SpawnStep, TheKindRollIsBelowTheRankAndItsBoostIsNeverCutToFit) {
  // A boost counts only if the sum stays below imanorank. With rank 857, 852 + 4 = 856 is taken,
  // but 853 + 4 = 857 is not, and the roll stays 853. With rank 1001, 995 + 4 = 999 just reaches
  // kind 30.
  struct Case {
    int32_t imanorank, situtyou, senzokuhisyo;
    int64_t drawn;
    int32_t kind;
  } cases[] = {
      {857, 4, 1, 850, 3},                           // 850 + 10 would pass the rank: no boost at all
      {857, 4, 1, 800, 2},                           // 810
      {857, 1, 1, 852, 3},                           // 856, the highest roll of rank 1
      {857, 1, 1, 853, 3},                           // 857 is not below the rank
      {889, 9, 1, 876, 5},                           // not trimmed to 888, kind 7
      {1001, 1, 1, 995, 30}, {1001, 1, 1, 1000, 0},  // the top roll of rank 10 fits no kind: the slot stays empty
      {1001, 3, 2, 990, 0},                          // boosted to 1000
  };
  enterDuringPeriodOne();
  for (const auto& c : cases) {
    // The field is entered once for all the cases, so the slot is emptied again here; a filled
    // slot gets no kind draw.
    state().k[4] = 0;
    state().imanorank = c.imanorank;
    state().situtyou = c.situtyou;
    state().senzokuhisyo = c.senzokuhisyo;
    queueSpawnTick(kOdds, {{4, drawFor(c.drawn, c.imanorank)}});
    run("wait 1000\n");
    EXPECT_EQ(state().k[4], c.kind) << c.imanorank << " " << c.drawn;
    // An empty slot's picture rests in state 100; otherwise the state is the kind itself.
    EXPECT_EQ(pictureState("mk4"), c.kind == 0 ? 100 : c.kind);
    if (c.kind != 0) {
      EXPECT_EQ(pictureState("zen4.hito"), c.kind);
    }
    for (int n : {1, 3, 5, 27}) EXPECT_EQ(state().k[n], 0);
  }
}

TEST_F(SpawnStep, OccupiedSlotsStillDrawButNeverChange) {
  enterDuringPeriodOne();
  fillSlots(7);
  // Every slot's draw fires; a kind draw would follow only for an empty slot.
  for (int n = 1; n <= 27; ++n) queue({drawFor(1, kOdds)});
  // One spare roll behind the 27: a kind draw for any slot would use it up, so one roll left at
  // the end shows that none was made.
  queue({0.123});
  run("wait 1000\n");
  for (int n = 1; n <= 27; ++n) EXPECT_EQ(state().k[n], 7);
  EXPECT_EQ(play.session().random().queuedCount(), 1u);
}

TEST_F(SpawnStep, AnItemBoostsThirtyOneSpawnsFromItsPurchase) {
  enterDuringPeriodOne();
  state().imanorank = 1001;
  state().itema = 1;
  state().itemflg = 1;
  state().itemno = 0;
  // 760 + 4 is kind 1; with the item's 40 it is 804, kind 2.
  int boosted = 0;
  // The same slot is sprouted over and over without being emptied, so each call replaces the kind
  // before it. The 31st call uses up the item and the 32nd shows the plain roll again.
  for (int spawn = 1; spawn <= 32; ++spawn) {
    queue({drawFor(760, 1001)});
    inHandler([](Game& g) { sprout(g, 1, 40); });
    if (state().k[1] == 2) ++boosted;
    EXPECT_EQ(state().k[1], spawn <= 31 ? 2 : 1) << spawn;
  }
  EXPECT_EQ(boosted, 31);
  EXPECT_EQ(state().itemno, 0);
  EXPECT_EQ(state().itemflg, 0);
  EXPECT_EQ(state().itema, 5);
  run("frames 1\n");
  EXPECT_EQ(pictureState("itemmc"), 5);
}

TEST_F(SpawnStep, ARollThatFitsNoKindStillCountsTowardsTheItem) {
  enterDuringPeriodOne();
  state().imanorank = 1001;
  state().itema = 2;
  state().itemflg = 1;
  // 30 is the count before the item's last spawn, so this single call must end it even though it
  // returns 0 and leaves the slot empty.
  state().itemno = 30;
  queue({drawFor(1000, 1001)});
  inHandler([](Game& g) { EXPECT_EQ(sprout(g, 9, 40), 0); });
  EXPECT_EQ(state().k[9], 0);
  EXPECT_EQ(state().itemflg, 0);
  EXPECT_EQ(state().itema, 5);
}

TEST_F(SpawnStep, TheBarShrinksWithThePeriod) {
  enterField();
  run("tap bt_entersita1\n");
  queueSpawnTick(kOdds, {});
  run("wait 1000\n");
  // One tick takes 1000 ms from 900000, so the bar stands near 99.89.
  EXPECT_NEAR(pictureWidth("timkaku.timbar"), 100.0 * (900000 - 1000) / 900000, 0.01);
}

class WitherStep : public FieldTest {};

TEST_F(WitherStep, BeginsExactlyAtThePeriodsEnd) {
  fillSlots(5);
  state().timeset = 1;
  state().hun = now() + 1001;  // one millisecond after the first tick
  enterField();
  const int64_t odds = state().karerukakuritu;
  ASSERT_EQ(odds, 18820);
  // These rolls would wither all 27 slots if the wither step ran, but one millisecond of the
  // period is left at this tick.
  queueWitherTick(odds,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27});
  run("wait 1000\n");
  for (int n = 1; n <= 27; ++n) EXPECT_EQ(state().k[n], 5) << n;
  EXPECT_GT(pictureWidth("timkaku.timbar"), 0);
  EXPECT_EQ(pictureState("min15"), 2);

  queueWitherTick(odds, {2, 27});
  run("wait 1000\n");
  EXPECT_EQ(state().k[1], 5);
  EXPECT_EQ(state().k[2], 2);
  EXPECT_EQ(state().k[27], 2);
  EXPECT_EQ(pictureState("mk2"), 2);
  EXPECT_EQ(pictureState("zen27.hito"), 2);
  EXPECT_EQ(pictureState("min15"), 1);
  EXPECT_EQ(pictureWidth("timkaku.timbar"), 0);
}

TEST_F(WitherStep, AfterThePeriodLampsAndBarAreResetEveryTickEvenWhenNothingWithers) {
  fillSlots(5);
  state().timeset = 3;
  state().hun = now() - 1;
  enterField();
  // The lamp and the bar are set wrong by hand after entering, so only the tick itself can put
  // them right.
  game().setState("hr1", 2);
  game().setWidth("timkaku.timbar", 40);
  queueWitherTick(state().karerukakuritu, {});
  run("wait 1000\n");
  for (int n = 1; n <= 27; ++n) EXPECT_EQ(state().k[n], 5);
  EXPECT_EQ(pictureState("hr1"), 1);
  EXPECT_EQ(pictureWidth("timkaku.timbar"), 0);
}

TEST_F(WitherStep, NoPeriodEverChosenWithers) {
  state().k[1] = 7;
  state().k[2] = 9;
  enterField();
  // NaN stands for no end time at all, and the tick treats it as a period that is over.
  ASSERT_TRUE(std::isnan(state().hun));
  ASSERT_EQ(state().karerukakuritu, 2);  // the start-up odds
  queueWitherTick(2, {1});
  run("wait 1000\n");
  EXPECT_EQ(state().k[1], 2);
  EXPECT_EQ(state().k[2], 9);
}

TEST_F(WitherStep, EmptySlotsStayEmpty) {
  state().k[3] = 4;
  enterField();
  // The rolls fire for slots 1 and 2 as well, yet only the filled slot 3 turns to kind 2.
  queueWitherTick(2, {1, 2, 3});
  run("wait 1000\n");
  EXPECT_EQ(state().k[1], 0);
  EXPECT_EQ(state().k[2], 0);
  EXPECT_EQ(state().k[3], 2);
  EXPECT_EQ(pictureState("mk1"), 100);
}

}  // namespace
}  // namespace harvest
