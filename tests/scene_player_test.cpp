/*
 * Drives a scripted game through small hand-written scenes and checks what the player would see,
 * hear and have saved. The constant tables stand in for the scene table: a lookup function hands
 * them to the game, and a wrapper class starts the game, taps buttons and steps frames. Scene
 * tests play one by number, run until the screen waits or is left, then compare pictures, sounds
 * and state. Sounds are consumed when read, so the place of each read decides which ones an
 * expectation covers. The last two tests call the commit directly, without playing a scene.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "save_fixture.h"
#include "scenes/scene_table.h"
#include "shell/game.h"
#include "shell/save_file.h"
#include "story/scene_commit.h"
#include "test_support.h"

namespace harvest {
namespace {

using scenes::SceneLine;

// Columns: background, sprite, face, text, colour, icon, staging, target,
// action, affection.

// A line in "" and one in "0" for every code column: both plain and waiting.
constexpr SceneLine kZeroes[] = {
    {"3", "", "", "ぜろ", "2", "", "0", "", "0", "0"},
    {"3", "", "", "から", "2", "", "", "", "", ""},
    {"3", "", "", "", "", "", "3", "", "1", ""},
};

// An opening line that advances, then a line that waits.
constexpr SceneLine kPass[] = {
    {"1", "", "", "", "", "", "4", "", "3", ""},
    {"1", "21", "1", "あいさつ", "1", "", "", "", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};

// A choice of three with a branch each, a common tail and a fresh choice of two.
constexpr SceneLine kChoices[] = {
    /* 0 */ {"2", "3", "1", "問い", "1", "", "", "", "", ""},
    /* 1 */ {"2", "3", "1", "はい", "", "", "5", "5", "3", ""},
    /* 2 */ {"2", "3", "1", "いいえ", "", "", "6", "7", "3", ""},
    /* 3 */ {"2", "3", "1", "たぶん", "", "", "7", "9", "2", ""},
    /* 4 */ {"", "", "", "", "", "", "", "", "", ""},
    /* 5 */ {"2", "3", "1", "はいの道", "1", "", "", "", "", ""},
    /* 6 */ {"2", "3", "1", "はいの道", "1", "", "8", "11", "3", ""},
    /* 7 */ {"2", "3", "1", "いいえの道", "1", "", "", "", "", ""},
    /* 8 */ {"2", "3", "1", "いいえの道", "1", "", "8", "11", "", ""},
    /* 9 */ {"2", "3", "1", "たぶんの道", "1", "", "", "", "", ""},
    /* 10 */ {"2", "3", "1", "たぶんの道", "1", "", "8", "11", "3", ""},
    /* 11 */ {"2", "3", "1", "二つ目の問い", "1", "", "", "", "", ""},
    /* 12 */ {"2", "3", "1", "右", "", "", "5", "15", "3", ""},
    /* 13 */ {"2", "3", "1", "左", "", "", "6", "16", "2", ""},
    /* 14 */ {"", "", "", "", "", "", "", "", "", ""},
    /* 15 */ {"2", "", "", "", "", "", "3", "", "1", ""},
    /* 16 */ {"2", "", "", "", "", "", "3", "", "1", ""},
};

