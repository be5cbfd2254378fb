#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_state.h"

namespace harvest {

// A whole-number or real field of `GameState`, found by its own name:
// "point", "hun", a family entry as stem and number ("k5", "seito12"),
// or a deck entry as "rs1"-"rs45".
struct FieldRef {
  int32_t* whole = nullptr;
  double* real = nullptr;
  bool isReal() const { return real != nullptr; }
};

std::optional<FieldRef> findField(GameState& s, std::string_view name);

// Every name `findField` answers, scalars first, then each family entry.
const std::vector<std::string>& allFieldNames();

// The 241 keys of the save file, in the order the reader takes them.
const std::vector<std::string>& saveKeys();

// Text of a real as the driver and the save print it: plain digits, no
// exponent, whole values without a fraction; "nan" when unset.
std::string formatReal(double v);

}  // namespace harvest
