// harvest: the desktop game, and its script mode for seeing the screens
// without a person at the window.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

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
// Used when the build defines no path. It is relative, so it is looked up from the working
// directory.
#define HARVEST_ASSETS_DIR "assets"
#endif

namespace {

using namespace harvest;

// A nonzero track number marks a file as music; both modes hand this test to SdlAudio.
bool isMusic(const std::string& file) { return musicTrackOfFile(file) != 0; }

// SDL and its image library for the length of a run.
class SdlVideo {
 public:
  // A script falls back to drawing without a display when there is none.
  explicit SdlVideo(bool script) {
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    // Tried in this order until one starts. Play mode leaves at once, so a missing display stays
    // an error there.
    for (const char* driver : {"offscreen", "dummy"}) {
      if (ok_ || !script) break;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    }
    if (ok_) IMG_Init(IMG_INIT_PNG);
  }
  ~SdlVideo() {
    // After a failed start there is nothing to shut down. Whatever uses SDL must be gone by now,
    // so this object is declared before the window in both modes.
    if (!ok_) return;
    IMG_Quit();
    SDL_Quit();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Set during static initialisation, before main runs, so the time to the title includes reading
// the options and the layout.
const auto kStarted = std::chrono::steady_clock::now();

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// What --timing reports: how long each display update took to draw and
// show, and how long the game took from start to its title.
class DrawTimes {
 public:
  void add(const platform::Stage& stage, double ms) {
    all_.push_back(ms);
    if (stage.position() == kField) field_.push_back(ms);
    // The negative start value means the title has not been seen, so only its first update is
    // recorded.
    if (titleMs_ < 0 && stage.position() == kTitle) titleMs_ = msSince(kStarted);
  }
  void report(std::ostream& out, const desktop::Renderer& renderer) const {
    out << std::fixed << std::setprecision(3);
    if (titleMs_ >= 0) out << "timing: start to title " << titleMs_ / 1000 << " s\n";
    line(out, "every display update", all_);
    line(out, "display updates on the field", field_);
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    // Linux gives ru_maxrss in kilobytes, hence 1024 here, while pictureBytes is divided by 1024
    // twice.
    out << std::setprecision(1) << "timing: peak resident memory " << use.ru_maxrss / 1024.0 << " MB, of which "
        << renderer.pictureBytes() / 1048576.0 << " MB decoded pictures at the end\n";
  }

 private:
  static constexpr int kTitle = 11, kField = 21;
  // Takes its own copy because it sorts, which leaves the caller's samples in drawing order.
  static void line(std::ostream& out, const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    // Both indices stay inside the list for any size above zero. With 20 samples the median is the
    // one at index 10 and the 90th percentile the one at index 18.
    out << "timing: " << what << ": " << ms.size() << ", median " << ms[ms.size() / 2] << " ms, mean "
        << sum / static_cast<double>(ms.size()) << " ms, 90th percentile " << ms[ms.size() * 9 / 10]
        << " ms, slowest " << ms.back() << " ms (pictures decode on first use)\n";
  }
  std::vector<double> all_, field_;
  double titleMs_ = -1;
};

// The renderer as the session's display: every display update is drawn.
class ScriptDisplay final : public platform::Display {
 public:
  ScriptDisplay(desktop::Renderer& renderer, desktop::Window& window, desktop::SdlAudio& audio, DrawTimes* times)
      : renderer_(renderer), window_(window), audio_(audio), times_(times) {}
  void present(const platform::Stage& stage) override {
    const auto began = std::chrono::steady_clock::now();
    renderer_.draw(stage);
    window_.present();
    // Measured before the event handling below, so a sample covers drawing and showing only.
    // times_ is null without --timing.
    if (times_) times_->add(stage, msSince(began));
    // Keep a visible window answering its desktop; a script takes no input.
    SDL_PumpEvents();
    // Pumped events are thrown away, since otherwise they would pile up in SDL's queue through a
    // long script.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    audio_.deliverEnded();
  }

 private:
  desktop::Renderer& renderer_;
  desktop::Window& window_;
  desktop::SdlAudio& audio_;
  DrawTimes* times_;
};

// Returns 1 when the set-up fails, 2 when the data directory or the script file is missing, and
// otherwise what the runner returns.
int runScript(const desktop::Options& o, const platform::Layout& layout) {
  std::filesystem::path dataDir = o.dataDir;
  bool ownDataDir = false;
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // then holds the real path.
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "error: cannot make a temporary directory\n";
      return 1;
    }
    dataDir = pattern;
    // Marks the directory for removal at the end; one given with --data is kept.
    ownDataDir = true;
  } else if (!std::filesystem::is_directory(dataDir)) {
    std::cerr << "error: no directory " << dataDir.string() << '\n';
    return 2;
  }

