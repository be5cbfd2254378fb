/*
 * Checks how game state turns into save text and back, and when the save file is read or written.
 * Text rules are tested by calling applySaveText on a bare GameState; file behaviour is tested
 * with a ScriptedGame, whose script prepares the file and runs the loading frames before readData,
 * saveData or saveDatainit is called inside dispatch. A read asked for in a handler takes effect
 * only after the handler, so its results are checked once dispatch returns. Loops over saveKeys
 * pick up a newly stored field by themselves, but the expected count of 241 doesn't.
 */
#include "shell/save_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "save_fixture.h"
#include "shell/field_registry.h"
#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::saveFileText;
using testing::ScriptedGame;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Same number, or both unset.
bool sameReal(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Every stored field of two states, compared key by key.
void expectSameStoredFields(GameState& a, GameState& b) {
  for (const std::string& key : saveKeys()) {
    FieldRef fa = *findField(a, key), fb = *findField(b, key);
    // Reals go through sameReal because NaN is unequal to itself, so a plain comparison would fail
    // two fields that are both unset.
    if (fa.isReal())
      EXPECT_TRUE(sameReal(*fa.real, *fb.real)) << key << ": " << *fa.real << " vs " << *fb.real;
    else
      EXPECT_EQ(*fa.whole, *fb.whole) << key;
  }
}

TEST(SaveText, SaveThenReadGivesBackEveryStoredFieldExactly) {
  ScriptedGame g;
  g.run("start\nframes 9\n");
  Game& game = g.game();
  // A distinct value in every field, the 32-bit ends and negatives among them.
  uint32_t v = 12345;
  for (const std::string& key : saveKeys()) {
    FieldRef f = *findField(game.state, key);
    // Unsigned arithmetic wraps by definition, and this multiplier with an odd increment steps
    // through all 2^32 values before repeating, so no two keys get the same number.
    v = v * 2654435761u + 7;
    if (!f.isReal()) *f.whole = static_cast<int32_t>(v);
  }
  game.state.k[1] = std::numeric_limits<int32_t>::min();
  game.state.k[2] = std::numeric_limits<int32_t>::max();
  // The quarter is exact in binary, so the comparison after the read needs no tolerance, and a
  // writer that dropped the fraction would fail.
  game.state.hun = 1700000987654.25;
  game.dispatch([&] { game.save.saveData(); });
  EXPECT_EQ(game.state.timhouti, static_cast<double>(g.session().wallClock()));
  // Copied after the save, so that the copy holds the timhouti that saveData stamped from the wall
  // clock.
  GameState saved = game.state;

  // Cleared so that a field the read skips shows up as a difference from the copy.
  for (const std::string& key : saveKeys()) {
    FieldRef f = *findField(game.state, key);
    if (f.isReal())
      *f.real = 0;
    else
      *f.whole = 0;
  }
  game.dispatch([&] { game.save.readData(); });
  expectSameStoredFields(game.state, saved);
  EXPECT_EQ(game.state.haneiflg, 1);
  EXPECT_EQ(game.state.yomikomikannryou, 1);

  // The text: one line of 241 pairs in the reader's order, every value
  // plain digits.
  std::string text = saveFileText(g);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  std::istringstream pairs(text);
  size_t n = 0;
  for (std::string pair; std::getline(pairs, pair, '&'); ++n) {
    ASSERT_LT(n, saveKeys().size());
    size_t eq = pair.find('=');
    ASSERT_NE(eq, std::string::npos) << pair;
    EXPECT_EQ(pair.substr(0, eq), saveKeys()[n]);
    // The letter e and the plus sign are not in the set, so exponent forms and nan fail here.
    EXPECT_EQ(pair.find_first_not_of("-0123456789.", eq + 1), std::string::npos) << pair;
  }
  EXPECT_EQ(n, 241u);
}

TEST(SaveText, AnUnsetPeriodEndIsWrittenAsTextThatReadsBackUnset) {
  GameState s;
  s.hun = kNan;
  s.timhouti = 5;
  std::string text = buildSaveText(s);
  // An empty value would read back as 0, not as unset.
  EXPECT_EQ(text.find("hun=&"), std::string::npos);
  GameState back;
  back.hun = 1;
  ASSERT_TRUE(applySaveText(back, text));
  EXPECT_TRUE(std::isnan(back.hun));
  EXPECT_EQ(back.timhouti, 5.0);
}

TEST(SaveText, WholeValuesAreTruncatedAndWrappedToThirtyTwoBits) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"3.7", 3},
      {"-0.5", 0},
      {"-3.9", -3},
      {"4294967297", 1},
      {"-4294967297", -1},
      {"2147483648", std::numeric_limits<int32_t>::min()},
      {"-2147483649", std::numeric_limits<int32_t>::max()},
      {"1e10", 1410065408},
      {"abc", 0},
      {"", 0},
      {" \t12 ", 12},
      {"+7", 7},
      {"1e3", 1000},
      {"1e+2", 100},  // "+" is not decoded as a space
      {"2.5E1", 25},
      {".5", 0},
      {"5.", 5},
      {"1.5e-3", 0},
      {"1e400", 0},
      {"-1e400", 0},
      {"1e-400", 0},
      {"1e99999999999999999999", 0},
      {"nan", 0},
      {"Infinity", 0},
      {"0x10", 0},
      {"1e", 0},
      {".", 0},
      {"--1", 0},
      {"+-1", 0},
      {"1 2", 0},
      {"12abc", 0},
  };
  // The wrap keeps the low 32 bits: 1e10 - 2 x 4294967296 = 1410065408. Text that isn't wholly a
  // number, and numbers too large for a double such as 1e400, give 0 instead. Each value goes
  // through the parser alone and then through a whole save text, and both must agree.
  for (const auto& c : cases) {
    EXPECT_EQ(wholeFromSaveValue(c.value), c.expected) << '"' << c.value << '"';
    GameState s;
    ASSERT_TRUE(applySaveText(s, std::string("point=") + c.value)) << c.value;
    EXPECT_EQ(s.point, c.expected) << '"' << c.value << '"';
  }
}

