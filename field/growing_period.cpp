/*
 * Works out the sprouting and withering odds from the chosen period, the levels and the secretary,
 * and handles the choice of a period. A period button lights its lamp, stores the period and its
 * end time, then has kakuritu() derive the odds from the stored state.
 */
#include "field/growing_period.h"

#include <array>
#include <string_view>

#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

// By period 1-5.
constexpr std::array<std::string_view, 5> kLamps = {"min15", "min30", "hr1", "hr3", "hr8"};
constexpr std::array<int64_t, 5> kWitherBase = {3000, 4000, 5000, 6000, 8000};
constexpr std::array<Sound, 5> kPeriodSounds = {Sound::sound15m, Sound::sound30m, Sound::sound1h, Sound::sound3h,
                                                Sound::sound8h};

// By secretary 1-4: only secretaries 2 and 4 speed up sprouting.
constexpr std::array<int64_t, 4> kSecretarySpawnTerm = {1, 40, 1, 70};

bool isPeriod(int64_t t) { return t >= 1 && t <= 5; }

// An instructor or facility level outside 1-10 (a damaged save) counts 1.
int64_t levelTerm(int32_t level) { return level >= 1 && level <= 10 ? 10 * int64_t{level} : 1; }

int64_t witherOdds(int32_t period, int32_t facility, int32_t secretary) {
  // The highest levels of period 5 give 8000 + 100 + 40 - 200 + 16000 = 23940.
  return kWitherBase[static_cast<size_t>(period - 1)] + levelTerm(facility) + 10 * int64_t{secretary} - 200 + 16000;
}

int64_t secretarySpawnTerm(int32_t secretary) {
  return secretary >= 1 && secretary <= 4 ? kSecretarySpawnTerm[static_cast<size_t>(secretary - 1)] : 1;
}

// `n` must be 1-5, as it indexes the sounds unchecked; the five tap handlers pass constants.
void choosePeriod(Game& g, int32_t n) {
  GameState& s = g.state;
  showLamps(g, n);
  // Stored before kakuritu(), which reads the period from the state.
  s.timeset = n;
  // The factor turns minutes into milliseconds, and being a double it keeps the product out of
  // integer arithmetic.
  s.hun = g.now() + 60000.0 * s.kanryoujikoku.get(n);
  kakuritu(g);
  g.sound.play(kPeriodSounds[static_cast<size_t>(n - 1)], Channel::channel);
}

}  // namespace

bool setOdds(GameState& s) {
  const int32_t t = s.timeset;
  if (!isPeriod(t)) return false;
  // Period 3, secretary 2 and instructor level 5 give 3000 + 170 - 40 - 50 = 3080.
  s.hasseikakuritu = wrap32(1000 * int64_t{t} + 170 - secretarySpawnTerm(s.senzokuhisyo) - levelTerm(s.kyoukan));
  s.karerukakuritu = wrap32(witherOdds(t, s.sisetu, s.senzokuhisyo));
  return true;
}

int32_t slowestWitherOdds() { return static_cast<int32_t>(witherOdds(5, 10, 4)); }

void kakuritu(Game& g) {
  if (setOdds(g.state)) showLamps(g, g.state.timeset);
}

void showLamps(Game& g, int32_t lit) {
  for (size_t i = 0; i < kLamps.size(); ++i) g.setState(kLamps[i], static_cast<int64_t>(i) + 1 == lit ? 2 : 1);
}

void entersita1(Game& g) { choosePeriod(g, 1); }
void entersita2(Game& g) { choosePeriod(g, 2); }
void entersita3(Game& g) { choosePeriod(g, 3); }
void entersita4(Game& g) { choosePeriod(g, 4); }
void entersita5(Game& g) { choosePeriod(g, 5); }

}  // namespace harvest
