#pragma once
// A scripted list of booster activations for headless runs: a JSON list of
// {"t": seconds from the level's start, "booster": "<BoosterId name>"}. The text is read
// through the engine's limited JSON reader; a bad entry is logged and skipped, and the list
// is capped. The player fires each entry once its time has come.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BoosterId.h"
#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Boosters {

struct ScriptedBooster {
  double t = 0.0;
  BoosterId booster = BoosterId::BigCannon;
};

class BoosterScript {
 public:
  static constexpr std::size_t MaxBytes = 256 * 1024;
  static constexpr std::size_t MaxEntries = 1000;
  static constexpr std::size_t MaxDepth = 8;

  // The entries in time order (ties keep their order); false, with a one-line problem, when
  // the text is not a JSON list at all. Bad entries are logged and skipped.
  static bool Parse(const std::string& text, std::vector<ScriptedBooster>& out, std::string& problem);
  // A booster by its enumeration name, ignoring case.
  static bool TryParseName(const std::string& name, BoosterId& out);
  // Reads and parses a file of at most MaxBytes.
  static bool LoadFile(const std::filesystem::path& file, std::vector<ScriptedBooster>& out, std::string& problem);
};

class BoosterScriptPlayer {
 public:
  BoosterScriptPlayer() = default;
  explicit BoosterScriptPlayer(std::vector<ScriptedBooster> entries) : _entries(std::move(entries)) {}

  // From the first entry again, for a new level attempt.
  void Restart() { _next = 0; }
  // Fires, in order, every entry due by `secondsSinceLevelStart`; a refused activation is
  // logged. Answers how many were accepted.
  int Advance(double secondsSinceLevelStart, IBoosterService& hub);
  bool Finished() const { return _next >= _entries.size(); }
  const std::vector<ScriptedBooster>& Entries() const { return _entries; }

 private:
  std::vector<ScriptedBooster> _entries;
  std::size_t _next = 0;
};

}  // namespace Quorvel::Boosters
