#pragma once

#include <cstdint>
#include <string_view>

#include "scenes/scene_table.h"

namespace harvest {

struct GameState;

// Line m of the scene being played, read from the ten columns. A column
// holds no entry for a line before its first or past its last, and such an
// entry reads "", so a broken cursor shows an empty plain line.
scenes::SceneLine sceneLineAt(const GameState& s, int64_t m);

// A code or number entry as a whole number: "" reads 0, so "" and "0" mean
// the same. Only a decimal whole number (spaces around it allowed) counts;
// any other text reads 0. Values beyond 32 bits wrap, as stored values do.
int32_t entryValue(std::string_view entry);

// Picture and icon entries are tested for "" before they are converted.
inline bool hasEntry(std::string_view entry) { return !entry.empty(); }

}  // namespace harvest
