/*
 * Provides the temporary directory, the shared layout, the scene table and the headless session
 * that tests run on. ScriptedGame::run goes through status, which makes a new ScriptRunner for
 * each script over the one session, so the game's state carries over from call to call.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "shell/layout_needs.h"

namespace harvest::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "harvest-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

int32_t AnySceneTable::lastId = 0;

const scenes::SceneScriptData* AnySceneTable::lookup(int32_t id) {
  static constexpr scenes::SceneLine kLines[] = {{"1", "", "", "", "", "", "4", "", "3", ""},
                                                 {"1", "", "", "", "", "", "3", "", "5", ""}};
  // One scene object serves all lookups, so a later lookup also changes the id seen through
  // earlier pointers.
  static scenes::SceneScriptData scene{0, kLines};
  lastId = id;
  scene.id = id;
  return &scene;
}

const platform::Layout& gameLayout() {
  static const platform::Layout layout = [] {
    std::string why;
    auto l = loadGameLayout(std::filesystem::path(HARVEST_ASSETS_DIR) / "layout.txt", why);
    if (!l) throw std::runtime_error(why);
    return *l;
  }();
  return layout;
}

ScriptedGame::ScriptedGame(uint64_t seed) {
  driver::SessionOptions options;
  options.dataDir = dir_.path();
  options.assetsDir = HARVEST_ASSETS_DIR;
  options.seed = seed;
  session_ = std::make_unique<driver::Session>(options, gameLayout());
}

std::string ScriptedGame::run(const std::string& script) {
  std::string out, err;
  int rc = status(script, &out, &err);
  EXPECT_EQ(rc, 0) << err;
  return out;
}

int ScriptedGame::status(const std::string& script, std::string* out, std::string* err) {
  std::ostringstream o, e;
  driver::ScriptRunner runner(*session_, o, e);
  std::istringstream in(script);
  int rc = runner.run(in);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return rc;
}

}  // namespace harvest::testing
