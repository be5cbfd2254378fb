#include "desktop/picture_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace harvest::desktop {

bool readPngSize(const std::filesystem::path& file, int& width, int& height, std::string& why) {
  // The signature, then the first chunk, which must be IHDR: length 13,
  // the type, then width and height as big-endian 32-bit numbers.
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot open it";
    return false;
  }
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() != static_cast<std::streamsize>(head.size())) {
    why = "too short for a PNG";
    return false;
  }
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      !std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) {
    why = "not a PNG";
    return false;
  }
  auto be32 = [&](size_t at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  const uint32_t w = be32(16), h = be32(20);
  // PNG allows up to 2^31 - 1; anything larger is a damaged header.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
    why = "a damaged PNG header";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool pictureFits(int width, int height, double boxWidth, double boxHeight, std::string& why) {
  // A tiny box still takes a picture of a few pixels.
  const double most = kMostPixelsPerLogical;
  const double wLimit = std::min<double>(kLargestPicture, std::max(16.0, std::ceil(most * boxWidth)));
  const double hLimit = std::min<double>(kLargestPicture, std::max(16.0, std::ceil(most * boxHeight)));
  if (width <= wLimit && height <= hLimit) return true;
  why = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
        std::to_string(static_cast<int>(wLimit)) + " x " + std::to_string(static_cast<int>(hLimit)) +
        " for its box";
  return false;
}

}  // namespace harvest::desktop
