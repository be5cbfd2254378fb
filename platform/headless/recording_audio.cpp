/*
 * Writes down each load, play, music start and stop as an event, and passes it on to the inner
 * device when there is one. The ids given out are this class's own: a sound's is its place in the
 * list plus one, a playback's comes from a counter, and the inner device's ids are kept beside
 * them for translation. Without an inner device a load or one-shot still ends through the event
 * queue, so the callback runs after the call has returned.
 */
#include "platform/headless/recording_audio.h"

#include <algorithm>

#include "platform/mp3_frames.h"

namespace harvest::platform {

namespace {
const std::string kNoFile;
}

SoundId RecordingAudio::load(const std::string& file, LoadDone done) {
  events_.push_back(Event{Event::Kind::Load, file});
  sounds_.push_back(Sound{file, false, 0});
  // The callback keeps the index, not a reference, because a later load can grow the vector and
  // move its elements. It also holds `this`, so the recorder must outlive a pending inner load.
  const size_t index = sounds_.size() - 1;
  if (inner_) {
    sounds_[index].inner = inner_->load(file, [this, index, done](bool ok) {
      sounds_[index].ok = ok;
      if (done) done(ok);
    });
  } else {
    std::error_code ec;
    const std::filesystem::path path = soundDir_ / file;
    bool ok = std::filesystem::is_regular_file(path, ec) && isMp3File(path);
    sounds_[index].ok = ok;
    if (done) queue_.post([done, ok] { done(ok); });
  }
  return static_cast<SoundId>(sounds_.size());
}

const std::string& RecordingAudio::fileOf(SoundId id) const {
  if (id < 1 || static_cast<size_t>(id) > sounds_.size()) return kNoFile;
  return sounds_[static_cast<size_t>(id - 1)].file;
}

bool RecordingAudio::loaded(SoundId id) const {
  return id >= 1 && static_cast<size_t>(id) <= sounds_.size() && sounds_[static_cast<size_t>(id - 1)].ok;
}

PlaybackId RecordingAudio::playOnce(SoundId sound, PlaybackEnded ended) {
  // Silent here also covers an id out of range and an inner load that has not ended yet.
  events_.push_back(Event{Event::Kind::Play, fileOf(sound), 0, 0, !loaded(sound)});
  if (inner_ && id_ok(sound)) {
    inner_->playOnce(sounds_[static_cast<size_t>(sound - 1)].inner, std::move(ended));
  } else if (ended) {
    queue_.post(std::move(ended));
  }
  // This id is not entered in `playing_`, so stop() finds nothing for it and a one-shot plays to
  // its end.
  return nextPlayback_++;
}

PlaybackId RecordingAudio::playMusic(SoundId sound, double startMs, int loops) {
  events_.push_back(Event{Event::Kind::Music, fileOf(sound), startMs, loops, !loaded(sound)});
  PlaybackId id = nextPlayback_++;
  PlaybackId inner = 0;
  if (inner_ && id_ok(sound)) inner = inner_->playMusic(sounds_[static_cast<size_t>(sound - 1)].inner, startMs, loops);
  playing_.push_back(Playing{id, fileOf(sound), inner});
  return id;
}

void RecordingAudio::stop(PlaybackId playback) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == playback; });
  // An id that is not listed is still logged, with an empty file name, but nothing is passed on.
  events_.push_back(Event{Event::Kind::Stop, it == playing_.end() ? std::string() : it->file});
  if (it == playing_.end()) return;
  if (inner_ && it->inner) inner_->stop(it->inner);
  playing_.erase(it);
}

}  // namespace harvest::platform
