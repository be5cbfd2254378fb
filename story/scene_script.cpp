/*
 * Gathers one script line from the parallel columns of the game state and turns its entries into
 * numbers. An index outside a column gives an empty entry, which reads as 0, so columns may differ
 * in length.
 */
#include "story/scene_script.h"

#include <string>
#include <vector>

#include "shell/game_state.h"

namespace harvest {

namespace {

// The view points into the column's own string, so it must not be used after that column changes.
std::string_view entryAt(const std::vector<std::string>& column, int64_t m) {
  if (m < 0 || static_cast<uint64_t>(m) >= column.size()) return {};
  return column[static_cast<size_t>(m)];
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

scenes::SceneLine sceneLineAt(const GameState& s, int64_t m) {
  return scenes::SceneLine{
      entryAt(s.evhaikei, m),  entryAt(s.evhuku, m),     entryAt(s.evhyoujou, m), entryAt(s.evtext, m),
      entryAt(s.evmojiiro, m), entryAt(s.evzerufa, m),   entryAt(s.evensyutu, m), entryAt(s.evsentaku, m),
      entryAt(s.evdousa, m),   entryAt(s.evkoukando, m),
  };
}

// One stray character makes the whole entry 0: " -3 " gives -3, but "12a" gives 0, and 4294967297
// wraps to 1.
int32_t entryValue(std::string_view entry) {
  while (!entry.empty() && isSpace(entry.front())) entry.remove_prefix(1);
  while (!entry.empty() && isSpace(entry.back())) entry.remove_suffix(1);
  bool negative = false;
  if (!entry.empty() && (entry.front() == '-' || entry.front() == '+')) {
    negative = entry.front() == '-';
    entry.remove_prefix(1);
  }
  if (entry.empty()) return 0;
  // Unsigned arithmetic wraps modulo 2^32 by definition.
  uint32_t v = 0;
  for (char c : entry) {
    if (c < '0' || c > '9') return 0;
    v = v * 10u + static_cast<uint32_t>(c - '0');
  }
  if (negative) v = 0u - v;
  return static_cast<int32_t>(v);
}

}  // namespace harvest
