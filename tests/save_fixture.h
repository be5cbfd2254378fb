#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "shell/save_file.h"
#include "test_support.h"

namespace harvest::testing {

// The bytes of the game's save file, or "<absent>".
inline std::string saveFileText(const ScriptedGame& g) {
  std::ifstream f(g.dataDir() / SaveFile::kFileName, std::ios::binary);
  if (!f) return "<absent>";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace harvest::testing
