/*
 * Turns host events into handler calls made through run, which then settles: a pending save read
 * is applied first and a pending move after it, until neither is left. A move ends in arrive,
 * which updates the sequence and the stage, prunes the tap handlers and calls the position's
 * set-up. A move ordered inside a handler therefore waits until that handler ends. Press and
 * release listeners run before a tap is delivered.
 */
#include "shell/game.h"

#include <algorithm>
#include <utility>

namespace harvest {

Game::Game(Platform p) : stage(p.layout), sound(*this), save(*this), platform(p) {}

void Game::addOnce(std::vector<Handler>& v, Handler h) {
  if (h && std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}

void Game::removeAll(std::vector<Handler>& v, Handler h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// A call made while another handler runs joins it: the inner handler runs at once, and settling is
// left to the outermost call.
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
  // inHandler_ is raised around each step so that nested run calls do not settle inside it. A
  // set-up may order another move, hence the return to the top after each step.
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

// Set-up comes last because it may attach taps, which the clearing before it would remove. A
// change of screen drops every tap; the same screen keeps those whose button still exists.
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
  runEach(updateSteps_);
  // The position is read after the update steps, so a move they ordered has already been made.
  // Automatic advance stops at kLastPosition.
  if (sequence.playing() && sequence.position() < kLastPosition) {
    int next = sequence.position() + 1;
    run([&] { arrive(next, true); });
  }
  run([this] { stage.advance(); });
}

// A handler may attach or detach listeners: an event runs those that were
// listening when it arrived and still are when their turn comes.
void Game::runEach(const std::vector<Handler>& handlers) {
  // The copy keeps the iteration valid while a handler changes the live list.
  const std::vector<Handler> snapshot = handlers;
  for (Handler h : snapshot) {
    if (std::find(handlers.begin(), handlers.end(), h) == handlers.end()) continue;
    run([&] { h(*this); });
  }
}

void Game::pointerDown(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  platform::Picture* b = stage.buttonAt(x, y);
  pressedButton_ = b ? b->name() : std::string();
  runEach(pressListeners_);
}

void Game::pointerMove(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
}

void Game::pointerUp(double x, double y) {
  const platform::Picture* b = stage.buttonAt(x, y);
  // A copy is passed on because release clears pressedButton_ before it uses the name. Pressing
  // one button and releasing over another gives an empty target, so no tap.
  const std::string target = b && b->name() == pressedButton_ ? pressedButton_ : std::string();
  release(x, y, target);
}

void Game::tapButton(std::string_view name) {
  platform::Picture* b = stage.find(name);
  if (!b || !stage.shown(*b)) return;
  const platform::Rect r = stage.bounds(*b);
  const double cx = r.left + r.width / 2, cy = r.top + r.height / 2;
  pointerDown(cx, cy);
  // The name is passed directly, so another picture lying over the centre cannot take the tap.
  release(cx, cy, std::string(name));
}

// The release listeners, then the tap on `button` if it is still shown:
// the press or the release may have changed the screen under it.
void Game::release(double x, double y, const std::string& button) {
  pointerX_ = x;
  pointerY_ = y;
  pressedButton_.clear();
  runEach(releaseListeners_);
  if (button.empty()) return;
  const platform::Picture* still = stage.find(button);
  if (!still || !stage.shown(*still)) return;
  // Looked up after the listeners, so a handler they detached or replaced is not run.
  if (Handler h = tapHandler(button)) run([&] { h(*this); });
}

void Game::goBackground() { runEach(deactivateHandlers_); }

void Game::goForeground() { runEach(activateHandlers_); }

// Like the setters below, this does nothing when the stage finds no picture of that name.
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
  // A null handler is ignored and leaves the current one attached; detachTap is the way to remove
  // it.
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
