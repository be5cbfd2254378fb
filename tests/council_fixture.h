#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/game.h"
#include "test_support.h"

namespace harvest::testing {

// A game at the title whose working copy is filled from the live state, as
// the field's council exit leaves it; each test then edits what it needs
// and arrives at a council screen.
class CouncilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.run("start\nframes 9\n");
    GameState& st = s();
    st.tmppoint = st.point;
    st.tmpevserihunornd = st.evserihunornd;
    st.tmpimanorank = st.imanorank;
    g.run("sounds\n");
  }

  GameState& s() { return g.game().state; }
  Game& game() { return g.game(); }

  // Arrives at a position as a move from a handler does.
  void enter(int position) {
    game().sequence.moveTo(position, false);
    game().dispatch([] {});
  }
  std::string run(const std::string& script) { return g.run(script); }
  std::string sounds() { return g.run("sounds\n"); }
  // "x=..." of a picture, the part that tells shown from hidden.
  std::string xOf(const std::string& name) {
    std::string line = g.run("picture " + name + "\n");
    size_t at = line.find(" x=");
    return line.substr(at + 3, line.find(' ', at + 1) - at - 3);
  }
  int stateOf(const std::string& name) {
    const platform::Picture* p = game().picture(name);
    return p ? p->state : -1;
  }
  std::string textOf(const std::string& name) {
    const platform::Picture* p = game().picture(name);
    return p ? p->text : std::string("<none>");
  }
  void playTrack(int32_t n) {
    game().dispatch([this, n] { game().sound.BGM(n); });
    sounds();
  }

  ScriptedGame g;
};

}  // namespace harvest::testing
