/*
 * Checks the drawing helpers that need no window: picture order, fade strength, placeholder
 * colours, UTF-8 decoding, line wrapping and fitting the screen to a window. The order tests parse
 * a small layout, put a stage on it and turn the resulting indexes back into names. The others
 * call the helpers directly with tables of inputs and expected values.
 */
#include "desktop/drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/layout.h"

namespace harvest::desktop {
namespace {

// A parse failure is reported with its reason, and the empty layout lets the test go on without
// reading a missing value.
platform::Layout layoutOf(const char* text) {
  std::string why;
  auto l = platform::Layout::parse(text, why);
  EXPECT_TRUE(l) << why;
  return l ? *l : platform::Layout{};
}

std::vector<std::string> namesInDrawOrder(const char* text) {
  platform::Layout layout = layoutOf(text);
  platform::Stage stage(layout);
  // The stage has to arrive at 1, the number the test layouts give their screen, before it has
  // pictures to order.
  stage.arrive(1);
  std::vector<std::string> names;
  for (int i : drawOrder(stage)) names.push_back(stage.pictures()[static_cast<size_t>(i)].name());
  return names;
}

// A child is named after its parent, as in card.shadow. The shadow comes later in the file than
// the badge but is drawn before the card because of under=1.
TEST(DrawOrder, FollowsTheFileWithUnderChildrenBeneathTheirParent) {
  EXPECT_EQ(namesInDrawOrder("screen s 1\n"
                             "picture bg 240 400 480 800\n"
                             "picture card 100 100 50 50\n"
                             "picture badge 0 0 10 10 parent=card\n"
                             "picture shadow 2 2 50 50 parent=card under=1\n"
                             "picture top 10 10 5 5\n"),
            (std::vector<std::string>{"bg", "card.shadow", "card", "card.badge", "top"}));
}

// The parent mk* yields one glow for mk1 and one for mk2, while the halo hangs on mk1.glow only.
// With no parent, under=1 changes nothing and lone keeps its place.
TEST(DrawOrder, UnderChildrenNestAndAFamilyParentGivesEachMemberOne) {
  EXPECT_EQ(namesInDrawOrder("screen s 1\n"
                             "picture mk1 10 10 20 20\n"
                             "picture mk2 40 10 20 20\n"
                             "picture glow 0 0 30 30 parent=mk* under=1\n"
                             "picture halo 0 0 40 40 parent=mk1.glow under=1\n"
                             "picture lone 0 0 1 1 under=1\n"),
            (std::vector<std::string>{"mk1.glow.halo", "mk1.glow", "mk1", "mk2.glow", "mk2", "lone"}));
}

// State 5 gives (5 - 5 + 1) / (10 - 5) = 0.2. Fading out divides by the 11 frames from 10 to 20,
// so state 15 gives 1 - 5/11 and the last frame still shows 1/11.
TEST(FadeAlpha, RisesToWhiteThenFallsBackByTheLabels) {
  platform::FrameRules rules;
  rules.frames = 20;
  rules.labels = {{"nullwhite", 5}, {"whitenull", 10}};
  struct Case {
    int state;
    double alpha;
  } cases[] = {
      {1, 0},
      {4, 0},  // before the fade
      {5, 0.2},
      {9, 1.0},  // fading in: (s - nw + 1) / (wn - nw)
      {10, 1},
      {15, 1 - 5.0 / 11},
      {20, 1 - 10.0 / 11},  // fading out over the rest
      {100, 0},             // far past the last frame
  };
  for (const auto& c : cases) EXPECT_NEAR(fadeAlpha(rules, c.state), c.alpha, 1e-9) << "state " << c.state;
}

TEST(FadeAlpha, IsZeroWithoutUsableLabels) {
  platform::FrameRules none;
  none.frames = 20;
  EXPECT_EQ(fadeAlpha(none, 7), 0);
  platform::FrameRules backwards = none;
  // Equal labels leave a fade-in of no length, which would make the formula divide by zero.
  backwards.labels = {{"nullwhite", 10}, {"whitenull", 10}};
  EXPECT_EQ(fadeAlpha(backwards, 10), 0);
  platform::FrameRules shortAnim = none;
  shortAnim.frames = 3;  // the fade-out label lies past the last frame
  shortAnim.labels = {{"nullwhite", 1}, {"whitenull", 8}};
  EXPECT_EQ(fadeAlpha(shortAnim, 9), 0);
}

TEST(PlaceholderColor, IsStablePerNameDiffersBetweenNamesAndStaysLight) {
  EXPECT_EQ(placeholderColor("titlebg"), placeholderColor("titlebg"));
  EXPECT_FALSE(placeholderColor("titlebg") == placeholderColor("loading"));
  for (const char* name : {"a", "titlebg", "loading", "mk12.newitem", "bt_enter", ""}) {
    Rgb c = placeholderColor(name);
    // Dark type must stay readable on every box.
    EXPECT_GT(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 150) << name;
  }
}

// Each rejected byte counts by itself, so the three bytes of a surrogate give three replacements
// and the z after a bad byte survives. The round trip below covers encodings of one, two, three
// and four bytes.
TEST(Utf8, DecodesJapaneseAndTurnsEveryBadByteIntoOneReplacement) {
  struct Case {
    std::string text;
    std::u32string expect;
  } cases[] = {
      {"a\xE3\x81\x82", U"aあ"},
      {"\xF0\x9F\x8D\x99", U"\U0001F359"},
      {"\xE3\x81", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xFFz", U"\uFFFDz"},
  };
  for (const auto& c : cases) {
    std::u32string got;
    for (const CodePoint& cp : decodeUtf8(c.text)) got.push_back(cp.value);
    EXPECT_EQ(got, c.expect) << c.text;
  }
  for (char32_t c : {U'a', U'é', U'あ', U'\U0001F359'}) {
    auto back = decodeUtf8(encodeUtf8(c));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].value, c);
  }
}

// Every character is 10 pixels wide, whatever its bytes.
int tenEach(std::string_view line) { return static_cast<int>(decodeUtf8(line).size()) * 10; }

// At 10 pixels a character, width 30 holds three, so seven characters split 3, 3 and 1. A space at
// a break stays on the line it ends. Empty text gives no lines, while a lone newline gives one
// empty line.
TEST(WrapText, BreaksBetweenAnyTwoCharactersToFitTheBox) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"あいうえおかき", 30, {"あいう", "えおか", "き"}},
      {"あいう", 30, {"あいう"}},
      {"abc def", 40, {"abc ", "def"}},
      {"一\n\n二", 100, {"一", "", "二"}},
      {"あい", 5, {"あ", "い"}},  // narrower than one glyph: one a line
      {"", 30, {}},
      {"\n", 30, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, c.width, tenEach), c.lines) << c.text;
}

