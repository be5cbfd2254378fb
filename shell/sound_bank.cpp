#include "shell/sound_bank.h"

#include "shell/game.h"

namespace harvest {

// Stand-in until the sound files are in place: the chain ends at once.
void SoundBank::startChain() { game_.sequence.moveTo(2, true); }

void SoundBank::BGM(int32_t) {}

}  // namespace harvest
