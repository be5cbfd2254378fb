/*
 * Searches the fixed position table by number or label, and turns a move by label into a pending
 * move by number.
 */
#include "shell/screen_sequence.h"

#include <cstring>
#include <span>

namespace harvest {

// Defined beside the screens' set-up scripts (shell/screen_table.cpp).
std::span<const ScreenPosition> screenPositions();

const ScreenPosition* findScreenPosition(int position) {
  for (const auto& p : screenPositions())
    if (p.position == position) return &p;
  return nullptr;
}

std::optional<int> positionOfLabel(std::string_view label) {
  // Positions reached by number only have a null label, which must be ruled out before the
  // comparison reads it.
  for (const auto& p : screenPositions())
    if (p.label && label == p.label) return p.position;
  return std::nullopt;
}

std::string_view labelOfPosition(int position) {
  const ScreenPosition* p = findScreenPosition(position);
  return p && p->label ? std::string_view(p->label) : std::string_view();
}

// A known label replaces any move already waiting; an unknown one leaves it in place.
bool ScreenSequence::moveTo(std::string_view label, bool play) {
  auto p = positionOfLabel(label);
  if (!p) return false;
  moveTo(*p, play);
  return true;
}

}  // namespace harvest