TEST(WrapText, GivesValidUtf8ForMalformedText) {
  // The literal is split because a, b and c are hex digits and would be read as part of the \x81
  // escape.
  auto lines = wrapText(
      "\xE3\x81"
      "abc\xFF",
      1000, tenEach);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "\xEF\xBF\xBD\xEF\xBF\xBD"
            "abc\xEF\xBF\xBD");
}

// The scale is the smaller of w/480 and h/800. For 240 by 300 that is 0.375, so the screen is 180
// wide and leaves a bar of 30 on each side.
TEST(FitScreen, LetterboxesTheLogicalScreenAndMapsThePointerBack) {
  struct Case {
    int w, h;
    double scale, left, top;
  } cases[] = {
      {480, 800, 1, 0, 0},      {960, 1600, 2, 0, 0}, {1000, 800, 1, 260, 0},  // bars left and right
      {480, 1000, 1, 0, 100},                                                  // bars above and below
      {240, 300, 0.375, 30, 0},
  };
  for (const auto& c : cases) {
    Fit f = fitScreen(c.w, c.h);
    EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(f.left, c.left) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(f.top, c.top) << c.w << "x" << c.h;
    double x = 0, y = 0;
    // This is the lower right corner of the drawn area: (240 - 30 - 30) / 0.375 = 480.
    toLogical(f, c.w - f.left, c.h - f.top, x, y);
    EXPECT_NEAR(x, 480, 1e-9);
    EXPECT_NEAR(y, 800, 1e-9);
  }
  Fit none = fitScreen(0, 0);  // a window of no size yet: nothing divides by zero
  double x = 0, y = 0;
  toLogical(none, 10, 20, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

}  // namespace
}  // namespace harvest::desktop
