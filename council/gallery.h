#pragma once

namespace harvest {

class Game;

// Positions 34-37 "iintyo1"-"iintyo4": the gallery of each secretary. The
// four screens differ only in their artwork, so they share one set-up and
// one pair of handlers.
void gallerySetup(Game& g);

}  // namespace harvest