TEST(SaveText, RealValuesKeepEveryNumberAndAreUnsetOtherwise) {
  const struct {
    const char* value;
    double expected;
  } cases[] = {
      {"", 0.0},
      {"1700000000000", 1700000000000.0},
      {"1700000000000.5", 1700000000000.5},
      {" 42 ", 42.0},
      {"-5", -5.0},
      {"1e3", 1000.0},
      {"1e400", kInf},
      {"-inf", -kInf},
      {"nan", kNan},
      {"abc", kNan},
      {"1,5", kNan},
  };
  // Unlike a whole field, a real keeps 1e400 as infinity and turns junk into NaN, though an empty
  // value still gives 0. Both real fields get the same text, so they must follow the same rule.
  for (const auto& c : cases) {
    GameState s;
    ASSERT_TRUE(applySaveText(s, std::string("hun=") + c.value + "&timhouti=" + c.value));
    EXPECT_TRUE(sameReal(s.hun, c.expected)) << '"' << c.value << "\" gave " << s.hun;
    EXPECT_TRUE(sameReal(s.timhouti, c.expected)) << '"' << c.value << "\" gave " << s.timhouti;
  }
}

TEST(SaveText, PairsAreTakenByNameWhateverTheirOrder) {
  const struct {
    const char* text;
    const char* key;
    int32_t expected;
  } cases[] = {
      {"point=3&k1=2", "k1", 2},   {"zzz=4&point=3", "point", 3}, {"point=1&point=2", "point", 2},
      {"k%31=9", "k1", 9},         {"point=%31%32", "point", 12}, {"point=%zz", "point", 0},
      {"point=5%", "point", 0},    {"point=5=6", "point", 0},     {"=5&point=8", "point", 8},
      {"rs1=7&rs45=-2", "rs1", 7}, {"rs1=7&rs45=-2", "rs45", -2}, {"rs1=7&rs45=-2", "rs2", 0},
  };
  // %31 decodes to the character 1 in names and values alike, while a broken escape makes the
  // value 0 without rejecting the file. For a repeated name the last pair wins, and a name that
  // isn't known is passed over.
  for (const auto& c : cases) {
    GameState s;
    ASSERT_TRUE(applySaveText(s, c.text)) << c.text;
    EXPECT_EQ(*findField(s, c.key)->whole, c.expected) << c.text;
  }
}

TEST(SaveText, AFileOfOnePairGivesZeroAndUnsetToEveryOtherKey) {
  GameState s;  // start-up values, many of them not 0
  s.hun = s.timhouti = 3;
  ASSERT_TRUE(applySaveText(s, "k1=5"));
  for (const std::string& key : saveKeys()) {
    FieldRef f = *findField(s, key);
    if (f.isReal())
      EXPECT_TRUE(std::isnan(*f.real)) << key;
    else
      EXPECT_EQ(*f.whole, key == "k1" ? 5 : 0) << key;
  }
}

// Every stored field as the driver lists it.
std::string dumpAfterStart(const std::string& saveLine) {
  // A fresh game each time, so that two dumps can differ only through the save line.
  ScriptedGame g;
  return g.run(saveLine + "start\nframes 9\ndump\nprint yomikomikannryou haneiflg\n");
}

TEST(SaveFile, AReadablePartialFileIsALoadedGame) {
  ScriptedGame g;
  std::string out = g.run("write-save k1=5\nstart\nframes 9\nprint k1 imanorank itema hun yomikomikannryou haneiflg\n");
  EXPECT_EQ(out, "k1=5\nimanorank=0\nitema=0\nhun=nan\nyomikomikannryou=1\nhaneiflg=1\n");
}

