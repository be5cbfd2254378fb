#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/event_queue.h"

namespace harvest::desktop {

// Sound through SDL2_mixer. One-shots are decoded whole when they load;
// music is streamed on the mixer's single music channel. Every completion
// goes through the event queue, so the game sees one event at a time. A
// file that does not load, or a machine without a sound device, gives
// silent sounds and nothing worse.
class SdlAudio final : public platform::Audio {
 public:
  using IsMusic = std::function<bool(const std::string& file)>;
  SdlAudio(std::filesystem::path soundDir, IsMusic isMusic);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device; false leaves every sound silent.
  bool open();
  bool opened() const { return opened_; }
  // Where completions are posted; must be set before the first load.
  void postTo(platform::EventQueue& queue) { queue_ = &queue; }

  platform::SoundId load(const std::string& file, LoadDone done) override;
  platform::PlaybackId playOnce(platform::SoundId sound, PlaybackEnded ended) override;
  platform::PlaybackId playMusic(platform::SoundId sound, double startMs, int loops) override;
  void stop(platform::PlaybackId playback) override;

  // Posts the end notices of one-shots that have finished since the last call.
  void deliverEnded();

 private:
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  struct Sound {
    std::string file;
    const Decoded* decoded = nullptr;  // null until loaded, or when the load failed
  };
  struct Playing {
    platform::PlaybackId id = 0;
    PlaybackEnded ended;
  };
  static void channelFinished(int channel);
  void decode(platform::SoundId id, const LoadDone& done);
  const Decoded* find(platform::SoundId id) const;
  void post(platform::EventQueue::Event e);

  std::filesystem::path soundDir_;
  IsMusic isMusic_;
  platform::EventQueue* queue_ = nullptr;
  bool opened_ = false;
  std::vector<Sound> sounds_;               // id = index + 1
  std::map<std::string, Decoded> decoded_;  // by file: a restart loads the same files again
  std::vector<Playing> channels_;           // by mixer channel
  platform::PlaybackId nextPlayback_ = 1;
  platform::PlaybackId music_ = 0;

  // Filled by the mixer's own thread as channels finish.
  std::mutex finishedLock_;
  std::vector<int> finished_;
};

}  // namespace harvest::desktop
