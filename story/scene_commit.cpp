#include "story/scene_commit.h"

#include "shell/game.h"
#include "shell/safe_math.h"
#include "story/scene_codes.h"

namespace harvest {

// The last story step; committing it finishes the story.
constexpr int32_t kLastStoryStep = 30;

void savesuru(Game& g) {
  GameState& s = g.state;
  if (s.tmpbomflg == 0) {
    // Story steps and in-between scenes take turns.
    if (s.tmprnd4 == 1) {
      s.evserihuno = addWrap(s.evserihuno, -1);
      s.evnowserihu = addWrap(s.evnowserihu, 1);
      s.tmprnd4 = 2;
    } else {
      s.evserihunornd = addWrap(s.evserihunornd, -1);
      s.tmprnd4 = 1;
    }
    // The prologue is followed by story step 1.
    if (s.evnowserihu == 0) s.tmprnd4 = 1;
  } else {
    // A warning or outburst scene moves no counter.
    s.tmpbomflg = 0;
  }
  for (const MeterPair& m : meterPairs()) {
    s.*m.meter = addWrap(s.*m.meter, s.*m.pending);
    s.*m.pending = 0;
  }
  if (s.evnowserihu >= kLastStoryStep) s.kuriaflg = 1;
  g.save.saveData();
}

}  // namespace harvest
