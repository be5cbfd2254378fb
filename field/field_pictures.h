#pragma once

#include <string_view>

namespace harvest {

inline constexpr int kSlotCount = 27;

// Names of the pictures of field slot n (1-27); any other n names nothing.
std::string_view slotPicture(int n);    // the slot itself, "mk7"
std::string_view markerPicture(int n);  // its new-kind marker, "mk7.newitem"
std::string_view effectPicture(int n);  // its harvest effect, "zen7"
std::string_view figurePicture(int n);  // the figure inside the effect, "zen7.hito"

}  // namespace harvest
