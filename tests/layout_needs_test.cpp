/*
 * Checks that the layout file holds what the game looks up, from both sides. First the shipped
 * layout must pass and damaged copies of it must be refused with a message naming the fault. Then
 * a recorded walk through the screens is played while each lookup on the stage is compared with
 * the list of needs, so that the list cannot fall behind the code that uses the elements.
 */
#include "shell/layout_needs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "test_support.h"

namespace harvest {
namespace {

std::string shippedLayoutText() {
  std::ifstream in(std::filesystem::path(HARVEST_ASSETS_DIR) / "layout.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped layout with the first line starting with `line` replaced.
std::string replacingLine(std::string text, const std::string& line, const std::string& by) {
  // The leading newline ties the match to the start of a line, so the very first line of the text
  // cannot be found.
  size_t at = text.find("\n" + line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at == std::string::npos) return text;
  size_t end = text.find('\n', at + 1);
  // Replaces what lies between the two newlines and keeps both, so an empty replacement leaves a
  // blank line and later line numbers stay the same.
  return text.replace(at + 1, end - at - 1, by);
}

TEST(LayoutNeeds, TheShippedLayoutHasEverythingTheGameAsksFor) {
  EXPECT_EQ(missingFromLayout(testing::gameLayout(), "layout.txt"), "");
}

TEST(LayoutNeeds, ABadOrIncompleteLayoutStopsTheGameNamingWhatIsWrong) {
  // Apart from the empty one, each case changes one thing in the shipped text, so the message can
  // be traced to that change. bt_serihu is still declared but moved to position 167, which shows
  // that presence is judged by position and not by name alone.
  const std::string shipped = shippedLayoutText();
  struct Case {
    const char* what;
    std::string text;
    std::string says;
  } cases[] = {
      {"empty", "", "layout.txt: holds no screen"},
      {"a range that never ends", shipped + "screen zz 2147483640-2147483647\n", ": bad positions"},
      {"a range of gigabytes", shipped + "screen zz 100-200000000\n", ": bad positions 100-200000000"},
      {"past the sequence", shipped + "screen zz 169-170\n", ": bad positions 169-170: one range within 1-168"},
      {"nan", replacingLine(shipped, "picture hr3 ", "picture hr3 nan 720 60 16"), ": bad rectangle"},
      {"1e308", replacingLine(shipped, "picture hr3 ", "picture hr3 336 720 1e308 16"), ": bad rectangle"},
      {"an element gone", replacingLine(shipped, "picture hr3 ", ""), ": screen main lacks what the field uses: hr3"},
      {"a child gone", replacingLine(shipped, "picture hito ", ""), "zen1.hito, zen2.hito"},
      {"a button elsewhere", replacingLine(shipped, "button bt_serihu ", "button bt_serihu 425 756 80 44 at=167"),
       "screen scene lacks what the scene's buttons uses: bt_serihu"},
      {"a screen gone", replacingLine(shipped, "screen title ", "screen title 27-27"),
       "layout.txt: no screen at position 11 for the title"},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    const auto file = dir.path() / "layout.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load below reads it.
    std::ofstream(file, std::ios::binary) << c.text;
    std::string why;
    EXPECT_FALSE(loadGameLayout(file, why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    // The message starts with the bare file name, not with the path that was passed in.
    EXPECT_EQ(why.rfind("layout.txt:", 0), 0u) << c.what << ": " << why;
  }
}

// Every element the game looks up on a walk through its screens is one the
// needs list, so a layout that loads is one the game can play.
TEST(LayoutNeeds, NameEverythingTheGameLooksUpOnAWalkThroughEveryScreen) {
  std::ifstream in(std::filesystem::path(HARVEST_SOURCE_DIR) / "tests" / "scripts" / "screenshots.hs");
  std::string walk, line;
  while (std::getline(in, line))
    if (line.rfind("screenshot ", 0) != 0) walk += line + "\n";
  // Stops here if the script could not be read, since the walk would then hold nothing.
  ASSERT_FALSE(walk.empty());
  walk += "tap bt_sentaku1\nframes 30\n";

  const platform::Layout& layout = testing::gameLayout();
  // Keyed by the address of the screen, which merges the needs of several positions on one screen.
  // The watcher looks up with stage.screen(), so both must point into the same layout object.
  std::map<const platform::ScreenSpec*, std::set<std::string>> needed;
  for (const LayoutNeed& need : layoutNeeds())
    if (const platform::ScreenSpec* s = layout.screenAt(need.position))
      needed[s].insert(need.elements.begin(), need.elements.end());

  std::map<std::string, std::set<std::string>> unlisted;  // screen -> names
  std::set<std::string> screens;
  // Declared after the containers the watcher fills, so the game is destroyed before them. The
  // watcher is set before the run so that it hears the first lookups too.
  testing::ScriptedGame game;
  game.game().stage.watchLookups([&](const platform::Stage& stage, std::string_view name) {
    const platform::ScreenSpec* s = stage.screen();
    if (!s) return;
    screens.insert(s->name);
    bool declared = false;
    for (const auto& e : s->elements) declared = declared || e.name == name;
    // Looking for what a screen does not hold is how the game asks whether it is there.
    if (declared && !needed[s].count(std::string(name))) unlisted[s->name].insert(std::string(name));
  });
  game.run(walk);
  // A screen the walk never reaches would have no lookups to compare and would pass unnoticed.
  for (const char* s : {"title", "main", "seitokai1", "seitokai2", "seitokai6", "zukan", "scene"})
    EXPECT_TRUE(screens.count(s)) << "the walk does not reach " << s;
  for (const auto& [screen, names] : unlisted)
    for (const auto& n : names) ADD_FAILURE() << "screen " << screen << " uses " << n << ", which no need lists";
}

}  // namespace
}  // namespace harvest
