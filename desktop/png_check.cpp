// harvest-png-check: fails unless every PNG named (or every PNG in a folder
// named) is a whole frame of the game with something drawn on it.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480, kHeight = 800;
// A blank frame has one colour; any drawn screen has a box, its edge and type.
constexpr size_t kFewestColours = 3;

bool check(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    std::cerr << file.string() << ": cannot read: " << IMG_GetError() << '\n';
    return false;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  std::set<Uint32> colours;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    colours.insert(row, row + s->w);
  }
  const bool sized = s->w == kWidth && s->h == kHeight;
  std::cout << file.string() << ": " << s->w << "x" << s->h << ", " << colours.size() << " colours\n";
  SDL_FreeSurface(s);
  if (!sized) std::cerr << file.string() << ": not " << kWidth << "x" << kHeight << '\n';
  if (colours.size() < kFewestColours) std::cerr << file.string() << ": blank\n";
  return sized && colours.size() >= kFewestColours;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.path().extension() == ".png") files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::cerr << "usage: harvest-png-check FILE.png|DIR ... (no PNG found)\n";
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  bool ok = true;
  for (const auto& f : files) ok = check(f) && ok;
  IMG_Quit();
  return ok ? 0 : 1;
}
