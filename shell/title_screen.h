#pragma once

namespace harvest {

class Game;

// Position 11, the title.
void titleSetup(Game& g);

void bt_enterclick(Game& g);
void bt_enterinitclick(Game& g);
void bt_entersaidoclick(Game& g);
void bt_enterendclick(Game& g);
// Detaches the four title buttons, so each acts at most once per arrival.
void delbtn(Game& g);

}  // namespace harvest
