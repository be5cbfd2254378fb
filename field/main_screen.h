#pragma once

namespace harvest {

class Game;
struct GameState;

// Position 21 "main", the field.
void mainSetup(Game& g);

// Redraws the whole field from the state.
void kinokoset(Game& g);

// The field's one-second tick.
void onTimer(Game& g);

// The exits to the council, the picture book and help.
void enterue1(Game& g);
void enterue3(Game& g);
void enterue4(Game& g);

// Ends a field visit: the tick, the per-update step and the pointer
// listeners stop. Every exit from the field calls it.
void endFieldVisit(Game& g);

// The guard off and the representative's animation held idle, as every way
// off the field leaves her.
void setRepresentativeIdle(Game& g);

// The council's working copy: filled from the live state on the way to the
// council, and copied back by the commit after the return.
void copyToWorkingCopy(GameState& s);
void councilCommit(Game& g);

// `text_field` shows `point`.
void showPoints(Game& g);

}  // namespace harvest
