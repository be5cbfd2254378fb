#include <gtest/gtest.h>

#include "platform/layout.h"
#include "platform/stage.h"
#include "test_support.h"

namespace harvest::platform {
namespace {

Layout parseOrFail(const char* text) {
  std::string why;
  auto l = Layout::parse(text, why);
  EXPECT_TRUE(l) << why;
  return l ? *l : Layout{};
}

TEST(Layout, RejectsMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"picture a 1 2 3 4\n", "line 1: element before any screen"},
      {"screen s 1\nwidget a 1 2 3 4\n", "line 2: unknown kind widget"},
      {"screen s 1\npicture a 1 2 3\n", "line 2"},
      {"screen s 1\npicture a 1 2 x 4\n", "line 2: bad rectangle"},
      {"screen s 1\npicture a 1 2 3 4 colour=0x1\n", "line 2: unknown key colour"},
      {"screen s 1\npicture a 1 2 3 4\npicture a 1 2 3 4\n", "line 3: element a declared twice"},
      {"screen s 1-3\nscreen t 3-4\n", "line 2: screen t overlaps s"},
      {"screen s 1\npicture b 0 0 1 1 parent=zz\n", "line 2: unknown parent zz"},
      {"screen s 1\npicture b 0 0 1 1 at=5\n", "line 2: at= outside"},
      {"screen s 1\ntext t 0 0 1 1 text=\"open\n", "line 2: unterminated quote"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Layout::parse(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST(Layout, FamilyParentGivesEveryMemberAChild) {
  Layout l = parseOrFail(
      "screen main 21\n"
      "picture mk1 10 10 20 20\npicture mk2 40 10 20 20\npicture mkx 0 0 1 1\n"
      "picture newitem 5 -5 8 8 parent=mk* frames=20 jump.20=2 stop=1\n");
  const ScreenSpec* s = l.screenAt(21);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->elements.size(), 5u);
  EXPECT_EQ(s->elements[3].name, "mk1.newitem");
  EXPECT_EQ(s->elements[4].name, "mk2.newitem");
  EXPECT_EQ(s->elements[4].parent, "mk2");
  EXPECT_EQ(s->elements[4].anim.jumps.at(20), 2);
}

TEST(Layout, TheGamesLayoutLoads) {
  const Layout& l = testing::gameLayout();
  for (int p : {1, 2, 10, 11, 12, 20, 21, 22, 31, 32, 34, 37, 163, 168}) EXPECT_TRUE(l.screenAt(p)) << p;
}

class StageTest : public ::testing::Test {
 protected:
  StageTest()
      : layout_(parseOrFail(
            "screen a 1-2\n"
            "picture bg 240 400 480 800\n"
            "button ok 100 100 80 40 caption=OK\n"
            "button over 110 100 80 40\n"
            "button late 300 300 50 50 at=2\n"
            "picture box 200 200 100 100\n"
            "picture dot 10 10 4 4 parent=box\n"
            "bar bar 20 500 100 10\n"
            "picture fx 300 600 10 10 frames=6 stop=1 jump.6=1 label.go=2\n"
            "screen b 3\n"
            "picture other 0 0 1 1\n")),
        stage_(layout_) {}
  Layout layout_;
  Stage stage_;
};

TEST_F(StageTest, ArrivalBuildsTheScreenAndPositionsDecidePresence) {
  stage_.arrive(1);
  ASSERT_TRUE(stage_.find("ok"));
  EXPECT_FALSE(stage_.find("late"));
  stage_.find("ok")->x = -2000;
  stage_.arrive(2);
  EXPECT_TRUE(stage_.find("late"));
  EXPECT_EQ(stage_.find("ok")->x, -2000);  // same screen: pictures persist
  stage_.arrive(3);
  EXPECT_FALSE(stage_.find("ok"));
  stage_.arrive(1);
  EXPECT_EQ(stage_.find("ok")->x, 100);  // a new arrival starts from the defaults
}

TEST_F(StageTest, BoundsFollowParentsAndBars) {
  stage_.arrive(1);
  Rect dot = stage_.bounds(*stage_.find("box.dot"));
  EXPECT_DOUBLE_EQ(dot.left, 208);
  EXPECT_DOUBLE_EQ(dot.top, 208);
  Picture& bar = *stage_.find("bar");
  bar.width = 40;
  Rect r = stage_.bounds(bar);
  EXPECT_DOUBLE_EQ(r.left, 20);
  EXPECT_DOUBLE_EQ(r.width, 40);
  stage_.find("box")->x = -2000;
  EXPECT_FALSE(stage_.shown(*stage_.find("box.dot")));
}

TEST_F(StageTest, HiddenControlsAreNotUnderThePointer) {
  stage_.arrive(1);
  EXPECT_EQ(stage_.buttonAt(105, 100)->name(), "over");  // topmost wins
  stage_.find("over")->visible = false;
  EXPECT_EQ(stage_.buttonAt(105, 100)->name(), "ok");
  stage_.find("ok")->x = -2000;
  EXPECT_EQ(stage_.buttonAt(105, 100), nullptr);
}

TEST_F(StageTest, AnimationsStopAndJumpOnEnteringAState) {
  stage_.arrive(1);
  Picture& fx = *stage_.find("fx");
  EXPECT_TRUE(stage_.gotoAndPlay(fx, "go"));
  EXPECT_FALSE(stage_.gotoAndPlay(fx, "nosuch"));
  for (int i = 0; i < 3; ++i) stage_.advance();
  EXPECT_EQ(fx.state, 5);
  EXPECT_TRUE(fx.playing);
  stage_.advance();  // 6 jumps to 1, which stops
  EXPECT_EQ(fx.state, 1);
  EXPECT_FALSE(fx.playing);
  stage_.advance();
  EXPECT_EQ(fx.state, 1);
  Picture& still = *stage_.find("box");
  stage_.gotoAndPlay(still, 7);
  stage_.advance();
  EXPECT_EQ(still.state, 7);  // still pictures never advance
}

TEST_F(StageTest, FrameScriptsRunOnEveryEntry) {
  int entries = 0;
  stage_.setFrameScript("fx", [&](Stage&, Picture& p) {
    if (p.state == 3) ++entries;
  });
  stage_.arrive(1);
  Picture& fx = *stage_.find("fx");
  stage_.gotoAndPlay(fx, 2);
  stage_.advance();
  stage_.gotoAndStop(fx, 3);
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace harvest::platform
