#include "story/story_triggers.h"

#include <array>

#include "field/harvest.h"
#include "field/main_screen.h"
#include "shell/game.h"
#include "shell/safe_math.h"
#include "story/scene_choice.h"

namespace harvest {

namespace {

// The bomb tests, in the order they are made: a heroine's flag must hold
// `flag` and her hurt be above `above` for bomb `bomb` to wait.
struct BombTest {
  int32_t heroine;
  int32_t flag;
  int32_t above;
  int32_t bomb;
};
constexpr std::array<BombTest, 6> kBombTests = {{
    {1, 0, 30, 1},
    {2, 0, 30, 2},
    {3, 0, 30, 3},
    {1, 2, 36, 4},
    {2, 2, 36, 5},
    {3, 2, 36, 6},
}};

// What starting bomb scene n does to its heroine's flag, and its story case.
struct BombScene {
  int32_t heroine;
  int32_t flag;
  int32_t storyCase;
};
constexpr std::array<BombScene, 6> kBombScenes = {{
    {1, 2, 31},
    {2, 2, 32},
    {3, 2, 33},
    {1, 0, 34},
    {2, 0, 35},
    {3, 0, 36},
}};

int32_t hurtOf(const GameState& s, int32_t heroine) {
  return heroine == 1 ? s.kizukanopi : heroine == 2 ? s.kizutuzu : s.kizuhoseri;
}

// Shows the button and calls out; the held harvest ends as a release
// would, so the player has to press again.
void lightStoryButton(Game& g) {
  g.setVisible("bt_enterserihu", true);
  g.sound.play(pickFrom(g.random(), 1) == 1 ? Sound::soundzukyun3 : Sound::soundzukyun2, Channel::channel);
  g.unlistenRelease(&onStageUp);
  g.listenPress(&onStageDown);
  g.state.mousedownflg = 0;
}

// The scene has been started at "s1" by now; the save holds the deck cursor
// and bomb flag as the choice left them.
void leaveFieldForScene(Game& g) {
  endFieldVisit(g);
  g.save.saveData();
}

}  // namespace

void nomaev(Game& g) {
  GameState& s = g.state;
  if (s.kuriaflg == 1) return;
  // 1 with probability 1/66: the real below 1/66.
  if (pickFrom(g.random(), 33) == 1) {
    if ((s.tmprnd4 == 1 && s.evserihuno != 0) || (s.tmprnd4 == 2 && s.evserihunornd != 0)) lightStoryButton(g);
  }
  for (const BombTest& t : kBombTests) {
    if (s.tmpbomflg != 0) break;
    if (s.bomflg.get(t.heroine) == t.flag && hurtOf(s, t.heroine) > t.above) {
      s.tmpbomflg = t.bomb;
      if (t.flag == 0) s.bomflg[t.heroine] = 1;
      lightStoryButton(g);
    }
  }
}

void serihusetbom(Game& g, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kBombScenes.size())) return;
  const BombScene& b = kBombScenes[static_cast<size_t>(n - 1)];
  g.state.bomflg[b.heroine] = b.flag;
  serihuset(g, b.storyCase);
}

void serihusetrnd(Game& g) {
  const GameState& s = g.state;
  int32_t storyCase;
  if (s.evnowserihu < 11 || s.evnowserihu > 16) {
    const int64_t r = pickFrom(g.random(), 2);
    storyCase = r == 1 ? 3 : r == 2 ? 7 : 6;
  } else {
    storyCase = pickFrom(g.random(), 1) == 1 ? 11 : 13;
  }
  serihuset(g, storyCase);
}

void enterserihu(Game& g) {
  GameState& s = g.state;
  if (s.tmpbomflg != 0) {
    setRepresentativeIdle(g);
    serihusetbom(g, s.tmpbomflg);
  } else if (s.evserihuno != 0 || s.evserihunornd != 0) {
    setRepresentativeIdle(g);
    if (s.tmprnd4 == 1)
      serihuset(g, addWrap(s.evnowserihu, 1));
    else if (s.tmprnd4 == 2)
      serihusetrnd(g);
  } else {
    return;
  }
  // Leave the field only when a scene has really been started: a damaged
  // save (a story step past 30, an odd `tmprnd4`) would otherwise strand
  // the player on a field with no tick.
  if (g.sequence.hasPendingMove()) leaveFieldForScene(g);
}

}  // namespace harvest
