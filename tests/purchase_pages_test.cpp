/*
 * Exercises the five purchase pages of the council: secretary, instructor, facility, room chief
 * and item shop. Every page takes the same path, held in sentaku: idle 0, description 1, question
 * 2, result 3, and back to 0. Purchases change only the working copy in the tmp fields. On the
 * three ranked pages the lowest of the three levels in use sets the rank, and the rank sets which
 * entries are offered, so a purchase on one page can open entries on the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "council_fixture.h"

namespace harvest {
namespace {

// The ten-entry pages' positions and first buttons: entry k is
// bt_menu(first + k - 1), then back, decide, yes and no.
struct PageButtons {
  int position;
  int first;
  int entries;
  // Button numbers run on from page to page. The secretary's four entries are 6 to 9, then back
  // 10, decide 11, yes 12 and no 13, and the instructor page begins at 14.
  std::string entry(int k) const { return "bt_menu" + std::to_string(first + k - 1); }
  std::string back() const { return "bt_menu" + std::to_string(first + entries); }
  std::string decide() const { return "bt_menu" + std::to_string(first + entries + 1); }
  std::string yes() const { return "bt_menu" + std::to_string(first + entries + 2); }
  std::string no() const { return "bt_menu" + std::to_string(first + entries + 3); }
};
constexpr PageButtons kSecretary{23, 6, 4};
constexpr PageButtons kInstructor{24, 14, 10};
constexpr PageButtons kFacility{25, 28, 10};
constexpr PageButtons kRoomChief{26, 42, 10};
constexpr PageButtons kItemShop{31, 56, 4};

class PurchasePages : public testing::CouncilTest {
 protected:
  // Tap an entry, decide, yes.
  void buy(const PageButtons& p, int k) {
    // Needs an idle page with the entry on offer, and stops at the result. Another tap on decide
    // is needed before the next purchase or before going back.
    run("tap " + p.entry(k) + "\ntap " + p.decide() + "\ntap " + p.yes() + "\n");
  }
  // Levels 1..n owned on all three ranked families, level n in use.
  void ownUpTo(int n) {
    // Sets flags and levels but not the stored rank, which the ranked pages work out themselves
    // when entered.
    for (int k = 1; k <= n; ++k) {
      s().tmpkyoukankounyuu[k] = 1;
      s().tmpsisetukounyuu[k] = 1;
      s().tmpsitutyoukounyuu[k] = 1;
    }
    s().tmpkyoukan = s().tmpsisetu = s().tmpsitutyou = n;
  }
};

// Follows one declined purchase through every step, checking at each one which buttons are on
// screen and which are parked at x -2000.
TEST_F(PurchasePages, ConfirmationWalksDescriptionQuestionResultAndBackToIdle) {
  const PageButtons& p = kSecretary;
  enter(p.position);
  EXPECT_EQ(xOf("mcsentakusi"), "-2000");
  EXPECT_EQ(xOf(p.decide()), "240");  // shown in idle on this page
  EXPECT_EQ(xOf(p.yes()), "-2000");
  EXPECT_EQ(xOf(p.no()), "-2000");

  run("tap " + p.decide() + "\n");  // nothing to decide yet
  EXPECT_EQ(run("print sentaku\nsounds\n"), "sentaku=0\n");

  run("tap " + p.entry(3) + "\n");
  EXPECT_EQ(run("print sentaku tmp\nsounds\n"), "sentaku=1\ntmp=3\nplay click1.mp3\n");
  // The panel's state is the entry number for a description. Counted from the number of entries,
  // the question is one more, the purchase two, the refusal by no three and too few points four:
  // here 5, 6, 7 and 8, on a ten-entry page 11 to 14.
  EXPECT_EQ(stateOf("mcsentakusi"), 3);
  EXPECT_EQ(xOf("mcsentakusi"), "240");

  // The description holds: other entries and back are ignored.
  run("tap " + p.entry(2) + "\ntap " + p.back() + "\n");
  EXPECT_EQ(run("print sentaku tmp position\nsounds\n"), "sentaku=1\ntmp=3\nposition=23\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 3);

  run("tap " + p.decide() + "\n");
  EXPECT_EQ(run("print sentaku\nsounds\n"), "sentaku=2\nplay click1.mp3\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 5);
  EXPECT_EQ(xOf(p.decide()), "-2000");
  EXPECT_EQ(xOf(p.yes()), "155");
  EXPECT_EQ(xOf(p.no()), "322");

  run("tap " + p.no() + "\n");
  EXPECT_EQ(run("print sentaku\nsounds\n"), "sentaku=3\nplay click1.mp3\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 7);
  EXPECT_EQ(xOf(p.decide()), "240");
  EXPECT_EQ(xOf(p.yes()), "-2000");

  run("tap " + p.decide() + "\n");
  EXPECT_EQ(run("print sentaku\nsounds\n"), "sentaku=0\nplay click1.mp3\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 1);
  EXPECT_EQ(xOf("mcsentakusi"), "-2000");
  EXPECT_EQ(xOf(p.decide()), "240");

  run("tap " + p.back() + "\n");
  EXPECT_EQ(run("print position sentaku\nsounds\n"), "position=22\nsentaku=0\nplay click1.mp3\nmusic 7\n");
}

TEST_F(PurchasePages, RankedPagesHideDecideWhileIdleAndOpenFreshEachTime) {
  s().tmppoint = 5000;
  const PageButtons& p = kFacility;
  enter(p.position);
  EXPECT_EQ(xOf(p.decide()), "-2000");
  run("tap " + p.decide() + "\n");
  EXPECT_EQ(run("print sentaku\nsounds\n"), "sentaku=0\n");

  buy(p, 2);
  run("tap " + p.decide() + "\n");
  // The bought entry stays in tmp3 after the return to idle; entering the page again is what
  // clears it.
  EXPECT_EQ(run("print sentaku tmp3\n"), "sentaku=0\ntmp3=2\n");
  EXPECT_EQ(xOf(p.decide()), "-2000");

  run("tap " + p.back() + "\n");
  enter(p.position);
  EXPECT_EQ(run("print sentaku tmp3\n"), "sentaku=0\ntmp3=0\n");
}

// One purchase with the state before and after it. A case that must be refused repeats its
// starting values in the expected fields.
struct BuyCase {
  const char* name;
  PageButtons page;
  int entry;
  int32_t points;
  int32_t flagBefore;  // ownership flag of the entry (ignored on the shop)
  int32_t levelBefore;
  // expected
  int32_t pointsAfter;
  int32_t flagAfter;
  int32_t levelAfter;
  int32_t ticketsAdded;
  int panel;
};

// Returns a reference, so the same helper sets the level before the purchase and reads it
// afterwards. Positions not named fall to the shop's item.
int32_t& levelOf(GameState& s, int position) {
  switch (position) {
    case 23:
      return s.tmpsenzokuhisyo;
    case 24:
      return s.tmpkyoukan;
    case 25:
      return s.tmpsisetu;
    case 26:
      return s.tmpsitutyou;
    default:
      return s.tmpitema;
  }
}

// The default is the room chief's table. The shop has no flag here, so callers must pass positions
// 23 to 26 only.
int32_t& flagOf(GameState& s, int position, int k) {
  switch (position) {
    case 23:
      return s.tmphisyokounyuu[k];
    case 24:
      return s.tmpkyoukankounyuu[k];
    case 25:
      return s.tmpsisetukounyuu[k];
    default:
      return s.tmpsitutyoukounyuu[k];
  }
}

class PurchaseRule : public PurchasePages, public ::testing::WithParamInterface<BuyCase> {};

// One body for all pages: set up, enter, buy, then compare points, flag, level, tickets and panel.
TEST_P(PurchaseRule, PaysForFirstPurchasesOnlyAndRefusesShortPurses) {
  const BuyCase& c = GetParam();
  GameState& st = s();
  st.tmppoint = c.points;
  st.tmpevserihunornd = 2;
  // Offer every entry so that any can be tapped.
  for (int k = 1; k <= 10; ++k) {
    st.tmpkyoukankounyuu[k] = st.tmpsisetukounyuu[k] = st.tmpsitutyoukounyuu[k] = 1;
  }
  // Levels of 9 give rank 9, which offers entries up to 10, so every entry in the cases can be
  // tapped.
  st.tmpkyoukan = st.tmpsisetu = st.tmpsitutyou = 9;
  // Has to follow the blanket settings above, which would otherwise overwrite the flag and level
  // of the entry under test.
  flagOf(st, c.page.position, c.entry) = c.flagBefore;
  levelOf(st, c.page.position) = c.levelBefore;
  enter(c.page.position);
  buy(c.page, c.entry);
  EXPECT_EQ(st.tmppoint, c.pointsAfter);
  EXPECT_EQ(flagOf(st, c.page.position, c.entry), c.flagAfter);
  EXPECT_EQ(levelOf(st, c.page.position), c.levelAfter);
  // Tickets start from 2, not 0, so a count that was reset would not pass for one left alone.
  EXPECT_EQ(st.tmpevserihunornd, 2 + c.ticketsAdded);
  EXPECT_EQ(stateOf("mcsentakusi"), c.panel);
  // A refusal ends in the result step too; only the panel tells it from a purchase.
  EXPECT_EQ(st.sentaku, 3);
  EXPECT_EQ(textOf("text_field"), std::to_string(c.pointsAfter));
}

// Flag 0 means pay, flag 1 means take back for free, and any other value is refused even with
// plenty of points. Prices are tested at the exact sum and one point below: 300 points for
// instructor 2 leave 0, while 299 change nothing. Entry 1 costs nothing, sets no flag and brings
// no ticket.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseRule,
    ::testing::Values(BuyCase{"ExactPriceLeavesZero", kInstructor, 2, 300, 0, 9, 0, 1, 2, 1, 12},
                      BuyCase{"OnePointShort", kInstructor, 2, 299, 0, 9, 299, 0, 9, 0, 14},
                      BuyCase{"EntryOneIsFreeWhateverItsFlag", kFacility, 1, 0, 0, 9, 0, 0, 1, 0, 12},
                      BuyCase{"OwnedEntryBackInUseForFree", kRoomChief, 5, 10, 1, 9, 10, 1, 5, 0, 12},
                      BuyCase{"EntryAlreadyInUse", kRoomChief, 9, 10, 1, 9, 10, 1, 9, 0, 12},
                      BuyCase{"RoomChiefFiveCosts2700", kRoomChief, 5, 2700, 0, 9, 0, 1, 5, 1, 12},
                      BuyCase{"RoomChiefTenCosts36000", kRoomChief, 10, 36000, 0, 9, 0, 1, 10, 1, 12},
                      BuyCase{"DamagedFlagBuysNothing", kFacility, 4, 99999999, 7, 9, 99999999, 7, 9, 0, 14},
                      BuyCase{"NegativePointsBuyNothing", kInstructor, 2, -5, 0, 9, -5, 0, 9, 0, 14},
                      BuyCase{"SecretaryTwoExact", kSecretary, 2, 1600, 0, 1, 0, 1, 2, 1, 6},
                      BuyCase{"SecretaryThreeExact", kSecretary, 3, 8000, 0, 1, 0, 1, 3, 1, 6},
                      BuyCase{"SecretaryFourExact", kSecretary, 4, 19000, 0, 1, 0, 1, 4, 1, 6},
                      BuyCase{"SecretaryFourShort", kSecretary, 4, 18999, 0, 1, 18999, 0, 1, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchasePages, EachFirstPurchaseOfAVisitAddsATicketAndReuseAddsNone) {
  // Covers both purchases with a remainder: 9700 - 1600 = 8100, and 8100 - 8000 = 100. The third
  // purchase costs nothing, though 100 would not pay its price.
  s().tmppoint = 9700;
  s().tmpevserihunornd = 0;
  const PageButtons& p = kSecretary;
  enter(p.position);
  buy(p, 2);
  run("tap " + p.decide() + "\n");
  buy(p, 3);
  run("tap " + p.decide() + "\n");
  buy(p, 2);  // owned now: back in service for free
  EXPECT_EQ(run("print tmppoint tmpevserihunornd tmpsenzokuhisyo tmphisyokounyuu2 tmphisyokounyuu3\n"),
            "tmppoint=100\ntmpevserihunornd=2\ntmpsenzokuhisyo=2\ntmphisyokounyuu2=1\ntmphisyokounyuu3=1\n");
  // State 3 marks the entry in use and 2 one that is owned but idle.
  EXPECT_EQ(stateOf("buy2"), 3);
  EXPECT_EQ(stateOf("buy3"), 2);
}

// Adding one to the largest int32_t is undefined in plain signed arithmetic, so the count has to
// be stepped in a way that wraps.
TEST_F(PurchasePages, TicketCountAtTheTopOfItsRangeWrapsInsteadOfOverflowing) {
  s().tmppoint = 300;
  s().tmpevserihunornd = INT32_MAX;
  enter(kInstructor.position);
  buy(kInstructor, 2);
  EXPECT_EQ(s().tmpevserihunornd, INT32_MIN);
}

// At rank 1 the offer ends at entry 2, one above the rank. Picture 4 marks a locked entry and 1
// one on offer but not owned.
TEST_F(PurchasePages, NewGameOffersOnlyTheFirstTwoEntries) {
  for (const PageButtons& p : {kInstructor, kFacility, kRoomChief}) {
    enter(p.position);
    EXPECT_EQ(xOf(p.entry(1)), "69");
    EXPECT_EQ(xOf(p.entry(2)), "184");
    EXPECT_EQ(stateOf("buy1"), 3);
    EXPECT_EQ(stateOf("buy2"), 1);
    for (int k = 3; k <= 10; ++k) {
      EXPECT_EQ(xOf(p.entry(k)), "-2000") << p.position << " entry " << k;
      EXPECT_EQ(stateOf("buy" + std::to_string(k)), 4) << p.position << " entry " << k;
    }
    EXPECT_EQ(stateOf("rankmc"), 1);
  }
}

TEST_F(PurchasePages, BuyingTheLowestLevelRaisesTheRankAndUnlocksOnTheSameTap) {
  // Exactly the price of room chief 3, so the text ends at 0.
  s().tmppoint = 720;
  for (int k = 1; k <= 3; ++k) s().tmpkyoukankounyuu[k] = s().tmpsisetukounyuu[k] = 1;
  s().tmpsitutyoukounyuu[2] = 1;
  // The rank is the lowest of 3, 3 and 2, so 2. Only the room chief holds it down, and raising him
  // to 3 lifts the rank at once.
  s().tmpkyoukan = 3;
  s().tmpsisetu = 3;
  s().tmpsitutyou = 2;

  enter(kFacility.position);
  EXPECT_EQ(stateOf("rankmc"), 2);
  EXPECT_EQ(xOf(kFacility.entry(3)), "299");
  EXPECT_EQ(xOf(kFacility.entry(4)), "-2000");
  EXPECT_EQ(stateOf("buy4"), 4);
  run("tap " + kFacility.back() + "\n");

  enter(kRoomChief.position);
  EXPECT_EQ(xOf(kRoomChief.entry(4)), "-2000");
  buy(kRoomChief, 3);
  // The state stores the bound from the rank table, not the rank's number; rankmc shows the
  // number.
  EXPECT_EQ(s().tmpimanorank, s().rank[3]);
  EXPECT_EQ(stateOf("rankmc"), 3);
  EXPECT_EQ(xOf(kRoomChief.entry(4)), "413");
  EXPECT_EQ(stateOf("buy3"), 3);
  EXPECT_EQ(stateOf("buy4"), 1);
  EXPECT_EQ(stateOf("buy5"), 4);
  EXPECT_EQ(textOf("text_field"), "0");
}

// The offer ends one above the rank and stops at 10, so ranks 9 and 10 offer the same entries.
TEST_F(PurchasePages, OfferGrowsWithTheRankInRowsOfFour) {
  struct Case {
    int rank;
    int lastOffered;
  };
  const double columns[] = {69, 184, 299, 413};
  for (Case c : {Case{1, 2}, Case{4, 5}, Case{8, 9}, Case{9, 10}, Case{10, 10}}) {
    s().tmpkyoukan = s().tmpsisetu = s().tmpsitutyou = c.rank;
    enter(kInstructor.position);
    for (int k = 3; k <= 10; ++k) {
      // Entries fill rows of four, so the column is (k - 1) % 4: entry 5 is back at 69, and entry
      // 10 is at 184, like 2 and 6.
      const std::string want =
          k <= c.lastOffered ? std::to_string(static_cast<int>(columns[(k - 1) % 4])) : std::string("-2000");
      EXPECT_EQ(xOf(kInstructor.entry(k)), want) << "rank " << c.rank << " entry " << k;
      const int picture = k == c.rank ? 3 : k <= c.lastOffered ? 1 : 4;
      EXPECT_EQ(stateOf("buy" + std::to_string(k)), picture) << "rank " << c.rank << " entry " << k;
    }
    run("tap " + kInstructor.back() + "\n");
  }
}

// Going back to instructor 2 makes the lowest level 2, so the rank falls from 5 to 2.
TEST_F(PurchasePages, PuttingALowerLevelBackInUseLowersTheRankButKeepsOwnedEntries) {
  ownUpTo(5);
  s().tmpimanorank = s().rank[5];
  enter(kInstructor.position);
  buy(kInstructor, 2);
  EXPECT_EQ(run("print tmpkyoukan tmppoint\n"), "tmpkyoukan=2\ntmppoint=0\n");
  EXPECT_EQ(stateOf("rankmc"), 2);
  run("tap " + kInstructor.decide() + "\ntap " + kInstructor.back() + "\n");

  enter(kFacility.position);
  // Rank 2 alone would offer no more than entry 3. Entries 4 and 5 stay on screen because they are
  // owned.
  EXPECT_EQ(xOf(kFacility.entry(4)), "413");
  EXPECT_EQ(xOf(kFacility.entry(5)), "69");
  EXPECT_EQ(stateOf("buy4"), 2);
  EXPECT_EQ(stateOf("buy5"), 3);
  for (int k = 6; k <= 10; ++k) {
    EXPECT_EQ(xOf(kFacility.entry(k)), "-2000") << k;
    EXPECT_EQ(stateOf("buy" + std::to_string(k)), 4) << k;
  }
  run("tap " + kFacility.back() + "\n");

  enter(kInstructor.position);
  buy(kInstructor, 5);  // back up again, free
  // Both changes reuse owned levels, so neither costs points or adds a ticket.
  EXPECT_EQ(run("print tmpkyoukan tmppoint tmpevserihunornd\n"), "tmpkyoukan=5\ntmppoint=0\ntmpevserihunornd=2\n");
  EXPECT_EQ(stateOf("rankmc"), 5);
}

TEST_F(PurchasePages, ARankMatchingNoBoundLocksNothingAndOffersOnlyOwnedEntries) {
  // A level of 0 stops the rank from being worked out, so the stored 42 stays, and it equals no
  // bound in the table.
  s().tmpkyoukan = 0;  // the rank rule cannot run
  s().tmpimanorank = 42;
  s().tmpsisetukounyuu[6] = 1;
  enter(kFacility.position);
  EXPECT_EQ(s().tmpimanorank, 42);
  EXPECT_EQ(stateOf("rankmc"), 1);
  // With no rank found, no entry gets the locked picture 4, yet entries without ownership are
  // still parked off screen. Owned entry 6 keeps its place in the second column.
  for (int k = 3; k <= 10; ++k) {
    EXPECT_EQ(xOf(kFacility.entry(k)), k == 6 ? "184" : "-2000") << k;
    EXPECT_EQ(stateOf("buy" + std::to_string(k)), k == 6 ? 2 : 1) << k;
  }
}

TEST_F(PurchasePages, SecretaryPageMarksOwnedAndInUseWithoutTouchingTheRank) {
  s().tmphisyokounyuu[3] = 1;
  s().tmpsenzokuhisyo = 3;
  s().tmpkyoukan = 4;  // a rank the pages have not computed yet
  // The levels and the stored rank disagree on purpose: rankmc must show the stored 2, which
  // proves that this page does not work the rank out again.
  s().tmpimanorank = s().rank[2];
  enter(kSecretary.position);
  EXPECT_EQ(stateOf("buy1"), 2);
  EXPECT_EQ(stateOf("buy2"), 1);
  EXPECT_EQ(stateOf("buy3"), 3);
  EXPECT_EQ(stateOf("buy4"), 1);
  EXPECT_EQ(stateOf("rankmc"), 2);
  for (int k = 1; k <= 4; ++k) EXPECT_NE(xOf(kSecretary.entry(k)), "-2000") << k;
}

// Unlike the levels, an item is paid for every time, even when it is the one in use, and adds no
// ticket. The points run 1500, 1000, 500, a refusal of item 4, then 250.
TEST_F(PurchasePages, ItemsCanBeBoughtAgainAndEachPurchaseRestartsTheCount) {
  GameState& st = s();
  st.tmppoint = 1500;
  st.tmpitema = 4;
  st.tmpitemno = 17;
  st.tmpitemflg = 1;
  st.tmpevserihunornd = 2;
  enter(kItemShop.position);
  // The shop marks its active item with 5, where the other pages use 3.
  EXPECT_EQ(stateOf("buy4"), 5);

  buy(kItemShop, 2);
  EXPECT_EQ(run("print tmppoint tmpitema tmpitemno tmpitemflg tmpevserihunornd\n"),
            "tmppoint=1000\ntmpitema=2\ntmpitemno=0\ntmpitemflg=1\ntmpevserihunornd=2\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 6);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(stateOf("buy" + std::to_string(k)), k == 2 ? 5 : 1) << k;

  run("tap " + kItemShop.decide() + "\n");
  // Made nonzero again so that the second purchase of the same item has something to reset.
  st.tmpitemno = 3;
  buy(kItemShop, 2);
  EXPECT_EQ(run("print tmppoint tmpitemno\n"), "tmppoint=500\ntmpitemno=0\n");

  run("tap " + kItemShop.decide() + "\n");
  buy(kItemShop, 4);
  EXPECT_EQ(run("print tmppoint tmpitema\n"), "tmppoint=500\ntmpitema=2\n");
  EXPECT_EQ(stateOf("mcsentakusi"), 8);

  run("tap " + kItemShop.decide() + "\n");
  buy(kItemShop, 1);
  EXPECT_EQ(run("print tmppoint tmpitema\n"), "tmppoint=250\ntmpitema=1\n");
}

TEST_F(PurchasePages, AnItemThatRanOutIsNoLongerMarked) {
  // Item 3 has its flag cleared, while 0 and 9 have the flag set but lie outside the shop's 1 to
  // 4. None of them may leave a mark.
  for (int32_t item : {3, 0, 9}) {
    s().tmpitema = item;
    s().tmpitemflg = item == 3 ? 0 : 1;
    enter(kItemShop.position);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(stateOf("buy" + std::to_string(k)), 1) << item << " " << k;
    run("tap " + kItemShop.back() + "\n");
  }
}

}  // namespace
}  // namespace harvest
