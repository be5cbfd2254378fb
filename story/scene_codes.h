#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace harvest {

struct GameState;

// --- StagingCode: the `evensyutu` column ---

enum class Staging {
  plain,    // the line's text in the message box
  fadeOut,  // plain, and the fade overlay plays "nullwhite"
  fadeIn,   // plain, and the fade overlay plays "whitenull"
  choice,   // a choice label; `n` is the choice (1-3)
  jump,     // plain; the next advance goes to `evsentaku`
  slot,     // plain; random slot `n` (1-4) takes the scene id `evsentaku`
};

struct StagingCode {
  int32_t code;
  Staging kind;
  int32_t n;
};

// Every code with an effect; any other value is a plain line.
inline constexpr StagingCode kStagingCodes[] = {
    {3, Staging::fadeOut, 0}, {4, Staging::fadeIn, 0}, {5, Staging::choice, 1}, {6, Staging::choice, 2},
    {7, Staging::choice, 3},  {8, Staging::jump, 0},   {9, Staging::slot, 1},   {10, Staging::slot, 2},
    {11, Staging::slot, 3},   {12, Staging::slot, 4},
};

StagingCode stagingCode(int32_t code);

// --- LineAction: the `evdousa` column ---

// What the player does once the line has been on screen.
enum class Then {
  wait,          // show the next button
  commit,        // end with the commit, to the field
  choices,       // show the choice buttons of the line's label
  advance,       // on to the next line at once
  randomJump,    // start the scene of a rolled random slot
  endToField,    // end without commit, to the field
  endToCouncil,  // end without commit, to the council
  reset,         // empty the save and start over
};

struct LineAction {
  int32_t code;
  int32_t track;  // music track started when the line is shown, 0 none
  Then then;
};

// Every code with an effect; any other value waits for the next button.
inline constexpr LineAction kLineActions[] = {
    {1, 0, Then::commit},     {2, 0, Then::choices},      {3, 0, Then::advance},  {4, 0, Then::randomJump},
    {5, 0, Then::endToField}, {6, 0, Then::endToCouncil}, {7, 1, Then::wait},     {8, 2, Then::wait},
    {9, 3, Then::wait},       {10, 4, Then::wait},        {11, 5, Then::wait},    {12, 6, Then::wait},
    {13, 1, Then::advance},   {14, 2, Then::advance},     {15, 3, Then::advance}, {16, 4, Then::advance},
    {17, 5, Then::advance},   {18, 6, Then::advance},     {19, 0, Then::reset},
};

LineAction lineAction(int32_t code);

// --- AffectionCode: the `evkoukando` column ---

// Heroine numbers: 1 kanopi, 2 tuzu, 3 hoseri.
inline constexpr int32_t kKanopi = 1, kTuzu = 2, kHoseri = 3;

// Changes to the pending meters, each array by heroine number (kanopi,
// tuzu, hoseri), and the heroine whose defusing code this is (0 none).
struct AffectionCode {
  int32_t code;
  std::array<int32_t, 3> lv, kizu, tomo;
  int32_t defuses;
};

// Every code with an effect; any other value changes nothing.
//                                       lv            kizu            tomo
inline constexpr AffectionCode kAffectionCodes[] = {
    {1, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, kKanopi},
    {2, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, kHoseri},
    {3, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, kTuzu},
    {4, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, kKanopi},
    {5, {0, 0, 2}, {0, 0, 0}, {0, 0, 0}, kHoseri},
    {6, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, kTuzu},
    {7, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},
    {8, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 0},
    {9, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0},
    {10, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, 0},
    {11, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}, 0},
    {12, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, 0},
    {13, {0, 0, 0}, {0, 2, 2}, {0, 0, 0}, 0},
    {14, {0, 0, 0}, {2, 2, 0}, {0, 0, 0}, 0},
    {15, {0, 0, 0}, {2, 0, 2}, {0, 0, 0}, 0},
    {16, {0, 0, 0}, {-3, 0, 0}, {0, 0, 0}, kKanopi},
    {17, {0, 0, 0}, {-1, 0, 0}, {0, 0, 0}, 0},
    {18, {0, 0, 0}, {0, -3, 0}, {0, 0, 0}, kTuzu},
    {19, {0, 0, 0}, {0, -1, 0}, {0, 0, 0}, 0},
    {20, {0, 0, 0}, {0, 0, -3}, {0, 0, 0}, kHoseri},
    {21, {0, 0, 0}, {0, 0, -1}, {0, 0, 0}, 0},
    {22, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, kKanopi},
    {23, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, kHoseri},
    {24, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, kTuzu},
    {25, {0, 0, 0}, {0, 0, 0}, {2, 0, 0}, kKanopi},
    {26, {0, 0, 0}, {0, 0, 0}, {0, 0, 2}, kHoseri},
    {27, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, kTuzu},
    // The outbursts: one heroine's hurt falls, everyone else's hurt rises.
    {28, {-4, -4, -4}, {-20, 4, 4}, {-8, -8, -8}, 0},
    {29, {-4, -4, -4}, {4, -20, 4}, {-8, -8, -8}, 0},
    {30, {-4, -4, -4}, {4, 4, -20}, {-8, -8, -8}, 0},
};

AffectionCode affectionCode(int32_t code);

// A heroine's hurt from which her defusing lines calm her: each one takes
// this much more from her pending hurt and clears her bomb flag.
inline constexpr int32_t kDefuseHurt = 30;
inline constexpr int32_t kDefuseAmount = 6;

// Adds a line's affection code to the pending meters, then defuses.
void applyAffection(GameState& s, int32_t code);

// The nine meters with their pending counterparts, for the commit.
struct MeterPair {
  int32_t GameState::*meter;
  int32_t GameState::*pending;
};
std::span<const MeterPair> meterPairs();

}  // namespace harvest
