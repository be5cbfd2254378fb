#include "council/gallery.h"

#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

constexpr const char* kAnimation = "tmp.ugoki";

// iintyo1ck-iintyo4ck: the same tap as on the field. The guard holds while
// the tap segment runs, so a second tap neither restarts it nor adds a voice.
void iintyock(Game& g) {
  GameState& s = g.state;
  if (s.iintyotapugokityuu != 0) return;
  s.iintyotapugokityuu = 1;
  g.playFrom(kAnimation, "tap");
  g.sound.play(representativeVoice(pickFrom(g.random(), 9)), Channel::channel);
}

// bt_iintyoback1ck-bt_iintyoback4ck.
void bt_iintyobackck(Game& g) {
  g.setState(kAnimation, 1);
  g.sound.play(Sound::soundON, Channel::none);
  g.state.iintyotapugokityuu = 0;
  g.sequence.moveTo("seitokai1", false);
}

}  // namespace

void gallerySetup(Game& g) {
  g.attachTap("bt_iintyoback", &bt_iintyobackck);
  g.attachTap("bt_iintyo", &iintyock);
}

}  // namespace harvest
