#pragma once

namespace harvest {

class Game;

// Position 163 "s1": shows line `mojicount` of the scene being played.
void s1Setup(Game& g);
// Position 168: stays and acts on the line shown.
void position168Setup(Game& g);

// Taps on the next button and the three choice buttons.
void bt_serihuclick(Game& g);
void bt_sentaku1click(Game& g);
void bt_sentaku2click(Game& g);
void bt_sentaku3click(Game& g);
// Detaches the tap handlers of the four buttons.
void delbt(Game& g);

}  // namespace harvest
