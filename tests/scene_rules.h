#pragma once

// The rules every scene of the table keeps, checked over the compiled table
// (or over a copy of a scene that a test has broken on purpose).

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/scene_table.h"

namespace harvest::scenecheck {

enum class Kind { Opening, Text, Slot, Label, Separator, Jump, CutOut, CutIn, Closing, Unknown };
const char* kindName(Kind k);

enum class Role {
  None,  // no text, or a choice label
  Protagonist,
  Kanopi,
  Tuzu,
  Hoseri,
  Stranger,  // a heroine not yet introduced
  Clerk,
  Sister,
  Shopkeeper,
  Teacher,
  Announcement,
  Narration,
};
const char* roleName(Role r);

// The cast as the scene files name it: each speaker's shown name.
struct Cast {
  std::map<Role, std::u32string> names;
};
// Reads the cast file; a key it does not know, or a role it lacks, is an
// error in `problems`.
Cast loadCast(const std::string& path, std::vector<std::string>& problems);

// A scene as the validator sees it: a copy a test may break.
struct Scene {
  int32_t id = 0;
  std::vector<scenes::SceneLine> lines;
};
Scene copyOf(const scenes::SceneScriptData& data);

struct Path {
  std::vector<int> options;  // the option taken at each choice, from 1
  std::vector<int> lines;    // in the order shown
  std::vector<int> codes;    // affection codes met, sorted
  int end = 0;               // the closing line's LineAction
  std::vector<int> slots;    // slot targets in slot order, as set on the path
};

// How a text is written.
enum class Form { Empty, Spoken, Thought, Narration, LabelText, Malformed };

struct LineInfo {
  Kind kind = Kind::Unknown;
  Role role = Role::None;
  Form form = Form::Empty;
  bool closesBracket = false;  // a spoken line ending in U+300F, a thought in U+FF09
};

struct Analysis {
  std::vector<LineInfo> lines;
  std::vector<std::vector<int>> choices;  // label lines of each choice block
  std::vector<Path> paths;
};

struct Context {
  const Cast& cast;
  // Ids held by the table being checked; slot targets must be among them
  // once the table is complete.
  const std::set<int32_t>& ids;
  bool complete = false;
};

// Every rule a single scene keeps. Returns the problems found, each naming
// the scene and line; fills `out` for the fixed facts and the totals.
std::vector<std::string> checkScene(const Scene& scene, const Context& ctx, Analysis& out);

// Ids the table holds: 1-212, 230 and 500.
bool isTableId(int32_t id);
// Scenes reached only by a random jump (the pools' follow-ups, 31-33, 500).
bool reachedOnlyByJump(int32_t id);
// Scenes that can be shown with the season offset 1.
bool seasonal(int32_t id);

// Whole number of a column entry; -1 for "", -2 for anything but a plain
// decimal.
int entry(std::string_view s);

}  // namespace harvest::scenecheck
