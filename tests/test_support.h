#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "driver/script_runner.h"
#include "driver/session.h"
#include "platform/layout.h"
#include "scenes/scene_table.h"

namespace harvest::testing {

// A private storage directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The layout file of the game, loaded once.
const platform::Layout& gameLayout();

// A scene table holding every id: each answers with the same short scene
// that ends on the field, and the table remembers the last id looked up.
// For tests of what chooses a scene, apart from the scenes' words.
struct AnySceneTable {
  static int32_t lastId;
  static const scenes::SceneScriptData* lookup(int32_t id);
};

// A headless game on a temporary storage directory, driven by script lines.
class ScriptedGame {
 public:
  explicit ScriptedGame(uint64_t seed = 1);
  // Runs the lines; returns what they printed. A rejected line fails the test.
  std::string run(const std::string& script);
  // Runs the lines and returns the exit status the driver would give.
  int status(const std::string& script, std::string* out = nullptr, std::string* err = nullptr);

  Game& game() { return session_->game(); }
  driver::Session& session() { return *session_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<driver::Session> session_;
};

}  // namespace harvest::testing
