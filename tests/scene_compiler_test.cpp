/*
 * Feeds cast and scene sources to the compiler as strings and checks the lines, errors and table
 * that come out. compile parses the cast first, since speakers and names in braces are resolved
 * against it, then each scene file, and then checks the collected scenes together; all three steps
 * add to one error list. Tests of good input therefore require messages() to be empty before they
 * look at lines, and tests of bad input look for file name, line number and wording.
 */
#include "tools/scene_compiler/scene_compiler.h"

#include <gtest/gtest.h>

namespace scene_compiler {
namespace {

// Names of two, three and four characters exercise the padding. narr has a dash for its name, so
// its lines carry no speaker prefix and {narr} is refused inside the words.
constexpr const char* kCast =
    "# key name colour icon\n"
    "hero 耕太 2 1\n"
    "kanopi 佳乃 1 -\n"
    "stranger ？？？ 1 -\n"
    "announce 車内放送 2 -\n"
    "narr - 2 -\n";

struct Compiled {
  std::vector<Scene> scenes;
  std::vector<Error> errors;
  std::string messages() const {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
  }
};

Compiled compile(const std::vector<std::pair<std::string, std::string>>& files) {
  Compiled c;
  Cast cast = parseCast(kCast, "cast.txt", c.errors);
  for (const auto& [name, text] : files) parseScenes(text, name, cast, c.scenes, c.errors);
  // Runs after the last file, so that it sees the scenes of every file at once.
  checkTable(c.scenes, c.errors);
  return c;
}

TEST(SceneCompiler, FillsWhatTheConventionsMakeMechanical) {
  Compiled c = compile({{"s.scene",
                         "scene 7\n"
                         "bg 3\n"
                         "open music=1\n"
                         "narr: ある朝、{kanopi}と。\n"
                         "hero: 『おはよう\n"
                         "stranger show=23 face=2 music=3: 『……\n"
                         "announce icon=4 colour=1: 『次は終点\n"
                         "hero icon=none slot1=500: （よし）\n"
                         "option @a: 行く\n"
                         "option next: 戻る\n"
                         "close commit\n"
                         "--- @a\n"
                         "kanopi face=5 code=22 fade=in: 『うん\n"
                         "jump @end\n"
                         "--- @end\n"
                         "hero: 『行こう\n"
                         "cut-out\n"
                         "cut-in bg=4 hide\n"
                         "close commit nofade\n"}});
  ASSERT_EQ(c.messages(), "");
  ASSERT_EQ(c.scenes.size(), 1u);
  // Background, sprite and face carry over until changed, and the hide of the cut-in clears the
  // last two. Names are padded with wide spaces to four characters. The eighth entry of a choice
  // or jump is a line index counted from 0: option @a gives 10, option next gives 8, the line
  // after the choice, and jump @end gives 13. The ninth entry is 3 on the first option and 2 on
  // the last.
  const std::vector<Line> want = {
      {"3", "", "", "", "", "", "4", "", "13", ""},
      {"3", "", "", "ある朝、佳乃と。", "2", "", "", "", "", ""},
      {"3", "", "", "耕太\u3000\u3000『おはよう", "2", "1", "", "", "", ""},
      {"3", "23", "2", "？？？\u3000『……", "1", "", "", "", "9", ""},
      {"3", "23", "2", "車内放送『次は終点", "1", "4", "", "", "", ""},
      {"3", "23", "2", "耕太\u3000\u3000（よし）", "2", "", "9", "500", "", ""},
      {"3", "23", "2", "行く", "", "", "5", "10", "3", ""},
      {"3", "23", "2", "戻る", "", "", "6", "8", "2", ""},
      {"3", "23", "2", "", "", "", "3", "", "1", ""},  // after a choice: nothing to repeat
      {"3", "23", "2", "", "", "", "", "", "", ""},
      {"3", "23", "5", "佳乃\u3000\u3000『うん", "1", "", "4", "", "", "22"},
      {"3", "23", "5", "佳乃\u3000\u3000『うん", "1", "", "8", "13", "3", ""},
      {"3", "23", "5", "", "", "", "", "", "", ""},
      {"3", "23", "5", "耕太\u3000\u3000『行こう", "2", "1", "", "", "", ""},
      {"3", "23", "5", "耕太\u3000\u3000『行こう", "2", "1", "3", "", "3", ""},
      {"4", "", "", "", "", "", "4", "", "3", ""},
      {"4", "", "", "", "", "", "", "", "1", ""},
  };
  const auto& got = c.scenes[0].lines;
  // Must stop the test on a mismatch, since the loop below indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
}

TEST(SceneCompiler, OpeningMusicWaitsOrGoesOn) {
  struct Case {
    const char* open;
    Line line;
  } cases[] = {
      {"open", {"1", "", "", "", "", "", "4", "", "3", ""}},
      {"open music=6", {"1", "", "", "", "", "", "4", "", "18", ""}},
      {"open music=5 wait", {"1", "", "", "", "", "", "4", "", "11", ""}},
      {"open colour=2 code=28 nofade", {"1", "", "", "", "2", "", "", "", "3", "28"}},
  };
  // In the ninth entry, music=6 gives 12 + 6 = 18, while music=5 with wait gives 6 + 5 = 11;
  // without music it is 3. The seventh entry is 4 unless nofade empties it.
  for (const Case& k : cases) {
    Compiled c = compile({{"s.scene", std::string("scene 1\nbg 1\n") + k.open + "\nclose commit\n"}});
    ASSERT_EQ(c.messages(), "") << k.open;
    EXPECT_EQ(c.scenes[0].lines[0], k.line) << k.open;
  }
}

TEST(SceneCompiler, MalformedInputNamesFileAndLine) {
  const std::string ok = "scene 1\nbg 1\nopen\n";
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"open\n", "s.scene:1: \"open\" before the first \"scene N\""},
      {"scene 213\n", "s.scene:1: no such scene id: 213"},
      {"scene 1\nopen\n", "s.scene:2: no background yet"},
      {"scene 1\nbg 1\nnarr: あ\n", "s.scene:3: a scene begins with its opening line"},
      {"scene 1\nshow 3 face=1\nopen\n", "s.scene:2: a scene begins with its opening line"},
      {"scene 1\nbg 30\n", "s.scene:2: bg must be a number from 1 to 29, not \"30\""},
      {ok + "bob: 『あ\n", "s.scene:4: unknown statement or speaker \"bob\""},
      {ok + "hero: おはよう\n", "s.scene:4: the words of hero begin with"},
      {ok + "hero:\n", "s.scene:4: a line of hero needs words"},
      {ok + "show 3\n", "s.scene:4: a sprite needs a face"},
      {ok + "face 2\n", "s.scene:4: a face needs a sprite"},
      {ok + "narr slot1=5 slot2=6: あ\n", "s.scene:4: one line sets one slot or one fade"},
      {ok + "narr code=31: あ\n", "s.scene:4: code must be a number from 1 to 30"},
      {ok + "narr code=07: あ\n", "s.scene:4: code must be a number"},
      {ok + "narr colour=1 colour=2: あ\n", "s.scene:4: \"colour\" given twice"},
      {ok + "narr: あ\toi\n", "s.scene:4: the words hold a control character"},
      {ok + "narr: \xE3\x81\n", "s.scene:4: the words are not valid UTF-8"},
      {ok + "narr: あ\noption @a code=3: い\n", "s.scene:5: \"code\" is not allowed here"},
      {ok + "narr: あ\noption: い\n", "s.scene:5: usage: option @target"},
      {ok + "jump @nowhere\n", "s.scene:4: no label @nowhere in scene 1"},
      {ok + "--- @spare\nnarr: あ\n", "s.scene:4: label @spare is never used"},
      {ok + "@x\nnarr: あ\n@x\nnarr: い\njump @x\n", "s.scene:6: label @x is defined twice"},
      {ok + "narr: あ\n@tail\n", "s.scene:5: label @tail names no line"},
      {ok + "narr: あ\noption next: い\n", "s.scene:5: nothing follows the choice"},
      {ok + "narr: あ\noption next: 1\noption next: 2\noption next: 3\noption next: 4\n",
       "s.scene:8: a choice has at most three options"},
      {ok + "cut-out now\n", "s.scene:4: usage: cut-out"},
      {ok + "close later\n", "s.scene:4: usage: close commit|jump|field|council|reset"},
      {ok + "open\n", "s.scene:4: only the first line of a scene is its opening line"},
      {"scene 1\nbg 1\nopen wait\n", "s.scene:3: \"wait\" goes with music=T"},
      {ok + "narr show=3 hide face=1: あ\n", "s.scene:4: show and hide on one line"},
      {ok + "narr fade=sideways: あ\n", "s.scene:4: fade is in or out"},
      {ok + "narr: {nobody}です\n", "s.scene:4: {nobody} is no name of the cast"},
      {ok + "narr: {narr}です\n", "s.scene:4: {narr} is no name of the cast"},
      {ok + "narr: {hero\n", "s.scene:4: {} is no name of the cast"},
      {"scene 1\n", "s.scene:1: scene 1 has no lines"},
  };
  for (const Case& k : cases) {
    Compiled c = compile({{"s.scene", k.text}});
    // A search and not an equality, so a case may raise further messages beside the expected one.
    EXPECT_NE(c.messages().find(k.says), std::string::npos) << k.text << "\n---\n" << c.messages();
  }
}

