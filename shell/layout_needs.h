#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace harvest {

// A position the game shows and every element its code asks for there by
// name. A layout without them would start into a blank or dead screen.
struct LayoutNeed {
  int position;
  std::string_view screen;  // what the screen is, for messages
  std::vector<std::string> elements;
};
const std::vector<LayoutNeed>& layoutNeeds();

// What the layout lacks of the game's needs, one message a line, each
// starting with `source`; empty when it has everything.
std::string missingFromLayout(const platform::Layout& layout, std::string_view source);

// Reads the game's layout file: its ranges bounded by the screen
// sequence, and checked for everything the game asks for.
std::optional<platform::Layout> loadGameLayout(const std::filesystem::path& file, std::string& error);

}  // namespace harvest
