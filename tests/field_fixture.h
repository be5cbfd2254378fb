#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/stage.h"
#include "shell/game.h"
#include "test_support.h"

namespace harvest::testing {

// A game started to the title, whose state a test sets before it enters
// the field.
class FieldTest : public ::testing::Test {
 protected:
  FieldTest() { play.run("start\nframes 9\n"); }

  Game& game() { return play.game(); }
  GameState& state() { return play.game().state; }
  std::string run(const std::string& script) { return play.run(script); }
  double now() { return static_cast<double>(play.session().wallClock()); }

  // Arrives on "main" as the end of the title's transition does.
  void enterField() {
    game().sequence.moveTo(21, false);
    game().dispatch([] {});
  }
  // Period 1 of a new game runs: spawn odds 1159.
  void enterDuringPeriodOne() {
    state().timeset = 1;
    state().hun = now() + 600000;
    enterField();
  }
  // Runs one handler as an event of its own.
  template <typename F>
  void inHandler(F&& f) {
    game().dispatch([&] { f(game()); });
  }
  void queue(std::initializer_list<double> values) {
    for (double r : values) play.session().random().queue(r);
  }
  // A draw that gives exactly `value` below `n`.
  static double drawFor(int64_t value, int64_t n) {
    return (static_cast<double>(value) + 0.5) / static_cast<double>(n);
  }

  // One spawn tick's draws: the listed slots sprout, each with its kind
  // draw; every other slot draws 0, which never fires.
  void queueSpawnTick(int64_t odds, std::initializer_list<std::pair<int, double>> sprouts) {
    for (int n = 1; n <= 27; ++n) {
      double kind = -1;
      for (const auto& [slot, draw] : sprouts)
        if (slot == n) kind = draw;
      if (kind < 0) {
        queue({0.0});
      } else {
        queue({drawFor(1, odds), kind});
      }
    }
  }
  // One wither tick's draws: the listed slots wither.
  void queueWitherTick(int64_t odds, std::initializer_list<int> slots) {
    for (int n = 1; n <= 27; ++n) {
      bool fires = false;
      for (int slot : slots) fires = fires || slot == n;
      queue({fires ? drawFor(1, odds) : 0.0});
    }
  }
  void fillSlots(int32_t kind) {
    for (int n = 1; n <= 27; ++n) state().k[n] = kind;
  }

  int pictureState(const std::string& name) {
    const platform::Picture* p = game().picture(name);
    EXPECT_TRUE(p) << name;
    return p ? p->state : -1;
  }
  double pictureWidth(const std::string& name) {
    const platform::Picture* p = game().picture(name);
    EXPECT_TRUE(p) << name;
    return p ? p->width : -1;
  }

  ScriptedGame play;
};

}  // namespace harvest::testing