// The action column carries the music here: 13 starts track 1 and advances, 8 starts track 2 and
// waits, 14 starts track 2 and advances. The fourth line has no action, so it waits while the
// track plays on.
constexpr SceneLine kMusic[] = {
    {"1", "", "", "", "", "", "4", "", "13", ""},       {"1", "", "", "曲", "2", "", "", "", "8", ""},
    {"1", "", "", "同じ曲", "2", "", "", "", "14", ""}, {"1", "", "", "待つ", "2", "", "", "", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};

// The second row is empty in all columns, to separate what falls back to blank from what carries
// over. Background, sprite and icon go to state 100, while face 2 and the text colour stay from
// the first row.
constexpr SceneLine kPictures[] = {
    {"5", "23", "2", "はじめ", "1", "3", "", "", "", ""},
    {"", "", "", "", "", "", "", "", "", ""},
    {"7", "1", "4", "つぎ", "2", "", "", "", "", ""},
    {"7", "", "", "", "", "", "3", "", "1", ""},
};

// Two of kanopi's defusing codes on lines that advance.
constexpr SceneLine kDefuse[] = {
    {"2", "", "", "", "", "", "4", "", "3", "1"},
    {"2", "", "", "", "", "", "", "", "3", "22"},
    {"2", "", "", "待つ", "2", "", "", "", "", ""},
};

// Sets the four random slots, then jumps.
constexpr SceneLine kEntry[] = {
    {"1", "", "", "", "", "", "4", "", "16", "2"},        {"1", "", "", "くじ", "2", "", "9", "11", "", ""},
    {"1", "", "", "くじ", "2", "", "10", "8", "3", ""},   {"1", "", "", "くじ", "2", "", "11", "500", "3", ""},
    {"1", "", "", "くじ", "2", "", "12", "500", "3", ""}, {"1", "", "", "くじ", "2", "", "3", "", "4", ""},
};

// Follow-ups, told apart by their background; they start no music.
#define FOLLOW_UP(bg)                                                                                 \
  {bg, "", "", "", "", "", "4", "", "3", "23"}, {bg, "17", "2", "つづき", "1", "", "", "", "", ""}, { \
    bg, "", "", "", "", "", "3", "", "1", ""                                                          \
  }
// The opening row advances by itself and its affection code 23 adds one to tomohoseritmp. The
// closing row's action 1 commits that meter and leaves for the field, so a test can follow a
// pending value until it is stored.
constexpr SceneLine kFollowUp11[] = {FOLLOW_UP("11")};
constexpr SceneLine kFollowUp8[] = {FOLLOW_UP("8")};
// Scene 500 shows background 29, not its own number; the random jump test expects 29 for slots 3
// and 4.
constexpr SceneLine kFollowUp500[] = {FOLLOW_UP("29")};
#undef FOLLOW_UP

// Scenes that end without commit or reset, after starting a track.
#define ENDING(action) \
  {"1", "", "", "", "", "", "4", "", "14", "1"}, { "1", "", "", "", "", "", "3", "", action, "" }
// The opening row's action 14 starts track 2 and its affection code 1 leaves lvkanopitmp at 1.
// With both in place, a test can tell that the ending stopped the music and that the pending meter
// was not committed. The closing action picks the exit: 5 the field, 6 the council, 19 the reset.
constexpr SceneLine kEndToField[] = {ENDING("5")};
constexpr SceneLine kEndToCouncil[] = {ENDING("6")};
constexpr SceneLine kReset[] = {ENDING("19")};
#undef ENDING

// Jumps that leave the scene.
constexpr SceneLine kPastTheEnd[] = {
    {"1", "", "", "向こうへ", "2", "", "8", "40", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};
// The scene has two lines, 0 and 1, so a target of -5 lies before the first.
constexpr SceneLine kBeforeTheStart[] = {
    {"1", "", "", "向こうへ", "2", "", "8", "-5", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};
// The target is too large for 32 bits. It is expected to wrap modulo 2^32: 99999999999 - 23 *
// 4294967296 = 1215752191, which is still far past the two lines.
constexpr SceneLine kFarAway[] = {
    {"1", "", "", "向こうへ", "2", "", "8", "99999999999", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};

// A fade in on a line that waits, then a fade out that waits.
constexpr SceneLine kFades[] = {
    {"1", "", "", "", "", "", "4", "", "", ""},
    {"1", "", "", "白", "2", "", "3", "", "", ""},
    {"1", "", "", "", "", "", "3", "", "1", ""},
};

// The ids 8, 11 and 500 are the slot targets written in kEntry, so they must stay in step with
// that table. A new fixture scene can be played only after it has a row here.
constexpr scenes::SceneScriptData kScenes[] = {
    {8, kFollowUp8},      {11, kFollowUp11},   {101, kZeroes},     {102, kPass},           {103, kChoices},
    {104, kMusic},        {105, kPictures},    {106, kDefuse},     {107, kEntry},          {108, kEndToField},
    {109, kEndToCouncil}, {110, kReset},       {111, kPastTheEnd}, {112, kBeforeTheStart}, {113, kFarAway},
    {114, kFades},        {500, kFollowUp500},
};

// Linear search by id that returns a pointer into the static table, or null for an id without a
// row. The pointer stays valid for the whole run, so the game may hold on to it.
const scenes::SceneScriptData* fixtureScene(int32_t id) {
  for (const auto& s : kScenes)
    if (s.id == id) return &s;
  return nullptr;
}

// The order fixes the digits of Player::buttons(): the next button first, then choices 1 to 3.
// "0110" therefore means the first two choices are offered and the next button is hidden.
constexpr const char* kButtons[] = {"bt_serihu", "bt_sentaku1", "bt_sentaku2", "bt_sentaku3"};

// A game on its title with the fixture scenes in place of the table;
// with a save text, a loaded game.
class Player {
 public:
  // The order matters. The save has to be on disk before "start" for the game to load it, and the
  // lookup is swapped once the game is running but before a scene is played. Taking the audio
  // events last drops the start-up sounds, so the first sounds() of a test begins with its own
  // scene. An empty save text writes no file at all.
  explicit Player(const std::string& save = "") {
    if (!save.empty()) sg.run("write-save " + save + "\n");
    sg.run("start\nframes 9\n");
    g().sceneLookup = &fixtureScene;
    sg.session().audio().takeEvents();
  }
  Game& g() { return sg.game(); }
  GameState& s() { return g().state; }
  std::string run(const std::string& script) { return sg.run(script); }
  void play(int32_t id) { run("scene " + std::to_string(id) + "\n"); }
  void frames(int n) { run("frames " + std::to_string(n) + "\n"); }
  void tap(const char* button) { run(std::string("tap ") + button + "\n"); }
  int position() { return g().sequence.position(); }
  // Plays on until the player waits at position 168.
  void untilWaiting() {
    // Position 168 alone is not enough, because a move may already be queued there and the screen
    // is about to change. The limit of 100 frames turns a scene that never waits into a failed
    // assertion instead of a hang. The assertion leaves only this helper; the calling test goes
    // on.
    for (int i = 0; i < 100 && !(position() == 168 && !g().sequence.hasPendingMove()); ++i) frames(1);
    ASSERT_EQ(position(), 168);
  }
  // Plays on until the scene screen is left.
  void untilSceneEnds() {
    // A line runs through positions 163 to 168, and the exits used here (21, 22 and the restart at
    // 2 or below) lie under that range, so one comparison covers them.
    for (int i = 0; i < 100 && position() >= 163; ++i) frames(1);
    ASSERT_LT(position(), 163);
  }
  // A picture that does not exist counts as not shown, so callers need not check for it first.
  bool shown(const char* name) {
    const platform::Picture* p = g().picture(name);
    return p && g().stage.shown(*p);
  }
  // Returns -1 for an absent picture, a value no test expects, so a missing picture shows up as a
  // failed comparison and not as a null access.
  int state(const char* name) {
    const platform::Picture* p = g().picture(name);
    return p ? p->state : -1;
  }
  // "<absent>" keeps a missing text field apart from one that exists and is empty, which several
  // tests expect.
  std::string text(const char* name) {
    const platform::Picture* p = g().picture(name);
    return p ? p->text : "<absent>";
  }
  // The expected colours are 24-bit values, so 0xFFFFFFFF for an absent picture cannot match one
  // of them.
  uint32_t colour(const char* name) {
    const platform::Picture* p = g().picture(name);
    return p ? p->color : 0xFFFFFFFF;
  }
  // Which of the four buttons are shown, as "1000" for the next button only.
  std::string buttons() {
    std::string out;
    for (const char* b : kButtons) out += shown(b) ? '1' : '0';
    return out;
  }
  // Joins the three label texts with bars, so empty labels stay visible: "はい||" is one filled
  // label followed by two empty ones.
  std::string labels() {
    return text("ch.mes.sentext1_1") + "|" + text("ch.mes.sentext1_2") + "|" + text("ch.mes.sentext1_3");
  }
  std::string sounds() { return run("sounds\n"); }
  testing::ScriptedGame sg;
};

// Plays the "0" row and the "" row through the same expectations, so a zero code must behave like
// a missing one: text layout 1, next button only, no meter change and no music.
TEST(ScenePlayer, EmptyAndZeroCodesMakeAPlainLineThatWaits) {
  Player p;
  p.play(101);
  for (const char* words : {"ぜろ", "から"}) {
    p.untilWaiting();
    EXPECT_EQ(p.text("ch.mes.text"), words);
    EXPECT_EQ(p.state("ch.mes"), 1);
    EXPECT_EQ(p.buttons(), "1000") << words;
    EXPECT_EQ(p.s().lvkanopitmp + p.s().kizukanopitmp + p.s().tomokanopitmp, 0);
    EXPECT_EQ(p.s().saiseityu, 0);
    p.tap("bt_serihu");
  }
}

// Records the position after each update. A line needs five updates from 163; the first then
// advances by itself, so the trail returns to 163 without showing 168, while the second stays
// there. The start plus 11 updates gives the 12 entries compared below.
TEST(ScenePlayer, EachLineIsOnScreenForFiveUpdatesWithNoButtonBeforeIt) {
  Player p;
  p.play(102);
  std::string trail = std::to_string(p.position());
  for (int i = 0; i < 11; ++i) {
    // Checked before stepping, so each position is compared with the button of that same update:
    // the picture must be absent before 168 and present at it.
    EXPECT_EQ(p.g().picture("bt_serihu") == nullptr, p.position() != 168) << "update " << i;
    p.frames(1);
    trail += ' ';
    trail += std::to_string(p.position());
  }
  // The opening line advances from 168 straight back to "s1".
  EXPECT_EQ(trail, "163 164 165 166 167 163 164 165 166 167 168 168");
  EXPECT_EQ(p.s().mojicount, 1);
  EXPECT_EQ(p.buttons(), "1000");
  EXPECT_EQ(p.sg.session().application().gcRequests(), 2);
  // The next button sounds its click and shows the following line.
  p.tap("bt_serihu");
  EXPECT_EQ(p.sounds(), "play click2.mp3\n");
  EXPECT_EQ(p.position(), 163);
  EXPECT_EQ(p.s().mojicount, 2);
}

// With kisetu at 1 the shown sprite is one above the number in the scene: 23 gives state 24 and 1
// gives state 2. The season is set before the scene is played, so it already applies to the first
// line.
TEST(ScenePlayer, ShowsEachLinesPicturesAndKeepsFaceAndColourWhenLeftOut) {
  struct Expect {
    int background, sprite, face, icon;
    const char* words;
    uint32_t colour;
  } lines[] = {
      {5, 24, 2, 3, "はじめ", 0xEE174A},  // sprite 23 in the second season
      {100, 100, 2, 100, "", 0xEE174A},
      {7, 2, 4, 100, "つぎ", 0x0066FF},
  };
  Player p;
  p.s().kisetu = 1;
  p.play(105);
  for (const Expect& e : lines) {
    p.untilWaiting();
    EXPECT_EQ(p.state("ch.evhaikei"), e.background) << e.words;
    EXPECT_EQ(p.state("ch"), e.sprite) << e.words;
    EXPECT_EQ(p.state("ch.chkao"), e.face) << e.words;
    EXPECT_EQ(p.state("ch.mes.zerufa"), e.icon) << e.words;
    EXPECT_EQ(p.text("ch.mes.text"), e.words);
    EXPECT_EQ(p.colour("ch.mes.text"), e.colour) << e.words;
    p.tap("bt_serihu");
  }
}

// Follows one block line by line. Each label line advances by itself after five updates and adds a
// label, and the box state grows with it: 2 for one label, 3 for two, 4 for three. Label targets
// are kept in sentakuno and read when a choice is tapped.
TEST(ScenePlayer, AChoiceBlockBuildsItsLabelsAndAFreshBlockEmptiesTheLaterOnes) {
  Player p;
  p.play(103);
  p.untilWaiting();
  p.tap("bt_serihu");
  // Discards the click of the tap above, so that the sound check after the choice sees one click
  // only.
  p.sounds();

  struct Step {
    const char* labels;
    int layout;
    const char* labelsShown;
  } block[] = {
      {"はい||", 2, "100"},
      {"はい|いいえ|", 3, "110"},
      {"はい|いいえ|たぶん", 4, "111"},
  };
  for (const Step& st : block) {
    // The tap has already moved to the first label line, so the loop checks the new label at
    // position 163 and then steps five updates to the next one. After the third label the same
    // five updates end at 168.
    ASSERT_EQ(p.position(), 163);
    EXPECT_EQ(p.labels(), st.labels);
    EXPECT_EQ(p.state("ch.mes"), st.layout);
    std::string shown;
    for (const char* l : {"ch.mes.sentext1_1", "ch.mes.sentext1_2", "ch.mes.sentext1_3"})
      shown += p.shown(l) ? '1' : '0';
    EXPECT_EQ(shown, st.labelsShown) << st.labels;
    // The question stays in the text field while the labels are shown.
    EXPECT_EQ(p.text("ch.mes.text"), "問い");
    p.frames(5);
  }
  // Only the last label line waits, with all three choices.
  ASSERT_EQ(p.position(), 168);
  EXPECT_EQ(p.buttons(), "0111");
  EXPECT_EQ(p.s().sentakuno.get(1), 5);
  EXPECT_EQ(p.s().sentakuno.get(2), 7);
  EXPECT_EQ(p.s().sentakuno.get(3), 9);

  p.tap("bt_sentaku2");
  EXPECT_EQ(p.sounds(), "play click2.mp3\n");
  EXPECT_EQ(p.s().mojicount, 7);
  p.untilWaiting();
  EXPECT_FALSE(p.shown("ch.mes.sentext1_1"));  // back in the text layout
  while (p.s().mojicount != 11) {
    p.tap("bt_serihu");
    p.untilWaiting();
  }

  // The second question's block starts again from label 1.
  p.tap("bt_serihu");
  EXPECT_EQ(p.labels(), "右||");
  p.frames(5);
  EXPECT_EQ(p.labels(), "右|左|");
  p.untilWaiting();
  EXPECT_EQ(p.buttons(), "0110");
  EXPECT_EQ(p.s().sentakuno.get(3), 9);  // kept from the earlier block
  p.tap("bt_sentaku1");
  EXPECT_EQ(p.s().mojicount, 15);
}

TEST(ScenePlayer, AJumpLineGoesToItsTargetAtOnceOrAfterTheNextButton) {
  struct Case {
    const char* choice;
    int branch;
    bool waitsOnJump;  // the jump line has no advancing action
  } cases[] = {{"bt_sentaku1", 5, false}, {"bt_sentaku2", 7, true}, {"bt_sentaku3", 9, false}};
  for (const Case& c : cases) {
    Player p;
    p.play(103);
    p.untilWaiting();
    p.tap("bt_serihu");
    p.untilWaiting();
    p.tap(c.choice);
    p.untilWaiting();
    EXPECT_EQ(p.s().mojicount, c.branch) << c.choice;
    p.tap("bt_serihu");
    p.untilWaiting();
    if (c.waitsOnJump) {
      EXPECT_EQ(p.s().mojicount, c.branch + 1);
      EXPECT_EQ(p.buttons(), "1000");
      p.tap("bt_serihu");
      p.untilWaiting();
    }
    EXPECT_EQ(p.s().mojicount, 11) << c.choice;
  }
}

// Checks the order of sounds as well as the tracks: a start while music plays gives a stop first,
// even when it is the same track. The tap shows the next line at once, so its music is heard
// without stepping a frame.
TEST(ScenePlayer, MusicActionsStartTheirTrackAndThenWaitOrAdvance) {
  Player p;
  p.play(104);
  EXPECT_EQ(p.sounds(), "music 1\n");
  p.untilWaiting();
  // Track 2 stops track 1, and the line waits.
  EXPECT_EQ(p.s().mojicount, 1);
  EXPECT_EQ(p.sounds(), "music-stop\nmusic 2\n");
  EXPECT_EQ(p.buttons(), "1000");
  // Track 2 again starts over from its beginning, and the line advances.
  p.tap("bt_serihu");
  EXPECT_EQ(p.sounds(), "play click2.mp3\nmusic-stop\nmusic 2\n");
  p.untilWaiting();
  EXPECT_EQ(p.s().mojicount, 3);
  EXPECT_EQ(p.sounds(), "");
  EXPECT_EQ(p.s().saiseityu, 1);
  EXPECT_EQ(p.s().soundno, 2);
}

// The white of the fade overlay as the desktop draws it from its state.
double whiteness(const platform::Picture& fade) {
  // White rises from label "nullwhite" up to the frame before "whitenull", then falls. With labels
  // at 2 and 7, states 2 to 6 give 0.2 to 1.0 and state 7 starts the fall at 1.0. The last frame
  // still gives a little more than zero, so an exact 0 means the state went back before
  // "nullwhite".
  const platform::FrameRules& a = fade.spec->anim;
  const double nw = a.labels.at("nullwhite"), wn = a.labels.at("whitenull"), s = fade.state;
  if (s < nw) return 0;
  if (s < wn) return (s - nw + 1) / (wn - nw);
  return 1 - (s - wn) / (a.frames - wn + 1);
}

// The first line fades in and waits, the second fades out and waits. Both are sampled through the
// same picture, once directly after the line appears and then after each update.
TEST(ScenePlayer, FadesReachFullWhiteAndClearAgainInAboutFiveUpdates) {
  Player p;
  p.play(114);
  const platform::Picture* fade = p.g().picture("ch.nullwhite");
  ASSERT_TRUE(fade);
  EXPECT_DOUBLE_EQ(whiteness(*fade), 1.0);  // a fade in starts from white
  p.frames(5);
  EXPECT_DOUBLE_EQ(whiteness(*fade), 0.0);
  EXPECT_FALSE(fade->playing);

  p.tap("bt_serihu");
  std::vector<double> out;
  for (int i = 0; i < 5; ++i) {
    // Sampled before stepping, so the first value belongs to the moment of the tap and the fifth
    // to four updates later. That fifth value must already be full white.
    out.push_back(whiteness(*fade));
    p.frames(1);
  }
  EXPECT_GT(out.front(), 0.0);
  EXPECT_LT(out.front(), 0.5);
  for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i], out[i - 1]);
  EXPECT_DOUBLE_EQ(out.back(), 1.0);
  // A fade out holds its white until a line fades in again.
  p.frames(20);
  EXPECT_DOUBLE_EQ(whiteness(*fade), 1.0);
}

// Codes 1 and 22 each add one to their own pending meter. When the committed hurt is at least 30
// they also take 6 from the pending hurt and clear bomflg 1, leaving bomflg 2 alone. The case of
// 30 shows that the test reads the committed value: after the first line the sum is 24, yet the
// second line still takes 6, giving -12.
TEST(ScenePlayer, DefusingLinesEachTakeSixWhileTheCommittedHurtIsThirtyOrMore) {
  struct Case {
    int32_t committedHurt;
    int32_t pendingHurt;
    int32_t bomb;
  } cases[] = {{29, 0, 1}, {30, -12, 0}, {31, -12, 0}};
  for (const Case& c : cases) {
    Player p;
    p.s().kizukanopi = c.committedHurt;
    p.s().bomflg.set(1, 1);
    p.s().bomflg.set(2, 1);
    p.play(106);
    p.untilWaiting();
    EXPECT_EQ(p.s().lvkanopitmp, 1) << c.committedHurt;
    EXPECT_EQ(p.s().tomokanopitmp, 1) << c.committedHurt;
    EXPECT_EQ(p.s().kizukanopitmp, c.pendingHurt) << c.committedHurt;
    EXPECT_EQ(p.s().kizukanopi, c.committedHurt);
    EXPECT_EQ(p.s().bomflg.get(1), c.bomb) << c.committedHurt;
    EXPECT_EQ(p.s().bomflg.get(2), 1);
  }
}

// The rolls sit on both sides of each border: slot 1 ends at 1/6, slot 2 at 1/2 and slot 3 at 5/6,
// so the middle slots are twice as likely as the outer ones. Slots 3 and 4 lead to the same scene,
// and tmpsetrnd is what tells them apart.
TEST(ScenePlayer, ARandomJumpCarriesMetersMusicAndSeasonIntoTheFollowUp) {
  struct Case {
    double roll;
    int32_t slot;
    int background;  // tells the follow-up scenes apart
  } cases[] = {
      {0.0, 1, 11}, {0.1666, 1, 11}, {0.1667, 2, 8},  {0.4999, 2, 8},
      {0.5, 3, 29}, {0.8333, 3, 29}, {0.8334, 4, 29}, {0.9999, 4, 29},
  };
  for (const Case& c : cases) {
    Player p;
    p.s().kisetu = 1;
    p.s().evnowserihu = 4;
    p.s().evserihuno = 3;
    p.s().tmprnd4 = 1;
    p.play(107);
    p.untilWaiting();
    // A slot line shows its words like any line.
    EXPECT_EQ(p.text("ch.mes.text"), "くじ");
    EXPECT_EQ(p.s().randamno.get(1), 11);
    // The roll is set while the first slot line waits. The remaining slot lines and the jump
    // advance by themselves after the tap, so there is no later stop at which to set it.
    p.run("rand " + std::to_string(c.roll) + "\n");
    // Takes the entry's own track out of the record, so the check after the jump would reveal a
    // stop or a restart.
    EXPECT_EQ(p.sounds(), "music 4\n");
    p.tap("bt_serihu");
    p.untilWaiting();

    EXPECT_EQ(p.s().randamno.get(2), 8);
    EXPECT_EQ(p.s().randamno.get(3), 500);
    EXPECT_EQ(p.s().randamno.get(4), 500);
    EXPECT_EQ(p.s().tmpsetrnd, c.slot) << c.roll;
    EXPECT_EQ(p.state("ch.evhaikei"), c.background) << c.roll;
    EXPECT_EQ(p.state("ch"), 18);                // the entry scene's season
    EXPECT_EQ(p.sounds(), "play click2.mp3\n");  // the entry's track plays on
    EXPECT_EQ(p.s().soundno, 4);
    EXPECT_EQ(p.s().lvhoseritmp, 1);
    EXPECT_EQ(p.s().tomohoseritmp, 1);
    EXPECT_EQ(p.s().evnowserihu, 4);  // nothing committed by the jump

    p.tap("bt_serihu");
    p.untilSceneEnds();
    EXPECT_EQ(p.position(), 21);
    EXPECT_EQ(p.sounds(), "play click2.mp3\nmusic-stop\n");
    EXPECT_EQ(p.s().lvhoseri, 1);
    EXPECT_EQ(p.s().tomohoseri, 1);
    EXPECT_EQ(p.s().lvhoseritmp, 0);
    EXPECT_EQ(p.s().tomohoseritmp, 0);
    EXPECT_EQ(p.s().evnowserihu, 5);
    EXPECT_EQ(p.s().evserihuno, 2);
  }
}

// The story counters must still hold their new-game values (-1, 1 and 1) and lvkanopitmp its
// pending 1. The four buttons must have lost their tap handlers, so a tap cannot reach a scene
// that is gone.
TEST(ScenePlayer, EndsWithoutCommitStopTheMusicAndLeaveThePendingMeters) {
  struct Case {
    int32_t scene;
    int position;
    const char* sounds;
    int32_t saiseityu;
  } cases[] = {{108, 21, "music 2\nmusic-stop\n", 0},
               {109, 22, "music 2\nmusic-stop\nmusic 7\n", 1}};  // the council main page starts its own track
  for (const Case& c : cases) {
    Player p;
    p.play(c.scene);
    p.untilSceneEnds();
    EXPECT_EQ(p.position(), c.position);
    EXPECT_EQ(p.sounds(), c.sounds);
    EXPECT_EQ(p.s().saiseityu, c.saiseityu);
    EXPECT_EQ(p.s().lvkanopitmp, 1);
    EXPECT_EQ(p.s().lvkanopi, 0);
    EXPECT_EQ(p.s().evnowserihu, -1);
    EXPECT_EQ(p.s().evserihuno, 1);
    EXPECT_EQ(p.s().tmprnd4, 1);
    for (const char* b : kButtons) EXPECT_EQ(p.g().tapHandler(b), nullptr) << b;
  }
}

// Begins from a loaded save, so that the cleared k1, evnowserihu and yomikomikannryou are real
// changes. The save file must exist and be empty, which is different from "<absent>".
TEST(ScenePlayer, TheResetEmptiesTheSaveAndStartsOverAsANewGame) {
  Player p("k1=5&evnowserihu=3");
  ASSERT_EQ(p.s().yomikomikannryou, 1);
  p.play(110);
  p.untilSceneEnds();
  // Position 1 ran again: the sounds are loaded anew.
  EXPECT_LE(p.position(), 2);
  // The events have to be read before sounds(), which consumes them. The first two are the scene's
  // music start and stop, so the reloading of sounds begins at index 2.
  const auto& events = p.sg.session().audio().events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[2].file, "sound1.mp3");
  EXPECT_EQ(p.sounds(), "music 2\nmusic-stop\n");
  for (const char* b : kButtons) EXPECT_EQ(p.g().tapHandler(b), nullptr) << b;
  EXPECT_EQ(testing::saveFileText(p.sg), "");
  p.frames(9);
  EXPECT_EQ(p.position(), 11);
  EXPECT_EQ(p.s().yomikomikannryou, 0);
  EXPECT_TRUE(p.shown("syokikawin"));
  EXPECT_EQ(p.s().k.get(1), 0);
  EXPECT_EQ(p.s().evnowserihu, -1);
}

// Runs the same commit with working and with failing writes. The meter in memory and the move to
// the field must be the same in both; only the file differs.
TEST(ScenePlayer, TheCommitIsSavedAndTheFieldFollowsWhateverTheWriteDid) {
  for (bool failing : {false, true}) {
    Player p;
    if (failing) p.run("fail-writes on\n");
    p.s().evnowserihu = 4;
    p.s().evserihuno = 3;
    p.s().tmprnd4 = 1;
    p.play(11);
    p.untilWaiting();
    p.tap("bt_serihu");
    p.untilSceneEnds();
    EXPECT_EQ(p.position(), 21) << failing;
    EXPECT_EQ(p.s().tomohoseri, 1) << failing;
    const std::string text = testing::saveFileText(p.sg);
    if (failing) {
      // No save was written earlier in this game, so a failed write leaves no file, and there is
      // nothing to parse.
      EXPECT_EQ(text, "<absent>");
      continue;
    }
    // The text is loaded into a fresh state, so the values compared come from the file and not
    // from the running game.
    GameState saved;
    ASSERT_TRUE(applySaveText(saved, text));
    EXPECT_EQ(saved.tomohoseri, 1);
    EXPECT_EQ(saved.evnowserihu, 5);
    EXPECT_EQ(saved.evserihuno, 2);
    EXPECT_EQ(saved.tmprnd4, 2);
    EXPECT_EQ(saved.timhouti, static_cast<double>(p.sg.session().wallClock()));
  }
}

// The cursor is kept as it is and not pulled back into the scene: after the jump to 40 the next
// button leads to 41, and from -5 to -4. Such a line has blank pictures and no text but still
// offers the next button, so play goes on.
TEST(ScenePlayer, ACursorOutsideTheSceneShowsAnEmptyLineThatWaits) {
  struct Case {
    int32_t scene;
    int32_t cursor;
  } cases[] = {{111, 40}, {112, -5}, {113, static_cast<int32_t>(99999999999LL % 4294967296LL)}};
  for (const Case& c : cases) {
    Player p;
    p.play(c.scene);
    p.untilWaiting();
    p.tap("bt_serihu");
    p.untilWaiting();
    EXPECT_EQ(p.s().mojicount, c.cursor);
    EXPECT_EQ(p.text("ch.mes.text"), "");
    EXPECT_EQ(p.state("ch.evhaikei"), 100);
    EXPECT_EQ(p.state("ch"), 100);
    EXPECT_EQ(p.buttons(), "1000");
    p.tap("bt_serihu");
    p.untilWaiting();
    EXPECT_EQ(p.s().mojicount, c.cursor + 1);
  }
}

// Updates continue while the game is in the background, so ten of them carry both scenes past
// their opening line. In scene 104 the request for track 2 is remembered and played on return. In
// scene 108 the end clears saiseityu, so nothing starts although soundno still holds 2.
TEST(ScenePlayer, AwayFromTheForegroundALineOnlyQueuesItsTrackAndASceneEndGivesItUp) {
  struct Case {
    int32_t scene;
    const char* onReturn;
    int32_t saiseityu;
  } cases[] = {
      {104, "music 2\n", 1},  // the line after the opening starts track 2
      {108, "", 0},           // the scene ends on the field, which has no music
  };
  for (const Case& c : cases) {
    Player p("tmprnd4=1");  // a loaded game: the return restarts paused music
    p.play(c.scene);
    EXPECT_NE(p.sounds(), "");
    p.run("background\n");
    EXPECT_EQ(p.sounds(), "music-stop\n");
    for (int i = 0; i < 10; ++i) p.frames(1);
    EXPECT_EQ(p.sounds(), "") << c.scene;  // nothing sounds while away
    p.run("foreground\n");
    EXPECT_EQ(p.sounds(), c.onReturn) << c.scene;
    EXPECT_EQ(p.s().saiseityu, c.saiseityu) << c.scene;
    EXPECT_EQ(p.s().soundno, 2) << c.scene;
  }
}

// Compares the full printed state at the first choice: five updates bring the question to its
// wait, and fifteen more pass the three label lines. The next button still exists there but has
// visible=0, while the three choices are visible.
TEST(ScenePlayer, TheScriptDriverShowsEveryElementOfTheSceneScreen) {
  Player p;
  p.run("scene 103\nframes 5\ntap bt_serihu\nframes 15\n");
  EXPECT_EQ(p.run("picture ch\npicture ch.evhaikei\npicture ch.chkao\npicture ch.mes\npicture ch.mes.text\n"
                  "picture ch.mes.sentext1_1\npicture ch.mes.sentext1_2\npicture ch.mes.sentext1_3\n"
                  "picture ch.mes.zerufa\npicture ch.nullwhite\npicture bt_serihu\npicture bt_sentaku1\n"
                  "picture bt_sentaku2\npicture bt_sentaku3\n"
                  "print position mojicount sentakuno1 lvkanopitmp kizutuzutmp tomohoseritmp\n"),
            "ch state=3 x=240 visible=1 width=320\n"
            "ch.evhaikei state=2 x=0 visible=1 width=480\n"
            "ch.chkao state=1 x=0 visible=1 width=120\n"
            "ch.mes state=4 x=0 visible=1 width=470\n"
            "ch.mes.text state=1 x=50 visible=1 width=350 text=\"問い\" color=0xEE174A\n"
            "ch.mes.sentext1_1 state=1 x=-45 visible=1 width=360 text=\"はい\" color=0x333333\n"
            "ch.mes.sentext1_2 state=1 x=-45 visible=1 width=360 text=\"いいえ\" color=0x333333\n"
            "ch.mes.sentext1_3 state=1 x=-45 visible=1 width=360 text=\"たぶん\" color=0x333333\n"
            "ch.mes.zerufa state=100 x=-180 visible=1 width=80\n"
            "ch.nullwhite state=1 x=0 visible=1 width=480\n"
            "bt_serihu state=1 x=425 visible=0 width=80\n"
            "bt_sentaku1 state=1 x=425 visible=1 width=80\n"
            "bt_sentaku2 state=1 x=425 visible=1 width=80\n"
            "bt_sentaku3 state=1 x=425 visible=1 width=80\n"
            "position=168\nmojicount=3\nsentakuno1=5\nlvkanopitmp=0\nkizutuzutmp=0\ntomohoseritmp=0\n");
}

// Each row changes only what its kind of scene should move. A non-zero tmpbomflg comes first: it
// is cleared and the other counters stay. Otherwise tmprnd4 at 1 is a story step, which raises
// evnowserihu, lowers evserihuno and sets tmprnd4 to 2; other values, 7 included, lower
// evserihunornd and return it to 1. The prologue, at evnowserihu -1, steps too but keeps tmprnd4
// at 1. Reaching 30 sets kuriaflg, and later steps count on past it, down to -1 for evserihuno.
TEST(SceneCommit, MovesTheStoryCountersByTheKindOfScene) {
  struct Counters {
    int32_t tmpbomflg, tmprnd4, evnowserihu, evserihuno, evserihunornd, kuriaflg;
  };
  struct Case {
    const char* kind;
    Counters before, after;
  } cases[] = {
      {"prologue", {0, 1, -1, 1, 2, 0}, {0, 1, 0, 0, 2, 0}},
      {"story step", {0, 1, 3, 2, 2, 0}, {0, 2, 4, 1, 2, 0}},
      {"in-between", {0, 2, 4, 1, 2, 0}, {0, 1, 4, 1, 1, 0}},
      {"in-between, odd kind", {0, 7, 4, 1, 2, 0}, {0, 1, 4, 1, 1, 0}},
      {"warning", {1, 2, 4, 1, 2, 0}, {0, 2, 4, 1, 2, 0}},
      {"outburst", {6, 1, 4, 1, 2, 0}, {0, 1, 4, 1, 2, 0}},
      {"last step", {0, 1, 29, 1, 0, 0}, {0, 2, 30, 0, 0, 1}},
      {"after the end", {0, 1, 30, 0, 0, 1}, {0, 2, 31, -1, 0, 1}},
  };
  for (const Case& c : cases) {
    Player p;
    GameState& s = p.s();
    s.tmpbomflg = c.before.tmpbomflg;
    s.tmprnd4 = c.before.tmprnd4;
    s.evnowserihu = c.before.evnowserihu;
    s.evserihuno = c.before.evserihuno;
    s.evserihunornd = c.before.evserihunornd;
    s.kuriaflg = c.before.kuriaflg;
    // The commit runs inside dispatch, directly on the prepared state, so no scene line can alter
    // the counters first.
    p.g().dispatch([&] { savesuru(p.g()); });
    EXPECT_EQ(s.tmpbomflg, c.after.tmpbomflg) << c.kind;
    EXPECT_EQ(s.tmprnd4, c.after.tmprnd4) << c.kind;
    EXPECT_EQ(s.evnowserihu, c.after.evnowserihu) << c.kind;
    EXPECT_EQ(s.evserihuno, c.after.evserihuno) << c.kind;
    EXPECT_EQ(s.evserihunornd, c.after.evserihunornd) << c.kind;
    EXPECT_EQ(s.kuriaflg, c.after.kuriaflg) << c.kind;
  }
}

// Gives the nine meters different values, so a pending value added to the wrong meter would show.
// Sums may go below zero (5 - 9 = -4, 40 - 50 = -10), and at the integer limits they wrap in both
// directions: INT_MAX + 1 gives INT_MIN and INT_MIN - 1 gives INT_MAX.
TEST(SceneCommit, AddsEveryPendingMeterWithoutBoundsAndClearsIt) {
  Player p;
  GameState& s = p.s();
  s.lvkanopi = 5, s.lvkanopitmp = -9;
  s.lvtuzu = 1, s.lvtuzutmp = 2;
  s.lvhoseri = 0, s.lvhoseritmp = 3;
  s.kizukanopi = 40, s.kizukanopitmp = -50;
  s.kizutuzu = INT_MAX, s.kizutuzutmp = 1;  // wraps rather than overflows
  s.kizuhoseri = 7, s.kizuhoseritmp = 0;
  s.tomokanopi = INT_MIN, s.tomokanopitmp = -1;
  s.tomotuzu = 2, s.tomotuzutmp = 2;
  s.tomohoseri = -4, s.tomohoseritmp = 8;
  p.g().dispatch([&] { savesuru(p.g()); });
  EXPECT_EQ(s.lvkanopi, -4);
  EXPECT_EQ(s.lvtuzu, 3);
  EXPECT_EQ(s.lvhoseri, 3);
  EXPECT_EQ(s.kizukanopi, -10);
  EXPECT_EQ(s.kizutuzu, INT_MIN);
  EXPECT_EQ(s.kizuhoseri, 7);
  EXPECT_EQ(s.tomokanopi, INT_MAX);
  EXPECT_EQ(s.tomotuzu, 4);
  EXPECT_EQ(s.tomohoseri, 4);
  for (int32_t v : {s.lvkanopitmp, s.lvtuzutmp, s.lvhoseritmp, s.kizukanopitmp, s.kizutuzutmp, s.kizuhoseritmp,
                    s.tomokanopitmp, s.tomotuzutmp, s.tomohoseritmp})
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace harvest
