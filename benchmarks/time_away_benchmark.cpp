// The time-away replay runs inside one display update, so it must stay
// well under 41.7 ms whatever it replays. These time single replays: the
// longest that normal play asks for, and one from a damaged save.
//
// Each benchmark runs one replay per iteration, in many repetitions, and
// reports the spread of single replays (min, median, max) beside the mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/session.h"
#include "field/time_away.h"
#include "platform/layout.h"

namespace {

using namespace harvest;

constexpr double kEightHours = 8 * 3600;
constexpr int32_t kWithered = 2;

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
  platform::ScriptedRandom& random() { return session_->random(); }

  void replay(double growth, double withering) {
    Game& g = game();
    g.state.loop1 = growth;
    g.state.loop2 = withering;
    g.dispatch([&g] { replayTimeAway(g); });
  }

 private:
  std::filesystem::path dir_;
  platform::Layout layout_;
  std::unique_ptr<driver::Session> session_;
};

bool anyEmpty(const GameState& s) {
  return std::any_of(s.k.begin() + 1, s.k.end(), [](int32_t kind) { return kind == 0; });
}

// Min and max of the single replays, beside the mean and median.
benchmark::internal::Benchmark* spread(benchmark::internal::Benchmark* b) {
  return b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(60)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly(true);
}

// The common return: eight hours of growth from an empty field, then eight
// hours of withering.
void BM_EightHoursOfGrowthThenEightOfWithering(benchmark::State& st) {
  FieldOnStage field;
  GameState& s = field.game().state;
  for (auto _ : st) {
    s.k.fill(0);
    field.replay(kEightHours, kEightHours);
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_EightHoursOfGrowthThenEightOfWithering)->Apply([](auto* b) { spread(b); });

// Normal play's longest growth: one slot never sprouts in the whole
// 8-hour window (about one return in ten), so all 28,800 passes run. The
// seeds are ones whose real draws give that.
void BM_FullGrowthWindowWithASlotThatNeverSprouts(benchmark::State& st) {
  FieldOnStage field;
  GameState& s = field.game().state;
  std::vector<uint64_t> seeds;
  for (uint64_t seed = 1; seeds.size() < 8 && seed < 1000; ++seed) {
    field.random().reseed(seed);
    s.k.fill(0);
    field.replay(kEightHours, 0);
    if (anyEmpty(s)) seeds.push_back(seed);
  }
  if (seeds.empty()) throw std::runtime_error("no seed leaves a slot empty");
  size_t i = 0;
  for (auto _ : st) {
    st.PauseTiming();
    field.random().reseed(seeds[i++ % seeds.size()]);
    s.k.fill(0);
    st.ResumeTiming();
    field.replay(kEightHours, 0);
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_FullGrowthWindowWithASlotThatNeverSprouts)->Apply([](auto* b) { spread(b); });

// Nothing sprouts at all in the 8-hour window: every one of the 777,600
// draws misses.
void BM_FullGrowthWindowWithNothingSprouting(benchmark::State& st) {
  FieldOnStage field;
  GameState& s = field.game().state;
  for (auto _ : st) {
    st.PauseTiming();
    s.k.fill(0);
    field.random().clearQueue();
    for (int64_t n = 0; n < 27 * kMaxGrowthPasses; ++n) field.random().queue(0.0);
    st.ResumeTiming();
    field.replay(kEightHours, 0);
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_FullGrowthWindowWithNothingSprouting)->Apply([](auto* b) { spread(b); });

// Normal play's longest withering: a full field left for a week with the
// slowest odds normal play gives (period 5, facility 10, secretary 4).
void BM_AWeekOfWitheringAtTheSlowestOdds(benchmark::State& st) {
  FieldOnStage field;
  GameState& s = field.game().state;
  for (auto _ : st) {
    st.PauseTiming();
    s.k.fill(3);
    s.karerukakuritu = 8000 + 100 + 40 - 200 + 16000;
    st.ResumeTiming();
    field.replay(0, 7 * 24 * 3600);
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_AWeekOfWitheringAtTheSlowestOdds)->Apply([](auto* b) { spread(b); });

// A damaged save: a secretary number far out of range makes wither odds of
// about two billion, which hardly ever fire, over a full field left for a
// year; and the same for the spawn odds over an empty one.
void BM_DamagedSaveWithOddsThatHardlyEverFire(benchmark::State& st) {
  FieldOnStage field;
  GameState& s = field.game().state;
  for (auto _ : st) {
    st.PauseTiming();
    s.k.fill(0);
    s.hasseikakuritu = 2'000'000'000;
    s.karerukakuritu = 2'000'000'000;
    st.ResumeTiming();
    field.replay(kEightHours, 0);
    st.PauseTiming();
    s.k.fill(3);
    st.ResumeTiming();
    field.replay(0, 365.0 * 24 * 3600);
    benchmark::DoNotOptimize(s.k);
  }
}
BENCHMARK(BM_DamagedSaveWithOddsThatHardlyEverFire)->Apply([](auto* b) { spread(b); });

}  // namespace
