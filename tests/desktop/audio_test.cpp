/*
 * Runs SdlAudio against real SDL_mixer calls, with generated files in a temporary folder. Load
 * results and end notices arrive as events on queue_, so the tests must run that queue before they
 * look at a result. A playback that is stopped needs one step more: deliverEnded() posts its
 * notice, and only then can the queue deliver it.
 */
#include "desktop/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace harvest::desktop {
namespace {

// Half a second of a quiet tone as a 16-bit mono WAV file.
void writeTone(const std::filesystem::path& file) {
  // This makes 4000 samples in 8000 bytes, so the RIFF size is 8036: the data plus the 36 header
  // bytes that follow the size field. Numbers are written in the machine's own byte order, which
  // must be little-endian for a valid WAV. The wave flips every 10 samples, giving 400 Hz.
  const uint32_t rate = 8000, samples = rate / 2, bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 10) % 2 ? 2000 : -2000));
}

// The mixer on SDL's dummy driver: no sound card needed.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver must be chosen before openAudio() opens the device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-audio-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a modifiable string.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
    writeTone(dir_ / "tone.wav");
    writeTone(dir_ / "bgm_tone.wav");
    std::ofstream(dir_ / "broken.wav") << "not a sound";
  }
  void TearDown() override {
    // The mixer goes first, while the files it may be playing still exist. The error code keeps a
    // failed cleanup from throwing.
    audio_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Files starting with "bgm_" count as music, the rest as one-shot sounds. The returned reference
  // is good until the next openAudio() or TearDown().
  SdlAudio& openAudio(bool device = true) {
    audio_ = std::make_unique<SdlAudio>(dir_ / "sounds", [](const std::string& f) { return f.rfind("bgm_", 0) == 0; });
    std::filesystem::create_directories(dir_ / "sounds");
    for (const char* f : {"tone.wav", "bgm_tone.wav", "broken.wav"})
      std::filesystem::copy_file(dir_ / f, dir_ / "sounds" / f, std::filesystem::copy_options::overwrite_existing);
    if (device) {
      EXPECT_TRUE(audio_->open()) << SDL_GetError();
    }
    audio_->postTo(queue_);
    return *audio_;
  }
  // Loads a file and runs the queue; the result its completion gave.
  std::optional<bool> loadNow(SdlAudio& a, const std::string& file, platform::SoundId& id) {
    std::optional<bool> result;
    // The completion writes to a local variable, so the queue has to be emptied before this
    // returns.
    id = a.load(file, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "a load completes through the queue, not inside the call";
    while (queue_.runOne()) {
    }
    return result;
  }

  std::filesystem::path dir_;
  platform::EventQueue queue_;
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, LoadsReportThroughTheQueueAndBadFilesGiveSilentSounds) {
  SdlAudio& a = openAudio();
  struct Case {
    const char* file;
    // The file behind "../tone.wav" does exist, since SetUp wrote it one folder up, so its failure
    // comes from the path and not from a missing file.
    bool ok;
  } cases[] = {
      {"tone.wav", true},    {"bgm_tone.wav", true}, {"missing.mp3", false},
      {"broken.wav", false}, {"../tone.wav", false},  // nothing outside the sound folder
  };
  int ended[std::size(cases)] = {};  // outlives the loop: a sounding play ends later
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    platform::SoundId id = 0;
    EXPECT_EQ(loadNow(a, c.file, id), c.ok) << c.file;
    EXPECT_GT(id, 0) << c.file;
    // Every id plays, silent or not, and a silent play ends at once.
    EXPECT_GT(a.playOnce(id, [&ended, i] { ++ended[i]; }), 0);
    if (!c.ok) {
      while (queue_.runOne()) {
      }
      EXPECT_EQ(ended[i], 1) << c.file;
    }
    a.stop(a.playMusic(id, 0, 99));
  }
  // Nothing is expected here beyond surviving ids that no load gave and an empty end callback.
  for (platform::SoundId bad : {0, -1, 99}) {
    a.playOnce(bad, {});
    a.stop(a.playMusic(bad, 500, 1));
  }
}

TEST_F(SdlAudioTest, AStoppedOneShotSendsItsEndNoticeThroughTheQueue) {
  SdlAudio& a = openAudio();
  platform::SoundId tone = 0;
  ASSERT_EQ(loadNow(a, "tone.wav", tone), true);
  int ended = 0;
  const platform::PlaybackId play = a.playOnce(tone, [&] { ++ended; });
  // Channel -1 asks for the number of channels playing, so exactly one is busy.
  EXPECT_EQ(Mix_Playing(-1), 1);
  a.stop(play);
  EXPECT_EQ(ended, 0);
  a.deliverEnded();
  EXPECT_EQ(ended, 0) << "delivered as an event, not at once";
  while (queue_.runOne()) {
  }
  EXPECT_EQ(ended, 1);
  a.deliverEnded();
  EXPECT_TRUE(queue_.empty()) << "each end is told once";
}

TEST_F(SdlAudioTest, MusicStreamsOnTheOneMusicChannelUntilStopped) {
  SdlAudio& a = openAudio();
  platform::SoundId track = 0, tone = 0;
  ASSERT_EQ(loadNow(a, "bgm_tone.wav", track), true);
  ASSERT_EQ(loadNow(a, "tone.wav", tone), true);
  const platform::PlaybackId music = a.playMusic(track, 0, 99);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // One-shots and music share stop(), so their playback ids must not be confused.
  a.stop(a.playOnce(tone, {}));  // stopping another playback leaves the music
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  a.stop(music);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // A one-shot sound is not music; asking for it as music plays nothing.
  a.playMusic(tone, 0, 99);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The file is present and valid, so the failure comes from the unopened device alone. The id must
// still be accepted by the play and stop calls.
TEST_F(SdlAudioTest, WithoutADeviceEveryLoadFailsQuietly) {
  SdlAudio& a = openAudio(false);
  platform::SoundId id = 0;
  EXPECT_EQ(loadNow(a, "tone.wav", id), false);
  a.stop(a.playMusic(id, 0, 99));
  a.playOnce(id, {});
}

}  // namespace
}  // namespace harvest::desktop
