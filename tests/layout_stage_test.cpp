/*
 * Checks the layout parser and the stage that shows its result. Text goes through Layout::parse,
 * which yields a layout or a message with the line at fault; a Stage built on that layout then
 * creates pictures on arrival, advances animations, and answers where things are, whether they are
 * shown and which button lies under a point. The stage fixtures declare small layouts whose
 * numbers the expectations can be worked out from.
 */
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
  // Falls back to an empty layout so that a parse failure is reported as a failed check and the
  // missing result is not dereferenced.
  return l ? *l : Layout{};
}

TEST(Layout, RejectsMalformedLinesNamingThem) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"picture a 1 2 3 4\n", "layout.txt:1: element before any screen"},
      {"screen s 1\nwidget a 1 2 3 4\n", "layout.txt:2: unknown kind widget"},
      {"screen s 1\npicture a 1 2 3\n", "layout.txt:2"},
      {"screen s 1\npicture a 1 2 x 4\n", "layout.txt:2: bad rectangle"},
      {"screen s 1\npicture a 1 2 3 4 colour=0x1\n", "layout.txt:2: unknown key colour"},
      {"screen s 1\npicture a 1 2 3 4\npicture a 1 2 3 4\n", "layout.txt:3: element a declared twice"},
      {"screen s 1-3\nscreen t 3-4\n", "layout.txt:2: screen t overlaps s"},
      {"screen s 1\npicture b 0 0 1 1 parent=zz\n", "layout.txt:2: unknown parent zz"},
      {"screen s 1\npicture b 0 0 1 1 at=5\n", "layout.txt:2: at= outside"},
      {"screen s 1\ntext t 0 0 1 1 text=\"open\n", "layout.txt:2: unterminated quote"},
      // Ranges that would never end or would take gigabytes, and numbers
      // no box can have.
      {"screen zz 2147483640-2147483647\n", "layout.txt:1: bad positions"},
      {"screen zz 100-200000000\n", "layout.txt:1: bad positions"},
      {"screen zz 0-3\n", "layout.txt:1: bad positions"},
      {"screen zz 5-3\n", "layout.txt:1: bad positions"},
      {"screen s 1\npicture a 1 2 3 4 blank=1-2147483647\n", "layout.txt:2: bad value for blank"},
      {"screen s 1\npicture a 1 2 3 4 frames=2147483647\n", "layout.txt:2: bad value for frames"},
      {"screen s 1\npicture a 1 2 3 4 state=2147483647\n", "layout.txt:2: bad value for state"},
      {"screen s 1\ntext a 1 2 3 4 size=100000\n", "layout.txt:2: bad value for size"},
      {"screen s 1\npicture a nan 2 3 4\n", "layout.txt:2: bad rectangle"},
      {"screen s 1\npicture a 1 inf 3 4\n", "layout.txt:2: bad rectangle"},
      {"screen s 1\npicture a 1 2 1e308 4\n", "layout.txt:2: bad rectangle"},
      {"screen s 1\npicture a 1 2 3 -infinity\n", "layout.txt:2: bad rectangle"},
      {"screen s 1\npicture a 10001 2 3 4\n", "layout.txt:2: bad rectangle"},
      {"", "layout.txt: holds no screen"},
      {"# only a comment\n\n", "layout.txt: holds no screen"},
      // Poses.
      {"screen s 1\npicture a 0 0 1 1 frames=9\npicture b 0 0 1 1 parent=a\npose a.b 1-9 dx=nan\n",
       "layout.txt:4: bad value for dx"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npicture b 0 0 1 1 parent=a\npose a.b 1-9 dy=1:2:3\n",
       "layout.txt:4: bad value for dy"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npicture b 0 0 1 1 parent=a\npose a.b 1-9 spin=2\n",
       "layout.txt:4: unknown pose key spin"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npicture b 0 0 1 1 parent=a\npose a.b 1-10 dx=1\n",
       "layout.txt:4: pose states beyond the 9 of a"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npicture b 0 0 1 1 parent=a\npose a.b 4-2\n",
       "layout.txt:4: bad pose states"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npose a.zz 1 dx=1\npicture b 0 0 1 1 parent=a\n",
       "layout.txt:3: pose of a.zz, which screen s does not have"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\nscreen t 2\npicture a 0 0 1 1\npicture b 0 0 1 1 parent=a\n"
       "pose a.b 1 dx=1\n",
       "layout.txt:6: pose of a.b, which is inside no animation"},
      {"screen s 1\npicture a 0 0 1 1 frames=9\npose a 1 dx=1\n", "layout.txt:3: pose of a, which is inside no"},
      {"pose a 1 dx=1\n", "layout.txt:1: pose before any screen"},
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
  // Three mk pictures and two children: mk* matches numbered members, so mkx gets no newitem. The
  // children come after the pictures, in the order of their parents.
  ASSERT_EQ(s->elements.size(), 5u);
  EXPECT_EQ(s->elements[3].name, "mk1.newitem");
  EXPECT_EQ(s->elements[4].name, "mk2.newitem");
  EXPECT_EQ(s->elements[4].parent, "mk2");
  EXPECT_EQ(s->elements[4].anim.jumps.at(20), 2);
}