  int status = 0;
  {
    // The block around these objects ends before the clean-up, so the session, the audio, the
    // window and SDL are all closed when the directory is removed.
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
      DrawTimes times;
      ScriptDisplay display(renderer, *window, audio, o.timing ? &times : nullptr);
      driver::SessionOptions so;
      so.dataDir = dataDir;
      so.assetsDir = o.assetsDir;
      // A fixed default makes two runs of the same script draw the same random numbers.
      so.seed = o.seed.value_or(1);
      driver::Session session(so, layout, &audio, &display);
      // The queue comes from the session, and the session needs the audio, so the two are joined
      // only now. This must stay ahead of runner.run, because the first load needs the queue.
      audio.postTo(session.events());
      driver::ScriptRunner runner(session, std::cout, std::cerr);
      runner.setScreenshot([&](const std::string& path, std::string& error) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        // The stage is drawn afresh and saved before present, because SDL does not promise that a
        // drawn frame survives being presented.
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
      // Goes to standard error, which keeps the script's own standard output free of timings.
      if (o.timing) times.report(std::cerr, renderer);
    }
  }
  if (ownDataDir) {
    std::error_code ec;
    // With an error code this overload reports failure without throwing, and a directory left
    // behind does not change the exit status.
    std::filesystem::remove_all(dataDir, ec);
  }
  return status;
}

uint64_t systemSeed() {
  std::random_device device;
  // One draw fills the upper 32 bits and another the lower. The clock is mixed in because the
  // standard allows random_device to be deterministic.
  return (static_cast<uint64_t>(device()) << 32) ^ device() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int play(const desktop::Options& o, const platform::Layout& layout) {
  // Stops SDL from making touch events out of the mouse, so one click is not reported in both
  // forms.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SdlVideo video(false);
  if (!video.ok()) {
    std::cerr << "error: cannot start SDL: " << SDL_GetError() << '\n';
    return 1;
  }
  std::filesystem::path dataDir = o.dataDir;
  if (dataDir.empty()) {
    // SDL allocates this string and the caller must free it. On null, dataDir stays empty and the
    // check below ends the run.
    if (char* pref = SDL_GetPrefPath("", "harvest")) {
      dataDir = pref;
      SDL_free(pref);
    }
  }
  std::error_code ec;
  // The comma runs create_directories first and ignores its error; what counts is whether a
  // directory is there afterwards, so an existing one passes.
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
  // Has to come before game.start, as the audio needs its queue before the first load.
  audio.postTo(queue);
  platform::FileStorage storage(dataDir);
  desktop::SystemClock clock;
  // Tests whether a seed was given, not its value, so --seed 0 is honoured.
  platform::ScriptedRandom random(o.seed ? *o.seed : systemSeed());
  desktop::DesktopApplication app;
  platform::TimerService timers;
  // Gives the timers the current tick count before the game can start its first one.
  timers.setNow(static_cast<int64_t>(SDL_GetTicks64()));

  // Declared after everything it is handed, so it is destroyed first and its services outlive it.
  Game game(Platform{audio, storage, clock, random, app, timers, layout});
  game.start();
  desktop::GameLoop(*window, renderer, game, timers, queue, audio, app).run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // SDL_MAIN_HANDLED keeps this main as the real entry point, and SDL then expects this call
  // before SDL_Init.
  SDL_SetMainReady();
  std::string error;
  auto options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), HARVEST_ASSETS_DIR, error);
  if (!options) {
    std::cerr << "error: " << error << '\n' << desktop::usage();
    return 2;
  }
  // Answered before the layout is read, so help works without any assets.
  if (options->help) {
    std::cout << desktop::usage();
    return 0;
  }
  auto layout = harvest::loadGameLayout(options->assetsDir / "layout.txt", error);
  if (!layout) {
    // One complaint a line, each a line of the file where it can be said.
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) std::cerr << "error: " << line << '\n';
    return 1;
  }
  // The layout is lent by reference and lives here until either mode returns.
  return options->script.empty() ? play(*options, *layout) : runScript(*options, *layout);
}
