/*
 * Builds small MP3 streams byte by byte and checks how the platform's frame walker measures and
 * accepts them, first in memory and then through files. The helpers make single frames and ID3v2
 * tags that are joined with +, so each case reads as the layout of a stream. The last test runs
 * the same walker over the game's own sound files and compares their contents with one another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/mp3_frames.h"
#include "shell/sound_bank.h"
#include "test_support.h"

namespace harvest {
namespace {

using Bytes = std::vector<uint8_t>;

// One frame: the four header bytes, then zeros up to its length.
Bytes frame(uint8_t b1, uint8_t b2, size_t length) {
  // The length must be at least 3 for the header writes to stay inside; the fourth header byte is
  // left at zero with the rest.
  Bytes f(length, 0);
  f[0] = 0xFF;
  f[1] = b1;
  f[2] = b2;
  return f;
}
// The left side is taken by value, so the shared constants below stay unchanged while a chain of +
// grows its own copy.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The size is split into groups of seven bits, as ID3v2 wants: 300 becomes 2 and 44, since 2 * 128
// + 44 = 300. Only two of the four size bytes are filled, so sizes must stay below 16384. Flag
// 0x10 announces a footer, whose 10 bytes are added to the data but not to the stored size.
Bytes id3(uint8_t flags, size_t size) {
  Bytes tag = {'I', 'D', '3', 4, 0, flags, 0, 0, static_cast<uint8_t>(size >> 7), static_cast<uint8_t>(size & 0x7F)};
  return tag + Bytes(size + ((flags & 0x10) ? 10 : 0), 0);
}

// MPEG 1, 128 kb/s, 44.1 kHz: 417 bytes, 418 with the padding bit.
const Bytes kMpeg1 = frame(0xFB, 0x90, 417);
const Bytes kMpeg1Padded = frame(0xFB, 0x92, 418);
// MPEG 2, 32 kb/s, 22.05 kHz: 104 bytes.
const Bytes kMpeg2 = frame(0xF3, 0x40, 104);

TEST(Mp3Frames, FrameLengthsOfEachVersion) {
  struct Case {
    uint8_t b1, b2;
    size_t length;
  };
  // The lengths round down: 144 * 128000 / 44100 is 417.9, so 417, and padding adds one byte. The
  // lower versions use 72 in place of 144: 72 * 32000 / 22050 gives 104. A length of 0 means the
  // header is refused.
  const Case cases[] = {
      {0xFB, 0x90, 417},  // MPEG 1, 128 kb/s, 44.1 kHz
      {0xFB, 0x92, 418},  // the same, padded
      {0xFA, 0xE4, 960},  // MPEG 1 with CRC, 320 kb/s, 48 kHz
      {0xF3, 0x40, 104},  // MPEG 2, 32 kb/s, 22.05 kHz
      {0xE3, 0x18, 72},   // MPEG 2.5, 8 kb/s, 8 kHz
      {0xFB, 0x00, 0},    // free format
      {0xFB, 0xF0, 0},    // bad bitrate
      {0xFB, 0x9C, 0},    // reserved sample rate
      {0xEB, 0x90, 0},    // reserved version
      {0xFD, 0x90, 0},    // layer II
      {0xFF, 0x90, 0},    // layer I
      {0x7B, 0x90, 0},    // no sync
  };
  for (const Case& c : cases) {
    const uint8_t h[4] = {0xFF, c.b1, c.b2, 0};
    EXPECT_EQ(platform::mp3FrameLength(std::span<const uint8_t, 4>(h)), c.length)
        << std::hex << int(c.b1) << ' ' << int(c.b2);
  }
}

TEST(Mp3Frames, WalksFramesFromStartToEnd) {
  Bytes truncated = kMpeg1 + kMpeg1;
  truncated.pop_back();
  Bytes badTagSize = id3(0, 20) + kMpeg1;
  // Sets the top bit of a size byte, which ID3v2 keeps clear, on a tag that is otherwise well
  // formed.
  badTagSize[8] = 0x80;
  // In the padding case the header promises 418 bytes but the frame holds 417, so the walk lands
  // one byte past the next frame's 0xFF. The overlong tag claims 127 * 128 + 127 = 16383 bytes
  // with only 417 behind it.
  const std::map<std::string, std::pair<Bytes, bool>> cases = {
      {"one frame", {kMpeg1, true}},
      {"frames of different lengths", {kMpeg1 + kMpeg1Padded + kMpeg1, true}},
      {"a leading ID3v2 tag", {id3(0, 300) + kMpeg2 + kMpeg2, true}},
      {"a tag with a footer", {id3(0x10, 5) + kMpeg2, true}},
      {"nothing", {{}, false}},
      {"a tag and no frame", {id3(0, 300), false}},
      {"text", {Bytes{'h', 'e', 'l', 'l', 'o'}, false}},
      {"a last frame cut short", {truncated, false}},
      {"a byte after the last frame", {kMpeg1 + Bytes{0}, false}},
      {"padding not counted", {frame(0xFB, 0x92, 417) + kMpeg1, false}},
      {"junk before the first frame", {Bytes{0} + kMpeg1, false}},
      {"the stream changes version", {kMpeg1 + kMpeg2, false}},
      {"a tag size out of form", {badTagSize, false}},
      {"a tag longer than the file", {Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0x7F, 0x7F} + kMpeg1, false}},
  };
  for (const auto& [name, c] : cases) EXPECT_EQ(platform::isMp3(c.first), c.second) << name;
}

// The file is read whole and walked as in memory; what is not a regular
// file is no sound, and is not read (a device would never end).
TEST(Mp3Frames, FilesAreReadWholeAndOnlyWhenRegular) {
  testing::TempDir dir;
  auto put = [&](const char* name, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(dir.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  Bytes cut = kMpeg1 + kMpeg1;
  cut.pop_back();
  put("good.mp3", id3(0, 300) + kMpeg1 + kMpeg1Padded);
  put("cut.mp3", cut);
  put("empty.mp3", {});
  std::filesystem::create_directory(dir.path() / "dir.mp3");
  std::filesystem::create_symlink(dir.path() / "good.mp3", dir.path() / "link.mp3");
  // Ends in a device although the name looks like a sound, while link.mp3 above ends in a regular
  // file: the link's target decides, not the link itself.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.mp3");
  const struct {
    const char* name;
    bool mp3;
  } cases[] = {
      {"good.mp3", true}, {"link.mp3", true}, {"cut.mp3", false},  {"empty.mp3", false},
      {"dir.mp3", false}, {"none.mp3", false}, {"zero.mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::isMp3File(dir.path() / c.name), c.mp3) << c.name;
}

// A file that cannot be opened gives an empty result, not an error, so the caller checks that the
// file exists first.
Bytes readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundFiles, EveryFileIsThereUnderItsNameAsItsOwnMp3) {
  const std::filesystem::path dir = std::filesystem::path(HARVEST_ASSETS_DIR) / "sounds";
  std::vector<std::pair<Bytes, std::string>> seen;
  for (std::string_view name : kSoundFiles) {
    SCOPED_TRACE(std::string(name));
    const std::filesystem::path p = dir / name;
    ASSERT_TRUE(std::filesystem::is_regular_file(p));
    const Bytes bytes = readAll(p);
    EXPECT_TRUE(platform::isMp3(bytes));
    // Compares with every file read so far, so a sound copied under a second name is reported
    // together with the name it repeats.
    for (const auto& [other, otherName] : seen) EXPECT_FALSE(other == bytes) << "same as " << otherName;
    seen.emplace_back(bytes, std::string(name));
  }
}

}  // namespace
}  // namespace harvest
