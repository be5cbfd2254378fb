#include "scenes/scene_table.h"

namespace harvest::scenes {

// The scenes come with the scene files; until then the table is empty.
const SceneScriptData* findScene(int32_t) { return nullptr; }

std::span<const SceneScriptData> allScenes() { return {}; }

}  // namespace harvest::scenes
