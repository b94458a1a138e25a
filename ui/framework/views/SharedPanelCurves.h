#pragma once
// The panels' shared opening ease of the Scale style. The keys come from the asset
// "SharedPanelCurves" (a curve's key list); without it the code default rises 0 -> 1.

#include "engine/math/Curve.h"

struct SharedPanelCurves {
  engine::Curve openCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};
