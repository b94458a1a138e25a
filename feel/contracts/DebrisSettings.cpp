/*
 * Clamps the debris values once, at construction, so code that reads them needs no checks of its
 * own. The two-value constructor leaves the rest at 0, which makes LidTotal() 0.
 */
#include "feel/contracts/DebrisSettings.h"

#include <algorithm>

namespace Quorvel::Fx {

namespace {
// NaN reads as 0 as well.
float AtLeastZero(float v) { return v > 0.0f ? v : 0.0f; }
}  // namespace

DebrisSettings::DebrisSettings(float groundHold, float groundHop)
    : GroundHold(AtLeastZero(groundHold)), GroundHop(AtLeastZero(groundHop)) {}

// The stagger passes AtLeastZero before std::min, which would let NaN through: 0.8 becomes 0.5,
// NaN becomes 0.
DebrisSettings::DebrisSettings(float groundHold, float groundHop, float lidLinger, float lidFade, float lidSpin,
                               float lidKick, float fadeStagger, float crumpleRollDamping, float crumpleSlideDamping)
    : GroundHold(AtLeastZero(groundHold)),
      GroundHop(AtLeastZero(groundHop)),
      LidLinger(AtLeastZero(lidLinger)),
      LidFade(AtLeastZero(lidFade)),
      LidSpin(AtLeastZero(lidSpin)),
      LidKick(AtLeastZero(lidKick)),
      FadeStagger(std::min(AtLeastZero(fadeStagger), 0.5f)),
      CrumpleRollDamping(AtLeastZero(crumpleRollDamping)),
      CrumpleSlideDamping(AtLeastZero(crumpleSlideDamping)) {}

}  // namespace Quorvel::Fx
