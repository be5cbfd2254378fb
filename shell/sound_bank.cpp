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

platform::SoundId SoundBank::sound(Sound s) const {
  const auto i = static_cast<size_t>(s);
  return i < sounds_.size() ? sounds_[i] : 0;
}

void SoundBank::startChain() {
  // A load still under way hands over to the new chain when it completes,
  // so there is never a second load in flight.
  if (loading()) {
    restartPending_ = true;
    return;
  }
  loadStep(0);
}

// The field is made anew as its load starts; until then it keeps the sound
// of the previous pass.
void SoundBank::loadStep(int step) {
  inFlight_ = step;
  sounds_[static_cast<size_t>(step)] =
      game_.platform.audio.load(std::string(kSoundFiles[static_cast<size_t>(step)]),
                                // Success is not asked for: a failed load leaves a silent sound and
                                // the chain goes on all the same.
                                [this, step](bool) { game_.dispatch([this, step] { onSoundLoaded(step); }); });
}

void SoundBank::onSoundLoaded(int step) {
  if (step != inFlight_) return;  // not the load this chain waits for
  inFlight_ = -1;
  if (restartPending_) {
    restartPending_ = false;
    loadStep(0);
  } else if (step + 1 < kSoundCount) {
    loadStep(step + 1);
  } else {
    game_.sequence.moveTo(2, true);
  }
}

void SoundBank::play(Sound s, Channel held) {
  platform::Audio& audio = game_.platform.audio;
  // The title's start voice is held in `channel` without the end notice.
  if (held == Channel::channel && s != Sound::soundzukyun1) {
    auto listener = std::make_shared<bool>(true);
    channel = audio.playOnce(sound(s), [this, listener] {
      if (*listener) game_.dispatch([this] { onSoundPlayed(); });
    });
    channelListener_ = std::move(listener);
    return;
  }
  const platform::PlaybackId id = audio.playOnce(sound(s));
  if (held == Channel::channel) {
    channel = id;
    channelListener_.reset();
  } else if (held == Channel::channela) {
    channela = id;
  }
}

// Detaches from whatever `channel` holds now; changes nothing else.
void SoundBank::onSoundPlayed() {
  if (channelListener_) *channelListener_ = false;
  channelListener_.reset();
}

void SoundBank::BGM(int32_t n) {
  GameState& st = game_.state;
  if (n == 0) {
    if (st.saiseityu == 1) {
      st.saiseityu = 0;
      game_.platform.audio.stop(channelaBGM);
    } else if (st.saiseityu == 2) {
      // The paused track is given up, so the return to the foreground
      // starts nothing.
      st.saiseityu = 0;
    }
    return;
  }
  if (n < 1 || n > 8) return;
  if (st.kaitenflg == 1) {
    // Nothing sounds in the background: the track waits, paused, for the
    // return to the foreground, which starts it from its beginning.
    if (st.saiseityu == 1) game_.platform.audio.stop(channelaBGM);
    st.soundno = n;
    st.saiseityu = 2;
    return;
  }
  channelaBGM = game_.platform.audio.playMusic(sound(kMusicTrackSounds[static_cast<size_t>(n - 1)]), 0, 99);
  st.soundno = n;
  st.saiseityu = 1;
}

}  // namespace harvest
