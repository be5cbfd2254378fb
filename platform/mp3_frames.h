#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace harvest::platform {

// Length in bytes of the MPEG audio layer III frame whose four-byte header
// starts at `h`, or 0 when they are no such header (free-format and
// reserved values included).
inline size_t mp3FrameLength(std::span<const uint8_t, 4> h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
  const int version = (h[1] >> 3) & 3;  // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
  const int layer = (h[1] >> 1) & 3;    // 1 is layer III
  const int bitrateIndex = h[2] >> 4;
  const int rateIndex = (h[2] >> 2) & 3;
  const int padding = (h[2] >> 1) & 1;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
  static constexpr std::array<int, 15> kMpeg1Kbps = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr std::array<int, 15> kMpeg2Kbps = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[static_cast<size_t>(bitrateIndex)];
  // MPEG 2 halves the MPEG 1 rates, MPEG 2.5 quarters them.
  const int rate = kMpeg1Rates[static_cast<size_t>(rateIndex)] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  // A layer III frame holds 1152 samples in MPEG 1 and 576 otherwise.
  return static_cast<size_t>((mpeg1 ? 144000 : 72000) * kbps / rate + padding);
}

// Whether `bytes` is an MP3 file: an optional leading ID3v2 tag, then one
// or more layer III frames of one stream, end to end up to the last byte.
inline bool isMp3(std::span<const uint8_t> bytes) {
  size_t at = 0;
  if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
    if (bytes[3] == 0xFF || bytes[4] == 0xFF) return false;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) {
      if (bytes[i] & 0x80) return false;  // the size is stored seven bits a byte
      size = size << 7 | bytes[i];
    }
    const bool footer = bytes[5] & 0x10;
    at = 10 + size + (footer ? 10 : 0);
  }
  size_t frames = 0;
  uint8_t stream[2] = {0, 0};  // version, layer and sample rate of the first frame
  while (at < bytes.size()) {
    if (bytes.size() - at < 4) return false;
    const size_t length = mp3FrameLength(std::span<const uint8_t, 4>(bytes.data() + at, 4));
    if (length < 4 || length > bytes.size() - at) return false;
    const uint8_t version = bytes[at + 1] & 0x1E, rate = bytes[at + 2] & 0x0C;
    if (frames == 0) {
      stream[0] = version;
      stream[1] = rate;
    } else if (version != stream[0] || rate != stream[1]) {
      return false;
    }
    at += length;
    ++frames;
  }
  return frames > 0 && at == bytes.size();
}

// Far more than any sound of the game; a larger file is not read at all.
inline constexpr std::uintmax_t kMaxMp3FileBytes = 64u << 20;

// Reads the whole file in one go and tests it; an unreadable file is no
// MP3, and so is anything but a regular file (a device could be read for
// ever) or a file that changed size while it was read.
inline bool isMp3File(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxMp3FileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  const auto wanted = static_cast<std::streamsize>(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), wanted) || in.gcount() != wanted) return false;
  if (in.peek() != std::ifstream::traits_type::eof()) return false;
  return isMp3(bytes);
}

}  // namespace harvest::platform
