/*
 * Keeps the live pictures of one screen in a flat vector in drawing order, with parents and pose
 * animations held as indices into it. Arrival on another screen rebuilds the vector; moves and
 * display updates change states through enter, which applies the animation rules and runs scripts.
 * Geometry and tap queries walk up the parent indices. Picture pointers handed out last only until
 * the next rebuild.
 */
#include "platform/stage.h"

namespace harvest::platform {

void Stage::arrive(int position) {
  position_ = position;
  const ScreenSpec* next = layout_.screenAt(position);
  if (next != screen_) {
    screen_ = next;
    rebuild();
  }
  // Repeated on every arrival, because a move within one screen keeps the pictures and their
  // states.
  for (auto& p : pictures_) p.present = p.spec->at.empty() || p.spec->at.count(position) != 0;
}

void Stage::rebuild() {
  pictures_.clear();
  index_.clear();
  if (!screen_) return;
  pictures_.reserve(screen_->elements.size());
  for (const auto& e : screen_->elements) {
    Picture p;
    p.spec = &e;
    p.state = e.state;
    p.x = e.x;
    p.y = e.y;
    p.width = e.w;
    p.visible = e.visible;
    p.playing = e.playing && e.anim.frames > 0;
    p.text = e.text;
    p.color = e.color;
    if (!e.parent.empty()) {
      // The index holds only elements already added, so a parent's index is smaller than its
      // child's and the upward walks end.
      auto it = index_.find(e.parent);
      p.parent = it == index_.end() ? -1 : it->second;
    }
    if (!e.poseAnimation.empty()) {
      auto it = index_.find(e.poseAnimation);
      p.poseAnimation = it == index_.end() ? -1 : it->second;
    }
    index_[e.name] = static_cast<int>(pictures_.size());
    pictures_.push_back(std::move(p));
  }
  // Arrival enters each picture's first state, so animation scripts see it.
  for (auto& p : pictures_) {
    auto it = scripts_.find(p.name());
    if (it != scripts_.end()) it->second(*this, p);
  }
}

Picture* Stage::find(std::string_view name) {
  // Told before the lookup, so it also hears names that are missing or not present.
  if (watch_) watch_(*this, name);
  auto it = index_.find(name);
  if (it == index_.end()) return nullptr;
  Picture& p = pictures_[static_cast<size_t>(it->second)];
  return p.present ? &p : nullptr;
}

const Picture* Stage::find(std::string_view name) const {
  return const_cast<Stage*>(this)->find(name);
}

// A jump overrides a stop on the same state and the script sees only the landing state: with a
// jump 5 to 2, entering 5 runs it at 2. The depth limit of 8 ends a loop of jumps.
void Stage::enter(Picture& p, int state, int depth) {
  p.state = state;
  const FrameRules& rules = p.spec->anim;
  if (rules.frames > 0) {
    if (rules.stops.count(state)) p.playing = false;
    auto jump = rules.jumps.find(state);
    if (jump != rules.jumps.end() && depth < 8) {
      p.playing = true;
      enter(p, jump->second, depth + 1);
      return;
    }
  }
  auto it = scripts_.find(p.name());
  if (it != scripts_.end() && depth < 8) it->second(*this, p);
}

void Stage::gotoAndStop(Picture& p, int state) {
  p.playing = false;
  enter(p, state, 0);
}

void Stage::gotoAndPlay(Picture& p, int state) {
  // Set before enter, so that a stop on the entered state can still clear it.
  p.playing = p.spec->anim.frames > 0;
  enter(p, state, 0);
}

bool Stage::gotoAndPlay(Picture& p, std::string_view label) {
  auto it = p.spec->anim.labels.find(std::string(label));
  if (it == p.spec->anim.labels.end()) return false;
  gotoAndPlay(p, it->second);
  return true;
}

void Stage::advance() {
  for (size_t i = 0; i < pictures_.size(); ++i) {
    Picture& p = pictures_[i];
    if (!p.present || !p.playing) continue;
    int next = p.state + 1;
    // Playback wraps: with 12 frames, state 12 is followed by 1.
    if (next > p.spec->anim.frames || next < 1) next = 1;
    enter(p, next, 0);
  }
}

const PoseAt* Stage::pose(const Picture& p) const {
  if (p.poseAnimation < 0) return nullptr;
  const int s = pictures_[static_cast<size_t>(p.poseAnimation)].state;
  const ElementSpec& e = *p.spec;
  if (s < 1 || static_cast<size_t>(s) >= e.posed.size() || !e.posed[static_cast<size_t>(s)]) return nullptr;
  return &e.poses[static_cast<size_t>(s)];
}

Rect Stage::bounds(const Picture& p) const {
  double ax = 0, ay = 0;
  for (const Picture* q = &p;; q = &pictures_[static_cast<size_t>(q->parent)]) {
    ax += q->x;
    ay += q->y;
    if (const PoseAt* at = pose(*q)) {
      ax += at->dx;
      ay += at->dy;
    }
    if (q->parent < 0) break;
  }
  Rect r;
  r.width = p.width;
  r.height = p.spec->h;
  r.top = ay - r.height / 2;
  // With a parent at x 100, a child at 10 and width 40, the left edge is 90; a bar's is 110, so it
  // grows rightwards.
  r.left = p.kind() == ElementKind::Bar ? ax : ax - r.width / 2;
  return r;
}

bool Stage::shown(const Picture& p) const {
  for (const Picture* q = &p;; q = &pictures_[static_cast<size_t>(q->parent)]) {
    if (!q->present || !q->visible) return false;
    if (const PoseAt* at = pose(*q); at && !at->visible) return false;
    if (q->parent < 0) break;
  }
  Rect r = bounds(p);
  // A box that merely touches an edge is off the screen: left -40 with width 40 fails.
  return r.left + r.width > 0 && r.left < kScreenWidth && r.top + r.height > 0 && r.top < kScreenHeight;
}

Picture* Stage::buttonAt(double px, double py) {
  // Backwards, since later pictures lie on top; other kinds are skipped and do not block a tap.
  for (size_t i = pictures_.size(); i-- > 0;) {
    Picture& p = pictures_[i];
    if (p.kind() != ElementKind::Button && p.kind() != ElementKind::Target) continue;
    if (shown(p) && bounds(p).contains(px, py)) return &p;
  }
  return nullptr;
}

}  // namespace harvest::platform
