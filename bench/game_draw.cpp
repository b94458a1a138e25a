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

void BM_DrawBusyGameLevel(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel_bench_game_draw_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "levels" / "Level1.json") << BusyLevel();
  Quorvel::App::GameWindowOptions options;
  options.realClock = false;
  options.fixedTiming = true;
  options.vsync = false;
  options.gui = false;
  options.run.levels = dir / "levels";
  options.run.level = 1;
  options.run.data = dir / "data";
  std::ostringstream err;
  {
    auto game = Quorvel::App::GameWindow::Open(options, err);
    if (!game) {
      state.SkipWithError(err.str().c_str());
    } else {
      for (int i = 0; i < 90; ++i) game->RunFrame();  // loaded, settled, programs built
      for (auto _ : state) {
        game->RunFrame();
      }
      state.counters["draws"] = game->Runner().Renderer().LastFrame().drawCalls;
      state.counters["shadow_casters"] = game->Runner().Renderer().LastFrame().shadowCasters;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_DrawBusyGameLevel)->Unit(benchmark::kMillisecond);

void BM_DrawBusiestShippedLevel(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel_bench_game_draw400_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data");
  Quorvel::App::GameWindowOptions options;
  options.realClock = false;
  options.fixedTiming = true;
  options.vsync = false;
  options.gui = false;
  options.run.level = 400;
  options.run.data = dir / "data";
  std::ostringstream err;
  {
    auto game = Quorvel::App::GameWindow::Open(options, err);
    if (!game) {
      state.SkipWithError(err.str().c_str());
    } else {
      for (int i = 0; i < 90; ++i) game->RunFrame();  // loaded, presented, programs built
      for (auto _ : state) {
        game->RunFrame();
      }
      engine::gl::GlCallCounter counter;
      game->RunFrame();
      const engine::gl::GlCallCounts& n = counter.Counts();
      state.counters["draws"] = n.drawCalls;
      state.counters["uniform_uploads"] = n.uniformUploads;
      state.counters["redundant_binds"] = n.redundantProgramBinds + n.redundantTextureBinds + n.redundantVertexArrayBinds;
      state.counters["shadow_casters"] = game->Runner().Renderer().LastFrame().shadowCasters;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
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
