#pragma once
// Small helpers the gesture components share for the records they fill.

#include <memory>

#include "engine/math/Vector.h"
#include "input/core/PayloadRecycler.h"

namespace CoreModules::InputManagerSystem::detail {

// A pooled finger record with the id, position and start time filled, the rest at defaults.
inline std::shared_ptr<InputData> FingerRecord(PayloadRecords& records, int fingerID, engine::Vector2 position, float startTime) {
  std::shared_ptr<InputData> input = records.Inputs.Get();
  input->FingerID = fingerID;
  input->ScreenPosition = position;
  input->StartTime = startTime;
  return input;
}

// The vector divided by its length, or zero when that is 0.00001 or less.
inline engine::Vector2 NormalizedOrZero(engine::Vector2 v) {
  const float m = v.magnitude();
  return m > 0.00001f ? engine::Vector2(v / m) : engine::Vector2::zero();
}

}  // namespace CoreModules::InputManagerSystem::detail
