/*
 * Previews a throw from the pull between a throwable's drag start and its drag target. OnCreate
 * prepares the line or arrow, the point array and the update interval, and OnStart finds a target
 * and subscribes to its events. A pickup activates the preview and a throw ends it when
 * _onlyShowWhenDragging is set. OnUpdate limits the rate and then lets UpdateIndicator read the
 * pull, pick a detail level and draw. The line and arrow paths share the two drag positions stored
 * there.
 */
#include "input/manipulation/physics/ThrowStrengthIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector3;

// Settings and assigned handles are copied, but not the subscription, arrow instance, cached
// gradient or points. The copy makes its own in OnCreate and OnStart, so two indicators do not end
// up destroying one arrow.
ThrowStrengthIndicator::ThrowStrengthIndicator(const ThrowStrengthIndicator& other)
    : engine::Component(other),
      _config(other._config),
      _indicatorType(other._indicatorType),
      _targetThrowable(other._targetThrowable),
      _lineRenderer(other._lineRenderer),
      _maxLineSegments(other._maxLineSegments),
      _lineWidth(other._lineWidth),
      _lineColorGradient(other._lineColorGradient),
      _arrowPrefab(other._arrowPrefab),
      _arrowScaleMultiplier(other._arrowScaleMultiplier),
      _showTrajectory(other._showTrajectory),
      _trajectoryDuration(other._trajectoryDuration),
      _trajectoryTimeStep(other._trajectoryTimeStep),
      _useAirDrag(other._useAirDrag),
      _airDragCoefficient(other._airDragCoefficient),
      _useLOD(other._useLOD),
      _lodDistances(other._lodDistances),
      _onlyShowWhenDragging(other._onlyShowWhenDragging),
      _minimumStrengthToShow(other._minimumStrengthToShow),
      _updateRate(other._updateRate) {}

void ThrowStrengthIndicator::OnCreate() {
  if (engine::Camera* c = engine::Camera::Main()) _cachedCamera = engine::HandleOf(*c);
  // Must precede SetupLineRenderer, which hands the cached gradient to the line.
  if (_lineColorGradient) _cachedGradient = engine::Gradient(_lineColorGradient->colorKeys(), _lineColorGradient->alphaKeys());
  if (_indicatorType == IndicatorType::LineRenderer) SetupLineRenderer();
  if (_indicatorType == IndicatorType::Arrow) SetupArrow();
  // Two points are the least that can form a line, so smaller settings are raised to 2.
  _trajectoryPoints.assign(static_cast<std::size_t>(std::max(2, _maxLineSegments)), Vector3());
  // Whole rates, divided as floats; a rate of 0 or less would stop the indicator or divide by zero.
  _updateInterval = 1.0f / static_cast<float>(std::max(1, _updateRate));
  if (_config) ApplyConfiguration(*_config);
  // Comes after the setup because it works through the handles stored there.
  SetVisible(false);
}

void ThrowStrengthIndicator::SetupLineRenderer() {
  // An assigned renderer wins, then one already on the owner; a new one is added only as the last
  // resort.
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) line = Owner().GetComponent<engine::LineRenderer>();
  if (!line) line = &Owner().AddComponent<engine::LineRenderer>();
  _lineRenderer = engine::HandleOf(*line);
  line->style.startWidth = _lineWidth;
  line->style.endWidth = _lineWidth;
  // No points means nothing is drawn until the first update supplies some.
  line->SetPositionCount(0);
  // The points are world positions; read as local ones they would be shifted by the owner's
  // transform.
  line->useWorldSpace = true;
  _lineRendererMaterial = line->SharedMaterial();
  if (_cachedGradient) line->style.colorGradient = *_cachedGradient;
}

void ThrowStrengthIndicator::SetupArrow() {
  engine::Object* prefab = _arrowPrefab.Get();
  if (!prefab) return;
  // The instance hangs under the owner and is destroyed in OnDestroy; without a prefab, arrow mode
  // draws nothing.
  engine::Object& arrow = engine::Object::Instantiate(*prefab, &Owner().Transform());
  arrow.SetActive(false);
  _arrowInstance = engine::HandleOf(arrow);
}

void ThrowStrengthIndicator::SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config) {
  _config = std::move(config);
  // A null configuration leaves the last trajectory values in force.
  if (_config) ApplyConfiguration(*_config);
}

