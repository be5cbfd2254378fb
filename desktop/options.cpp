/*
 * Turns the command line into an Options value, or into one message about the first argument it
 * cannot use. parseOptions walks from left to right, so the last of a repeated option wins, and
 * the rule that ties two options together waits until the walk is over. usage only returns the
 * help text, which has to be kept in step with the parser by hand.
 */
#include "desktop/options.h"

#include <charconv>

namespace harvest::desktop {

std::optional<Options> parseOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets,
                                    std::string& error) {
  Options o;
  o.assetsDir = defaultAssets;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--timing") {
      o.timing = true;
      continue;
    }
    if (a != "--script" && a != "--data" && a != "--assets" && a != "--seed") {
      error = "unknown argument " + a;
      return std::nullopt;
    }
    // An empty value is refused because an empty script or data path means "not given" in Options.
    // The next argument is taken whatever it looks like: "--script --timing" names a file called
    // --timing.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--script") {
      o.script = v;
    } else if (a == "--data") {
      o.dataDir = v;
    } else if (a == "--assets") {
      o.assetsDir = v;
    } else {
      uint64_t seed = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // The whole value must be used up: "12x" stops at the x, "-1" is no unsigned number, and
      // 2^64 is out of range.
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "bad seed " + v;
        return std::nullopt;
      }
      o.seed = seed;
    }
  }
  // Checked after the loop so that --timing may come before --script.
  if (o.timing && o.script.empty()) {
    error = "--timing goes with --script";
    return std::nullopt;
  }
  return o;
}

std::string usage() {
  return "usage: harvest [--data DIR] [--assets DIR] [--seed N]\n"
         "       harvest --script FILE [--data DIR] [--assets DIR] [--seed N] [--timing]\n"
         "\n"
         "Without --script, plays the game in a window. With it, runs the commands of\n"
         "FILE (\"-\": standard input) as harvest-script does, on controlled time, drawing\n"
         "every frame; its command \"screenshot PATH\" writes the frame shown as a PNG.\n"
         "\n"
         "  --data DIR    where the save file is kept (default: the user's data folder\n"
         "                for play, a temporary folder removed at the end for a script)\n"
         "  --assets DIR  the game's sounds, pictures and layout.txt\n"
         "  --seed N      seeds the random source (default: from the system for play, 1\n"
         "                for a script)\n"
         "  --timing      at the end of a script, prints on standard error the time\n"
         "                from start to the title, the time each display update took\n"
         "                to draw, and the peak memory\n"
         "  --help        prints this text\n";
}

}  // namespace harvest::desktop
