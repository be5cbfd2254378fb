#include "shell/title_screen.h"

#include "scenes/serihu.h"
#include "shell/game.h"

namespace harvest {

namespace {

constexpr int32_t kPrologueScene = 1;

}  // namespace

void titleSetup(Game& g) {
  g.sequence.stay();
  // The start-up read has ended by now, so this shows exactly when no save
  // was applied; it is decided once, here.
  g.setVisible("syokikawin", g.state.yomikomikannryou == 0);
  g.attachTap("bt_enter", &bt_enterclick);
  g.attachTap("bt_entersaido", &bt_entersaidoclick);
  g.attachTap("bt_enterend", &bt_enterendclick);
  g.attachTap("bt_enterinit", &bt_enterinitclick);
  g.sound.play(Sound::soundop, Channel::channela);
}

void bt_enterclick(Game& g) {
  GameState& s = g.state;
  if (s.yomikomikannryou != 1) return;
  if (s.evnowserihu == -1 && s.evserihuno == 1) {
    // The read is applied after this handler, so it reads back this save.
    g.save.readData();
    g.save.saveData();
    serihu(g, kPrologueScene);
  } else {
    g.sound.play(Sound::soundzukyun1, Channel::channel);
    // Positions 12 to 20 are the short way to the field.
    g.sequence.play();
  }
  delbtn(g);
}

void bt_enterinitclick(Game& g) {
  GameState& s = g.state;
  if (s.yomikomikannryou != 0) return;
  s.yomikomikannryou = 1;
  g.save.readData();
  // The start-up values become the save.
  g.save.saveData();
  serihu(g, kPrologueScene);
  delbtn(g);
}

void bt_entersaidoclick(Game& g) {
  if (g.state.yomikomikannryou != 0) return;
  // Position 1 starts everything again, the read of the save included.
  g.sequence.moveTo(1, false);
  delbtn(g);
}

void bt_enterendclick(Game& g) {
  if (g.state.yomikomikannryou != 0) return;
  g.platform.app.quit();
}

void delbtn(Game& g) {
  g.detachTap("bt_enter");
  g.detachTap("bt_enterinit");
  g.detachTap("bt_entersaido");
  g.detachTap("bt_enterend");
}

}  // namespace harvest