TEST(Layout, LoadNamesTheFileAndTheSequenceBoundsScreens) {
  std::string why;
  LayoutRules rules;
  rules.lastPosition = 168;
  EXPECT_TRUE(Layout::parse("screen s 160-168\n", why, rules)) << why;
  // 169 is one past lastPosition, while the range ending at 168 above is accepted.
  EXPECT_FALSE(Layout::parse("screen s 160-169\n", why, rules));
  EXPECT_NE(why.find("layout.txt:1: bad positions 160-169: one range within 1-168"), std::string::npos) << why;
  // The source name replaces the file name at the head of messages, and the line number stays.
  rules.source = "mine.txt";
  EXPECT_FALSE(Layout::parse("screen s 1\npicture a 1 2 3\n", why, rules));
  EXPECT_EQ(why.rfind("mine.txt:2: ", 0), 0u) << why;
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
  // Must stay before stage_: members are built in the order of their declaration, and stage_ is
  // constructed from layout_.
  Layout layout_;
  Stage stage_;
};

TEST_F(StageTest, ArrivalBuildsTheScreenAndPositionsDecidePresence) {
  stage_.arrive(1);
  ASSERT_TRUE(stage_.find("ok"));
  EXPECT_FALSE(stage_.find("late"));
  stage_.find("ok")->x = -2000;
  // Positions 1 and 2 belong to one screen, so the moved button stays where it was put while late
  // appears. Leaving for screen b and coming back builds the pictures again, with ok at 100.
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
  // Positions are centres, and a child's is counted from its parent's centre: 200 + 10 - 4/2 =
  // 208.
  EXPECT_DOUBLE_EQ(dot.left, 208);
  EXPECT_DOUBLE_EQ(dot.top, 208);
  Picture& bar = *stage_.find("bar");
  bar.width = 40;
  Rect r = stage_.bounds(bar);
  // A bar is the exception: its x is the left edge, so narrowing it to 40 keeps the left at 20 and
  // shortens the right end.
  EXPECT_DOUBLE_EQ(r.left, 20);
  EXPECT_DOUBLE_EQ(r.width, 40);
  stage_.find("box")->x = -2000;
  EXPECT_FALSE(stage_.shown(*stage_.find("box.dot")));
}

TEST_F(StageTest, HiddenControlsAreNotUnderThePointer) {
  stage_.arrive(1);
  // x 105 lies in both boxes, ok spanning 60-140 and over 70-150; the one declared later is on
  // top. Hidden or moved away, a button no longer covers what is under it.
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
  // The label go is state 2, so three updates give 3, 4 and 5. The stop at 1 takes effect even
  // though the state is reached by a jump.
  for (int i = 0; i < 3; ++i) stage_.advance();
  EXPECT_EQ(fx.state, 5);
  EXPECT_TRUE(fx.playing);
  stage_.advance();  // 6 jumps to 1, which stops
  EXPECT_EQ(fx.state, 1);
  EXPECT_FALSE(fx.playing);
  stage_.advance();
  EXPECT_EQ(fx.state, 1);
  Picture& still = *stage_.find("box");
  // box has no frames, so even when told to play it keeps the state it was given.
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
  // The picture is already in state 3 after the update above; going there again still counts as an
  // entry, which makes two.
  stage_.gotoAndStop(fx, 3);
  EXPECT_EQ(entries, 2);
}

