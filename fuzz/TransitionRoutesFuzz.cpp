// The transition route table ("TransitionRoutes" asset, TransitionRouteTable::Instance): any
// file ends as a table or none, never a crash; every route then builds a request whose
// durations are finite and not negative.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "ui/flow/GameTransitions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  namespace fs = std::filesystem;
  using namespace Quorvel::UI;
  // The route table is the runtime's: one runtime for the whole run, its table read afresh
  // for every input.
  static engine::Runtime runtime;
  static const fs::path root = [] {
    const fs::path r = fuzzsupport::ScratchFolder() / "assets";
    fs::create_directories(r / "config");
    engine::Resources::SetAssetsRoot(r);
    return r;
  }();
  {
    std::ofstream(root / "config" / "TransitionRoutes.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  engine::Resources::UnloadAll();
  TransitionRouteTable::ResetCache();
  TransitionRouteTable::Instance();
  for (const TransitionRoute route : {TransitionRoute::Play, TransitionRoute::WinToMenu, TransitionRoute::NextLevel,
                                      TransitionRoute::Replay, TransitionRoute::Home}) {
    const auto request = GameTransitions::ApplySpeed(GameTransitions::BuildRequest(route, nullptr));
    if (!std::isfinite(request.DurationOut) || !std::isfinite(request.DurationIn) || request.DurationOut < 0 ||
        request.DurationIn < 0) {
      std::abort();
    }
  }
  return 0;
}
