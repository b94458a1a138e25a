#pragma once
// What the screen flow keeps for one runtime: the coin overlay in its scene, the transition
// route table read from its assets (and the preset library it names presets from), the tap
// iris mask last built and whether the game's transition sounds are wired. It joins every
// runtime as the runtime is made and goes with it, so two runtimes in one process share none
// of it. The statics of CoinOverlayController, TransitionRouteTable, TapIrisMask and
// GameTransitions find it through the current runtime; without a runtime they keep nothing.

#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"
#include "ui/flow/GameTransitions.h"

namespace engine {
class Texture2D;
}

namespace Quorvel::UI {

class CoinOverlayController;

class FlowServices final : public engine::RuntimeExtension {
 public:
  explicit FlowServices(engine::Runtime& runtime);

  // The current runtime's; null without a runtime.
  static FlowServices* Current();

  // The first coin overlay created in this runtime, while it lives.
  engine::Handle<CoinOverlayController> overlay;

  // The route table: searched once, then the table or none.
  bool routesSearched = false;
  std::optional<TransitionRouteTable> routes;
  // The library route entries name presets from; unset: the game's (GameTransitions::PresetLibrary).
  std::optional<std::shared_ptr<const Tx::TransitionLibrary>> presetLibrary;

  // The last tap iris mask and the (quantised) tap and aspect it was built for.
  std::shared_ptr<engine::Texture2D> irisMask;
  engine::Vector3 irisKey;

  bool transitionAudioWired = false;
};

}  // namespace Quorvel::UI
