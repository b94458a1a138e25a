#pragma once
// The game's five named screen transitions over the transition kit's default service: each
// route is enabled or not by the route table, plays the table's preset, else the caller's,
// else its built-in request, scaled by the table's speed, and calls back with the handle when
// the screen is covered. A disabled route plays an invisible request whose covered step still
// runs, so the flow behind it works the same.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"
#include "kits/presentation/transitions/TransitionHandle.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "kits/presentation/transitions/TransitionRequest.h"

namespace Quorvel::UI {

namespace Tx = CoreModules::TransitionSystem;

enum class TransitionRoute : int { Play = 0, WinToMenu = 1, NextLevel = 2, Replay = 3, Home = 4 };
QV_ENUM_NAMES(TransitionRoute, Play, WinToMenu, NextLevel, Replay, Home)

// The optional "TransitionRoutes" asset: routes switched off, preset overrides and a speed.
class TransitionRouteTable {
 public:
  static constexpr const char* ResourceName = "TransitionRoutes";

  struct Entry {
    TransitionRoute Route = TransitionRoute::Play;
    bool Enabled = true;
    std::shared_ptr<const Tx::TransitionPreset> Preset;
  };

  bool AllEnabled = true;
  float SpeedScale = 1.0f;
  std::vector<Entry> _entries;

  // The current runtime's table (FlowServices): the asset, loaded on first access; a missing
  // one is remembered as missing. None without a runtime.
  static const TransitionRouteTable* Instance();
  // Tests and the composition: replaces the runtime's table (none: no table, no further load).
  static void SetInstance(std::optional<TransitionRouteTable> table);
  // Forgets the runtime's table so the next read loads again.
  static void ResetCache();
  // The preset library an asset entry's `Preset` key is looked up in when the asset loads
  // (none: every named preset is unknown; unset: the game's). Set it before the first read.
  static void SetLibrary(std::shared_ptr<const Tx::TransitionLibrary> library);
  static std::shared_ptr<const Tx::TransitionLibrary> Library();

  const Entry* Find(TransitionRoute route) const;
  bool IsEnabled(TransitionRoute route) const;
  std::shared_ptr<const Tx::TransitionPreset> PresetOverride(TransitionRoute route) const;

 private:
  // The library's preset under `name`; an unknown name warns once per load (listed in `unknown`).
  static std::shared_ptr<const Tx::TransitionPreset> ResolvePreset(const std::string& name,
                                                                   std::vector<std::string>& unknown);
};

class GameTransitions {
 public:
  using CoveredCallback = std::function<void(const std::shared_ptr<Tx::TransitionHandle>&)>;

  GameTransitions() = delete;

  static bool IsPlaying();
  static std::shared_ptr<Tx::TransitionHandle> PlayToGameplay(engine::Vector2 tapViewport, const Tx::TransitionPreset* preset,
                                                              CoveredCallback onCovered);
  static std::shared_ptr<Tx::TransitionHandle> WinToMenu(const Tx::TransitionPreset* preset, CoveredCallback onCovered);
  static std::shared_ptr<Tx::TransitionHandle> NextLevel(const Tx::TransitionPreset* preset, CoveredCallback onCovered);
  static std::shared_ptr<Tx::TransitionHandle> Replay(const Tx::TransitionPreset* preset, CoveredCallback onCovered);
  static std::shared_ptr<Tx::TransitionHandle> HomeToMenu(const Tx::TransitionPreset* preset, CoveredCallback onCovered);

  // The request a route plays (before the speed and the callbacks); exposed for tests.
  static Tx::TransitionRequest BuildRequest(TransitionRoute route, const Tx::TransitionPreset* preset,
                                            engine::Vector2 tapViewport = {0.5f, 0.5f});
  static Tx::TransitionRequest BuiltIn(TransitionRoute route);
  static Tx::TransitionRequest Invisible();
  // The game's named presets a "TransitionRoutes" entry may name: "Fade", "Iris" and "TapIris"
  // (a gradient wipe that, on the Play route, closes around the tapped button).
  static std::shared_ptr<const Tx::TransitionLibrary> PresetLibrary();
  // Multiplies both durations by the table's clamped speed (unless it is about 1).
  static Tx::TransitionRequest ApplySpeed(Tx::TransitionRequest request);
  // Tests: the sound hook is installed again on the next play.
  static void ResetAudioWiring();

 private:
  static std::shared_ptr<Tx::TransitionHandle> Run(TransitionRoute route, const Tx::TransitionPreset* preset,
                                                   engine::Vector2 tapViewport, CoveredCallback onCovered);
};

}  // namespace Quorvel::UI
