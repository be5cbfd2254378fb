#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace harvest::platform {

// The logical screen; every coordinate of the layout is in these pixels.
inline constexpr int kScreenWidth = 480;
inline constexpr int kScreenHeight = 800;

enum class ElementKind {
  Picture,  // a prepared picture showing one numbered state
  Button,   // a labelled button
  Target,   // an invisible tap target over a picture
  Text,     // a text field with a colour
  Bar,      // a picture whose width the game sets, anchored at its left edge
  Fade,     // the white fade overlay of the scene screen
};

// How a prepared animation moves between its states while it plays.
struct FrameRules {
  int frames = 0;                      // 0: a still picture that never advances
  std::map<std::string, int> labels;   // label -> state
  std::set<int> stops;                 // entering these states stops playback
  std::map<int, int> jumps;            // entering state -> state played on from
};

// Where a part of an animation stands while the animation (its nearest
// ancestor with frames) is in some states: offset from its place in the
// layout, and whether it shows.
struct PoseAt {
  double dx = 0, dy = 0;
  bool visible = true;
};

// The largest coordinate, size or offset the layout takes, in logical
// pixels either way, and the most states or positions a range may hold.
inline constexpr double kLargestCoordinate = 10000;
inline constexpr int kLastState = 10000;

struct ElementSpec {
  std::string name;    // full name; a child is "parent.child"
  std::string parent;  // full name of the parent, or empty
  ElementKind kind = ElementKind::Picture;
  double x = 0, y = 0;  // centre (left edge for bars), relative to the parent
  double w = 0, h = 0;
  int state = 1;
  bool visible = true;
  bool playing = false;  // an animation that plays from its arrival
  bool under = false;    // drawn beneath its parent, as a backdrop is
  std::set<int> blank;   // states whose prepared picture shows nothing
  std::set<int> at;  // positions of the screen where it exists; empty: all
  FrameRules anim;
  uint32_t color = 0x000000;
  int fontSize = 18;
  std::string text;     // initial text of a text field
  std::string caption;  // label drawn on a button
  int line = 0;         // line of the layout file, for messages
  // Poses by state of `poseAnimation` (an ancestor's full name); empty
  // without pose lines. Index 0 is unused.
  std::string poseAnimation;
  std::vector<PoseAt> poses;
  std::vector<bool> posed;  // by state: some pose line covers it
};

struct ScreenSpec {
  std::string name;
  int line = 0;
  int first = 0, last = 0;  // positions covered
  std::vector<ElementSpec> elements;  // drawing order: later on top
  bool covers(int position) const { return position >= first && position <= last; }
};

struct LayoutRules {
  std::string source = "layout.txt";  // the file's name in messages
  int lastPosition = kLastState;       // screens lie within positions 1..lastPosition
};

class Layout {
 public:
  // Parses the text of a layout file; on error returns nothing and sets
  // `error` to "SOURCE:LINE: what is wrong".
  static std::optional<Layout> parse(std::string_view text, std::string& error, const LayoutRules& rules);
  static std::optional<Layout> parse(std::string_view text, std::string& error) {
    return parse(text, error, LayoutRules{});
  }
  // As parse, with the file's own name as the source.
  static std::optional<Layout> load(const std::filesystem::path& file, std::string& error, LayoutRules rules = {});

  const ScreenSpec* screenAt(int position) const;
  const std::vector<ScreenSpec>& screens() const { return screens_; }

 private:
  std::vector<ScreenSpec> screens_;
};

}  // namespace harvest::platform
