// The configuration reader: any asset text overrides what it can and keeps every other
// default, never a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzconfig {

enum class Tier { Low = 0, Mid = 1, High = 2 };

struct Band {
  int minLevel = 1;
  float scale = 1.0f;
};

// The fields cover the kinds of value the reader has to convert: numbers, a flag, text, an enum, a
// list of structs, a map and nested lists.
struct FuzzConfig {
  int targetFps = 60;
  float slowMo = 0.25f;
  double gravity = -9.81;
  bool shadows = true;
  unsigned budget = 5;
  std::string label = "default";
  Tier tier = Tier::Mid;
  std::vector<Band> bands = {Band{}};
  std::map<std::string, int> caps;
  std::vector<std::vector<float>> curves;
};

// Both lists name every field of their struct; a new field has to be added here as well.
QV_CONFIG_FIELDS(Band, minLevel, scale);
QV_CONFIG_FIELDS(FuzzConfig, targetFps, slowMo, gravity, shadows, budget, label, tier, bands, caps, curves);

}  // namespace fuzzconfig

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  namespace fs = std::filesystem;
  // Runs once per process; later inputs reuse the folder and overwrite the same file.
  static const fs::path root = [] {
    const fs::path r = fuzzsupport::ScratchFolder() / "assets";
    fs::create_directories(r / "config");
    engine::Resources::SetAssetsRoot(r);
    return r;
  }();
  { std::ofstream(root / "config" / "Fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size)); }
  // The name stays the same for each input, so whatever was loaded before is dropped first and the
  // new bytes are read.
  engine::Resources::UnloadAll();
  fuzzconfig::FuzzConfig config;
  // The result is ignored because a refused text is a normal outcome.
  engine::Resources::TryLoadConfig("Fuzz", config);
  return 0;
}
