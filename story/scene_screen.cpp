// The scene player: position 163 "s1" shows a line, positions 164 to 167
// are played through so the line is on screen for five display updates,
// and position 168 acts on it.
#include "story/scene_screen.h"

#include <array>
#include <string>

#include "scenes/serihu.h"
#include "shell/game.h"
#include "shell/safe_math.h"
#include "story/scene_codes.h"
#include "story/scene_commit.h"
#include "story/scene_script.h"

namespace harvest {

namespace {

constexpr int kNothing = 100;  // the state that shows nothing

// Message box states: the text layout, then one, two and three labels.
constexpr int kTextLayout = 1;

constexpr const char* kLabels[] = {"ch.mes.sentext1_1", "ch.mes.sentext1_2", "ch.mes.sentext1_3"};
constexpr const char* kChoiceButtons[] = {"bt_sentaku1", "bt_sentaku2", "bt_sentaku3"};
constexpr Handler kChoiceHandlers[] = {&bt_sentaku1click, &bt_sentaku2click, &bt_sentaku3click};

// Text colours by `evmojiiro`: 1 the heroines and their like, 2 the protagonist.
struct TextColour {
  int32_t code;
  uint32_t rgb;
};
constexpr TextColour kTextColours[] = {{1, 0xEE174A}, {2, 0x0066FF}};

// The message box in one of its layouts. A layout holds only its own
// labels, so the labels it has no room for are not shown.
void showMessageLayout(Game& g, int layout) {
  g.setState("ch.mes", layout);
  for (int i = 0; i < 3; ++i) g.setVisible(kLabels[i], i + 1 < layout);
}

// Advances the cursor from the line shown: to its target on a jump line.
void advanceCursor(GameState& s) {
  const scenes::SceneLine line = sceneLineAt(s, s.mojicount);
  if (stagingCode(entryValue(line.evensyutu)).kind == Staging::jump)
    s.mojicount = entryValue(line.evsentaku);
  else
    s.mojicount = addWrap(s.mojicount, 1);
}

void toNextLine(Game& g) { g.sequence.moveTo("s1", true); }

// A scene end: the music is stopped before the next screen is entered.
void endScene(Game& g, std::string_view label) {
  g.sound.BGM(0);
  g.sequence.moveTo(label, false);
}

void choose(Game& g, int n) {
  g.state.mojicount = g.state.sentakuno.get(n);
  delbt(g);
  g.sound.play(Sound::soundCk2, Channel::channela);
  toNextLine(g);
}

}  // namespace

void s1Setup(Game& g) {
  GameState& s = g.state;
  const scenes::SceneLine line = sceneLineAt(s, s.mojicount);
  const StagingCode staging = stagingCode(entryValue(line.evensyutu));
  const LineAction action = lineAction(entryValue(line.evdousa));

  g.platform.app.collectGarbage();

  if (action.track != 0) {
    // A track already playing starts again from its beginning.
    if (s.saiseityu == 1) g.sound.BGM(0);
    g.sound.BGM(action.track);
  }

  g.setState("ch.evhaikei", hasEntry(line.evhaikei) ? entryValue(line.evhaikei) : kNothing);
  g.setState("ch", hasEntry(line.evhuku) ? addWrap(entryValue(line.evhuku), s.kisetu) : kNothing);
  if (hasEntry(line.evhyoujou)) g.setState("ch.chkao", entryValue(line.evhyoujou));

  // A label line keeps the text of the line that asks the question.
  if (staging.kind != Staging::choice) {
    showMessageLayout(g, kTextLayout);
    g.setText("ch.mes.text", std::string(line.evtext));
  }

  const int32_t colour = entryValue(line.evmojiiro);
  for (const TextColour& c : kTextColours) {
    if (c.code != colour) continue;
    showMessageLayout(g, kTextLayout);
    g.setTextColor("ch.mes.text", c.rgb);
  }

  g.setState("ch.mes.zerufa", hasEntry(line.evzerufa) ? entryValue(line.evzerufa) : kNothing);

  const int32_t target = entryValue(line.evsentaku);
  switch (staging.kind) {
    case Staging::fadeOut:
      g.playFrom("ch.nullwhite", "nullwhite");
      break;
    case Staging::fadeIn:
      g.playFrom("ch.nullwhite", "whitenull");
      break;
    case Staging::choice:
      // Label n of a block; a block's first label empties the later ones.
      showMessageLayout(g, staging.n + 1);
      g.setText(kLabels[staging.n - 1], std::string(line.evtext));
      for (int later = staging.n; later < 3; ++later) g.setText(kLabels[later], "");
      s.sentakuno.set(staging.n, target);
      break;
    case Staging::slot:
      s.randamno.set(staging.n, target);
      break;
    case Staging::plain:
    case Staging::jump:
      break;
  }

  applyAffection(s, entryValue(line.evkoukando));
}

void position168Setup(Game& g) {
  g.sequence.stay();
  g.attachTap("bt_serihu", &bt_serihuclick);
  for (int i = 0; i < 3; ++i) g.attachTap(kChoiceButtons[i], kChoiceHandlers[i]);
  g.setVisible("bt_serihu", false);
  for (const char* b : kChoiceButtons) g.setVisible(b, false);

  GameState& s = g.state;
  const scenes::SceneLine line = sceneLineAt(s, s.mojicount);
  switch (lineAction(entryValue(line.evdousa)).then) {
    case Then::commit:
      delbt(g);
      savesuru(g);
      endScene(g, "main");
      break;
    case Then::choices: {
      const StagingCode staging = stagingCode(entryValue(line.evensyutu));
      const int shown = staging.kind == Staging::choice ? staging.n : 0;
      for (int i = 0; i < shown; ++i) g.setVisible(kChoiceButtons[i], true);
      break;
    }
    case Then::advance:
      advanceCursor(s);
      delbt(g);
      toNextLine(g);
      break;
    case Then::randomJump:
      s.tmpsetrnd = static_cast<int32_t>(pickFrom(g.random(), 3));
      delbt(g);
      // The pending meters, the music and the season carry into the
      // follow-up, whose commit counts for both scenes.
      serihu(g, s.randamno.get(s.tmpsetrnd));
      break;
    case Then::endToField:
      delbt(g);
      endScene(g, "main");
      break;
    case Then::endToCouncil:
      delbt(g);
      endScene(g, "seitokai1");
      break;
    case Then::reset:
      g.save.saveDatainit();
      g.save.readData();
      delbt(g);
      g.sound.BGM(0);
      g.sequence.moveTo(1, false);
      break;
    case Then::wait:
      g.setVisible("bt_serihu", true);
      break;
  }
}

void bt_serihuclick(Game& g) {
  advanceCursor(g.state);
  delbt(g);
  g.sound.play(Sound::soundCk2, Channel::channela);
  toNextLine(g);
}

void bt_sentaku1click(Game& g) { choose(g, 1); }
void bt_sentaku2click(Game& g) { choose(g, 2); }
void bt_sentaku3click(Game& g) { choose(g, 3); }

void delbt(Game& g) {
  g.detachTap("bt_serihu");
  for (const char* b : kChoiceButtons) g.detachTap(b);
}

}  // namespace harvest
