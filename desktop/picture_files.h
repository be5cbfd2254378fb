#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Whether a picture file is safe to decode; no SDL here, so the rules can
// be tested on their own. Where a picture's file is looked for is the
// platform's (platform/picture_files.h).
namespace harvest::desktop {

// The size a PNG declares in its header, read without decoding the image.
// False, with the reason, for a file that is no PNG or is cut short.
bool readPngSize(const std::filesystem::path& file, int& width, int& height, std::string& why);

// Artwork is drawn at twice the logical size; far more than that is a
// mistake that would cost gigabytes to decode. Limits in pixels.
inline constexpr int kLargestPicture = 4096;
inline constexpr double kMostPixelsPerLogical = 4;
// True when a picture of `width` x `height` pixels may be decoded for a box
// of the given logical size; otherwise `why` says what is wrong.
bool pictureFits(int width, int height, double boxWidth, double boxHeight, std::string& why);

}  // namespace harvest::desktop
