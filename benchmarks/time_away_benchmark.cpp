// The longest replay that normal play asks for: a return after an 8-hour
// period that began at the last save and ended 8 hours before the return.
// It runs inside one display update, so it must stay well under 41.7 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "driver/session.h"
#include "field/time_away.h"
#include "platform/layout.h"

namespace {

using namespace harvest;

class FieldOnStage {
 public:
  FieldOnStage() {
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::string why;
    auto layout = platform::Layout::load(std::filesystem::path(HARVEST_ASSETS_DIR) / "layout.txt", why);
    if (!layout) throw std::runtime_error(why);
    layout_ = *layout;
    driver::SessionOptions options;
    options.dataDir = dir_;
    options.assetsDir = HARVEST_ASSETS_DIR;
    session_ = std::make_unique<driver::Session>(options, layout_);
    session_->start();
    session_->runUpdates(9);
    Game& g = game();
    // A new game's levels in the 8-hour period: spawn odds 5159, wither odds 23820.
    g.state.timeset = 5;
    g.state.hun = static_cast<double>(session_->wallClock()) + 8 * 3600 * 1000.0;
    g.sequence.moveTo(21, false);
    g.dispatch([] {});
  }
  ~FieldOnStage() {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Game& game() { return session_->game(); }

 private:
  std::filesystem::path dir_;
  platform::Layout layout_;
  std::unique_ptr<driver::Session> session_;
};

void BM_EightHoursOfGrowthThenEightOfWithering(benchmark::State& st) {
  FieldOnStage field;
  Game& g = field.game();
  GameState& s = g.state;
  for (auto _ : st) {
    s.k.fill(0);
    s.loop1 = 8 * 3600;
    s.loop2 = 8 * 3600;
    g.dispatch([&g] { replayTimeAway(g); });
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_EightHoursOfGrowthThenEightOfWithering)->Unit(benchmark::kMillisecond);

}  // namespace
