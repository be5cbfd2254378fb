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
};

struct ScreenSpec {
  std::string name;
  int first = 0, last = 0;  // positions covered
  std::vector<ElementSpec> elements;  // drawing order: later on top
  bool covers(int position) const { return position >= first && position <= last; }
};

class Layout {
 public:
  // Parses the text of a layout file; on error returns nothing and sets `error`
  // to a message naming the line.
  static std::optional<Layout> parse(std::string_view text, std::string& error);
  static std::optional<Layout> load(const std::filesystem::path& file, std::string& error);

  const ScreenSpec* screenAt(int position) const;
  const std::vector<ScreenSpec>& screens() const { return screens_; }

 private:
  std::vector<ScreenSpec> screens_;
};

}  // namespace harvest::platform
