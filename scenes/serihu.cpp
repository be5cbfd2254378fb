/*
 * Copies one scene's lines into ten parallel string columns of the game state, so that entry i of
 * every column belongs to line i. A playing move to "s1" is ordered only once the columns are
 * filled.
 */
#include "scenes/serihu.h"

#include <string>
#include <vector>

#include "scenes/scene_table.h"
#include "shell/game.h"

namespace harvest {

void serihu(Game& g, int32_t n) {
  const scenes::SceneScriptData* scene = g.sceneLookup ? g.sceneLookup(n) : nullptr;
  if (!scene) return;
  GameState& s = g.state;
  s.mojicount = 0;
  // The ten columns are replaced whole; nothing else of the state is touched.
  auto column = [&](std::vector<std::string>& out, std::string_view scenes::SceneLine::*entry) {
    out.clear();
    // Each entry becomes its own string, and an absent one stays "", so the columns keep equal
    // lengths.
    out.reserve(scene->lines.size());
    for (const auto& line : scene->lines) out.emplace_back(line.*entry);
  };
  column(s.evhaikei, &scenes::SceneLine::evhaikei);
  column(s.evhuku, &scenes::SceneLine::evhuku);
  column(s.evhyoujou, &scenes::SceneLine::evhyoujou);
  column(s.evtext, &scenes::SceneLine::evtext);
  column(s.evmojiiro, &scenes::SceneLine::evmojiiro);
  column(s.evzerufa, &scenes::SceneLine::evzerufa);
  column(s.evensyutu, &scenes::SceneLine::evensyutu);
  column(s.evsentaku, &scenes::SceneLine::evsentaku);
  column(s.evdousa, &scenes::SceneLine::evdousa);
  column(s.evkoukando, &scenes::SceneLine::evkoukando);
  g.sequence.moveTo("s1", true);
}

}  // namespace harvest
