#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/event_queue.h"

namespace harvest::platform {

// Audio that plays nothing and writes down what it was asked to do.
// A load succeeds when the file in the sound folder is a readable MP3; a
// one-shot lasts no time, so its end is posted at once.
class RecordingAudio final : public Audio {
 public:
  struct Event {
    enum class Kind { Load, Play, Music, Stop } kind;
    std::string file;  // empty for a stop
    double startMs = 0;
    int loops = 0;
    bool silent = false;  // a play of a sound whose load failed
  };

  // With `inner`, every call is also passed on to it (a real device that
  // should be heard while a script runs); its load result is reported.
  RecordingAudio(EventQueue& queue, std::filesystem::path soundDir, Audio* inner = nullptr)
      : queue_(queue), soundDir_(std::move(soundDir)), inner_(inner) {}

  SoundId load(const std::string& file, LoadDone done) override;
  PlaybackId playOnce(SoundId sound, PlaybackEnded ended) override;
  PlaybackId playMusic(SoundId sound, double startMs, int loops) override;
  void stop(PlaybackId playback) override;

  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> takeEvents() { return std::exchange(events_, {}); }
  // The file whose load this id stands for.
  const std::string& fileOf(SoundId id) const;
  bool loaded(SoundId id) const;

 private:
  bool id_ok(SoundId id) const { return id >= 1 && static_cast<size_t>(id) <= sounds_.size(); }

  struct Sound {
    std::string file;
    bool ok = false;
    SoundId inner = 0;
  };
  struct Playing {
    PlaybackId id;
    std::string file;
    PlaybackId inner;
  };
  EventQueue& queue_;
  std::filesystem::path soundDir_;
  Audio* inner_;
  std::vector<Sound> sounds_;  // id = index + 1
  std::vector<Event> events_;
  PlaybackId nextPlayback_ = 1;
  std::vector<Playing> playing_;
};

}  // namespace harvest::platform
