#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace harvest {

class Game;

// Music tracks of `BGM`, by number 1-8.
inline constexpr std::array<std::string_view, 8> kMusicTracks = {
    "bgm_zerufa.mp3", "bgm_kanopi.mp3", "bgm_tuzu.mp3", "bgm_hoseri.mp3",
    "bgm_bad.mp3",    "bgm_end.mp3",    "bgm_mousou.mp3", "bgm_zukan.mp3"};

// The number of a music track's file, or 0 for any other file.
constexpr int musicTrackOfFile(std::string_view file) {
  for (size_t i = 0; i < kMusicTracks.size(); ++i)
    if (kMusicTracks[i] == file) return static_cast<int>(i) + 1;
  return 0;
}

// Every sound of the game and the single music channel.
class SoundBank {
 public:
  explicit SoundBank(Game& game) : game_(game) {}

  // Position 1's last act: loads the sounds one after another; the end of
  // the chain plays on to position 2.
  void startChain();

  // The music switch: 0 stops, 1-8 start a track from its beginning.
  void BGM(int32_t n);

 private:
  Game& game_;
};

}  // namespace harvest
