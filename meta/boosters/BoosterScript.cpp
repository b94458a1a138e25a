/*
 * Turns a JSON text or file into a time-ordered list of booster activations, then plays that list
 * against the booster service. The loader checks that the file exists and its size before reading,
 * and hands the text to the parser, which drops unusable entries one by one. The player keeps an
 * index into the sorted list and moves it forward as level time passes, so its entries must
 * already be in time order.
 */
#include "meta/boosters/BoosterScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/format/Format.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "meta/boosters/BoosterConfig.h"

namespace Quorvel::Boosters {

namespace {

std::string Lower(std::string text) {
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void Skip(std::size_t index, const std::string& why) {
  engine::Log::Warning(engine::Format("[Boosters] Booster script entry {0} skipped: {1}.", index, why));
}

}  // namespace

bool BoosterScript::TryParseName(const std::string& name, BoosterId& out) {
  const std::string wanted = Lower(name);
  for (BoosterId id : BoosterIds::All) {
    // Names come from formatting the id itself, so "bomb" and "BOMB" both match Bomb. On a miss,
    // out keeps its old value.
    if (Lower(engine::Format("{0}", id)) == wanted) {
      out = id;
      return true;
    }
  }
  return false;
}

bool BoosterScript::Parse(const std::string& text, std::vector<ScriptedBooster>& out, std::string& problem) {
  // Cleared first, so a rejected text leaves an empty list; a LoadFile that fails before reaching
  // here leaves the caller's list untouched.
  out.clear();
  nlohmann::json json;
  std::string error;
  if (!engine::JsonReader::TryParse(text, json, error, engine::JsonLimits{.maxDepth = MaxDepth, .maxBytes = MaxBytes})) {
    problem = "not JSON: " + error;
    return false;
  }
  if (!json.is_array()) {
    problem = "not a list of {\"t\": seconds, \"booster\": name}";
    return false;
  }
  for (std::size_t i = 0; i < json.size(); ++i) {
    // The cap counts accepted entries, not list positions: with 5 bad entries among the first
    // 1005, reading stops at index 1005.
    if (out.size() >= MaxEntries) {
      engine::Log::Warning(engine::Format("[Boosters] Booster script has more than {0} entries; the rest are skipped.",
                                          MaxEntries));
      break;
    }
    const nlohmann::json& entry = json[i];
    if (!entry.is_object()) {
      Skip(i, "not an object");
      continue;
    }
    const auto t = entry.find("t");
    // The order of the tests matters: the iterator and the type are checked before the value is
    // read as a double.
    if (t == entry.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0.0) {
      Skip(i, "needs a time \"t\" of 0 or more seconds");
      continue;
    }
    const auto name = entry.find("booster");
    BoosterId id{};
    if (name == entry.end() || !name->is_string() || !TryParseName(name->get<std::string>(), id)) {
      Skip(i, "needs a \"booster\" named BigCannon, InfiniteAmmo, TripleShot, RocketStrike or Bomb");
      continue;
    }
    out.push_back({t->get<double>(), id});
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptedBooster& a, const ScriptedBooster& b) { return a.t < b.t; });
  return true;
}

bool BoosterScript::LoadFile(const std::filesystem::path& file, std::vector<ScriptedBooster>& out,
                             std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    problem = "no file " + file.string();
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > MaxBytes) {
    problem = engine::Format("the file is larger than {0} bytes", MaxBytes);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    problem = "cannot read " + file.string();
    return false;
  }
  return Parse(text.str(), out, problem);
}

int BoosterScriptPlayer::Advance(double seconds, IBoosterService& hub) {
  int accepted = 0;
  // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet still
  // fire an entry set for 1.0.
  while (_next < _entries.size() && _entries[_next].t <= seconds + 1e-9) {
    // The index moves on before the attempt, so a refused entry is not tried again until Restart.
    const ScriptedBooster& entry = _entries[_next++];
    if (hub.TryActivate(entry.booster)) {
      ++accepted;
    } else {
      engine::Log::Info(engine::Format("[Boosters] Scripted {0} at {1:F3} s refused.", entry.booster, entry.t));
    }
  }
  return accepted;
}

}  // namespace Quorvel::Boosters
