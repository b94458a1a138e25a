// The headless program's --taps and --boosters files: any text ends as a list in time order
// or a one-line problem, never a crash. Both are JSON lists of timed entries, so each input
// goes through both readers.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "fuzz/FuzzSupport.h"
#include "meta/boosters/BoosterScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  std::vector<Quorvel::App::ScriptedTap> taps;
  std::string problem;
  if (Quorvel::App::Headless::ParseTaps(text, taps, problem)) {
    if (!problem.empty() || taps.size() > 10000) std::abort();
    for (std::size_t i = 0; i < taps.size(); ++i) {
      if (!std::isfinite(taps[i].t) || taps[i].t < 0.0f) std::abort();
      if (i > 0 && taps[i].t < taps[i - 1].t) std::abort();
    }
  } else if (problem.empty()) {
    std::abort();
  }

  std::vector<Quorvel::Boosters::ScriptedBooster> boosters;
  problem.clear();
  if (Quorvel::Boosters::BoosterScript::Parse(text, boosters, problem)) {
    if (boosters.size() > Quorvel::Boosters::BoosterScript::MaxEntries) std::abort();
    for (std::size_t i = 0; i < boosters.size(); ++i) {
      if (!std::isfinite(boosters[i].t) || boosters[i].t < 0.0) std::abort();
      if (i > 0 && boosters[i].t < boosters[i - 1].t) std::abort();
    }
  } else if (problem.empty()) {
    std::abort();
  }
  return 0;
}
