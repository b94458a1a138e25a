/*
 * Gives gesture payloads their derived readings, such as angles, progress and dominant gesture,
 * and the resets that make them reusable. Most resets set the nested record pointers aside,
 * restore the other fields to their defaults, then put the pointers back and reset those records
 * in place. A recycled payload therefore keeps its records, and anyone else holding the same
 * record sees it cleared as well.
 */
#include "input/core/GesturePayloads.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace CoreModules::InputManagerSystem {

namespace {

constexpr float kRadToDeg = 57.29578f;

engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? engine::Vector2(v.x / m, v.y / m) : engine::Vector2::zero();
}

// Removes or adds whole turns until the angle lies within -180 to 180, both ends included: 190
// becomes -170 and 540 becomes 180.
float WrapTo180(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

// Clears the record the pointer refers to without replacing it; a null pointer stays null.
void ResetRecord(std::shared_ptr<InputData>& record) {
  if (record) record->Reset();
}

}  // namespace

void TapData::Reset() {
  ResetRecord(InputData);
  TapCount = 0;
  TapDuration = 0.0f;
}

engine::Vector2 DragData::GetDirection() const { return NormalizedOrZero(TotalDelta); }

void DragData::Reset() {
  // The pointer has to be moved out first, because assigning a fresh DragData overwrites every
  // member, this one included.
  auto keep = std::move(InputData);
  *this = DragData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

bool SwipeData::IsCardinalDirection() const {
  using D = CoreModules::InputManagerSystem::SwipeDirection;
  return SwipeDirection == D::Up || SwipeDirection == D::Down || SwipeDirection == D::Left || SwipeDirection == D::Right;
}

bool SwipeData::IsDiagonalDirection() const {
  using D = CoreModules::InputManagerSystem::SwipeDirection;
  return SwipeDirection == D::UpLeft || SwipeDirection == D::UpRight || SwipeDirection == D::DownLeft ||
         SwipeDirection == D::DownRight;
}

// Degrees from -180 to 180. A zero Direction gives 0, the same as a swipe along positive x.
float SwipeData::GetAngle() const { return std::atan2(Direction.y, Direction.x) * kRadToDeg; }

void SwipeData::Reset() {
  auto keep = std::move(InputData);
  *this = SwipeData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

float HoldData::CalculateProgress(float targetDuration) const {
  // A target of zero or less reports no progress and avoids the division. Otherwise 0.3 s held
  // towards 0.5 s gives 0.6, and the result stays at 1 once the target is passed.
  if (targetDuration <= 0.0f) return 0.0f;
  return engine::Clamp01(HoldDuration / targetDuration);
}

float HoldData::GetRemainingTime(float targetDuration) const { return std::max(0.0f, targetDuration - HoldDuration); }

void HoldData::Reset() {
  auto keep = std::move(InputData);
  *this = HoldData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

float PinchData::GetNormalizedScale(float minScale, float maxScale) const {
  // The upper limit is applied first and the lower one last, so minScale wins if the two are given
  // in the wrong order.
  return std::max(minScale, std::min(PinchScale, maxScale));
}

// Works in both directions: with a threshold of 0.05, scales of 0.9 and 1.1 both count as
// pinching.
bool PinchData::IsPinching(float threshold) const { return std::fabs(PinchScale - 1.0f) > threshold; }

void PinchData::Reset() {
  auto f1 = std::move(Finger1);
  auto f2 = std::move(Finger2);
  auto own = std::move(InputData);
  *this = PinchData{};
  Finger1 = std::move(f1);
  Finger2 = std::move(f2);
  InputData = std::move(own);
  ResetRecord(Finger1);
  ResetRecord(Finger2);
  ResetRecord(InputData);
  // The neutral scale is 1, not 0, since scales are ratios.
  PinchScale = 1.0f;
  ScaleFactor = 1.0f;
  CurrentScale = 1.0f;
}

float RotateData::GetAbsoluteAngularVelocity() const { return std::fabs(AngularVelocity); }

// Gives the final orientation and drops full turns: a total of 450 degrees reads as 90.
float RotateData::GetNormalizedAngle() const { return WrapTo180(TotalRotation); }

bool RotateData::IsRotating(float threshold) const { return std::fabs(DeltaAngle) > threshold; }

void RotateData::Reset() {
  auto f1 = std::move(Finger1);
  auto f2 = std::move(Finger2);
  *this = RotateData{};
  Finger1 = std::move(f1);
  Finger2 = std::move(f2);
  ResetRecord(Finger1);
  ResetRecord(Finger2);
}

void FingerData::CopyFrom(const FingerData& other) {
  if (this == &other) return;
  // The assignment below would make both objects share one record. Keeping this object's own
  // pointer and copying the contents across leaves the two independent; if either record is
  // missing, no contents are copied.
  auto own = InputData;
  *this = other;
  InputData = std::move(own);
  if (InputData && other.InputData) InputData->CopyFrom(*other.InputData);
}

engine::Vector2 FingerData::GetDirection() const { return NormalizedOrZero(TotalScreenDelta); }

void FingerData::Reset() {
  auto keep = std::move(InputData);
  *this = FingerData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

float LongTapData::GetProgress(float targetDuration) const {
  if (targetDuration <= 0.0f) return 0.0f;
  return engine::Clamp01(HoldDuration / targetDuration);
}

void LongTapData::Reset() {
  auto keep = std::move(InputData);
  *this = LongTapData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

float FlickData::GetStrength(float maxSpeed) const { return engine::Clamp01(Speed / maxSpeed); }

float FlickData::EstimateFlingDistance(float deceleration) const {
  if (deceleration <= 0.0f) return 0.0f;
  // Stopping distance under constant deceleration, v² / 2a: a speed of 1000 with a deceleration of
  // 2000 gives 250.
  return Speed * Speed / (2.0f * deceleration);
}

SwipeDirection FlickData::GetSwipeDirection() const {
  float a = Angle;
  // Shifts the range from -180..180 to 0..360, so straight down, -90, becomes 270.
  if (a < 0.0f) a += 360.0f;
  // Right needs two tests because its sector spans the wrap at 0. Each direction covers 45
  // degrees, and an angle exactly on a border, such as 67.5, goes to the horizontal or vertical
  // neighbour, here Up.
  if (a <= 22.5f || a >= 337.5f) return SwipeDirection::Right;
  if (a < 67.5f) return SwipeDirection::UpRight;
  if (a <= 112.5f) return SwipeDirection::Up;
  if (a < 157.5f) return SwipeDirection::UpLeft;
  if (a <= 202.5f) return SwipeDirection::Left;
  if (a < 247.5f) return SwipeDirection::DownLeft;
  if (a <= 292.5f) return SwipeDirection::Down;
  return SwipeDirection::DownRight;
}

void FlickData::Reset() {
  auto keep = std::move(InputData);
  *this = FlickData{};
  InputData = std::move(keep);
  ResetRecord(InputData);
}

float MultiTouchGestureData::GetTotalChange() const {
  const float s = Pinch ? std::fabs(Pinch->PinchScale - 1.0f) : 0.0f;
  const float r = Rotate ? std::fabs(Rotate->DeltaAngle) / 180.0f : 0.0f;
  // Absolute changes are added, so opposite movements do not cancel. A scale of 1.2 with a turn of
  // 36 degrees gives 0.2 + 0.2 = 0.4; a missing part adds nothing.
  return s + r;
}

GestureType MultiTouchGestureData::GetDominantGesture() const {
  // With neither flag set the answer is Tap, the same idle value that Reset stores.
  if (!IsPinching) return IsRotating ? GestureType::Rotate : GestureType::Tap;
  if (!IsRotating) return GestureType::Pinch;
  const float s = Pinch ? std::fabs(Pinch->PinchScale - 1.0f) : 0.0f;
  const float r = Rotate ? std::fabs(Rotate->DeltaAngle) / 180.0f : 0.0f;
  // The ratio here is 2, stricter than the 1.5 used for PriorityGestureType in GestureManager.
  // Changes of 0.1 and 0.06 make pinch the priority there but give MultiTouch here.
  if (s > 2.0f * r) return GestureType::Pinch;
  if (r > 2.0f * s) return GestureType::Rotate;
  return GestureType::MultiTouch;
}

void MultiTouchGestureData::CopyFrom(const MultiTouchGestureData* other) {
  if (!other || other == this) return;
  // Creates the missing parts so the values have somewhere to go. If the source lacks a part, this
  // object's own part keeps its previous values.
  if (!Pinch) Pinch = std::make_shared<PinchData>();
  if (!Rotate) Rotate = std::make_shared<RotateData>();
  if (const PinchData* p = other->Pinch.get()) {
    // The finger pointers themselves are copied, so both payloads refer to the same finger records
    // afterwards, unlike in FingerData::CopyFrom.
    Pinch->Finger1 = p->Finger1;
    Pinch->Finger2 = p->Finger2;
    Pinch->CenterPosition = p->CenterPosition;
    Pinch->StartDistance = p->StartDistance;
    Pinch->CurrentDistance = p->CurrentDistance;
    Pinch->DeltaPinch = p->DeltaPinch;
    Pinch->PinchScale = p->PinchScale;
    Pinch->Velocity = p->Velocity;
  }
  if (const RotateData* r = other->Rotate.get()) {
    Rotate->Finger1 = r->Finger1;
    Rotate->Finger2 = r->Finger2;
    Rotate->CenterPosition = r->CenterPosition;
    Rotate->StartAngle = r->StartAngle;
    Rotate->CurrentAngle = r->CurrentAngle;
    Rotate->DeltaAngle = r->DeltaAngle;
    Rotate->TotalRotation = r->TotalRotation;
    Rotate->AngularVelocity = r->AngularVelocity;
  }
  CenterPosition = other->CenterPosition;
  IsPinching = other->IsPinching;
  IsRotating = other->IsRotating;
  IsSimultaneous = other->IsSimultaneous;
  PriorityGestureType = other->PriorityGestureType;
  Duration = other->Duration;
}

void MultiTouchGestureData::Reset() {
  // Both parts stay allocated for reuse, and their own resets reach down to the finger records.
  if (Pinch) Pinch->Reset();
  if (Rotate) Rotate->Reset();
  CenterPosition = engine::Vector2::zero();
  IsPinching = IsRotating = IsSimultaneous = false;
  PriorityGestureType = GestureType::Tap;
  Duration = 0.0f;
  CombinedScale = 1.0f;
  Priority = 0;
}

}  // namespace CoreModules::InputManagerSystem
