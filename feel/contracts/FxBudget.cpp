/*
 * Works out the limits in force from authored values and tier overrides. The three debris getters
 * share Combine, while Effective serves the concurrent-effect limit and has no fallback.
 */
#include "feel/contracts/FxBudget.h"

namespace Quorvel::Fx {

int FxBudget::Effective(int authored) {
  return (MaxConcurrentEffectsOverride >= 1 && MaxConcurrentEffectsOverride < authored) ? MaxConcurrentEffectsOverride
                                                                                       : authored;
}

// The fallback is chosen first, so an override can lower it too: (0, 16, 24) gives 16, while (10,
// 16, 24) stays 10.
int FxBudget::Combine(int authored, int over, int fallback) {
  const int value = authored < 1 ? fallback : authored;
  return (over >= 1 && over < value) ? over : value;
}

int FxBudget::EffectiveDebrisGroups() { return Combine(DebrisGroupsAuthored, DebrisGroupsOverride, DefaultDebrisGroups); }
int FxBudget::EffectiveDebrisBodies() { return Combine(DebrisBodiesAuthored, DebrisBodiesOverride, DefaultDebrisBodies); }
int FxBudget::EffectiveDebrisSpawnsPerFrame() {
  return Combine(DebrisSpawnsPerFrameAuthored, DebrisSpawnsPerFrameOverride, DefaultDebrisSpawnsPerFrame);
}

void FxBudget::Reset() {
  // 0 fails the "at least 1" test, which switches the override off.
  MaxConcurrentEffectsOverride = 0;
  MeshDebrisEnabled = true;
  DebrisGroupsOverride = 0;
  DebrisBodiesOverride = 0;
  DebrisSpawnsPerFrameOverride = 0;
  DebrisSleepPark = true;
  ImpactDetail = FxDetail::Full;
}

}  // namespace Quorvel::Fx
