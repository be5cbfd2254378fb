// scene_compiler --cast CAST --out OUT FILE...
// Reads the cast and the scene files and writes the scene table's source to
// OUT. Every error is printed as "file:line: message"; then nothing is
// written, so the build stops.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/scene_compiler/scene_compiler.h"

namespace {

// Binary mode hands the bytes over unchanged, so a carriage return before a newline stays in the
// text and the parsers strip it. The old content of out is replaced, which lets main reuse one
// buffer.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string castPath, outPath;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--cast" || a == "--out") && i + 1 < argc) {
      (a == "--cast" ? castPath : outPath) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "scene_compiler: unknown option " << a << "\n";
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (castPath.empty() || outPath.empty()) {
    std::cerr << "usage: scene_compiler --cast CAST --out OUT FILE...\n";
    return 2;
  }

  std::vector<scene_compiler::Error> errors;
  std::string text;
  // Without a cast no speaker could be resolved, so this failure ends the run at once.
  if (!readFile(castPath, text)) {
    std::cerr << castPath << ":0: cannot read the cast file\n";
    return 1;
  }
  scene_compiler::Cast cast = scene_compiler::parseCast(text, castPath, errors);
  std::vector<scene_compiler::Scene> scenes;
  for (const std::string& f : files) {
    // An unreadable scene file is only recorded, so the remaining files are still parsed and
    // reported in the same run.
    if (!readFile(f, text)) {
      errors.push_back({f, 0, "cannot read the scene file"});
      continue;
    }
    scene_compiler::parseScenes(text, f, cast, scenes, errors);
  }
  scene_compiler::checkTable(scenes, errors);
  // The output is opened after this point, so a run with errors leaves an earlier OUT as it was.
  if (!errors.empty()) {
    for (const auto& e : errors) std::cerr << e.text() << "\n";
    std::cerr << "scene_compiler: " << errors.size() << " error(s); the scene table was not written\n";
    return 1;
  }

  std::string table = scene_compiler::emitTable(std::move(scenes));
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out << table;
  // A failed open also puts the stream in a failed state and makes the insertion do nothing, so
  // one test covers both.
  if (!out) {
    std::cerr << outPath << ":0: cannot write the scene table\n";
    return 1;
  }
  return 0;
}
