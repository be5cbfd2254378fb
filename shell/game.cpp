#include "shell/game.h"

#include <algorithm>
#include <utility>

namespace harvest {

Game::Game(Platform p) : stage(p.layout), sound(*this), save(*this), platform(p) {}

void Game::addOnce(std::vector<Handler>& v, Handler h) {
  if (h && std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}

void Game::removeAll(std::vector<Handler>& v, Handler h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

void Game::run(const std::function<void()>& handler) {
  if (inHandler_) {
    handler();
    return;
  }
  inHandler_ = true;
  handler();
  inHandler_ = false;
  settle();
}

void Game::dispatch(const std::function<void()>& handler) { run(handler); }

// After a handler: first the save read it started, then the move it ordered.
void Game::settle() {
  for (;;) {
    if (save.readPending()) {
      inHandler_ = true;
      save.finishPendingRead();
      inHandler_ = false;
      continue;
    }
    if (auto move = sequence.takePendingMove()) {
      inHandler_ = true;
      arrive(move->position, move->play);
      inHandler_ = false;
      continue;
    }
    return;
  }
}

void Game::arrive(int position, bool play) {
  const platform::ScreenSpec* before = stage.screen();
  sequence.arriveAt(position, play);
  stage.arrive(position);
  if (stage.screen() != before) {
    taps_.clear();
  } else {
    // Buttons that do not exist at this position lose their handlers.
    std::erase_if(taps_, [&](const auto& t) { return stage.find(t.first) == nullptr; });
  }
  if (const ScreenPosition* p = findScreenPosition(position); p && p->setup) p->setup(*this);
}

void Game::start() {
  run([this] {
    sequence.clearPendingMove();
    sequence.moveTo(1, false);
  });
}

void Game::displayUpdate() {
  // Steps attached by a screen's set-up first run on the update after it.
  std::vector<Handler> steps = updateSteps_;
  for (Handler h : steps) {
    if (std::find(updateSteps_.begin(), updateSteps_.end(), h) == updateSteps_.end()) continue;
    run([&] { h(*this); });
  }
  if (sequence.playing() && sequence.position() < kLastPosition) {
    int next = sequence.position() + 1;
    run([&] { arrive(next, true); });
  }
  run([this] { stage.advance(); });
}

void Game::pointerDown(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  platform::Picture* b = stage.buttonAt(x, y);
  pressedButton_ = b ? b->name() : std::string();
  std::vector<Handler> listeners = pressListeners_;
  for (Handler h : listeners) run([&] { h(*this); });
}

void Game::pointerMove(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
}

void Game::pointerUp(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  std::vector<Handler> listeners = releaseListeners_;
  for (Handler h : listeners) run([&] { h(*this); });
  std::string pressed = std::exchange(pressedButton_, std::string());
  platform::Picture* b = stage.buttonAt(x, y);
  if (!b || pressed.empty() || b->name() != pressed) return;
  if (Handler h = tapHandler(pressed)) run([&] { h(*this); });
}

void Game::tapButton(std::string_view name) {
  platform::Picture* b = stage.find(name);
  if (!b || !stage.shown(*b)) return;
  platform::Rect r = stage.bounds(*b);
  double cx = r.left + r.width / 2, cy = r.top + r.height / 2;
  pointerDown(cx, cy);
  pressedButton_ = std::string(name);
  pointerX_ = cx;
  pointerY_ = cy;
  std::vector<Handler> listeners = releaseListeners_;
  for (Handler h : listeners) run([&] { h(*this); });
  pressedButton_.clear();
  // The screen may have changed under the press; tap only what is still there.
  platform::Picture* still = stage.find(name);
  if (!still || !stage.shown(*still)) return;
  if (Handler h = tapHandler(name)) run([&] { h(*this); });
}

void Game::goBackground() {
  std::vector<Handler> handlers = deactivateHandlers_;
  for (Handler h : handlers) run([&] { h(*this); });
}

void Game::goForeground() {
  std::vector<Handler> handlers = activateHandlers_;
  for (Handler h : handlers) run([&] { h(*this); });
}

void Game::setState(std::string_view name, int s) {
  if (auto* p = stage.find(name)) stage.gotoAndStop(*p, s);
}

void Game::playFrom(std::string_view name, int s) {
  if (auto* p = stage.find(name)) stage.gotoAndPlay(*p, s);
}

void Game::playFrom(std::string_view name, std::string_view label) {
  if (auto* p = stage.find(name)) stage.gotoAndPlay(*p, label);
}

void Game::setVisible(std::string_view name, bool visible) {
  if (auto* p = stage.find(name)) p->visible = visible;
}

void Game::setX(std::string_view name, double x) {
  if (auto* p = stage.find(name)) p->x = x;
}

void Game::show(std::string_view name) {
  if (auto* p = stage.find(name)) p->x = p->spec->x;
}

void Game::setText(std::string_view name, std::string text) {
  if (auto* p = stage.find(name)) p->text = std::move(text);
}

void Game::setTextColor(std::string_view name, uint32_t rgb) {
  if (auto* p = stage.find(name)) p->color = rgb;
}

void Game::setWidth(std::string_view name, double width) {
  if (auto* p = stage.find(name)) p->width = width;
}

void Game::attachTap(std::string_view button, Handler h) {
  if (!h) return;
  for (auto& t : taps_) {
    if (t.first == button) {
      t.second = h;
      return;
    }
  }
  taps_.emplace_back(std::string(button), h);
}

void Game::detachTap(std::string_view button) {
  std::erase_if(taps_, [&](const auto& t) { return t.first == button; });
}

Handler Game::tapHandler(std::string_view button) const {
  for (const auto& t : taps_)
    if (t.first == button) return t.second;
  return nullptr;
}

platform::TimerId Game::startTimer(int64_t periodMs, Handler h) {
  return platform.timers.startRepeating(periodMs, [this, h] { h(*this); });
}

void Game::stopTimer(platform::TimerId id) { platform.timers.stop(id); }

}  // namespace harvest
