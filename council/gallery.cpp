#include "council/gallery.h"

#include "council/tap_animation.h"
#include "shell/game.h"

namespace harvest {

namespace {

constexpr const char* kAnimation = "tmp.ugoki";

// iintyo1ck-iintyo4ck: the same tap as on the field, on this screen's
// picture.
void iintyock(Game& g) { tapRepresentative(g, kAnimation); }

// bt_iintyoback1ck-bt_iintyoback4ck. The guard is cleared on the way out,
// so a tap cut short here never blocks the next one.
void bt_iintyobackck(Game& g) {
  setTapIdle(g, kAnimation);
  g.sound.play(Sound::soundON, Channel::none);
  g.state.iintyotapugokityuu = 0;
  g.sequence.moveTo("seitokai1", false);
}

}  // namespace

void gallerySetup(Game& g) {
  registerTapAnimation(g, kAnimation);
  g.attachTap("bt_iintyoback", &bt_iintyobackck);
  g.attachTap("bt_iintyo", &iintyock);
}

}  // namespace harvest
