/*
 * Turns recognised swipes into three reactions: a lane change, an attack with a drawn stroke, and
 * a page change. The base class subscribes the handlers through each sample's Bind when the
 * component is enabled and unsubscribes them when it is disabled. Lane and page handlers only move
 * an index and a target; OnUpdate then eases the position towards that target, so a handler never
 * moves anything itself. A swipe at the last lane or page leaves before the probe note, so noted
 * values count real changes.
 */
#include "samples/input/interaction/SwipeSamples.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/render/DebugLines.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

using engine::Vector3;

// ---- shared lifecycle ------------------------------------------------------------------------

void SwipeSampleBase::OnStart() {
  // A recogniser set beforehand is kept. One found here comes too late for the OnEnable that has
  // already run with an empty handle.
  if (!_swipeInput.Get()) {
    if (auto* found = engine::Runtime::Current().FindFirst<SwipeInput>()) _swipeInput = engine::HandleOf(*found);
  }
}

void SwipeSampleBase::BindAll(bool bind) {
  // With an empty handle this does nothing, so enabling before a recogniser is known is harmless.
  if (SwipeInput* swipe = _swipeInput.Get()) Bind(*swipe, bind);
}

// ---- SwipeCharacterController ------------------------------------------------------------------

void SwipeCharacterController::OnStart() {
  SwipeSampleBase::OnStart();
  // Without this OnUpdate would ease the object towards the field's default x instead of leaving
  // it where it was placed.
  _targetPosition = Transform().position();
}

void SwipeCharacterController::Bind(SwipeInput& swipe, bool bind) {
  Interaction::Bind(swipe.OnSwipeLeft(), this, &SwipeCharacterController::MoveLeft, bind);
  Interaction::Bind(swipe.OnSwipeRight(), this, &SwipeCharacterController::MoveRight, bind);
  Interaction::Bind(swipe.OnSwipeUp(), this, &SwipeCharacterController::Jump, bind);
  Interaction::Bind(swipe.OnSwipeDown(), this, &SwipeCharacterController::Slide, bind);
}

void SwipeCharacterController::MoveLeft(const SwipeRecord&) {
  // The lane stays within -1 to 1, and a swipe past the edge neither renews the target nor notes a
  // lane.
  if (_currentLane <= -1) return;
  --_currentLane;
  RenewTarget();
}

void SwipeCharacterController::MoveRight(const SwipeRecord&) {
  if (_currentLane >= 1) return;
  ++_currentLane;
  RenewTarget();
}

void SwipeCharacterController::RenewTarget() {
  const Vector3 p = Transform().position();
  // Lanes are centred on world x 0: with a distance of 2 they lie at -2, 0 and 2. OnUpdate reads
  // only x, so y and z here do not hold the object back.
  _targetPosition = {_laneDistance * static_cast<float>(_currentLane), p.y, p.z};
  Note("Lane", _currentLane);
}

void SwipeCharacterController::OnUpdate() {
  Vector3 p = Transform().position();
  // The interpolation does not clamp, so the factor is capped at 1 or a long frame would
  // overshoot. At speed 10 a frame of 0.02 s covers 0.2 of the remaining way, while one of 0.2 s
  // would give 2 and is cut to 1.
  p.x = engine::LerpUnclamped(p.x, _targetPosition.x, std::min(1.0f, engine::Time::DeltaTime() * _moveSpeed));
  Transform().SetPosition(p);
}

// ---- SwipeCombatSystem -----------------------------------------------------------------------

std::string SwipeCombatSystem::GetAttackName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up: return "Vertical Slash Up";
    case SwipeDirection::Down: return "Vertical Slash Down";
    case SwipeDirection::Left: return "Horizontal Slash Left";
    case SwipeDirection::Right: return "Horizontal Slash Right";
    case SwipeDirection::UpLeft: return "Diagonal Slash (Up-Left)";
    case SwipeDirection::UpRight: return "Diagonal Slash (Up-Right)";
    case SwipeDirection::DownLeft: return "Diagonal Slash (Down-Left)";
    case SwipeDirection::DownRight: return "Diagonal Slash (Down-Right)";
    default: return "Unknown Attack";
  }
}

void SwipeCombatSystem::Bind(SwipeInput& swipe, bool bind) {
  Interaction::Bind(swipe.OnSwipe(), this, &SwipeCombatSystem::HandleAttack, bind);
}

void SwipeCombatSystem::HandleAttack(const SwipeRecord& data) {
  // The record is a shared pointer and is dereferenced from here on, so an empty one must leave
  // first.
  if (!data) return;
  Note("Attack", static_cast<double>(data->SwipeDirection), GetAttackName(data->SwipeDirection));
  // The stroke, red, for a second: its screen points seen 10 units in front of the camera,
  // so the line lies over the stroke the finger drew.
  engine::DebugLines::Current().DrawLine(ScreenToWorld(data->StartPosition), ScreenToWorld(data->EndPosition),
                                         engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

// ---- SwipeMenuNavigation ---------------------------------------------------------------------

void SwipeMenuNavigation::OnStart() {
  SwipeSampleBase::OnStart();
  // The strip moves left as the page number rises: page 2 at a width of 1080 puts it at -2160.
  _targetX = -_pageWidth * static_cast<float>(_currentPage);
}

void SwipeMenuNavigation::Bind(SwipeInput& swipe, bool bind) {
  Interaction::Bind(swipe.OnSwipeLeft(), this, &SwipeMenuNavigation::NextPage, bind);
  Interaction::Bind(swipe.OnSwipeRight(), this, &SwipeMenuNavigation::PreviousPage, bind);
}

void SwipeMenuNavigation::NextPage(const SwipeRecord&) {
  // With three pages the last index is 2. A total of zero also returns here, so the index stays at
  // 0.
  if (_currentPage >= _totalPages - 1) return;
  ++_currentPage;
  _targetX = -_pageWidth * static_cast<float>(_currentPage);
  Note("Page", _currentPage);
}

void SwipeMenuNavigation::PreviousPage(const SwipeRecord&) {
  if (_currentPage <= 0) return;
  --_currentPage;
  _targetX = -_pageWidth * static_cast<float>(_currentPage);
  Note("Page", _currentPage);
}

void SwipeMenuNavigation::OnUpdate() {
  engine::UiRect* container = _contentContainer.Get();
  // Without a container only the sliding is skipped; page and target still follow the swipes.
  if (!container) return;
  engine::Vector2 p = container->anchoredPosition();
  p.x = engine::LerpUnclamped(p.x, _targetX, std::min(1.0f, engine::Time::DeltaTime() * _transitionSpeed));
  container->SetAnchoredPosition(p);
}

}  // namespace Samples::Interaction
