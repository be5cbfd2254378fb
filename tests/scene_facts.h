#pragma once

// What each scene of the table is fixed to hold: its length, pictures,
// music, choices, codes on every path and its exits. Written down here by
// hand, apart from the scene files, so that a slip in either shows.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scene_rules.h"

namespace harvest::scenecheck {

constexpr int kLast = 1000;  // "to the last line" in a span

struct Span {
  int from, to, value;
};

struct PathFact {
  std::vector<int> options;  // the option taken at each choice; empty without a choice
  std::vector<int> codes;    // every code met, in any order
  int end = 1;               // LineAction of the closing line
  std::vector<int> slots;    // the four slot targets, for a path that jumps
};

// Where a pool entry sets its four random slots.
enum class SlotPlace { Unchecked, Lines1To4, Lines1And2ThenBranch1, StartOfBranch1 };

struct SceneFacts {
  int id = 0;
  int lines = 0;
  std::vector<Span> backgrounds;                          // lines that show a given background
  std::set<int> backgroundSet;                            // when not empty: exactly the backgrounds used
  std::optional<std::set<int>> sprites;                   // exactly the sprite numbers used
  std::vector<Span> spriteLines;                          // shown lines that show a given sprite
  bool spriteLinesExact = false;                          // and every other shown line shows none
  int firstSpriteLine = -1;                               // no sprite before this line
  std::optional<std::vector<std::pair<int, int>>> music;  // every line that starts a track, with its LineAction
  std::vector<std::vector<int>> choices;                  // the label lines of every choice, when given
  std::vector<std::pair<int, int>> targets;               // line and its target, for labels and jumps
  std::vector<PathFact> paths;                            // every path through the scene
  std::vector<std::pair<int, int>> codeAt;                // a code on a given line
  struct CodesIn {
    int from, to;
    std::vector<int> codes;
  };
  std::vector<CodesIn> codesIn;  // lines from..to hold exactly these codes
  std::vector<int> closing;      // every closing line, when given
  std::vector<std::pair<int, Kind>> kindAt;
  struct Speakers {
    int from, to;
    std::set<Role> roles;
  };
  std::vector<Speakers> speakers;                 // who speaks the texts of these lines
  std::map<Role, int> speakerCount;               // lines spoken, repeats not counted
  std::map<Role, std::vector<int>> speakerLines;  // exactly the lines spoken, repeats not counted
  std::vector<std::pair<int, int>> spriteAt;      // a sprite on a given line
  std::vector<std::pair<int, int>> slotAt;        // a slot line: line, slot
  SlotPlace slotPlace = SlotPlace::Unchecked;
  bool choice2First = false;  // the branch of option 2 stands before that of option 1
  int titleLine = -1;         // an ending's title line
  int ending = 0;             // and the ending's number
};

// Two scenes that hold the same lines in the given spans.
struct SameLines {
  int a, b;
  std::vector<std::pair<int, int>> spans;
  bool ignoreCodes = false;
  bool ignoreFaces = false;
};

const std::map<int, SceneFacts>& sceneFacts();
const std::vector<SameLines>& sameLines();

std::vector<std::string> checkFacts(const Scene& scene, const Analysis& analysis, const SceneFacts& facts);
// Whether every line the facts name lies inside the scene.
std::vector<std::string> checkFactsFit(const SceneFacts& facts);
std::vector<std::string> checkSame(const Scene& a, const Scene& b, const SameLines& same);

}  // namespace harvest::scenecheck
