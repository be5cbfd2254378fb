#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio.h"

namespace harvest {

class Game;

// The 70 sounds, in the order they are loaded at start-up.
// clang-format off
enum class Sound : int {
  // Repeat-harvest voices "sound1.mp3"-"sound30.mp3".
  soundA, soundB, soundC, soundD, soundE, soundF, soundG, soundH, soundI, soundJ,
  soundA2, soundB2, soundC2, soundD2, soundE2, soundF2, soundG2, soundH2, soundI2, soundJ2,
  soundA3, soundB3, soundC3, soundD3, soundE3, soundF3, soundG3, soundH3, soundI3, soundJ3,
  // Class-representative voices "i1.mp3"-"i10.mp3".
  soundA4, soundB4, soundC4, soundD4, soundE4, soundF4, soundG4, soundH4, soundI4, soundJ4,
  soundBGMhoseri, soundBGMbad, soundBGMend, soundBGMzerufa, soundBGMmousou, soundBGMtuzu, soundBGMkanopi,
  soundBGMzukan,
  soundCk2, soundCk3, sound1h, sound3h, sound8h, sound15m, sound30m, soundhoseri, soundget, soundhelp,
  sounditem, soundzerufa, soundmosuou, soundtuzu, soundop, soundkanopi, soundzukan1, soundzukan2,
  soundzukyun1, soundzukyun2, soundzukyun3, soundON,
};
// clang-format on
inline constexpr int kSoundCount = 70;

// File of each sound, in load order.
inline constexpr std::array<std::string_view, kSoundCount> kSoundFiles = {
    "sound1.mp3",  "sound2.mp3",     "sound3.mp3",     "sound4.mp3",   "sound5.mp3",     "sound6.mp3",
    "sound7.mp3",  "sound8.mp3",     "sound9.mp3",     "sound10.mp3",  "sound11.mp3",    "sound12.mp3",
    "sound13.mp3", "sound14.mp3",    "sound15.mp3",    "sound16.mp3",  "sound17.mp3",    "sound18.mp3",
    "sound19.mp3", "sound20.mp3",    "sound21.mp3",    "sound22.mp3",  "sound23.mp3",    "sound24.mp3",
    "sound25.mp3", "sound26.mp3",    "sound27.mp3",    "sound28.mp3",  "sound29.mp3",    "sound30.mp3",
    "i1.mp3",      "i2.mp3",         "i3.mp3",         "i4.mp3",       "i5.mp3",         "i6.mp3",
    "i7.mp3",      "i8.mp3",         "i9.mp3",         "i10.mp3",      "bgm_hoseri.mp3", "bgm_bad.mp3",
    "bgm_end.mp3", "bgm_zerufa.mp3", "bgm_mousou.mp3", "bgm_tuzu.mp3", "bgm_kanopi.mp3", "bgm_zukan.mp3",
    "click2.mp3",  "click3.mp3",     "1h.mp3",         "3h.mp3",       "8h.mp3",         "15m.mp3",
    "30m.mp3",     "hoseri.mp3",     "get.mp3",        "help.mp3",     "item.mp3",       "zerufa.mp3",
    "mosuou.mp3",  "tuzu.mp3",       "op.mp3",         "kanopi.mp3",   "zukan1.mp3",     "zukan2.mp3",
    "zukyun1.mp3", "zukyun2.mp3",    "zukyun3.mp3",    "click1.mp3",
};

// Music tracks of `BGM`, by number 1-8.
inline constexpr std::array<Sound, 8> kMusicTrackSounds = {
    Sound::soundBGMzerufa, Sound::soundBGMkanopi, Sound::soundBGMtuzu,   Sound::soundBGMhoseri,
    Sound::soundBGMbad,    Sound::soundBGMend,    Sound::soundBGMmousou, Sound::soundBGMzukan};

constexpr std::string_view fileOf(Sound s) { return kSoundFiles[static_cast<size_t>(s)]; }

// The number of a music track's file, or 0 for any other file.
constexpr int musicTrackOfFile(std::string_view file) {
  for (size_t i = 0; i < kMusicTrackSounds.size(); ++i)
    if (fileOf(kMusicTrackSounds[i]) == file) return static_cast<int>(i) + 1;
  return 0;
}

// Repeat-harvest voice v (1-30) and class-representative voice v (1-10);
// a number outside the range gives the nearest voice.
Sound harvestVoice(int64_t v);
Sound representativeVoice(int64_t v);

// Where a one-shot's playback is held.
enum class Channel {
  channel,   // the field's and the representative's voices and effects
  channela,  // the title jingle and the scene click
  none,      // not held at all
};

// Every sound of the game and the single music channel.
//
// Start-up loads the sounds in the order of `Sound`, one at a time: the
// completion handler of each step (the on<field>Loaded family, from
// onsoundALoaded to onsoundONLoaded) starts the next load, and the last
// plays on to position 2. Here one handler, `onSoundLoaded`, serves the
// whole family. A load that fails still counts: its sound stays silent.
class SoundBank {
 public:
  explicit SoundBank(Game& game) : game_(game) {}

  // Position 1's last act: loads all 70 sounds again, one after another.
  void startChain();

  // The music switch: 0 stops, 1-8 start a track from its beginning; any
  // other number does nothing. In the background a start only marks the
  // track as paused, for the return to the foreground to start.
  void BGM(int32_t n);

  // Plays a one-shot once from its start; it is never stopped or waited for.
  void play(Sound s, Channel held);

  // The sound of a field, 0 before its first load (a silent sound).
  platform::SoundId sound(Sound s) const;
  // Whether a load of the chain has not completed yet.
  bool loading() const { return inFlight_ >= 0; }
  // Whether `onSoundPlayed` waits for the end of the play held in `channel`.
  bool listeningOnChannel() const { return channelListener_ && *channelListener_; }

  // Playback handles.
  platform::PlaybackId channel = 0;
  platform::PlaybackId channela = 0;
  platform::PlaybackId channelaBGM = 0;

 private:
  void loadStep(int step);
  void onSoundLoaded(int step);
  void onSoundPlayed();

  Game& game_;
  std::array<platform::SoundId, kSoundCount> sounds_{};
  int inFlight_ = -1;            // step whose load is under way
  bool restartPending_ = false;  // the chain was started again meanwhile
  // Shared with the end notice of the play in `channel`; cleared to detach.
  std::shared_ptr<bool> channelListener_;
};

}  // namespace harvest
