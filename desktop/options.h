#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace harvest::desktop {

struct Options {
  bool help = false;
  std::string script;               // --script FILE ("-": standard input); empty: play in a window
  std::filesystem::path dataDir;    // --data DIR; empty: the default for the mode
  std::filesystem::path assetsDir;  // --assets DIR
  std::optional<uint64_t> seed;     // --seed N; none: seeded from the system
  bool timing = false;              // --timing: a script reports how long drawing took
};

// The command line without the program's name; nothing and `error` set
// when it cannot be understood.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets,
                                    std::string& error);

std::string usage();

}  // namespace harvest::desktop
