#include "story/story_triggers.h"

#include "shell/game.h"

namespace harvest {

// Stand-ins until the story arrives: no harvest lights the story button,
// and the button, never shown, does nothing.
void nomaev(Game&) {}

void enterserihu(Game&) {}

}  // namespace harvest
