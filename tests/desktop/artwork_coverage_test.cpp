// Every picture the game can show has its artwork, every artwork file
// decodes, and no file is drawn for a state the game never shows.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/picture_files.h"
#include "scenes/scene_table.h"

namespace harvest::desktop {
namespace {

namespace fs = std::filesystem;
using platform::ElementKind;
using platform::ElementSpec;

const fs::path kAssets = HARVEST_ASSETS_DIR;
const fs::path kPictures = kAssets / "pictures";

std::set<int> range(int first, int last) {
  std::set<int> s;
  for (int i = first; i <= last; ++i) s.insert(i);
  return s;
}

int entry(std::string_view v) {
  int n = 0;
  for (char c : v) n = n * 10 + (c - '0');
  return n;
}

// What the scenes can show: backgrounds, sprites (with the season's
// other uniform), icons and message-box layouts.
struct SceneUse {
  std::set<int> backgrounds, sprites, icons, boxes{1};
};

SceneUse sceneUse() {
  SceneUse u;
  for (const auto& scene : scenes::allScenes())
    for (const auto& line : scene.lines) {
      if (!line.evhaikei.empty()) u.backgrounds.insert(entry(line.evhaikei));
      if (!line.evhuku.empty()) {
        const int s = entry(line.evhuku);
        u.sprites.insert(s);
        if (s == 3 || s == 17 || s == 23) u.sprites.insert(s + 1);  // the other season
      }
      if (!line.evzerufa.empty()) u.icons.insert(entry(line.evzerufa));
      const int staging = line.evensyutu.empty() ? 0 : entry(line.evensyutu);
      if (staging >= 5 && staging <= 7) u.boxes.insert(staging - 3);
    }
  return u;
}

// The states each element of the game screens can show, where the layout's
// frames= does not already say it. Keyed by name, or by family ("mk#").
const std::map<std::string, std::set<int>>& gameStates() {
  static const std::map<std::string, std::set<int>> states = {
      {"mk#", range(1, 30)},
      {"zen#", range(2, 11)},  // played from 2; 12 jumps away
      {"zen#.hito", range(1, 30)},
      {"mk#.newitem", range(2, 11)},  // 1 shows nothing, 12 jumps back to 2
      {"hisyo", range(1, 4)},
      {"kyoukanmc", range(1, 10)},
      {"sisetumc", range(1, 10)},
      {"situtyoumc", range(1, 10)},
      {"itemmc", range(1, 5)},
      {"meibo", range(1, 2)},
      {"min15", range(1, 2)},
      {"min30", range(1, 2)},
      {"hr1", range(1, 2)},
      {"hr3", range(1, 2)},
      {"hr8", range(1, 2)},
      {"loadmc.kanjikano", range(1, 3)},
      {"loadmc.kanjituzu", range(1, 3)},
      {"loadmc.kanjihos", range(1, 3)},
      {"kazu1", range(1, 4)},
      {"ck#", range(1, 4)},
  };
  return states;
}

// Entry pictures differ by page: the secretaries are for sale, owned or in
// use; levels can also be locked; items are for sale or in effect.
std::set<int> entryStates(const std::string& screen) {
  if (screen == "seitokai2") return {1, 2, 3};
  if (screen == "seitokai6") return {1, 5};
  return {1, 2, 3, 4};
}

bool isFaceOfAnimation(const std::string& name) {
  const auto dot = name.rfind('.');
  const std::string last = dot == std::string::npos ? name : name.substr(dot + 1);
  return last.rfind("ugokimoto", 0) == 0 && last.back() == '0';
}

struct Need {
  std::string screen, name;
  std::optional<int> parentState;
  int state = 1;
};

std::string describe(const Need& n) {
  std::string s = n.screen + ": " + n.name + " state " + std::to_string(n.state);
  if (n.parentState) s += " on parent state " + std::to_string(*n.parentState);
  return s;
}

// The states an element of a screen can show; nothing for what is never drawn
// from a file. Faces on sprites are handled by the caller.
std::set<int> statesOf(const std::string& screen, const ElementSpec& e, const SceneUse& use) {
  if (e.kind == ElementKind::Target || e.kind == ElementKind::Text || e.kind == ElementKind::Fade) return {};
  if (e.name == "ch") return use.sprites;
  if (e.name == "ch.evhaikei") return use.backgrounds;
  if (e.name == "ch.mes") return use.boxes;
  if (e.name == "ch.mes.zerufa") return use.icons;
  if (e.name.rfind("buy", 0) == 0) return entryStates(screen);
  if (isFaceOfAnimation(e.name)) return {1, 2};
  const auto& table = gameStates();
  if (auto it = table.find(e.name); it != table.end()) return it->second;
  if (const auto family = platform::pictureFamily(e.name))
    if (auto it = table.find(*family); it != table.end()) return it->second;
  if (e.anim.frames > 0) return range(1, e.anim.frames);
  return {e.state == 100 ? 1 : e.state};
}

std::vector<Need> needsOf(const std::string& screen, const ElementSpec& e, const SceneUse& use) {
  std::vector<Need> out;
  auto add = [&](const std::set<int>& states, std::optional<int> parent) {
    for (int s : states)
      if (s != 100 && !e.blank.count(s)) out.push_back({screen, e.name, parent, s});
  };
  if (e.name == "ch.chkao") {
    for (int sprite : use.sprites) add(range(1, 8), sprite);  // each face fits its sprite
  } else {
    add(statesOf(screen, e, use), std::nullopt);
  }
  return out;
}

std::vector<Need> allNeeds() {
  std::string why;
  auto layout = platform::Layout::load(kAssets / "layout.txt", why);
  EXPECT_TRUE(layout) << why;
  if (!layout) return {};
  const SceneUse use = sceneUse();
  std::vector<Need> needs;
  for (const auto& screen : layout->screens())
    for (const auto& e : screen.elements)
      for (auto& n : needsOf(screen.name, e, use)) needs.push_back(std::move(n));
  return needs;
}

std::optional<fs::path> fileFor(const Need& n) {
  for (const auto& rel : platform::pictureFileCandidates(n.screen, n.name, n.parentState, n.state))
    if (fs::is_regular_file(kPictures / rel)) return kPictures / rel;
  return std::nullopt;
}

TEST(Artwork, EveryPictureTheGameCanShowHasAFileThatDecodes) {
  IMG_Init(IMG_INIT_PNG);
  std::vector<std::string> missing, broken;
  std::set<fs::path> decoded;
  for (const Need& n : allNeeds()) {
    const auto file = fileFor(n);
    if (!file) {
      missing.push_back(describe(n));
      continue;
    }
    if (!decoded.insert(*file).second) continue;
    SDL_Surface* s = IMG_Load(file->string().c_str());
    if (!s || s->w <= 0 || s->h <= 0) broken.push_back(file->string());
    if (s) SDL_FreeSurface(s);
  }
  IMG_Quit();
  std::string list;
  for (size_t i = 0; i < missing.size() && i < 40; ++i) list += "\n  " + missing[i];
  EXPECT_TRUE(missing.empty()) << missing.size() << " pictures without artwork:" << list;
  EXPECT_TRUE(broken.empty()) << broken.size() << " files do not decode, first: " << (broken.empty() ? "" : broken[0]);
}

TEST(Artwork, NoFileIsDrawnForAStateTheGameNeverShows) {
  std::set<fs::path> used;
  for (const Need& n : allNeeds())
    for (const auto& rel : platform::pictureFileCandidates(n.screen, n.name, n.parentState, n.state))
      used.insert(kPictures / rel);
  std::vector<std::string> stray;
  if (fs::is_directory(kPictures))
    for (const auto& f : fs::recursive_directory_iterator(kPictures))
      if (f.is_regular_file() && !used.count(f.path())) stray.push_back(fs::relative(f.path(), kPictures).string());
  std::string list;
  for (size_t i = 0; i < stray.size() && i < 40; ++i) list += "\n  " + stray[i];
  EXPECT_TRUE(stray.empty()) << stray.size() << " files no screen can show:" << list;
}

}  // namespace
}  // namespace harvest::desktop
