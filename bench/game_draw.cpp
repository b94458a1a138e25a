// Frame time of the game in its window on a busy level: three tables of mixed objects (36
// of them, every classic type), the cannon, lit with one shadow map, at the window's
// default size (Mesa's llvmpipe under Xvfb); and the busiest shipped level (400) in play,
// with what a frame sends the driver (draws, uniform uploads, binds) beside its time. Needs a
// display; without one it says so and exits 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GameWindow.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GlCallCounter.h"

namespace {

const int Types[] = {1, 2, 3, 11, 12, 13, 14, 15, 16, 21, 22, 41, 42, 51, 61, 62, 71};

std::string BusyLevel() {
  std::ostringstream s;
  s << R"({"levelIndex": 1, "moveCount": 9, "difficulty": 0, "stages": [{"objects": [)";
  int n = 0;
  for (int table = 1; table <= 3; ++table) {
    for (int i = 0; i < 12; ++i) {
      const float x = -2.75f + 1.1f * static_cast<float>(i % 6);
      const float y = 0.5f + static_cast<float>(i / 6);
      s << (n ? ", " : "") << R"({"tableId": )" << table << R"(, "type": )" << Types[n % std::size(Types)]
        << R"(, "size": {"x": 1, "y": 1, "z": 1}, "pos": {"x": )" << x << R"(, "y": )" << y
        << R"(, "z": -0.5}, "rot": {"x": 0, "y": 0, "z": 0, "w": 1}})";
      ++n;
    }
  }
  s << R"(], "tables": [)";
  for (int table = 1; table <= 3; ++table) {
    s << (table > 1 ? ", " : "") << R"({"id": )" << table << R"(, "pos": {"x": 0, "y": )" << 1.5f + 1.5f * table
      << R"(, "z": )" << 3 + 4 * table
      << R"(}, "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scl": {"x": 1, "y": 1, "z": 1}, "dim": {"x": 6.5, "y": 2, "z": -0.5}})";
  }
  s << R"(], "blockers": []}]})";
  return s.str();
}

// Opens the game on `level` (of the folder `dir`/levels when it exists), lets it settle
// (loaded, presented, programs built), times its frames, then hands it to `report`.
template <class Report>
void TimeGameFrames(benchmark::State& state, const std::filesystem::path& dir, int level, Report report) {
  std::filesystem::create_directories(dir / "data");
  Quorvel::App::GameWindowOptions options;
  options.realClock = false;
  options.fixedTiming = true;
  options.vsync = false;
  options.gui = false;
  if (std::filesystem::exists(dir / "levels")) options.run.levels = dir / "levels";
  options.run.level = level;
  options.run.data = dir / "data";
  std::ostringstream err;
  {
    auto game = Quorvel::App::GameWindow::Open(options, err);
    if (!game) {
      state.SkipWithError(err.str().c_str());
    } else {
      for (int i = 0; i < 90; ++i) game->RunFrame();
      for (auto _ : state) {
        game->RunFrame();
      }
      report(*game);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

std::filesystem::path BenchFolder(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
}

void BM_DrawBusyGameLevel(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto dir = BenchFolder("quorvel_bench_game_draw");
  std::filesystem::create_directories(dir / "levels");
  std::ofstream(dir / "levels" / "Level1.json") << BusyLevel();
  TimeGameFrames(state, dir, 1, [&](Quorvel::App::GameWindow& game) {
    state.counters["draws"] = game.Runner().Renderer().LastFrame().drawCalls;
    state.counters["shadow_casters"] = game.Runner().Renderer().LastFrame().shadowCasters;
  });
}
BENCHMARK(BM_DrawBusyGameLevel)->Unit(benchmark::kMillisecond);

void BM_DrawBusiestShippedLevel(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  TimeGameFrames(state, BenchFolder("quorvel_bench_game_draw400"), 400, [&](Quorvel::App::GameWindow& game) {
    engine::gl::GlCallCounter counter;
    game.RunFrame();
    const engine::gl::GlCallCounts& n = counter.Counts();
    state.counters["draws"] = n.drawCalls;
    state.counters["uniform_uploads"] = n.uniformUploads;
    state.counters["redundant_binds"] = n.redundantProgramBinds + n.redundantTextureBinds + n.redundantVertexArrayBinds;
    state.counters["buffer_uploads"] = n.bufferUploads;
    state.counters["buffer_bytes"] = static_cast<double>(n.bufferUploadBytes);
    state.counters["shadow_casters"] = game.Runner().Renderer().LastFrame().shadowCasters;
  });
}
BENCHMARK(BM_DrawBusiestShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::puts("bench_game_draw: needs a display (run it under xvfb-run -a); skipped");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
