// Whole visits to the field through the save file and the title, driven by
// harvest-script commands with queued random values.
#include <gtest/gtest.h>

#include <string>

#include "field/main_screen.h"
#include "field_fixture.h"
#include "shell/field_registry.h"

namespace harvest {
namespace {

using testing::ScriptedGame;

// "rand" with the draws of one spawn or wither tick: slot `fires` draws
// `fire` (and then `kind`, when given), every other slot 0.
std::string tickDraws(int fires = 0, double fire = 0, double kind = -1) {
  std::string line = "rand";
  for (int n = 1; n <= 27; ++n) {
    line += ' ';
    line += n == fires ? std::to_string(fire) : "0";
    if (n == fires && kind >= 0) {
      line += ' ';
      line += std::to_string(kind);
    }
  }
  return line + "\n";
}

// From the title through positions 12 to 20 onto the field, whose entry
// reads the save; the next update replays the time away.
const char* kContinue = "start\nframes 9\ntap bt_enter\nframes 10\n";

// A whole save of a new game past its prologue, last saved at the
// session's first clock reading, with the given keys changed.
std::string save(std::initializer_list<std::pair<const char*, std::string>> changes) {
  GameState s;
  applyStartupValues(s);
  s.evnowserihu = 0;
  s.timhouti = 1700000000000.0;
  std::string text;
  for (const std::string& key : saveKeys()) {
    auto f = findField(s, key);
    std::string value = f->isReal() ? formatReal(*f->real) : std::to_string(*f->whole);
    for (const auto& [name, changed] : changes)
      if (key == name) value = changed;
    text += (text.empty() ? "" : "&") + key + "=" + value;
  }
  return "write-save " + text + "\n";
}

std::string minutesFromStart(int minutes) { return std::to_string(1700000000000LL + minutes * 60000LL); }

TEST(FieldRoad, APeriodSproutsHarvestsAndTheCouncilExitSaves) {
  ScriptedGame g;
  std::string out = g.run(save({{"timeset", "1"},
                                {"hun", minutesFromStart(15)},
                                {"k6", "3"},
                                {"seito3", "1"},
                                {"point", "10"},
                                {"kuriaflg", "1"}}) +
                          kContinue + "sounds\nprint position haneiflg\nframes 1\nprint haneiflg hasseikakuritu\n");
  EXPECT_EQ(out, "play op.mp3\nplay zukyun1.mp3\nposition=21\nhaneiflg=1\nhaneiflg=0\nhasseikakuritu=1159\n");
  // 0.99 below rank 1 is 848, kind 3 with the levels' boost of 4.
  out = g.run(tickDraws(2, 1.5 / 1159, 0.99) + "wait 1000\nprint k2 k6\npicture mk2\n");
  EXPECT_EQ(out, "k2=3\nk6=3\nmk2 state=3 x=144 visible=1 width=88\n");
  out = g.run("rand 0 0.5\npress 120 198\nframes 1\nsounds\nprint k2 k6 point getk3\n");
  EXPECT_EQ(out, "play sound1.mp3\nplay sound16.mp3\nk2=0\nk6=0\npoint=20\ngetk3=2\n");
  out = g.run("release\ntap bt_enterue1\nprint label tmppoint\nsounds\nshow-save\n");
  EXPECT_NE(out.find("label=seitokai1\ntmppoint=20\nplay mosuou.mp3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("&point=20&"), std::string::npos) << out;
  EXPECT_NE(out.find("k2=0&"), std::string::npos) << out;
  EXPECT_NE(out.find("&getk3=2&"), std::string::npos) << out;
}

TEST(FieldRoad, ThePictureBookAndHelpExitsSave) {
  ScriptedGame g;
  g.run(save({{"seito1", "1"}, {"point", "3"}}) + kContinue + "frames 1\nsounds\n");
  g.game().state.point = 44;
  std::string out = g.run("rand 0.2\ntap bt_enterue3\nprint label\nsounds\nshow-save\n");
  EXPECT_NE(out.find("label=zukan\nplay zukan1.mp3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("&point=44&"), std::string::npos) << out;
}

TEST(FieldRoad, TheFirstTickAfterTheCouncilRunsWithTheOldRankThenCommits) {
  ScriptedGame g;
  g.run(save({{"timeset", "3"}, {"hun", minutesFromStart(60)}, {"point", "900"}}) + kContinue +
        "frames 1\ntap bt_enterue1\n");
  // What the council pages and their back button leave.
  GameState& s = g.game().state;
  s.tmppoint = 100;
  s.tmpimanorank = 1001;
  s.tmpkyoukan = 10;
  s.tmpkyoukankounyuu[10] = 1;
  s.gamenflg = 2;
  g.game().sequence.moveTo("main", false);
  g.game().dispatch([] {});
  // The re-read has restored the saved live state: the copy is not in the file.
  std::string out = g.run("print haneiflg point imanorank kyoukan gamenflg\nframes 1\n");
  EXPECT_EQ(out, "haneiflg=1\npoint=900\nimanorank=857\nkyoukan=1\ngamenflg=2\n");
  out = g.run(tickDraws(7, 1.5 / 3159, 0.99) + "wait 1000\nprint k7 imanorank kyoukan point gamenflg hasseikakuritu\n");
  EXPECT_EQ(out, "k7=3\nimanorank=1001\nkyoukan=10\npoint=100\ngamenflg=1\nhasseikakuritu=3069\n");
  out = g.run(tickDraws(8, 1.5 / 3069, 0.99) + "wait 1000\nprint k8\n");
  EXPECT_EQ(out, "k8=29\n");
}

TEST(FieldRoad, AfterARestartAPeriodThatIsOverKeepsItsOdds) {
  ScriptedGame g;
  std::string out = g.run(save({{"timeset", "5"},
                                {"hun", minutesFromStart(-5)},
                                {"kyoukan", "3"},
                                {"sisetu", "4"},
                                {"senzokuhisyo", "2"},
                                {"k1", "7"},
                                {"k2", "9"}}) +
                          kContinue + "print timeset hasseikakuritu karerukakuritu\n");
  EXPECT_EQ(out, "timeset=5\nhasseikakuritu=5100\nkarerukakuritu=23860\n");
  // A draw of 0.75 would wither under the start-up odds of 2.
  out = g.run("frames 1\n" + tickDraws(1, 0.75) + "wait 1000\nprint k1 k2\npicture hr8\n");
  EXPECT_EQ(out, "k1=7\nk2=9\nhr8 state=1 x=432 visible=1 width=60\n");
}

TEST(FieldRoad, TenMinutesInTheBackgroundReplayOnTheFirstUpdateBack) {
  ScriptedGame g;
  g.run(save({{"timeset", "3"}, {"hun", minutesFromStart(60)}}) + kContinue + "frames 1\n");
  std::string out = g.run("background\nskip 600000\nforeground\nprint haneiflg loop1 loop2\n");
  EXPECT_EQ(out.substr(0, 11), "haneiflg=1\n");
  EXPECT_NE(out.find("loop1=600"), std::string::npos) << out;
  EXPECT_NE(out.find("loop2=0\n"), std::string::npos) << out;
  auto& random = g.session().random();
  for (int i = 0; i < 600 * 27 + 5; ++i) random.queue(0.0);
  g.run("frames 1\n");
  EXPECT_EQ(random.queuedCount(), 5u);
  EXPECT_EQ(g.game().state.haneiflg, 0);
  EXPECT_TRUE(g.game().picture("loadmc")->visible);
}

}  // namespace
}  // namespace harvest
