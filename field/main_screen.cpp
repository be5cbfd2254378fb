#include "field/main_screen.h"

#include <string>
#include <string_view>
#include <utility>

#include "council/tap_animation.h"
#include "field/field_pictures.h"
#include "field/growing_period.h"
#include "field/harvest.h"
#include "field/spawn_wither.h"
#include "field/time_away.h"
#include "scenes/serihu.h"
#include "shell/game.h"
#include "shell/safe_math.h"
#include "story/story_triggers.h"

namespace harvest {

namespace {

constexpr int64_t kTickMs = 1000;
constexpr int32_t kEmptyState = 100;
constexpr int32_t kNoItemState = 5;
constexpr int32_t kHelpScene = 2;
constexpr int32_t kHelpAfterClearScene = 230;
constexpr std::string_view kRepresentative = "hisyo.ugoki";

constexpr std::pair<std::string_view, Handler> kTaps[] = {
    {"bt_enterue1", &enterue1},       {"bt_enterue3", &enterue3},     {"bt_enterue4", &enterue4},
    {"bt_enterserihu", &enterserihu}, {"bt_entersita1", &entersita1}, {"bt_entersita2", &entersita2},
    {"bt_entersita3", &entersita3},   {"bt_entersita4", &entersita4}, {"bt_entersita5", &entersita5},
    {"bt_iintyo", &iintyo},
};

// The fields that the council works on, each with its working copy; the
// same pairs go both ways.
template <typename Visit>
void forEachCouncilPair(GameState& s, Visit&& visit) {
  visit(s.point, s.tmppoint);
  visit(s.senzokuhisyo, s.tmpsenzokuhisyo);
  visit(s.kyoukan, s.tmpkyoukan);
  visit(s.situtyou, s.tmpsitutyou);
  visit(s.sisetu, s.tmpsisetu);
  visit(s.evserihunornd, s.tmpevserihunornd);
  visit(s.hisyokounyuu, s.tmphisyokounyuu);
  visit(s.kyoukankounyuu, s.tmpkyoukankounyuu);
  visit(s.situtyoukounyuu, s.tmpsitutyoukounyuu);
  visit(s.sisetukounyuu, s.tmpsisetukounyuu);
  visit(s.arubamukounyuu, s.tmparubamukounyuu);
  visit(s.imanorank, s.tmpimanorank);
  visit(s.itema, s.tmpitema);
  visit(s.itemno, s.tmpitemno);
  visit(s.itemflg, s.tmpitemflg);
}


void showWhen(Game& g, std::string_view name, bool shown) {
  if (shown)
    g.show(name);
  else
    g.hide(name);
}

}  // namespace

void setRepresentativeIdle(Game& g) {
  g.state.iintyotapugokityuu = 0;
  setTapIdle(g, kRepresentative);
}

void mainSetup(Game& g) {
  GameState& s = g.state;
  g.sequence.stay();
  s.haneiflg = 0;
  g.save.readData();  // applied once this script has ended
  g.setVisible("bt_enterserihu", false);
  s.point = capPoints(s.point);
  showPoints(g);
  // The odds of the stored period, taken before the split clears a period
  // that is over: after a restart they stay in force as within one run.
  setOdds(s);
  timeAwaySplit(g);
  kakuritu(g);
  for (const auto& [button, handler] : kTaps) g.attachTap(button, handler);
  g.listenPress(&onStageDown);
  if (s.myTimer != 0) g.stopTimer(s.myTimer);
  s.myTimer = g.startTimer(kTickMs, &onTimer);
  g.addUpdateStep(&stepRotation);
  registerTapAnimation(g, kRepresentative);
}

void kinokoset(Game& g) {
  const GameState& s = g.state;
  for (int n = 1; n <= kSlotCount; ++n) {
    const int32_t kind = s.k.get(n);
    g.setState(slotPicture(n), kind == 0 ? kEmptyState : kind);
    // The figure is part of the harvest effect: seen only while it plays.
    if (const platform::Picture* effect = g.picture(effectPicture(n))) g.setVisible(figurePicture(n), effect->playing);
  }
  g.setState("hisyo", s.senzokuhisyo);
  showTapVariant(g, kRepresentative, s.senzokuhisyo);
  showWhen(g, "situtyoumc", s.evnowserihu > 0);
  showWhen(g, "kyoukanmc", s.evnowserihu > 1);
  g.setState("kyoukanmc", s.kyoukan);
  g.setState("situtyoumc", s.situtyou);
  g.setState("sisetumc", s.sisetu);
  g.setState("itemmc", s.itema == 0 || s.itemflg == 0 ? kNoItemState : s.itema);
  if (s.seito.get(1) == 1) g.setState("meibo", 2);
}

void onTimer(Game& g) {
  GameState& s = g.state;
  if (s.haneiflg == 1 || s.kaitenflg == 1) return;
  jikanset(g);  // with the levels and odds from before a commit
  if (s.gamenflg == 2) councilCommit(g);
  g.setVisible("loadmc", false);
}

void copyToWorkingCopy(GameState& s) {
  forEachCouncilPair(s, [](const auto& live, auto& copy) { copy = live; });
}

void councilCommit(Game& g) {
  GameState& s = g.state;
  const int32_t secretary = s.senzokuhisyo;
  forEachCouncilPair(s, [](auto& live, const auto& copy) { live = copy; });
  if (s.senzokuhisyo != secretary) {
    // The new secretary's animation starts in its idle loop; a tap of the
    // old one would never reach its end and clear the guard.
    s.iintyotapugokityuu = 0;
    restartTapIdleLoop(g, kRepresentative);
  }
  showPoints(g);
  s.gamenflg = 1;
  kinokoset(g);
  kakuritu(g);
}

void showPoints(Game& g) { g.setText("text_field", std::to_string(g.state.point)); }

void endFieldVisit(Game& g) {
  GameState& s = g.state;
  if (s.myTimer != 0) g.stopTimer(s.myTimer);
  s.myTimer = 0;
  g.removeUpdateStep(&stepRotation);
  g.unlistenPress(&onStageDown);
  g.unlistenRelease(&onStageUp);
  s.mousedownflg = 0;
}

void enterue1(Game& g) {
  GameState& s = g.state;
  // A copy still waiting for its commit holds the last visit's purchases;
  // refilling it from the live state would throw them away.
  if (s.gamenflg == 2) councilCommit(g);
  copyToWorkingCopy(s);
  setRepresentativeIdle(g);
  g.sequence.moveTo("seitokai1", false);
  endFieldVisit(g);
  g.save.saveData();
  g.sound.play(Sound::soundmosuou, Channel::channel);
}

void enterue3(Game& g) {
  GameState& s = g.state;
  if (s.seito.get(1) != 1) return;
  setRepresentativeIdle(g);
  g.sequence.moveTo("zukan", false);
  endFieldVisit(g);
  g.save.saveData();
  g.sound.play(pickFrom(g.random(), 1) == 1 ? Sound::soundzukan1 : Sound::soundzukan2, Channel::channel);
}

void enterue4(Game& g) {
  GameState& s = g.state;
  setRepresentativeIdle(g);
  serihu(g, s.kuriaflg == 1 ? kHelpAfterClearScene : kHelpScene);
  // A help scene missing from the table starts nothing: stay on the field.
  if (!g.sequence.hasPendingMove()) return;
  endFieldVisit(g);
  g.save.saveData();
  g.sound.play(Sound::soundhelp, Channel::channel);
}

}  // namespace harvest
