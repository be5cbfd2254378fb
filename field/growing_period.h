#pragma once

#include <cstdint>

namespace harvest {

class Game;
struct GameState;

// The odds of the period `timeset` under the levels in use; false, and
// nothing changed, when `timeset` is not one of 1-5.
bool setOdds(GameState& s);

// The slowest wither odds that play can give: the longest period, facility
// 10, secretary 4. Slower ones come only from a damaged save.
int32_t slowestWitherOdds();

// The odds and the period's lamp.
void kakuritu(Game& g);

// Lamp of period `lit` (1-5) on, the others off; 0 turns all five off.
void showLamps(Game& g, int32_t lit);

// Tap handlers of the five period buttons.
void entersita1(Game& g);
void entersita2(Game& g);
void entersita3(Game& g);
void entersita4(Game& g);
void entersita5(Game& g);

}  // namespace harvest
