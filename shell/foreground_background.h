#pragma once

namespace harvest {

class Game;

inline constexpr int kForegroundRate = 24;  // display updates per second
inline constexpr int kBackgroundRate = 1;

// The platform's notices that the application went to the background and
// came back; registered by position 2 and kept for the whole run.
void onApplicationDeactivate(Game& g);
void onApplicationActivate(Game& g);

}  // namespace harvest
