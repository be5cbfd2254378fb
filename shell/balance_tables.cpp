/*
 * Copies the constant arrays, which count from 0, into the state's tables, which count from 1, and
 * the affection bounds into plain fields.
 */
#include "shell/balance_tables.h"

#include "shell/game_state.h"

namespace harvest {

void fillBalanceTables(GameState& s) {
  for (int n = 1; n <= 30; ++n) s.reakakuritu[n] = balance::kReakakuritu[static_cast<size_t>(n - 1)];
  // For example, kRank[0], which is 857, lands in rank[1].
  for (int n = 1; n <= 10; ++n) s.rank[n] = balance::kRank[static_cast<size_t>(n - 1)];
  for (int n = 1; n <= 35; ++n) s.np[n] = balance::kNp[static_cast<size_t>(n - 1)];
  for (int n = 1; n <= 5; ++n) s.kanryoujikoku[n] = balance::kKanryoujikoku[static_cast<size_t>(n - 1)];
  s.lvkanopi2 = balance::kLvkanopi2;
  s.lvkanopi3 = balance::kLvkanopi3;
  s.lvtuzu2 = balance::kLvtuzu2;
  s.lvtuzu3 = balance::kLvtuzu3;
  s.lvhoseri2 = balance::kLvhoseri2;
  s.lvhoseri3 = balance::kLvhoseri3;
}

}  // namespace harvest
