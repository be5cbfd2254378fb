#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace harvest::platform {

// One live picture, button or text field of the screen shown.
struct Picture {
  const ElementSpec* spec = nullptr;
  int parent = -1;  // index in the stage, or -1
  int poseAnimation = -1;  // index of the animation that poses it, or -1
  int state = 1;
  double x = 0, y = 0;  // relative to the parent, as in the layout
  double width = 0;
  bool visible = true;
  bool playing = false;
  bool present = true;  // exists at the current position of its screen
  std::string text;
  uint32_t color = 0;

  const std::string& name() const { return spec->name; }
  ElementKind kind() const { return spec->kind; }
};

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  bool contains(double px, double py) const {
    return px >= left && px <= left + width && py >= top && py <= top + height;
  }
};

// The display list of the screen shown: every element of the current
// screen of the layout, rebuilt from its prepared defaults whenever the
// sequence arrives on another screen.
class Stage {
 public:
  // Runs each time a picture enters a state, by playing on or by a move;
  // game code uses it for animations that act on the game.
  using FrameScript = std::function<void(Stage&, Picture&)>;

  explicit Stage(const Layout& layout) : layout_(layout) {}

  // Arrival at a position of the sequence.
  void arrive(int position);
  int position() const { return position_; }
  const ScreenSpec* screen() const { return screen_; }

  Picture* find(std::string_view name);
  const Picture* find(std::string_view name) const;
  const std::vector<Picture>& pictures() const { return pictures_; }

  // State changes. A still picture takes any state; an animation applies
  // its stop and jump rules on entering a state.
  void gotoAndStop(Picture& p, int state);
  void gotoAndPlay(Picture& p, int state);
  // Plays from a label of the picture's animation; an unknown label does nothing.
  bool gotoAndPlay(Picture& p, std::string_view label);

  void setFrameScript(const std::string& name, FrameScript script) { scripts_[name] = std::move(script); }
  // Told every name looked up with find, for checking what the game asks
  // of the layout.
  using LookupWatch = std::function<void(const Stage&, std::string_view name)>;
  void watchLookups(LookupWatch watch) { watch_ = std::move(watch); }

  // One display update: every playing animation moves on by one state.
  void advance();

  // Screen rectangle of the picture's box (the layout's box at its current
  // place and width, moved by its pose), children placed relative to their
  // parents.
  Rect bounds(const Picture& p) const;
  // Shown: present, visible with all its parents, not hidden by a pose of
  // its own or of a parent, and on the screen.
  bool shown(const Picture& p) const;
  // The pose the picture takes in its animation's current state, if any.
  const PoseAt* pose(const Picture& p) const;
  // The topmost shown button or tap target under a point, if any.
  Picture* buttonAt(double px, double py);

 private:
  void enter(Picture& p, int state, int depth);
  void rebuild();

  const Layout& layout_;
  const ScreenSpec* screen_ = nullptr;
  int position_ = 0;
  std::vector<Picture> pictures_;
  std::map<std::string, int, std::less<>> index_;
  std::map<std::string, FrameScript, std::less<>> scripts_;
  LookupWatch watch_;
};

}  // namespace harvest::platform
