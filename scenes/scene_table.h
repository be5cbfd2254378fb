#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace harvest::scenes {

// One line of a scene: its ten entries, each a decimal number as text or
// "" for none, except `evtext`, the line's words.
struct SceneLine {
  std::string_view evhaikei, evhuku, evhyoujou, evtext, evmojiiro, evzerufa, evensyutu, evsentaku, evdousa,
      evkoukando;
};

struct SceneScriptData {
  int32_t id;
  std::span<const SceneLine> lines;
};

// The scene table compiled into the game; nullptr for an id it does not hold.
const SceneScriptData* findScene(int32_t id);
// Every scene of the table, in id order.
std::span<const SceneScriptData> allScenes();

// Where `serihu` looks scenes up; tests put fixture scenes in its place.
using SceneLookup = const SceneScriptData* (*)(int32_t id);

}  // namespace harvest::scenes
