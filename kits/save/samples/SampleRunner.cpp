// Runs the save kit's sample scenes headless, one after another, in the order a player
// would meet them (several starts where a sample's story needs them), and prints every
// log line they write. The clock is the headless manual clock: the output is the same on
// every run. Usage: kit_save_samples <scratch folder for the persistent data>

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/save/SLS.h"
#include "kits/save/samples/DataSamples.h"
#include "kits/save/samples/GenreSamples.h"

using namespace CoreModules::SaveLoadSystem::Samples;

namespace {

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Information: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
    case engine::LogLevel::Exception: return "exception";
  }
  return "?";
}

// One start of a sample: a new object, its first frame, then the caller's buttons.
template <class T, class Buttons>
void Play(engine::Runtime& runtime, const char* title, Buttons&& buttons) {
  std::cout << "== " << title << "\n";
  engine::Object& object = engine::Object::Create(title);
  T& sample = object.AddComponent<T>();
  runtime.Step();
  buttons(sample);
  engine::Object::Destroy(object);
  runtime.Step();
}
template <class T>
void Play(engine::Runtime& runtime, const char* title) {
  Play<T>(runtime, title, [](T&) {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: kit_save_samples <scratch folder>\n";
    return 2;
  }
  engine::Log::SetEchoToStderr(false);
  engine::Log::AddSink([](const engine::LogEntry& e) { std::cout << LevelName(e.level) << ": " << e.message << "\n"; });
  engine::StoredPreferences::UseMemoryBackend();
  engine::PersistentData::SetRoot(argv[1]);

  engine::Runtime runtime;
  engine::ManualClock& clock = *runtime.ManualClockOrNull();
  auto later = [&](double seconds) { clock.SetUtcTicks(clock.UtcTicks() + static_cast<std::int64_t>(seconds * 1e7)); };

  Play<SaveLoadSampleUsage>(runtime, "SaveLoadSampleUsage", [](SaveLoadSampleUsage& s) { s.DeleteSaves(); });

  Play<Strategy::StrategySimSample>(runtime, "StrategySimSample");
  later(10.4);
  Play<Strategy::StrategySimSample>(runtime, "StrategySimSample", [](auto& s) { s.Clear(); });
  Play<Strategy::StrategySimSample>(runtime, "StrategySimSample");

  for (int i = 0; i < 3; ++i) Play<Roguelike::RoguelikeSample>(runtime, "RoguelikeSample");

  Play<Puzzle::PuzzleSaveSample>(runtime, "PuzzleSaveSample");  // no level table: it says so
  engine::Object& puzzleObject = engine::Object::Create("PuzzleSaveSample");
  puzzleObject.SetActive(false);
  auto& puzzle = puzzleObject.AddComponent<Puzzle::PuzzleSaveSample>();
  puzzle.levelTable = std::make_shared<Puzzle::PuzzleLevelTable>();
  std::cout << "== PuzzleSaveSample\n";
  puzzleObject.SetActive(true);
  runtime.Step();
  puzzle.CompleteLevel(0, 250);
  puzzle.CompleteLevel(29, 300);
  puzzle.CompleteLevel(29, 50);
  puzzle.CompleteLevel(30, 999);
  engine::Object::Destroy(puzzleObject);
  runtime.Step();

  Play<Idle::IdleSaveSample>(runtime, "IdleSaveSample");
  later(20 * 3600.0);
  Play<Idle::IdleSaveSample>(runtime, "IdleSaveSample");

  Play<Casual::CasualSaveSample>(runtime, "CasualSaveSample", [](auto& s) { s.OnRunFinished(1200, 30); });
  Play<Casual::CasualSaveSample>(runtime, "CasualSaveSample", [](auto& s) { s.OnRunFinished(800, 5); });

  Play<Action::ActionSaveSample>(runtime, "ActionSaveSample", [](Action::ActionSaveSample& s) {
    s.SaveCheckpoint("cp1");
    s.Stats().hp = 1;
    s.Items().items.clear();
    s.LoadCheckpoint("cp1");
    s.LoadCheckpoint("never");
    s.ListSaves();
  });

  Play<DataTypes::DataTypesSaveSample>(runtime, "DataTypesSaveSample", [](auto& s) { s.Clear(); });

  Play<Racing::RacingSample>(runtime, "RacingSample");
  Play<Racing::RacingSample>(runtime, "RacingSample", [](auto& s) { s.Clear(); });
  Play<Racing::RacingSample>(runtime, "RacingSample");
  CoreModules::SaveLoadSystem::SLS::Reset();
  return 0;
}
