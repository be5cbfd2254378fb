/*
 * Checks how a chosen growing period sets the odds of sprouting and withering, its end time, its
 * lamp and its voice. The Odds tests call setOdds on a bare state. The PeriodButtons tests go
 * through the field screen, where tapping a button or entering with a period under way leads to
 * the same odds.
 */
#include "field/growing_period.h"

#include <gtest/gtest.h>

#include "field_fixture.h"
#include "shell/safe_math.h"

namespace harvest {
namespace {

using testing::FieldTest;

TEST(Odds, FollowThePeriodAndTheLevelsInUse) {
  struct Case {
    int32_t timeset, kyoukan, sisetu, senzokuhisyo;
    int32_t hassei, kareru;
  } cases[] = {
      {1, 1, 1, 1, 1159, 18820},    // a new game
      {1, 10, 10, 4, 1000, 18940},  // the best levels
      {2, 1, 1, 2, 2120, 19830},
      {3, 5, 3, 3, 3119, 20860},  // secretary 3 speeds nothing up, like 1
      {4, 1, 1, 1, 4159, 21820},
      {5, 1, 1, 1, 5159, 23820},   // the fifth period withers 2000 slower than the fourth
      {5, 0, 11, 1, 5168, 23811},  // levels outside 1-10 count 1
      {2, 1, 1, 2'000'000'000, 2159, wrap32(4000 + 10 + 20'000'000'000LL - 200 + 16000)},
  };
  // Sprouting is 1000 * timeset + 169 - 10 * kyoukan for secretaries 1 and 3: 1000 + 169 - 10 =
  // 1159. Withering is 15800 + 10 * sisetu + 10 * senzokuhisyo plus 3000, 4000, 5000, 6000 or 8000
  // by period: 15800 + 10 + 10 + 3000 = 18820. A level outside 1-10 contributes 1 instead of ten
  // times itself, so 5168 and 23811. The last row exceeds 32 bits and must wrap.
  for (const auto& c : cases) {
    GameState s;
    s.timeset = c.timeset;
    s.kyoukan = c.kyoukan;
    s.sisetu = c.sisetu;
    s.senzokuhisyo = c.senzokuhisyo;
    EXPECT_TRUE(setOdds(s));
    EXPECT_EQ(s.hasseikakuritu, c.hassei) << c.timeset << " " << c.kyoukan << " " << c.senzokuhisyo;
    EXPECT_EQ(s.karerukakuritu, c.kareru) << c.timeset << " " << c.sisetu << " " << c.senzokuhisyo;
  }
}

TEST(Odds, NoPeriodChangesNothing) {
  for (int32_t t : {0, 6, -1}) {
    GameState s;
    s.timeset = t;
    // 77 and 88 are values setOdds would not produce, so they show that a refused period leaves
    // both odds alone.
    s.hasseikakuritu = 77;
    s.karerukakuritu = 88;
    EXPECT_FALSE(setOdds(s));
    EXPECT_EQ(s.hasseikakuritu, 77);
    EXPECT_EQ(s.karerukakuritu, 88);
  }
}

class PeriodButtons : public FieldTest {
 protected:
  // One digit per lamp, shortest period first, 2 being the lit one: 12111 means min30.
  std::string lamps() {
    std::string out;
    for (const char* lamp : {"min15", "min30", "hr1", "hr3", "hr8"}) out += std::to_string(pictureState(lamp));
    return out;
  }
};

TEST_F(PeriodButtons, StartAPeriodFromNowWithItsLampOddsAndVoice) {
  struct Case {
    const char* button;
    int32_t timeset;
    double minutes;
    const char* lamps;
    const char* sound;
  } cases[] = {
      {"bt_entersita1", 1, 15, "21111", "play 15m.mp3\n"}, {"bt_entersita2", 2, 30, "12111", "play 30m.mp3\n"},
      {"bt_entersita3", 3, 60, "11211", "play 1h.mp3\n"},  {"bt_entersita4", 4, 180, "11121", "play 3h.mp3\n"},
      {"bt_entersita5", 5, 480, "11112", "play 8h.mp3\n"},
  };
  enterField();
  run("sounds\n");
  for (const auto& c : cases) {
    // Moves the clock between taps, so an end time counted from an earlier tap would not match.
    // Each button also replaces the period still running.
    run("wait 700\n");
    run(std::string("tap ") + c.button + "\n");
    EXPECT_EQ(state().timeset, c.timeset);
    EXPECT_EQ(state().hun, now() + 60000 * c.minutes) << c.button;
    EXPECT_EQ(lamps(), c.lamps) << c.button;
    EXPECT_EQ(state().hasseikakuritu, 1000 * c.timeset + 159);
    EXPECT_EQ(run("sounds\n"), c.sound);
  }
}

TEST_F(PeriodButtons, EntryLightsTheRunningPeriod) {
  state().timeset = 4;
  // The period ends a minute ahead, so it is still running at entry. The odds are not set here;
  // 4159 must come from the entry itself.
  state().hun = now() + 60000;
  enterField();
  EXPECT_EQ(lamps(), "11121");
  EXPECT_EQ(state().hasseikakuritu, 4159);
}

}  // namespace
}  // namespace harvest
