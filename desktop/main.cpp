// harvest: the desktop game, and its script mode for seeing the screens
// without a person at the window.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <random>

#include "desktop/audio.h"
#include "desktop/fonts.h"
#include "desktop/options.h"
#include "desktop/renderer.h"
#include "desktop/window.h"
#include "driver/script_runner.h"
#include "driver/session.h"
#include "platform/file_storage.h"
#include "platform/layout.h"
#include "shell/layout_needs.h"
#include "shell/sound_bank.h"

#ifndef HARVEST_ASSETS_DIR
#define HARVEST_ASSETS_DIR "assets"
#endif

namespace {

using namespace harvest;

bool isMusic(const std::string& file) { return musicTrackOfFile(file) != 0; }

// SDL and its image library for the length of a run.
class SdlVideo {
 public:
  // A script falls back to drawing without a display when there is none.
  explicit SdlVideo(bool script) {
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    for (const char* driver : {"offscreen", "dummy"}) {
      if (ok_ || !script) break;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    }
    if (ok_) IMG_Init(IMG_INIT_PNG);
  }
  ~SdlVideo() {
    if (!ok_) return;
    IMG_Quit();
    SDL_Quit();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The renderer as the session's display: every display update is drawn.
class ScriptDisplay final : public platform::Display {
 public:
  ScriptDisplay(desktop::Renderer& renderer, desktop::Window& window, desktop::SdlAudio& audio)
      : renderer_(renderer), window_(window), audio_(audio) {}
  void present(const platform::Stage& stage) override {
    renderer_.draw(stage);
    window_.present();
    // Keep a visible window answering its desktop; a script takes no input.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    audio_.deliverEnded();
  }

 private:
  desktop::Renderer& renderer_;
  desktop::Window& window_;
  desktop::SdlAudio& audio_;
};

int runScript(const desktop::Options& o, const platform::Layout& layout) {
  std::filesystem::path dataDir = o.dataDir;
  bool ownDataDir = false;
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "error: cannot make a temporary directory\n";
      return 1;
    }
    dataDir = pattern;
    ownDataDir = true;
  } else if (!std::filesystem::is_directory(dataDir)) {
    std::cerr << "error: no directory " << dataDir.string() << '\n';
    return 2;
  }

  int status = 0;
  {
    SdlVideo video(true);
    std::string why;
    std::unique_ptr<desktop::Window> window = video.ok() ? desktop::Window::create(false, why) : nullptr;
    if (!window) {
      std::cerr << "error: " << (video.ok() ? why : std::string("cannot start SDL: ") + SDL_GetError()) << '\n';
      status = 1;
    } else {
      desktop::Fonts fonts;
      desktop::Renderer renderer(window->renderer(), o.assetsDir / "pictures", fonts);
      desktop::SdlAudio audio(o.assetsDir / "sounds", isMusic);
      audio.open();
      ScriptDisplay display(renderer, *window, audio);
      driver::SessionOptions so;
      so.dataDir = dataDir;
      so.assetsDir = o.assetsDir;
      so.seed = o.seed.value_or(1);
      driver::Session session(so, layout, &audio, &display);
      audio.postTo(session.events());
      driver::ScriptRunner runner(session, std::cout, std::cerr);
      runner.setScreenshot([&](const std::string& path, std::string& error) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        renderer.draw(session.game().stage);
        const bool ok = renderer.saveFrame(path, error);
        window->present();
        return ok;
      });
      if (o.script == "-") {
        status = runner.run(std::cin);
      } else {
        std::ifstream in(o.script);
        if (!in) {
          std::cerr << "error: cannot open " << o.script << '\n';
          status = 2;
        } else {
          status = runner.run(in);
        }
      }
    }
  }
  if (ownDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return status;
}

uint64_t systemSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int play(const desktop::Options& o, const platform::Layout& layout) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SdlVideo video(false);
  if (!video.ok()) {
    std::cerr << "error: cannot start SDL: " << SDL_GetError() << '\n';
    return 1;
  }
  std::filesystem::path dataDir = o.dataDir;
  if (dataDir.empty()) {
    if (char* pref = SDL_GetPrefPath("", "harvest")) {
      dataDir = pref;
      SDL_free(pref);
    }
  }
  std::error_code ec;
  if (dataDir.empty() || (std::filesystem::create_directories(dataDir, ec), !std::filesystem::is_directory(dataDir))) {
    std::cerr << "error: no data directory " << dataDir.string() << '\n';
    return 1;
  }
  std::string why;
  std::unique_ptr<desktop::Window> window = desktop::Window::create(true, why);
  if (!window) {
    std::cerr << "error: " << why << '\n';
    return 1;
  }

  desktop::Fonts fonts;
  if (!fonts.found()) std::cerr << "harvest: no font with Japanese glyphs; text is drawn in plain dots\n";
  desktop::Renderer renderer(window->renderer(), o.assetsDir / "pictures", fonts);
  platform::EventQueue queue;
  desktop::SdlAudio audio(o.assetsDir / "sounds", isMusic);
  if (!audio.open()) std::cerr << "harvest: no sound device; playing without sound\n";
  audio.postTo(queue);
  platform::FileStorage storage(dataDir);
  desktop::SystemClock clock;
  platform::ScriptedRandom random(o.seed ? *o.seed : systemSeed());
  desktop::DesktopApplication app;
  platform::TimerService timers;
  timers.setNow(static_cast<int64_t>(SDL_GetTicks64()));

  Game game(Platform{audio, storage, clock, random, app, timers, layout});
  game.start();
  desktop::GameLoop(*window, renderer, game, timers, queue, audio, app).run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  std::string error;
  auto options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), HARVEST_ASSETS_DIR, error);
  if (!options) {
    std::cerr << "error: " << error << '\n' << desktop::usage();
    return 2;
  }
  if (options->help) {
    std::cout << desktop::usage();
    return 0;
  }
  auto layout = harvest::loadGameLayout(options->assetsDir / "layout.txt", error);
  if (!layout) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  return options->script.empty() ? play(*options, *layout) : runScript(*options, *layout);
}
