#pragma once

#include <functional>
#include <string>

namespace harvest::platform {

// A loaded sound; 0 is no sound at all.
using SoundId = int;
// One playback of a sound; 0 is none.
using PlaybackId = int;

class Audio {
 public:
  virtual ~Audio() = default;
  using LoadDone = std::function<void(bool ok)>;
  using PlaybackEnded = std::function<void()>;

  // Starts loading the named file of the sound folder. `done` is posted to
  // the event queue once the load has ended; a failed load still yields a
  // usable id whose plays are silent.
  virtual SoundId load(const std::string& file, LoadDone done) = 0;
  // Plays a sound once from its start. Never stopped, overlaps freely.
  // `ended`, when given, is posted to the event queue once the play is over
  // (at once for a silent sound).
  virtual PlaybackId playOnce(SoundId sound, PlaybackEnded ended = {}) = 0;
  // Plays a track on the single music channel from `startMs`, repeating
  // `loops` times in all.
  virtual PlaybackId playMusic(SoundId sound, double startMs, int loops) = 0;
  virtual void stop(PlaybackId playback) = 0;
};

}  // namespace harvest::platform
