#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where a picture's artwork lives and whether a file is safe to decode;
// no SDL here, so the rules can be tested on their own.
namespace harvest::desktop {

// The files tried for an element in a state, best first. A child looks
// under its parent's state before its own folder, so one face can differ
// per sprite: "ch.chkao/3/5.png", then "ch.chkao/5.png". `parentState` is
// negative for an element without a parent.
std::vector<std::filesystem::path> pictureFiles(const std::filesystem::path& dir, const std::string& name,
                                                int parentState, int state);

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