// A part of an animation, posed over the animation's states.
class PoseTest : public ::testing::Test {
 protected:
  // At rest the arm's centre is 100 + 0 + 10 across and 100 down, so its 40 by 40 box starts at
  // 90, 80. Pose offsets add to that. Three lines pose the arm with ranges that partly overlap,
  // and the poke button is moved over all states but hidden in the last.
  PoseTest()
      : layout_(parseOrFail(
            "screen a 1\n"
            "picture rep 100 100 150 160\n"
            "picture anim 0 0 150 160 parent=rep frames=20\n"
            "picture arm 10 0 40 40 parent=rep.anim\n"
            "picture hand 0 20 10 10 parent=rep.anim.arm\n"
            "button poke 0 0 20 20 parent=rep.anim\n"
            "pose rep.anim.arm 1-11 dx=0:50 dy=-5\n"
            "pose rep.anim.arm 6-8 visible=0\n"
            "pose rep.anim.arm 15 dy=7\n"
            "pose rep.anim.poke 1-20 dx=200\n"
            "pose rep.anim.poke 20 visible=0\n")),
        stage_(layout_) {
    stage_.arrive(1);
  }
  Picture& at(int state) {
    // Goes to the state and stops there, so the pose under test stays put; the returned arm is a
    // part inside that animation.
    stage_.gotoAndStop(*stage_.find("rep.anim"), state);
    return *stage_.find("rep.anim.arm");
  }
  Layout layout_;
  Stage stage_;
};

TEST_F(PoseTest, PartsMoveAndHideByTheAnimationsStateLaterLinesWinning) {
  struct Case {
    int state;
    double left, top;  // of the arm's box
    bool shown;
  } cases[] = {
      {1, 90, 75, true},      // the first state of the range: dx from 0
      {3, 100, 75, true},     // interpolated: 50 * 2/10
      {6, 90, 80, false},     // a later line wins: hidden, and offset by nothing
      {8, 90, 80, false},
      {9, 130, 75, true},     // back in the first line's range
      {11, 140, 75, true},    // its last state: dx 50
      {12, 90, 80, true},     // outside every pose: where the layout puts it
      {15, 90, 87, true},
  };
  // In state 9 the first line applies again: dx is 50 * 8/10 = 40, so 90 + 40 = 130. In states 6-8
  // the later line replaces the first one whole: it gives no dx or dy, so the arm returns to 90,
  // 80 and is hidden.
  for (const Case& c : cases) {
    const Picture& arm = at(c.state);
    const Rect r = stage_.bounds(arm);
    EXPECT_DOUBLE_EQ(r.left, c.left) << c.state;
    EXPECT_DOUBLE_EQ(r.top, c.top) << c.state;
    EXPECT_EQ(stage_.shown(arm), c.shown) << c.state;
    // The child goes with its part, moved and hidden alike.
    const Picture& hand = *stage_.find("rep.anim.arm.hand");
    // The hand is centred on the arm across, so its left edge lies half of 40 minus half of 10,
    // that is 15, to the right of the arm's.
    EXPECT_DOUBLE_EQ(stage_.bounds(hand).left, c.left + 15) << c.state;
    EXPECT_EQ(stage_.shown(hand), c.shown) << c.state;
  }
}

TEST_F(PoseTest, APoseNeverShowsWhatTheProgramHidesAndMovesHitTests) {
  Picture& arm = at(3);
  // State 3 has a pose that does not hide the arm and state 12 has none, yet neither brings it
  // back once visible is false.
  arm.visible = false;
  EXPECT_FALSE(stage_.shown(arm));
  at(12);
  EXPECT_FALSE(stage_.shown(arm));
  // The button is posed 200 to the right: it is hit there, not at its place.
  EXPECT_EQ(stage_.buttonAt(100, 100), nullptr);
  ASSERT_NE(stage_.buttonAt(300, 100), nullptr);
  EXPECT_EQ(stage_.buttonAt(300, 100)->name(), "rep.anim.poke");
  // The second poke line covers state 20 alone and hides the button, so the point that hit it
  // before now finds nothing.
  at(20);
  EXPECT_EQ(stage_.buttonAt(300, 100), nullptr);
}

}  // namespace
}  // namespace harvest::platform
