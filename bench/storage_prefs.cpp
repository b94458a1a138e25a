// The stored preferences with 60 000 entries (a player's file grown by years of keys, or an
// edited one): the JSON reader's parse of the file's text (and of a flat object of as many
// members), loading it into the store, and saving it after one change (the text built and
// written atomically, flushed to disk).
// Each stays linear in the entry count; the argument is the entry count. The file lives in
// /dev/shm when the machine has it, so the flush measures the store, not a disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace {

namespace fs = std::filesystem;
using engine::StoredPreferences;

class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "qv-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

// A store of `count` entries of the three kinds, saved to `file`; answers its text.
std::string Fill(const fs::path& file, int count) {
  StoredPreferences::UseFileBackend(file);
  StoredPreferences::DeleteAll();
  for (int i = 0; i < count; ++i) {
    const std::string key = "qv.bench.entry_" + std::to_string(i);
    switch (i % 3) {
      case 0: StoredPreferences::SetInt(key, i * 7); break;
      case 1: StoredPreferences::SetFloat(key, static_cast<float>(i) / 8.0f); break;
      default: StoredPreferences::SetString(key, "value " + std::to_string(i)); break;
    }
  }
  StoredPreferences::Save();
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ParseEach(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    nlohmann::ordered_json j;
    std::string error;
    if (!engine::JsonReader::TryParse(text, j, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(j);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_JsonReaderParse(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Scratch scratch;
  const std::string text = Fill(scratch.Folder() / "preferences.json", static_cast<int>(state.range(0)));
  StoredPreferences::UseMemoryBackend();
  ParseEach(state, text);
}

// One flat object of that many members, {"member_0": 0, ...}: the reader alone.
void BM_JsonReaderParseFlat(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += (i ? ", \"member_" : "\"member_") + std::to_string(i) + "\": " + std::to_string(i);
  text += "}";
  ParseEach(state, text);
}

void BM_PreferencesLoad(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Scratch scratch;
  const fs::path file = scratch.Folder() / "preferences.json";
  Fill(file, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StoredPreferences::UseFileBackend(file);  // read lazily, on the first use
    benchmark::DoNotOptimize(StoredPreferences::GetInt("qv.bench.entry_0", -1));
    state.PauseTiming();
    StoredPreferences::UseMemoryBackend();
    state.ResumeTiming();
  }
  if (StoredPreferences::GetInt("qv.bench.entry_0", -1) != -1) state.SkipWithError("the memory backend read the file");
}

void BM_PreferencesSave(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Scratch scratch;
  const fs::path file = scratch.Folder() / "preferences.json";
  Fill(file, static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    StoredPreferences::SetInt("CoinKey", ++round);
    if (!StoredPreferences::Save()) state.SkipWithError("the save failed");
  }
  StoredPreferences::UseMemoryBackend();
}

BENCHMARK(BM_JsonReaderParse)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonReaderParseFlat)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreferencesLoad)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreferencesSave)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
