#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shell/family.h"

namespace harvest {

inline constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// Every field of the game, under its own name. Whole numbers are 32-bit
// signed and never range-tested: an edited save may put any value anywhere,
// and it is used as it is (through checked lookups where it indexes).
struct GameState {
  // --- FieldState: the harvest field ---
  Family<int32_t, 27> k;     // slot contents: 0 empty, 1-30 the kind; 2 also withered
  int32_t point = 0;         // 0..99,999,999, capped after every addition
  int32_t timeset = 0;       // growth period 1-5, 0 none or over; kept through restarts
  double hun = kUnset;       // end of the period, ms since the epoch; kept through restarts
  double timhouti = kUnset;  // moment of the last save; kept through restarts
  int32_t itema = 5;         // boost item 1-4, 5 none
  int32_t itemno = 0;        // boosted spawns so far
  int32_t itemflg = 0;       // 1 while an item is in effect
  int32_t hasseikakuritu = 2;  // spawn odds: 1 in N per second
  int32_t karerukakuritu = 2;  // wither odds: 1 in N per second
  double loop1 = kUnset;     // seconds of growth to replay
  double loop2 = kUnset;     // seconds of withering to replay
  double timkidou = kUnset;  // clock at the last time-away split
  int32_t kkpt = 0;          // kind being harvested
  int myTimer = 0;           // the field's 1000 ms timer, 0 when none runs

  // --- CouncilState: live purchases ---
  int32_t senzokuhisyo = 1;
  int32_t kyoukan = 1;
  int32_t sisetu = 1;
  int32_t situtyou = 1;
  Family<int32_t, 4> hisyokounyuu;
  Family<int32_t, 10> kyoukankounyuu;
  Family<int32_t, 10> sisetukounyuu;
  Family<int32_t, 10> situtyoukounyuu;
  int32_t imanorank = 857;  // one of rank1-rank10; exclusive bound of the kind roll

  // --- CollectionState: the picture book ---
  Family<int32_t, 35> seito;
  Family<int32_t, 35> getk;
  Family<int32_t, 35> arubamukounyuu;

  // --- HeroineMeters ---
  int32_t lvkanopi = 0, lvtuzu = 0, lvhoseri = 0;
  int32_t kizukanopi = 0, kizutuzu = 0, kizuhoseri = 0;
  int32_t tomokanopi = 0, tomotuzu = 0, tomohoseri = 0;
  int32_t lvkanopitmp = 0, lvtuzutmp = 0, lvhoseritmp = 0;
  int32_t kizukanopitmp = 0, kizutuzutmp = 0, kizuhoseritmp = 0;
  int32_t tomokanopitmp = 0, tomotuzutmp = 0, tomohoseritmp = 0;

  // --- StoryProgress ---
  int32_t evnowserihu = -1;
  int32_t evserihuno = 1;
  int32_t evserihunornd = 2;
  int32_t tmprnd4 = 1;
  int32_t kuriaflg = 0;
  Family<int32_t, 3> bomflg;
  int32_t tmpbomflg = 0;
  std::array<int32_t, 45> rndsh{};  // the heroine deck, indexed from 0
  int32_t rndno = 0;
  int32_t tmprnd = 0;
  int32_t kisetu = 0;

  // --- MenuTransaction: the council's working copy ---
  int32_t tmppoint = 0;
  int32_t tmpsenzokuhisyo = 1;
  int32_t tmpkyoukan = 1, tmpsisetu = 1, tmpsitutyou = 1;
  int32_t tmpevserihunornd = 0;
  Family<int32_t, 4> tmphisyokounyuu;
  Family<int32_t, 10> tmpkyoukankounyuu;
  Family<int32_t, 10> tmpsisetukounyuu;
  Family<int32_t, 10> tmpsitutyoukounyuu;
  Family<int32_t, 35> tmparubamukounyuu;
  int32_t tmpimanorank = 0;
  int32_t tmpitema = 5, tmpitemno = 0, tmpitemflg = 0;
  int32_t gamenflg = 0;

  // --- RuntimeFlags ---
  int32_t yomikomikannryou = 0;
  int32_t haneiflg = 0;
  int32_t kaitenflg = 0;
  int32_t mousedownflg = 0;
  int32_t iintyotapugokityuu = 0;

  // --- SoundBank state ---
  int32_t saiseityu = 0;
  int32_t soundno = 0;

  // --- Screen state ---
  int32_t sentaku = 0;
  int32_t tmp = 0, tmp2 = 0, tmp3 = 0, tmp4 = 0, tmp5 = 0;
  int32_t imanopage = 0;
  int32_t imanobangou = 0;
  int32_t mojicount = 0;
  std::vector<std::string> evhaikei, evhuku, evhyoujou, evtext, evmojiiro, evzerufa, evensyutu, evsentaku,
      evdousa, evkoukando;
  Family<int32_t, 3> sentakuno;
  Family<int32_t, 4> randamno;
  int32_t tmpsetrnd = 0;

  // --- BalanceTables: constants set at every pass through position 1 ---
  Family<int32_t, 30> reakakuritu;
  Family<int32_t, 10> rank;
  Family<int32_t, 35> np;
  Family<int32_t, 5> kanryoujikoku;
  int32_t lvkanopi2 = 0, lvkanopi3 = 0;
  int32_t lvtuzu2 = 0, lvtuzu3 = 0;
  int32_t lvhoseri2 = 0, lvhoseri3 = 0;

  // Deck entry i (0-44); any other index reads as no heroine.
  int32_t deckAt(int64_t i) const noexcept {
    return i >= 0 && i < 45 ? rndsh[static_cast<size_t>(i)] : 0;
  }
};

// Position 1: every field with a start-up value takes it, the balance
// tables are filled; `timeset`, `hun`, `timhouti` and the fields without a
// start-up value keep what they hold. The deck is shuffled separately.
void applyStartupValues(GameState& s);

// Position 1's shuffle: 1, 2, 3 fifteen times each, then for i = 0..44 swap
// entry i with entry floor(r * 45); `rndno` back to 0.
template <typename NextReal>
void shuffleHeroineDeck(GameState& s, NextReal&& nextReal) {
  for (size_t i = 0; i < s.rndsh.size(); ++i) s.rndsh[i] = static_cast<int32_t>(i % 3) + 1;
  for (size_t i = 0; i < s.rndsh.size(); ++i) {
    double r = nextReal();
    double f = std::floor(r * 45.0);
    // r is in [0, 1); anything else from a broken source still picks an entry.
    size_t j = (f >= 0.0 && f < 45.0) ? static_cast<size_t>(f) : i;
    std::swap(s.rndsh[i], s.rndsh[j]);
  }
  s.rndno = 0;
}

}  // namespace harvest
