// harvest-script: plays the game headless from a script of commands.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver/script_runner.h"
#include "driver/session.h"
#include "platform/layout.h"
#include "shell/layout_needs.h"

#ifndef HARVEST_ASSETS_DIR
// A build can define this path itself. The fallback is relative, so it is looked up from the
// working directory unless --assets is given.
#define HARVEST_ASSETS_DIR "assets"
#endif

namespace {

int usage() {
  std::cerr << "usage: harvest-script [--data DIR] [--seed N] [--assets DIR] [FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace harvest;
  driver::SessionOptions options;
  options.assetsDir = HARVEST_ASSETS_DIR;
  std::string file;
  bool ownDataDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option standing last without a value fails this test and, as it starts with a dash, ends
    // in usage().
    if ((a == "--data" || a == "--seed" || a == "--assets") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--data") options.dataDir = v;
      if (a == "--assets") options.assetsDir = v;
      if (a == "--seed") {
        // The second half of the check demands that the whole word was consumed: for "12x" the
        // parse succeeds but p stops at the x, so the seed is refused.
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), options.seed);
        if (ec != std::errc() || p != v.data() + v.size()) {
          std::cerr << "error: bad seed " << v << '\n';
          return 2;
        }
      }
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return usage();
    } else if (file.empty()) {
      file = a;
    } else {
      return usage();
    }
  }

  if (options.dataDir.empty()) {
    // mkdtemp replaces the six X in place, so the string must be writable and holds the real path
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-script-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "error: cannot make a temporary directory\n";
      return 1;
    }
    options.dataDir = pattern;
    ownDataDir = true;
  } else if (!std::filesystem::is_directory(options.dataDir)) {
    std::cerr << "error: no directory " << options.dataDir << '\n';
    return 2;
  }

  std::string why;
  auto layout = harvest::loadGameLayout(options.assetsDir / "layout.txt", why);
  if (!layout) {
    // One complaint a line, each a line of the file where it can be said.
    std::istringstream lines(why);
    for (std::string line; std::getline(lines, line);) std::cerr << "error: " << line << '\n';
    return 1;
  }

  int status = 0;
  {
    // The inner block destroys the runner and the session before the clean-up below, so the
    // directory is not removed while they still exist.
    driver::Session session(options, *layout);
    driver::ScriptRunner runner(session, std::cout, std::cerr);
    if (file.empty() || file == "-") {
      status = runner.run(std::cin);
    } else {
      std::ifstream in(file);
      if (!in) {
        std::cerr << "error: cannot open " << file << '\n';
        status = 2;
      } else {
        status = runner.run(in);
      }
    }
  }
  // A directory given with --data is kept. The error_code overload keeps a failed removal from
  // throwing or changing the exit status.
  if (ownDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
  }
  return status;
}
