#pragma once
// The feel director as the gameplay controller composes it: the controller's stage bodies
// for the slow-motion interpolation, its profile database for the legacy heavy-break rule,
// and the effect service the controller registered (IFxService) unless one is given.

#include <memory>

#include "feel/director/FeelDirector.h"

namespace Quorvel::Objects {
class IStageBodies;
class ObjectProfileDatabase;
}  // namespace Quorvel::Objects

namespace Quorvel::Flow {

struct GameplayFeelParts {
  std::shared_ptr<const Feel::GameplayFeelConfig> config;  // null: the code defaults
  Core::IEventBus* bus = nullptr;
  Objects::IStageBodies* bodies = nullptr;                    // null: no body is interpolated
  const Objects::ObjectProfileDatabase* profiles = nullptr;  // the heavy-break rule of weightless objects
  Feel::ICameraShake* shake = nullptr;                        // null: the do-nothing shake
  Feel::ICameraFovImpulse* fov = nullptr;                     // null: the do-nothing impulse
  Feel::ISfxOutput* sfxOutput = nullptr;                      // null: the audio kit
  Fx::IFxService* fx = nullptr;                               // null: the registered IFxService, if any
};

class GameplayFeel final : public Feel::FeelDirector {
 public:
  explicit GameplayFeel(const GameplayFeelParts& parts);
};

}  // namespace Quorvel::Flow
