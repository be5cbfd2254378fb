/*
 * Draws the council's hub from the working copy and answers its taps. The set-up settles the
 * music, lets syokika redraw the page, then attaches the handlers. The redraw fixes the rank
 * before it shows the badge, because the badge is looked up from the bound stored in
 * `tmpimanorank`.
 */
#include "council/council_main_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/serihu.h"
#include "shell/game.h"

namespace harvest {

namespace {

constexpr int32_t kCouncilTrack = 7;
constexpr int32_t kSynopsisScene = 212;

// The pages each open as the story goes on: the instructor from the second
// step, the room chief from the first.
struct StoryGate {
  int pageState;
  bool instructorShown;
  bool roomChiefShown;
};
constexpr std::array<StoryGate, 3> kStoryGates = {{
    {1, false, false},  // prologue not yet done
    {2, false, true},   // one step done
    {3, true, true},    // two or more
}};

struct MenuButton {
  const char* button;
  const char* label;
  Sound sound;
};
constexpr std::array<MenuButton, 5> kMenuButtons = {{
    {"bt_menu1", "seitokai2", Sound::soundzerufa},
    {"bt_menu2", "seitokai3", Sound::soundhoseri},
    {"bt_menu3", "seitokai4", Sound::soundkanopi},
    {"bt_menu4", "seitokai5", Sound::soundtuzu},
    {"bt_menu5", "seitokai6", Sound::sounditem},
}};

// Each button gets its own instance, since a handler is passed only the game and could not tell
// which button was tapped. N counts from 1: bt_menuck<3> reads row 2 and moves to "seitokai4".
template <int N>
void bt_menuck(Game& g) {
  const MenuButton& b = kMenuButtons[N - 1];
  g.sequence.moveTo(b.label, false);
  g.sound.play(b.sound, Channel::none);
}
constexpr std::array<Handler, 5> kMenuHandlers = {&bt_menuck<1>, &bt_menuck<2>, &bt_menuck<3>, &bt_menuck<4>,
                                                  &bt_menuck<5>};

constexpr std::array<const char*, 4> kGalleries = {"iintyo1", "iintyo2", "iintyo3", "iintyo4"};

void bt_iintyogalck(Game& g) {
  // A number outside 1-4 has no gallery: no move is made, though the click still sounds.
  int32_t n = g.state.tmpsenzokuhisyo;
  if (n >= 1 && n <= 4) g.sequence.moveTo(kGalleries[static_cast<size_t>(n - 1)], false);
  g.sound.play(Sound::soundON, Channel::none);
}

void bt_sinariostck(Game& g) {
  g.sound.BGM(0);
  if (rankNumber(g.state) != 0) serihu(g, kSynopsisScene);
  g.sound.play(Sound::soundON, Channel::none);
}

void bt_enterclick3(Game& g) {
  g.state.gamenflg = 2;
  g.sound.BGM(0);
  g.sequence.moveTo("main", false);
  g.sound.play(Sound::soundCk3, Channel::none);
}

}  // namespace

void applyRankRule(GameState& s) {
  // The loop has no early exit, so the highest n that all three levels reach wins. Levels 4, 2 and
  // 7 pass at n = 1 and 2 and fail from 3 on, which leaves rank[2].
  for (int32_t n = 1; n <= 10; ++n)
    if (s.tmpkyoukan >= n && s.tmpsisetu >= n && s.tmpsitutyou >= n) s.tmpimanorank = s.rank[n];
}

int32_t rankNumber(const GameState& s) {
  // Should two ranks share a bound, the lower number is returned.
  for (int32_t n = 1; n <= 10; ++n)
    if (s.tmpimanorank == s.rank[n]) return n;
  return 0;
}

void showRankAndPoints(Game& g) {
  if (int32_t r = rankNumber(g.state); r != 0) g.setState("rankmc", r);
  g.setText("text_field", std::to_string(g.state.tmppoint));
}

void syokika(Game& g) {
  GameState& s = g.state;
  applyRankRule(s);
  showRankAndPoints(g);
  g.setState("kazu1", s.tmpsenzokuhisyo);
  g.setState("kazu2", s.tmpkyoukan);
  g.setState("kazu3", s.tmpsisetu);
  g.setState("kazu4", s.tmpsitutyou);
  // The clamp keeps the index inside the table: a step of -1 reads row 0, and 5 reads row 2.
  const StoryGate& gate = kStoryGates[static_cast<size_t>(std::clamp(s.evnowserihu, 0, 2))];
  g.setState("seitokai1", gate.pageState);
  gate.instructorShown ? g.show("bt_menu2") : g.hide("bt_menu2");
  gate.roomChiefShown ? g.show("bt_menu4") : g.hide("bt_menu4");
}

void councilMainPageSetup(Game& g) {
  g.sequence.stay();
  // The track runs on unbroken between the council's screens.
  if (!(g.state.saiseityu == 1 && g.state.soundno == kCouncilTrack)) {
    g.sound.BGM(0);
    g.sound.BGM(kCouncilTrack);
  }
  syokika(g);
  // Row i pairs with bt_menuck<i + 1>, so both tables must keep the same order and length.
  for (size_t i = 0; i < kMenuButtons.size(); ++i) g.attachTap(kMenuButtons[i].button, kMenuHandlers[i]);
  g.attachTap("bt_iintyogal", &bt_iintyogalck);
  g.attachTap("bt_sinariost", &bt_sinariostck);
  g.attachTap("bt_enterue2", &bt_enterclick3);
}

}  // namespace harvest
