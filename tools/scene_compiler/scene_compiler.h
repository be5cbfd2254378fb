#pragma once

// Turns the writers' scene files into the scene table's C++ source. Every
// malformed input is reported as "file:line: message"; nothing is emitted
// while any error stands.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scene_compiler {

struct Error {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// One speaker of the cast file.
struct Speaker {
  std::string key;     // what the scene files write
  std::string name;    // shown before the words; empty for narration
  std::string colour;  // "1" or "2"
  std::string icon;    // the protagonist's face icon on this speaker's lines, "" for none
};

struct Cast {
  std::vector<Speaker> speakers;
  const Speaker* find(std::string_view key) const;
};

// The ten entries of one line, in column order.
enum Column { kHaikei, kHuku, kHyoujou, kText, kMojiiro, kZerufa, kEnsyutu, kSentaku, kDousa, kKoukando };
using Line = std::array<std::string, 10>;

struct Scene {
  int32_t id = 0;
  std::string file;
  int fileLine = 0;
  std::vector<Line> lines;
};

Cast parseCast(std::string_view text, const std::string& file, std::vector<Error>& errors);

// Parses every scene of one file and appends them to `scenes`.
void parseScenes(std::string_view text, const std::string& file, const Cast& cast, std::vector<Scene>& scenes,
                 std::vector<Error>& errors);

// Checks what only the whole set can show (an id written twice).
void checkTable(const std::vector<Scene>& scenes, std::vector<Error>& errors);

// The table's source, scenes in id order.
std::string emitTable(std::vector<Scene> scenes);

// Code points of a UTF-8 text; false when it is not valid UTF-8.
bool decodeUtf8(std::string_view text, std::u32string& out);

}  // namespace scene_compiler
