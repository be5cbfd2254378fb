#include "shell/sound_bank.h"

#include "shell/game.h"

namespace harvest {

Sound harvestVoice(int64_t v) {
  if (v < 1) v = 1;
  if (v > 30) v = 30;
  return static_cast<Sound>(static_cast<int>(Sound::soundA) + static_cast<int>(v) - 1);
}

Sound representativeVoice(int64_t v) {
  if (v < 1) v = 1;
  if (v > 10) v = 10;
  return static_cast<Sound>(static_cast<int>(Sound::soundA4) + static_cast<int>(v) - 1);
}

void SoundBank::startChain() { loadStep(0); }

// One load in flight at a time: each completion starts the next.
void SoundBank::loadStep(int step) {
  sounds_[static_cast<size_t>(step)] = game_.platform.audio.load(
      std::string(kSoundFiles[static_cast<size_t>(step)]),
      [this, step](bool) { game_.dispatch([this, step] { onLoaded(step); }); });
}

void SoundBank::onLoaded(int step) {
  if (step + 1 < kSoundCount) {
    loadStep(step + 1);
    return;
  }
  game_.sequence.moveTo(2, true);
}

void SoundBank::play(Sound s, Channel held) {
  platform::PlaybackId id = game_.platform.audio.playOnce(sounds_[static_cast<size_t>(s)]);
  if (held == Channel::channel) channel = id;
  if (held == Channel::channela) channela = id;
}

void SoundBank::BGM(int32_t n) {
  GameState& st = game_.state;
  if (n == 0) {
    if (st.saiseityu == 1) {
      st.saiseityu = 0;
      game_.platform.audio.stop(channelaBGM);
    }
    return;
  }
  if (n < 1 || n > 8) return;
  channelaBGM = game_.platform.audio.playMusic(sounds_[static_cast<size_t>(kMusicTrackSounds[static_cast<size_t>(n - 1)])], 0, 99);
  st.soundno = n;
  st.saiseityu = 1;
}

}  // namespace harvest
