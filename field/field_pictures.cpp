/*
 * Builds the names of four picture families once, on the first call, and hands out views into that
 * static table, so the views stay valid until the program exits.
 */
#include "field/field_pictures.h"

#include <array>
#include <string>

namespace harvest {

namespace {

using Names = std::array<std::string, kSlotCount>;

Names numbered(const char* stem, const char* child) {
  Names out;
  // Slot 7 with "zen" and ".hito" goes to index 6 as "zen7.hito".
  for (int n = 1; n <= kSlotCount; ++n) out[static_cast<size_t>(n - 1)] = stem + std::to_string(n) + child;
  return out;
}

// The values index the table in at(), so both must keep the same order.
enum Part : size_t { kSlot, kMarker, kEffect, kFigure };

std::string_view at(Part part, int n) {
  static const std::array<Names, 4> all = {numbered("mk", ""), numbered("mk", ".newitem"), numbered("zen", ""),
                                           numbered("zen", ".hito")};
  return n >= 1 && n <= kSlotCount ? std::string_view(all[part][static_cast<size_t>(n - 1)]) : std::string_view();
}

}  // namespace

std::string_view slotPicture(int n) { return at(kSlot, n); }
std::string_view markerPicture(int n) { return at(kMarker, n); }
std::string_view effectPicture(int n) { return at(kEffect, n); }
std::string_view figurePicture(int n) { return at(kFigure, n); }

}  // namespace harvest