TEST(SceneCompiler, AnIdWrittenTwiceIsAnError) {
  Compiled c = compile(
      {{"a.scene", "scene 5\nbg 1\nopen\nclose commit\n"}, {"b.scene", "\n\nscene 5\nbg 1\nopen\nclose commit\n"}});
  EXPECT_EQ(c.messages(), "b.scene:3: scene 5 is also written at a.scene:1\n");
}

TEST(SceneCompiler, CastLinesAreChecked) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"hero 耕太 2\n", "cast.txt:1: a cast line is: key name colour icon"},
      {"hero 五文字の名 2 1\n", "cast.txt:1: a name has 2 to 4 characters"},
      {"hero 耕 2 1\n", "cast.txt:1: a name has 2 to 4 characters"},
      {"hero 耕太 3 1\n", "cast.txt:1: a speaker's colour is 1 or 2"},
      {"hero 耕太 2 8\n", "cast.txt:1: a speaker's icon is 1 to 7 or -"},
      {"hero 耕太 2 1\nhero 佳乃 1 -\n", "cast.txt:2: speaker hero is listed twice"},
  };
  // Name length is counted in characters, not bytes: 耕 takes three bytes in UTF-8 but is too
  // short. Each text must raise exactly one error, and rfind with position 0 matches only at the
  // start of the message.
  for (const Case& k : cases) {
    std::vector<Error> errors;
    parseCast(k.line, "cast.txt", errors);
    ASSERT_EQ(errors.size(), 1u) << k.line;
    EXPECT_EQ(errors[0].text().rfind(k.says, 0), 0u) << errors[0].text();
  }
}

TEST(SceneCompiler, EmitsATableInIdOrder) {
  // 500 is written before 2, so the order of the table must come from the ids.
  Compiled c = compile({{"s.scene", "scene 500\nbg 20\nopen\nclose commit\nscene 2\nbg 5\nopen\nclose field\n"}});
  ASSERT_EQ(c.messages(), "");
  std::string table = emitTable(c.scenes);
  size_t two = table.find("{2, kScene2}"), five = table.find("{500, kScene500}");
  ASSERT_NE(two, std::string::npos);
  ASSERT_NE(five, std::string::npos);
  EXPECT_LT(two, five);
  // The closing line of scene 500: background 20 carried over, 3 for the fade and 1 for commit.
  EXPECT_NE(table.find("{\"20\", \"\", \"\", \"\", \"\", \"\", \"3\", \"\", \"1\", \"\"}"), std::string::npos);
}

}  // namespace
}  // namespace scene_compiler