void ThrowStrengthIndicator::ApplyConfiguration(const PhysicsInteractionConfig& config) {
  _trajectoryDuration = config.trajectoryDuration;
  _trajectoryTimeStep = config.trajectoryTimeStep;
  _maxLineSegments = config.trajectorySegments;  // the point array keeps its size
}

void ThrowStrengthIndicator::OnStart() {
  // A target assigned beforehand is kept; the search is only for an empty handle.
  if (!_targetThrowable.Get())
    if (PhysicsThrowable* t = Owner().GetComponentInParent<PhysicsThrowable>()) _targetThrowable = engine::HandleOf(*t);
  SubscribeToTargetEvents();
}

void ThrowStrengthIndicator::OnDestroy() {
  // The subscribed actions point to this object, so they must be gone before it is.
  UnsubscribeFromTargetEvents();
  if (engine::Object* arrow = _arrowInstance.Get()) engine::Object::Destroy(*arrow);
}

void ThrowStrengthIndicator::SetTarget(PhysicsThrowable* target) {
  // Has to run before the new subscription overwrites _subscribedTo, which is the record of the
  // old target.
  UnsubscribeFromTargetEvents();
  _targetThrowable = target ? engine::HandleOf(*target) : engine::Handle<PhysicsThrowable>();
  SubscribeToTargetEvents();
}

void ThrowStrengthIndicator::SubscribeToTargetEvents() {
  PhysicsThrowable* t = _targetThrowable.Get();
  if (!t) return;
  t->OnPickedUp += engine::Action<>(this, &ThrowStrengthIndicator::OnTargetPickedUp);
  t->OnThrown += engine::Action<>(this, &ThrowStrengthIndicator::OnTargetThrown);
  // Remembered apart from the public _targetThrowable, which can be reassigned directly;
  // unsubscribing then still reaches the right object.
  _subscribedTo = _targetThrowable;
}

void ThrowStrengthIndicator::UnsubscribeFromTargetEvents() {
  if (PhysicsThrowable* t = _subscribedTo.Get()) {
    t->OnPickedUp -= engine::Action<>(this, &ThrowStrengthIndicator::OnTargetPickedUp);
    t->OnThrown -= engine::Action<>(this, &ThrowStrengthIndicator::OnTargetThrown);
  }
  _subscribedTo = {};
}

void ThrowStrengthIndicator::OnTargetPickedUp() {
  if (_onlyShowWhenDragging) Activate();
}

void ThrowStrengthIndicator::OnTargetThrown() {
  if (_onlyShowWhenDragging) Deactivate();
}

void ThrowStrengthIndicator::Activate() {
  _isActive = true;
  SetVisible(true);
}

void ThrowStrengthIndicator::Deactivate() {
  _isActive = false;
  SetVisible(false);
}

// Changes what is drawn but not _isActive, so an active indicator hidden for a weak pull keeps
// updating and can reappear.
void ThrowStrengthIndicator::SetVisible(bool visible) {
  _visible = visible;
  if (_indicatorType == IndicatorType::LineRenderer) {
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(visible);
  } else if (_indicatorType == IndicatorType::Arrow) {
    if (engine::Object* arrow = _arrowInstance.Get()) arrow->SetActive(visible);
  }
}

void ThrowStrengthIndicator::OnUpdate() {
  const float now = engine::Time::Now();
  // With an interval of 1/30 second and frames of 0.01 second, the fourth frame after an update
  // passes, at 0.04.
  if (now - _lastUpdateTime < _updateInterval) return;
  _lastUpdateTime = now;
  if (_isActive) UpdateIndicator();
}

void ThrowStrengthIndicator::ForceUpdate() {
  // Draws at once, even when inactive, and winds the timer back so the next OnUpdate is not held
  // up by a recent update.
  _lastUpdateTime = 0.0f;
  UpdateIndicator();
}

float ThrowStrengthIndicator::CalculateStrength() const {
  // Strength is the length of the pull in world units, not a speed.
  return Vector3::Distance(_dragStartPosition, _currentDragPosition);
}

Vector3 ThrowStrengthIndicator::CalculateThrowVelocity() const {
  const PhysicsThrowable* t = _targetThrowable.Get();
  if (!t) return Vector3();
  // Works from the pull alone, with the target's own strength and limit; PhysicsThrowable calls
  // the same helper when it has no velocity samples.
  return PhysicsForceCalculator::CalculateThrowVelocity(_dragStartPosition, _currentDragPosition, t->ThrowStrength(),
                                                        t->MaxVelocity());
}

