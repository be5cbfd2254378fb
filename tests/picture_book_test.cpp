/*
 * Checks the picture book at position 32: which entries can be opened, how pages are turned, and
 * what the marks, counts and sounds show. Ownership and counts are set before entering, since the
 * marks are drawn on entry and on a page turn but not on a slot tap. Entry numbers run through the
 * pages, ten to a page, so slot 4 of page 2 is entry 14.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "council_fixture.h"

namespace harvest {
namespace {

class PictureBook : public testing::CouncilTest {
 protected:
  // Exactly 1 means obtained; any other value leaves the entry closed.
  void obtain(std::initializer_list<int> entries) {
    for (int n : entries) s().seito[n] = 1;
  }
  // Gives one digit per slot, readable as a string because each state has a single digit: 1 not
  // obtained, 2 obtained, 3 no such entry on this page, 4 album flag set.
  std::string marks() {
    std::string out;
    for (int k = 1; k <= 10; ++k) out += std::to_string(stateOf("ck" + std::to_string(k)));
    return out;
  }
  std::string shown() { return run("print imanopage imanobangou\n"); }
  void tapSlot(int k) { run("tap bt_zukan" + std::to_string(k) + "\n"); }
};

TEST_F(PictureBook, OpensOnPageOneWithEntryOneAndItsCount) {
  obtain({1});
  s().getk[1] = 1234567;
  s().imanopage = 3;  // where a previous visit was left
  s().imanobangou = 25;
  enter(32);
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=1\n");
  EXPECT_EQ(stateOf("zentai"), 1);
  EXPECT_EQ(marks(), "2111111111");
  EXPECT_EQ(textOf("text_get"), "1234567");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(textOf("text_get" + std::to_string(i)), "1234567") << i;
  EXPECT_EQ(sounds(), "music 8\n");

  // Page 2 has no obtained entry and there is no page before the first, so neither button moves or
  // clicks.
  run("tap bt_zukan12\ntap bt_zukan11\n");
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=1\n");
  EXPECT_EQ(sounds(), "");
}

TEST_F(PictureBook, SlotsShowOnlyObtainedEntries) {
  obtain({1, 4});
  s().getk[4] = -3;  // an edited save: shown as it is
  enter(32);
  sounds();
  tapSlot(4);
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=4\n");
  EXPECT_EQ(stateOf("zentai"), 4);
  EXPECT_EQ(textOf("text_get"), "-3");
  EXPECT_EQ(textOf("text_get5"), "-3");
  EXPECT_EQ(sounds(), "play click1.mp3\n");

  tapSlot(5);
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=4\n");
  EXPECT_EQ(sounds(), "");
  EXPECT_EQ(marks(), "2112111111");  // a slot tap never redraws the marks
}

// The page opens on 14 although 17 is obtained too; slot 7 then gives 10 + 7 = 17.
TEST_F(PictureBook, NeighbouringPageOpensOnItsLowestObtainedEntry) {
  obtain({1, 17, 14});
  s().getk[14] = 9;
  enter(32);
  sounds();
  run("tap bt_zukan12\n");
  EXPECT_EQ(shown(), "imanopage=2\nimanobangou=14\n");
  EXPECT_EQ(stateOf("zentai"), 14);
  EXPECT_EQ(textOf("text_get"), "9");
  EXPECT_EQ(marks(), "1112112111");
  EXPECT_EQ(sounds(), "play click1.mp3\n");

  tapSlot(7);
  EXPECT_EQ(shown(), "imanopage=2\nimanobangou=17\n");
  run("tap bt_zukan11\n");
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=1\n");
  EXPECT_EQ(marks(), "2111111111");
}

// Entry 25 is on page 3, but turning looks only at the next page and does not skip the empty page
// 2.
TEST_F(PictureBook, AnEmptyPageBlocksThePagesBeyondIt) {
  obtain({1, 25});
  enter(32);
  sounds();
  run("tap bt_zukan12\n");
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=1\n");
  EXPECT_EQ(marks(), "2111111111");
  EXPECT_EQ(sounds(), "");
}

TEST_F(PictureBook, LastPageHasFiveEntriesAndIsReachedOnlyThroughPageThree) {
  // Entries 12 and 21 make pages 2 and 3 passable. Entry 33 is slot 3 of page 4, which ends at 35,
  // so slots 6 to 10 are marked 3.
  obtain({1, 12, 21, 33});
  s().getk[33] = 2;
  enter(32);
  run("tap bt_zukan12\ntap bt_zukan12\ntap bt_zukan12\n");
  EXPECT_EQ(shown(), "imanopage=4\nimanobangou=33\n");
  EXPECT_EQ(marks(), "1121133333");
  sounds();
  for (int k : {1, 6, 10}) tapSlot(k);
  run("tap bt_zukan12\n");
  EXPECT_EQ(shown(), "imanopage=4\nimanobangou=33\n");
  EXPECT_EQ(sounds(), "");
  EXPECT_EQ(textOf("text_get"), "2");
}

// The flag decides the mark, with or without ownership, but a tap asks only for ownership: slots 2
// and 3 look alike, yet only 2 opens.
TEST_F(PictureBook, AlbumFlagMarksASlotButDoesNotMakeItTappable) {
  obtain({1, 2});
  s().arubamukounyuu[2] = 1;
  s().arubamukounyuu[3] = 1;
  s().seito[5] = 2;  // any value but 1 is not obtained
  enter(32);
  EXPECT_EQ(marks(), "2441111111");
  sounds();
  tapSlot(3);
  tapSlot(5);
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=1\n");
  EXPECT_EQ(sounds(), "");
  tapSlot(2);
  EXPECT_EQ(shown(), "imanopage=1\nimanobangou=2\n");
}

// Track 8 already playing is left alone on entry, while another track is stopped before 8 starts.
TEST_F(PictureBook, PictureBookMusicRunsOnAndStopsWhenLeaving) {
  obtain({1});
  playTrack(8);
  enter(32);
  EXPECT_EQ(sounds(), "");
  run("tap bt_zukan14\n");
  EXPECT_EQ(run("print position saiseityu\n"), "position=21\nsaiseityu=0\n");
  EXPECT_EQ(sounds(), "play click1.mp3\nmusic-stop\n");

  playTrack(7);
  enter(32);
  EXPECT_EQ(sounds(), "music-stop\nmusic 8\n");
}

}  // namespace
}  // namespace harvest
