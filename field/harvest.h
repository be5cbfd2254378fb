#pragma once

namespace harvest {

class Game;

// The field's step on every display update: the time-away replay when one
// is due, else the redraw and the harvest under the held pointer.
void stepRotation(Game& g);

// Press and release of the pointer anywhere on the screen; the field
// listens for one of the two at a time.
void onStageDown(Game& g);
void onStageUp(Game& g);

// The new-kind markers of the 27 slots.
void newitemcheck(Game& g);

// A voice for the harvest of a kind already in the picture book.
void arara(Game& g);

// Tap handler of the class representative on the field.
void iintyo(Game& g);

}  // namespace harvest
