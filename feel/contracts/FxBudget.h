#pragma once
// The effect and debris budgets: the values authored in the gameplay configuration and
// the overrides of the current quality tier, which can only lower them. Process-wide;
// never cleared by a load hook. Main thread only.

#include "feel/contracts/FxTypes.h"

namespace Quorvel::Fx {

class FxBudget {
 public:
  static constexpr int DefaultDebrisGroups = 24;
  static constexpr int DefaultDebrisBodies = 120;
  static constexpr int DefaultDebrisSpawnsPerFrame = 3;

  static inline int MaxConcurrentEffectsOverride = 0;  // below 1: none
  static inline bool MeshDebrisEnabled = true;
  static inline int DebrisGroupsAuthored = DefaultDebrisGroups;
  static inline int DebrisBodiesAuthored = DefaultDebrisBodies;
  static inline int DebrisSpawnsPerFrameAuthored = DefaultDebrisSpawnsPerFrame;
  static inline int DebrisGroupsOverride = 0;
  static inline int DebrisBodiesOverride = 0;
  static inline int DebrisSpawnsPerFrameOverride = 0;
  static inline bool DebrisSleepPark = true;
  static inline FxDetail ImpactDetail = FxDetail::Full;

  // `authored`, lowered to the tier override when that is at least 1 and smaller.
  static int Effective(int authored);
  // `authored` (`fallback` when below 1), then lowered to `over` when that is at least 1
  // and smaller.
  static int Combine(int authored, int over, int fallback);
  static int EffectiveDebrisGroups();
  static int EffectiveDebrisBodies();
  static int EffectiveDebrisSpawnsPerFrame();
  // Every tier override and switch back to its initial value; the authored values stay.
  static void Reset();
};

}  // namespace Quorvel::Fx
