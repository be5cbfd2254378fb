/*
 * Plays the game's sounds through SDL_mixer, with short sounds on channels and music on the
 * mixer's single music stream. Loading hands out an id at once and decodes later from the event
 * queue; ids that name the same file share one decoded copy. When a channel finishes, the mixer's
 * callback only notes its number. The next playOnce or outside call of deliverEnded turns those
 * notes into queued callbacks for the game.
 */
#include "desktop/audio.h"

#include <SDL.h>

#include <atomic>
#include <system_error>

namespace harvest::desktop {

namespace {

// The mixer reports finished channels through a plain function.
std::atomic<SdlAudio*> gInstance{nullptr};
constexpr int kChannels = 32;
constexpr int kMostChannels = 128;

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundDir, IsMusic isMusic)
    : soundDir_(std::move(soundDir)), isMusic_(std::move(isMusic)) {}

SdlAudio::~SdlAudio() {
  if (!opened_) return;
  // The callback goes first, so that halting the channels below no longer reports into an object
  // being destroyed. Playback then stops before the sound data it reads is freed.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [file, d] : decoded_) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    if (d.music) Mix_FreeMusic(d.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gInstance = nullptr;
}

bool SdlAudio::open() {
  if (opened_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The mixer returns how many channels it really has, and the table takes that size so that a
  // channel number can index it.
  channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
  gInstance = this;
  Mix_ChannelFinished(&SdlAudio::channelFinished);
  opened_ = true;
  return true;
}

void SdlAudio::post(platform::EventQueue::Event e) {
  // Without a queue the event is dropped, and its callback does not run.
  if (queue_) queue_->post(std::move(e));
}

platform::SoundId SdlAudio::load(const std::string& file, LoadDone done) {
  sounds_.push_back(Sound{file, nullptr});
  // An id is the sound's place in the list plus one, so the first is 1 and 0 never names a sound.
  const platform::SoundId id = static_cast<platform::SoundId>(sounds_.size());
  // The file is decoded when the queue gets to it, not inside the game's handler.
  post([this, id, done] { decode(id, done); });
  return id;
}

void SdlAudio::decode(platform::SoundId id, const LoadDone& done) {
  Sound& s = sounds_[static_cast<size_t>(id - 1)];
  auto it = decoded_.find(s.file);
  // Nothing is remembered while the mixer is closed, so a file asked for too early can still be
  // decoded by a load after open.
  if (it == decoded_.end() && opened_) {
    Decoded d;
    const std::filesystem::path path = soundDir_ / s.file;
    std::error_code ec;
    // A name that leaves the sound folder is no sound at all.
    if (s.file.find('/') == std::string::npos && std::filesystem::is_regular_file(path, ec)) {
      if (isMusic_ && isMusic_(s.file))
        d.music = Mix_LoadMUS(path.string().c_str());
      else
        d.chunk = Mix_LoadWAV(path.string().c_str());
    }
    // A failed decode is remembered too, so a restart does not try again.
    it = decoded_.emplace(s.file, d).first;
  }
  const bool ok = it != decoded_.end() && (it->second.chunk || it->second.music);
  if (ok) s.decoded = &it->second;
  if (done) done(ok);
}

const SdlAudio::Decoded* SdlAudio::find(platform::SoundId id) const {
  if (id < 1 || static_cast<size_t>(id) > sounds_.size()) return nullptr;
  return sounds_[static_cast<size_t>(id - 1)].decoded;
}

platform::PlaybackId SdlAudio::playOnce(platform::SoundId sound, PlaybackEnded ended) {
  const platform::PlaybackId id = nextPlayback_++;
  deliverEnded();  // a channel that finished may be taken again just below
  const Decoded* d = find(sound);
  int channel = -1;
  if (d && d->chunk) {
    channel = Mix_PlayChannel(-1, d->chunk, 0);
    // No channel was free, so the number doubles from 32 to 64 and then 128. From there on, a play
    // that finds no channel is silent.
    if (channel < 0 && static_cast<int>(channels_.size()) < kMostChannels) {
      channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
      channel = Mix_PlayChannel(-1, d->chunk, 0);
    }
  }
  if (channel >= 0 && static_cast<size_t>(channel) < channels_.size()) {
    channels_[static_cast<size_t>(channel)] = Playing{id, std::move(ended)};
  } else if (ended) {
    post(std::move(ended));  // a silent play is over at once
  }
  return id;
}

platform::PlaybackId SdlAudio::playMusic(platform::SoundId sound, double startMs, int loops) {
  const platform::PlaybackId id = nextPlayback_++;
  const Decoded* d = find(sound);
  if (!d || !d->music) return id;
  // Anything below 1 plays once; passed on unchanged, -1 would make the mixer loop for ever.
  const int times = loops < 1 ? 1 : loops;
  const int started =
      startMs > 0 ? Mix_FadeInMusicPos(d->music, times, 0, startMs / 1000.0) : Mix_PlayMusic(d->music, times);
  if (started == 0) music_ = id;
  return id;
}

void SdlAudio::stop(platform::PlaybackId playback) {
  // 0 means no music in `music_`, so it must not get as far as the comparison below.
  if (playback == 0 || !opened_) return;
  if (playback == music_) {
    Mix_HaltMusic();
    music_ = 0;
    return;
  }
  for (size_t c = 0; c < channels_.size(); ++c) {
    if (channels_[c].id == playback) {
      // Halting also triggers the finished callback, so the entry stays in the table and its
      // `ended` is still posted by the next deliverEnded.
      Mix_HaltChannel(static_cast<int>(c));
      return;
    }
  }
}

// The mixer may call this from its audio thread, where its own functions must not be called, so it
// only records the number under the lock.
void SdlAudio::channelFinished(int channel) {
  SdlAudio* self = gInstance.load();
  if (!self) return;
  std::lock_guard<std::mutex> hold(self->finishedLock_);
  self->finished_.push_back(channel);
}

void SdlAudio::deliverEnded() {
  std::vector<int> done;
  {
    std::lock_guard<std::mutex> hold(finishedLock_);
    // Swapping the list out keeps the lock short and leaves the posting outside it.
    done.swap(finished_);
  }
  for (int c : done) {
    if (c < 0 || static_cast<size_t>(c) >= channels_.size()) continue;
    // The entry is emptied before its callback is posted, so the channel can be taken again and
    // each end is reported once.
    Playing p = std::move(channels_[static_cast<size_t>(c)]);
    channels_[static_cast<size_t>(c)] = Playing{};
    if (p.ended) post(std::move(p.ended));
  }
}

}  // namespace harvest::desktop
