#pragma once

namespace harvest {

class Game;

// The five purchase pages under the council main page. Each drives one
// confirmation panel: an entry's description, the question, the result.
// The set-up of each of them: the secretary (23 "seitokai2"), instructor
// (24), facility (25), room-chief (26) pages and the item shop (31).
void purchasePageSetup(Game& g);

}  // namespace harvest
