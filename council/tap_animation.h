#pragma once

#include <cstdint>
#include <string_view>

namespace harvest {

class Game;

// The class representative's tap animation: the picture `ugoki` inside the
// secretary's picture ("hisyo.ugoki" on the field, "tmp.ugoki" in the
// gallery). It moves one state per display update: an idle loop over
// states 1-73 and, from a tap, the tap segment 75-130, whose end clears
// the tap guard. Each secretary 1-4 has her own series of eight parts, each
// with a face that shows 1 idle or 2 at a tap.

// Gives the animation of that name its state scripts on the stage. Screens
// shown afterwards run them from their arrival.
void registerTapAnimation(Game& g, std::string_view animation);

// A tap on the representative: only while the guard is 0, it sets the
// guard, starts the tap segment and plays one of her ten voices.
void tapRepresentative(Game& g, std::string_view animation);

// State 1, held there until the next tap. Exits from a screen call it.
void setTapIdle(Game& g, std::string_view animation);

// Back to the start of the idle loop, playing on.
void restartTapIdleLoop(Game& g, std::string_view animation);

// Shows the series of secretary `variant` and hides the other three.
void showTapVariant(Game& g, std::string_view animation, int32_t variant);

}  // namespace harvest
