/*
 * Checks the game state on its own, without a running game: the shuffled deck, the startup values
 * and tables, indexing with stored numbers, and access to fields by name. The functions under test
 * fill or search a plain GameState, so a case needs no setup beyond applyStartupValues where
 * tables or start values matter. The name registry also serves the restart test, which walks
 * through all registered fields to compare two states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "shell/balance_tables.h"
#include "shell/field_registry.h"
#include "shell/game_state.h"

namespace harvest {
namespace {

TEST(HeroineDeck, RandomAlwaysZeroGivesThreeOneTwoRepeated) {
  GameState s;
  shuffleHeroineDeck(s, [] { return 0.0; });
  // With zero draws, entry 0 is (0+2)%3+1 = 3, then 1, then 2, and entry 44 is 46%3+1 = 2.
  for (size_t i = 0; i < 45; ++i) EXPECT_EQ(s.rndsh[i], static_cast<int32_t>((i + 2) % 3) + 1) << i;
  EXPECT_EQ(s.rndsh[0], 3);
  EXPECT_EQ(s.rndsh[44], 2);
  EXPECT_EQ(s.rndno, 0);
}

TEST(HeroineDeck, HoldsFifteenOfEachUnderAnyStream) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    platform::ScriptedRandom r(seed);
    // A draw just below 1 exercises the top end of the pick, where an index one too high would
    // upset the count of fifteen.
    if (seed % 7 == 0) r.queue(0.9999999999);
    GameState s;
    // Starts away from 0 so that the reset by the shuffle can be seen.
    s.rndno = 12;
    shuffleHeroineDeck(s, [&] { return r.next(); });
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(std::count(s.rndsh.begin(), s.rndsh.end(), h), 15) << seed;
    EXPECT_EQ(s.rndno, 0);
  }
}

TEST(HeroineDeck, AnyHeroineCanEndTheDeck) {
  // Four entries, so that heroines 1 to 3 index it directly; entry 0 is unused.
  bool seen[4] = {};
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    platform::ScriptedRandom r(seed);
    GameState s;
    shuffleHeroineDeck(s, [&] { return r.next(); });
    seen[s.rndsh[44]] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(StartupValues, RestartKeepsOnlyTheFieldsWithoutAStartValue) {
  GameState s;
  applyStartupValues(s);
  s.timeset = 4;
  s.hun = 1.7e12;
  s.timhouti = 1.6e12;
  s.point = 500;
  s.k[3] = 7;
  s.seito[1] = 1;
  s.senzokuhisyo = 3;
  s.kyoukankounyuu[5] = 1;
  s.evnowserihu = 12;
  s.yomikomikannryou = 1;
  s.saiseityu = 1;
  s.imanorank = 1001;
  s.gamenflg = 2;
  s.lvtuzutmp = 9;
  applyStartupValues(s);

  EXPECT_EQ(s.timeset, 4);
  EXPECT_EQ(s.hun, 1.7e12);
  EXPECT_EQ(s.timhouti, 1.6e12);
  // The reference: a first startup given the same three values that a restart keeps. Any other
  // difference means that a changed field was not put back.
  GameState fresh;
  applyStartupValues(fresh);
  fresh.timeset = 4;
  fresh.hun = 1.7e12;
  fresh.timhouti = 1.6e12;
  for (const std::string& name : allFieldNames()) {
    auto a = findField(s, name);
    auto b = findField(fresh, name);
    ASSERT_TRUE(a && b) << name;
    if (a->isReal()) {
      // NaN never equals itself, so two fields that both start as NaN, such as hun, need the
      // second test.
      EXPECT_TRUE(*a->real == *b->real || (std::isnan(*a->real) && std::isnan(*b->real))) << name;
    } else if (name.rfind("rs", 0) != 0) {
      // Names starting with rs reach the shuffled deck and are left out of the comparison.
      EXPECT_EQ(*a->whole, *b->whole) << name;
    }
  }
}

TEST(StartupValues, NewGameValues) {
  GameState s;
  applyStartupValues(s);
  EXPECT_EQ(s.imanorank, 857);
  EXPECT_EQ(s.itema, 5);
  EXPECT_EQ(s.evnowserihu, -1);
  EXPECT_EQ(s.evserihuno, 1);
  EXPECT_EQ(s.evserihunornd, 2);
  EXPECT_EQ(s.hasseikakuritu, 2);
  EXPECT_EQ(s.karerukakuritu, 2);
  EXPECT_EQ(s.hisyokounyuu[1], 1);
  EXPECT_EQ(s.hisyokounyuu[2], 0);
  EXPECT_EQ(s.situtyoukounyuu[1], 1);
  EXPECT_EQ(s.tmpkyoukankounyuu[1], 1);
  EXPECT_EQ(s.tmpkyoukankounyuu[2], 0);
  EXPECT_TRUE(std::isnan(s.hun));
  EXPECT_EQ(s.timeset, 0);
}

TEST(BalanceTables, FilledAtStartup) {
  GameState s;
  applyStartupValues(s);
  EXPECT_EQ(s.reakakuritu[1], 800);
  EXPECT_EQ(s.reakakuritu[30], 999);
  EXPECT_EQ(s.rank[10], 1001);
  EXPECT_EQ(s.np[2], 1);
  EXPECT_EQ(s.np[26], 4500);
  EXPECT_EQ(s.np[35], 5620);
  EXPECT_EQ(s.kanryoujikoku[5], 480);
  EXPECT_EQ(s.lvhoseri3, 15);
  // Ranks 1-9 lie one above the threshold of their highest kind.
  const int highest[] = {3, 7, 10, 13, 16, 21, 24, 26, 29};
  // Ranks count from 1 and the list from 0, hence r - 1: rank 1 is reakakuritu[3] + 1. Rank 10
  // does not follow this rule; it is 1001, while reakakuritu[30] is 999.
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(s.rank[r], s.reakakuritu[highest[r - 1]] + 1) << r;
}

// Stored values index tables; out-of-range ones read neutral and write nowhere.
TEST(CheckedIndexing, OutOfRangeIsNeutral) {
  GameState s;
  applyStartupValues(s);
  // 0 and 36 lie just outside 1-35, and the last value needs a 64-bit index: cut to 32 bits it
  // would turn into another number.
  const int64_t bad[] = {0, -1, 36, 99, 2147483647, -2147483648LL, 1LL << 40};
  for (int64_t n : bad) {
    EXPECT_EQ(s.np.get(n), 0) << n;
    EXPECT_EQ(s.np[n], 0) << n;
    s.seito[n] = 1;
    // The write must not be kept even for the next read with the same bad index; the loop after
    // this one checks that no real entry took it.
    EXPECT_EQ(s.seito[n], 0) << n;
    s.getk.set(n, 5);
    // The deck counts from 0 to 44, so 0 and 36 would be valid there; adding 100 puts all these
    // values outside it.
    EXPECT_EQ(s.deckAt(n + 100), 0);
  }
  for (int n = 1; n <= 35; ++n) EXPECT_EQ(s.seito[n], 0);
  EXPECT_EQ(s.kanryoujikoku.get(6), 0);
  EXPECT_EQ(s.deckAt(-1), 0);
  EXPECT_EQ(s.deckAt(45), 0);
}

TEST(FieldRegistry, NamesReachEveryFamilyEntry) {
  GameState s;
  auto k27 = findField(s, "k27");
  ASSERT_TRUE(k27);
  *k27->whole = 9;
  EXPECT_EQ(s.k[27], 9);
  auto rs45 = findField(s, "rs45");
  ASSERT_TRUE(rs45);
  *rs45->whole = 3;
  // Names count from 1 but the deck from 0, so rs45 is entry 44, whereas k27 is entry 27.
  EXPECT_EQ(s.rndsh[44], 3);
  EXPECT_TRUE(findField(s, "hun")->isReal());
  EXPECT_TRUE(findField(s, "tmp2"));
  EXPECT_TRUE(findField(s, "lvkanopi2"));
  // Besides the numbers just past each end, a leading zero (k05) and a family name without a
  // number must be refused.
  for (const char* bad : {"k0", "k28", "k05", "seito36", "rs0", "rs46", "nosuch", "", "k"})
    EXPECT_FALSE(findField(s, bad)) << bad;
}

TEST(FieldRegistry, SaveKeysAreTheStoredFields) {
  const auto& keys = saveKeys();
  // Adding or dropping a stored field changes this number and the content of save files.
  EXPECT_EQ(keys.size(), 241u);
  GameState s;
  int reals = 0;
  for (const auto& k : keys) {
    auto f = findField(s, k);
    ASSERT_TRUE(f) << k;
    reals += f->isReal();
  }
  EXPECT_EQ(reals, 2);
  // Sorting a copy brings equal keys together, so adjacent_find would meet a key listed twice.
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(FieldRegistry, RealsPrintWithoutExponent) {
  EXPECT_EQ(formatReal(1700000000000.0), "1700000000000");
  EXPECT_EQ(formatReal(std::nan("")), "nan");
  EXPECT_EQ(formatReal(0.5), "0.5");
  EXPECT_EQ(formatReal(-0.0), "0");
  // 1e20 is beyond a 64-bit integer, so whole values cannot be printed by converting to one.
  EXPECT_EQ(formatReal(1e20), "100000000000000000000");
}

}  // namespace
}  // namespace harvest
