#pragma once
// Gameplay's sounds as the feel layer plays them: shots, hits, breaks, surfaces, the level's
// outcome and presentation, boosters, and the mixer's snapshot.

#include "core/BoosterId.h"
#include "core/ObjectType.h"
#include "core/ShotSpec.h"
#include "core/Signals.h"
#include "engine/format/EnumNames.h"

namespace Quorvel::Feel {

enum class SfxMixState : int { Gameplay = 0, Win = 1, Fail = 2 };
QV_ENUM_NAMES(SfxMixState, Gameplay, Win, Fail)

class IGameplaySfx {
 public:
  virtual ~IGameplaySfx() = default;
  virtual void PlayShot(Gameplay::ShotKind kind) = 0;
  virtual void PlayHit(Objects::ObjectFamily family, bool firstHit) = 0;
  virtual void PlayBreak(Objects::ObjectFamily family, int comboIndex) = 0;
  virtual void PlaySurface(Signals::SurfaceKind kind) = 0;
  virtual void PlayLevelWon() = 0;
  virtual void PlayLevelLost() = 0;
  virtual void PlayLevelPresented() = 0;
  virtual void PlayBoosterActivated(Boosters::BoosterId booster) = 0;
  virtual void PlayBoosterLaunched(Boosters::BoosterId booster, int salvoIndex) = 0;
  virtual void PlayBoosterDetonated(Boosters::BoosterId booster) = 0;
  virtual void SetMixState(SfxMixState state) = 0;
};

}  // namespace Quorvel::Feel
