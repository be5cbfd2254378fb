/*
 * Plays the representative's idle and tap movements through a script that the stage runs as the
 * picture changes state. A tap sets the guard `iintyotapugokityuu` and starts the tap segment; the
 * script clears the guard when that segment ends. The animation therefore has to be registered
 * before taps are taken, or the guard would stay set and block later ones.
 */
#include "council/tap_animation.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/stage.h"
#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

// States whose entry runs a script; 74 and 131 are never shown.
constexpr int kIdleStart = 1;
constexpr int kIdleLoopEnd = 74;
constexpr int kTapStart = 75;
constexpr int kTapEnd = 131;

constexpr int kIdleFace = 1;
constexpr int kTapFace = 2;

// The parts of secretary 1-4.
constexpr std::array<std::string_view, 4> kSeries = {"ugokimoto", "ugokimotoB", "ugokimotoC", "ugokimotoD"};
constexpr int kPartsPerSeries = 8;

struct PartNames {
  std::array<std::vector<std::string>, kSeries.size()> parts;  // by series, parts 0-7
  std::vector<std::string> faces;                              // every face of every series
};

// Part 0 is a face; parts 1-7 each hold a face named like part 0.
PartNames makeNames(std::string_view animation) {
  PartNames out;
  for (size_t i = 0; i < kSeries.size(); ++i) {
    const std::string series(kSeries[i]);
    for (int part = 0; part < kPartsPerSeries; ++part) {
      const std::string name = std::string(animation) + "." + series + std::to_string(part);
      out.parts[i].push_back(name);
      // For "tmp.ugoki", part 3 of the second series is "tmp.ugoki.ugokimotoB3" and its face is
      // "tmp.ugoki.ugokimotoB3.ugokimotoB0".
      out.faces.push_back(part == 0 ? name : name + "." + series + "0");
    }
  }
  return out;
}

// Entries are never erased and a map does not move them, so the returned reference stays valid for
// later callers.
const PartNames& namesOf(std::string_view animation) {
  static std::map<std::string, PartNames, std::less<>> made;
  auto it = made.find(animation);
  if (it == made.end()) it = made.emplace(std::string(animation), makeNames(animation)).first;
  return it->second;
}

void showFaces(platform::Stage& stage, const std::vector<std::string>& faces, int face) {
  for (const std::string& name : faces)
    if (platform::Picture* p = stage.find(name)) stage.gotoAndStop(*p, face);
}

}  // namespace

void registerTapAnimation(Game& g, std::string_view animation) {
  GameState& state = g.state;
  const std::vector<std::string>& faces = namesOf(animation).faces;
  // The script outlives this call and holds references to the game state and the cached names, so
  // the state must last as long as the script.
  g.stage.setFrameScript(std::string(animation), [&state, &faces](platform::Stage& stage, platform::Picture& p) {
    switch (p.state) {
      case kIdleStart:
        showFaces(stage, faces, kIdleFace);
        break;
      case kIdleLoopEnd:
        stage.gotoAndPlay(p, kIdleStart);
        break;
      case kTapStart:
        showFaces(stage, faces, kTapFace);
        break;
      case kTapEnd:
        stage.gotoAndPlay(p, kIdleStart);
        state.iintyotapugokityuu = 0;
        break;
      default:
        break;
    }
  });
}

void tapRepresentative(Game& g, std::string_view animation) {
  GameState& s = g.state;
  if (s.iintyotapugokityuu != 0) return;
  s.iintyotapugokityuu = 1;
  g.playFrom(animation, std::string_view("tap"));
  g.sound.play(representativeVoice(pickFrom(g.random(), 9)), Channel::channel);
}

// Leaves the guard as it is. A tap cut short here never reaches state 131, so the caller has to
// clear the guard itself.
void setTapIdle(Game& g, std::string_view animation) { g.setState(animation, kIdleStart); }

void restartTapIdleLoop(Game& g, std::string_view animation) { g.playFrom(animation, kIdleStart); }

void showTapVariant(Game& g, std::string_view animation, int32_t variant) {
  const PartNames& names = namesOf(animation);
  // Variants count from 1 and series from 0: variant 2 shows the "ugokimotoB" parts. A variant
  // outside 1-4 hides all four series.
  for (size_t i = 0; i < names.parts.size(); ++i)
    for (const std::string& part : names.parts[i]) g.setVisible(part, static_cast<int64_t>(i) + 1 == variant);
}

}  // namespace harvest
