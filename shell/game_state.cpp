/*
 * Resets the game state to its start-up values. It builds a fresh state, carries over the fields
 * that have no such value, fills the purchase entries and balance tables, then replaces the old
 * state in one assignment. A field not carried over or set here falls back to its default in
 * GameState.
 */
#include "shell/game_state.h"

#include <utility>

#include "shell/balance_tables.h"

namespace harvest {

void applyStartupValues(GameState& s) {
  GameState fresh;

  // Fields without a start-up value keep what they hold.
  fresh.timeset = s.timeset;
  fresh.hun = s.hun;
  fresh.timhouti = s.timhouti;
  fresh.loop1 = s.loop1;
  fresh.loop2 = s.loop2;
  fresh.timkidou = s.timkidou;
  fresh.myTimer = s.myTimer;
  fresh.tmpevserihunornd = s.tmpevserihunornd;
  fresh.tmpimanorank = s.tmpimanorank;
  fresh.tmprnd = s.tmprnd;
  fresh.kisetu = s.kisetu;
  fresh.tmp = s.tmp;
  fresh.tmp2 = s.tmp2;
  fresh.tmp3 = s.tmp3;
  fresh.tmp4 = s.tmp4;
  fresh.tmp5 = s.tmp5;
  fresh.imanopage = s.imanopage;
  fresh.imanobangou = s.imanobangou;
  fresh.mojicount = s.mojicount;
  // The columns can be moved out because s is overwritten as a whole at the end.
  fresh.evhaikei = std::move(s.evhaikei);
  fresh.evhuku = std::move(s.evhuku);
  fresh.evhyoujou = std::move(s.evhyoujou);
  fresh.evtext = std::move(s.evtext);
  fresh.evmojiiro = std::move(s.evmojiiro);
  fresh.evzerufa = std::move(s.evzerufa);
  fresh.evensyutu = std::move(s.evensyutu);
  fresh.evsentaku = std::move(s.evsentaku);
  fresh.evdousa = std::move(s.evdousa);
  fresh.evkoukando = std::move(s.evkoukando);
  fresh.sentakuno = s.sentakuno;
  fresh.randamno = s.randamno;
  fresh.tmpsetrnd = s.tmpsetrnd;
  fresh.rndsh = s.rndsh;  // the shuffle that follows replaces it

  // Entry 1 of each purchase family is owned and in use in a new game.
  fresh.hisyokounyuu[1] = 1;
  fresh.kyoukankounyuu[1] = 1;
  fresh.sisetukounyuu[1] = 1;
  fresh.situtyoukounyuu[1] = 1;
  fresh.tmphisyokounyuu[1] = 1;
  fresh.tmpkyoukankounyuu[1] = 1;
  fresh.tmpsisetukounyuu[1] = 1;
  fresh.tmpsitutyoukounyuu[1] = 1;

  fillBalanceTables(fresh);
  // This must follow the table fill, which puts 857 into rank[1]; before it, the entry holds only
  // its default.
  fresh.imanorank = fresh.rank[1];
  s = std::move(fresh);
}

}  // namespace harvest
