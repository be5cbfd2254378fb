#pragma once

#include <optional>
#include <string_view>

namespace harvest {

class Game;
using Handler = void (*)(Game&);

// One position of the fixed sequence that has a label or a set-up script.
struct ScreenPosition {
  int position;
  const char* label;  // nullptr when the position is reached by number only
  Handler setup;      // nullptr: played through without a script
};

// Every position with a label or a set-up script; the rest are played through.
const ScreenPosition* findScreenPosition(int position);
std::optional<int> positionOfLabel(std::string_view label);
std::string_view labelOfPosition(int position);

inline constexpr int kLastPosition = 168;

// The current position of the screen sequence and the move waiting to be
// made. A move ordered by a handler is made once that handler has ended,
// so the steps after it in the handler still act on the screen they are on.
class ScreenSequence {
 public:
  struct Move {
    int position;
    bool play;
  };

  int position() const { return position_; }
  bool playing() const { return playing_; }

  // Moves to a position and stays there, or plays on from it.
  void moveTo(int position, bool play) { pending_ = Move{position, play}; }
  // Moves by label; an unknown label changes nothing.
  bool moveTo(std::string_view label, bool play);
  // Play on from the current position / stay at it.
  void play() { playing_ = true; }
  void stay() { playing_ = false; }

  std::optional<Move> takePendingMove() {
    auto m = pending_;
    pending_.reset();
    return m;
  }
  bool hasPendingMove() const { return pending_.has_value(); }
  void clearPendingMove() { pending_.reset(); }

  // Arrival: the position is current; playing continues as the move said.
  void arriveAt(int position, bool play) {
    position_ = position;
    playing_ = play;
  }

 private:
  int position_ = 0;
  bool playing_ = false;
  std::optional<Move> pending_;
};

}  // namespace harvest