void ThrowStrengthIndicator::UpdateIndicator() {
  PhysicsThrowable* t = _targetThrowable.Get();
  if (!t) return;
  _dragStartPosition = t->GetDragStartPosition();
  // This is the target after the distance limit but before smoothing, so the preview can run ahead
  // of the body.
  _currentDragPosition = t->GetTargetDragPosition();
  const float strength = CalculateStrength();
  if (strength < _minimumStrengthToShow) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  // The level must be current before the line is drawn, because the point budget depends on it.
  if (_useLOD) UpdateLODLevel();
  if (_indicatorType == IndicatorType::Arrow) UpdateArrow(strength);
  else if (_indicatorType == IndicatorType::LineRenderer) UpdateLineRenderer(strength);
}

void ThrowStrengthIndicator::UpdateLODLevel() {
  engine::Camera* camera = _cachedCamera.Get();
  // Without a camera the previous level stays in use.
  if (!camera) return;
  const float distance = Vector3::Distance(camera->Transform().position(), _currentDragPosition);
  int level = 0;
  // Counts the distances passed and stops at the first one not exceeded, so the list must ascend.
  // With 10, 20 and 50, a distance of 25 gives level 2.
  while (level < static_cast<int>(_lodDistances.size()) && distance > _lodDistances[static_cast<std::size_t>(level)])
    ++level;
  _currentLODLevel = level;
}

int ThrowStrengthIndicator::GetSegmentCountForLOD() const {
  int points = _maxLineSegments;
  if (_useLOD)
    for (int i = 0; i < _currentLODLevel; ++i) points = std::max(2, points / 2 < 3 ? 2 : points / 2);
  return points;
}

void ThrowStrengthIndicator::UpdateLineRenderer(float strength) {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  // The plain line needs just its two ends, so the detail level does not matter.
  if (!_showTrajectory) {
    line->SetPositionCount(2);
    line->SetPosition(0, _dragStartPosition);
    line->SetPosition(1, _currentDragPosition);
    _currentSegmentCount = 2;
  } else {
    const int allowed = GetSegmentCountForLOD();
    // The small subtraction keeps a quotient a hair above a whole number from rounding up. A
    // duration of 2 with a step of 0.05 gives 40, which a budget of 20 then cuts to 20. A step of
    // 0 or less would make the division meaningless, so the budget is used.
    const int wanted = _trajectoryTimeStep > 0.0f
                           ? static_cast<int>(std::ceil(_trajectoryDuration / _trajectoryTimeStep - 1e-4f))
                           : allowed;
    const int steps = std::min(allowed, wanted);
    const Vector3 gravity = engine::PhysicsWorld::Current().Gravity();
    const int made = PhysicsForceCalculator::PredictTrajectoryInto(_trajectoryPoints, _currentDragPosition,
                                                                   CalculateThrowVelocity(), _trajectoryTimeStep,
                                                                   steps, gravity, _airDragCoefficient, _useAirDrag);
    // Keeps the drawn points within the budget whatever count the prediction reports.
    const int shown = std::min(made, allowed);
    line->SetPositionCount(shown);
    for (int i = 0; i < shown; ++i) line->SetPosition(i, _trajectoryPoints[static_cast<std::size_t>(i)]);
    _currentSegmentCount = shown;
  }
  UpdateLineColor(strength);
}

void ThrowStrengthIndicator::UpdateLineColor(float strength) {
  const PhysicsThrowable* t = _targetThrowable.Get();
  if (!_cachedGradient || !_lineRendererMaterial || !t) return;
  // A pull of 0.5 against a throw strength of 2 reads the gradient at 0.25; pulls longer than the
  // throw strength stay at its end.
  _lineRendererMaterial->SetColor("_Color", _cachedGradient->Evaluate(std::clamp(strength / t->ThrowStrength(), 0.0f, 1.0f)));
}

void ThrowStrengthIndicator::UpdateArrow(float strength) {
  engine::Object* arrow = _arrowInstance.Get();
  if (!arrow) return;
  engine::Transform& at = arrow->Transform();
  at.SetPosition(_currentDragPosition);
  const Vector3 dir = PhysicsForceCalculator::Unit(Vector3(_currentDragPosition - _dragStartPosition));
  // With no pull there is no direction to look along, so the arrow keeps its last rotation.
  if (dir.sqrMagnitude() > 0.01f) at.SetRotation(engine::LookRotation(dir));
  // With a multiplier of 1, a pull of 2 units gives a uniform scale of 2.
  const float s = _arrowScaleMultiplier * strength;
  at.SetLocalScale(Vector3(s, s, s));
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
