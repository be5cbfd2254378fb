/*
 * Builds the ordered list of relative PNG paths where a picture's state may be found, without
 * touching the disk. pictureFileCandidates gathers up to three stems, the last from pictureFamily,
 * and expands each into one or two paths. Nothing is kept between calls.
 */
#include "platform/picture_files.h"

namespace harvest::platform {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::string> pictureFamily(std::string_view name) {
  const size_t dot = name.find('.');
  const std::string_view first = name.substr(0, dot);
  // Counts back over trailing digits of the first part only; "zen3.hito" leaves 3 characters,
  // "zen". An all-digit first part has no family.
  size_t digits = first.size();
  while (digits > 0 && isDigit(first[digits - 1])) --digits;
  if (digits == first.size() || digits == 0) return std::nullopt;
  std::string family(first.substr(0, digits));
  family.push_back('#');
  if (dot != std::string_view::npos) family.append(name.substr(dot));
  return family;
}

std::vector<std::string> pictureFileCandidates(std::string_view screen, std::string_view name,
                                               std::optional<int> parentState, int state) {
  std::vector<std::string> stems;
  if (!screen.empty()) {
    std::string s = "@";
    s.append(screen).append("/").append(name);
    stems.push_back(std::move(s));
  }
  stems.emplace_back(name);
  if (auto family = pictureFamily(name)) stems.push_back(std::move(*family));

  std::string file = std::to_string(state);
  file.append(".png");
  std::vector<std::string> out;
  // For mk7 in state 2, parent state 3, no screen: mk7/3/2.png, mk7/2.png, mk#/3/2.png, mk#/2.png.
  for (const auto& stem : stems) {
    if (parentState) {
      std::string p = stem;
      p.append("/").append(std::to_string(*parentState)).append("/").append(file);
      out.push_back(std::move(p));
    }
    std::string p = stem;
    p.append("/").append(file);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace harvest::platform