TEST(SaveFile, ARejectedFileAppliesNothingAtAll) {
  const std::string untouched = dumpAfterStart("");
  EXPECT_NE(untouched.find("yomikomikannryou=0\nhaneiflg=0\n"), std::string::npos);
  // Each text has a piece without an equals sign, an empty piece included. point=7&k1 begins with
  // a good pair, so point staying 4 shows that a bad piece also cancels the pairs before it.
  for (const char* text : {"", "letters", "k1=5&", "&k1=5", "k1=5&&point=1", "k1=5&point", "point=7&k1"}) {
    EXPECT_EQ(dumpAfterStart(std::string("write-save ") + text + "\n"), untouched) << '"' << text << '"';
    GameState s;
    s.point = 4;
    EXPECT_FALSE(applySaveText(s, text));
    EXPECT_EQ(s.point, 4);
  }
}

TEST(SaveFile, AReadStartedInAHandlerIsMadeAfterItsLaterSave) {
  ScriptedGame g;
  g.run("write-save point=5&evnowserihu=0\nstart\nframes 9\n");
  Game& game = g.game();
  game.state.point = 9;  // newer than the file
  game.state.haneiflg = 0;
  int32_t seenAfterRead = -1;
  game.dispatch([&] {
    // Takes no effect yet: made at once, the read would put the file's 5 over the 9 before the
    // save below could write it.
    game.save.readData();
    seenAfterRead = game.state.point;
    game.save.saveData();
  });
  EXPECT_EQ(seenAfterRead, 9);
  EXPECT_EQ(game.state.point, 9);
  EXPECT_EQ(game.state.haneiflg, 1);
  EXPECT_NE(saveFileText(g).find("&point=9&"), std::string::npos);
}

TEST(SaveFile, AFailedWriteIsNotUndoneByTheNextRead) {
  ScriptedGame g;
  g.run("write-save point=5&evnowserihu=0\nstart\nframes 9\nfail-writes on\n");
  Game& game = g.game();
  const std::string before = saveFileText(g);
  game.state.point = 9;
  game.state.haneiflg = 0;
  game.dispatch([&] { game.save.saveData(); });
  EXPECT_EQ(saveFileText(g), before);
  // haneiflg turning 1 shows that the read was completed, yet point keeps 9 because the file still
  // holds the older 5.
  game.dispatch([&] { game.save.readData(); });  // as the field's entry does
  EXPECT_EQ(game.state.point, 9);
  EXPECT_EQ(game.state.haneiflg, 1);

  // A write that succeeds makes the file the newest game again.
  g.run("fail-writes off\n");
  game.dispatch([&] { game.save.saveData(); });
  // Never saved, so getting 9 back shows that the value came from the file.
  game.state.point = 11;
  game.dispatch([&] { game.save.readData(); });
  EXPECT_EQ(game.state.point, 9);
}

TEST(SaveFile, ARestartGivesUpWhatFailedToReachTheFile) {
  ScriptedGame g;
  g.run("write-save point=5&evnowserihu=0\nstart\nframes 9\nfail-writes on\n");
  Game& game = g.game();
  game.state.point = 9;
  game.dispatch([&] { game.save.saveData(); });
  // Going back to position 1 loads the game anew; unlike the plain readData after a failed write,
  // this replaces the unsaved 9 with the file's 5.
  game.dispatch([&] { game.sequence.moveTo(1, false); });
  g.run("frames 10\nfail-writes off\n");
  EXPECT_EQ(game.sequence.position(), 11);
  EXPECT_EQ(game.state.point, 5);
}

TEST(SaveFile, TheResetEmptiesTheFileAndAFailedResetKeepsTheSave) {
  ScriptedGame g;
  g.run("write-save point=5&evnowserihu=0\nstart\nframes 9\n");
  Game& game = g.game();
  const std::string before = saveFileText(g);
  g.session().storage().setWriteFault(platform::FileStorage::WriteFault::AfterTempBegun);
  game.dispatch([&] { game.save.saveDatainit(); });
  EXPECT_EQ(saveFileText(g), before);

  g.session().storage().setWriteFault(platform::FileStorage::WriteFault::None);
  game.dispatch([&] { game.save.saveDatainit(); });
  EXPECT_TRUE(std::filesystem::exists(g.dataDir() / SaveFile::kFileName));
  // saveFileText returns a marker text for a missing file, so an empty string means a file with no
  // bytes. The restart below treats that as no loaded game.
  EXPECT_EQ(saveFileText(g), "");
  game.dispatch([&] { game.sequence.moveTo(1, false); });
  EXPECT_EQ(g.run("frames 10\nprint position yomikomikannryou\n"), "position=11\nyomikomikannryou=0\n");
}

}  // namespace
}  // namespace harvest
