/*
 * Predicts the flight of a held throwable step by step and hands the points to a line renderer or
 * a pool of dots. OnCreate fills in missing references, sizes the point array and makes the pooled
 * objects, so the other methods depend on it having run. Events of the throwable steer the work: a
 * pick-up activates it, a throw or drop deactivates it and hides what was drawn. While active,
 * each update first picks the point count from the camera distance, then simulates, draws, moves
 * the landing marker and tells the listeners.
 */
#include "samples/input/physics/TrajectoryVisualizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Vector3;

// References assigned beforehand are kept; the searches run just for those still empty. Any of
// them may stay empty, which the other methods test for.
void TrajectoryVisualizer::OnCreate() {
  if (!_throwable)
    if (auto* t = Owner().GetComponentInParent<PhysicsThrowable>(true)) _throwable = engine::HandleOf(*t);
  if (!_mainCamera)
    if (engine::Camera* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  if (!_lineRenderer)
    if (auto* l = Owner().GetComponent<engine::LineRenderer>()) _lineRenderer = engine::HandleOf(*l);
  // A negative count would turn into a huge size in the cast below, and would be an invalid upper
  // bound for the later clamps.
  _maxPoints = std::max(0, _maxPoints);
  _trajectoryPoints.assign(static_cast<std::size_t>(_maxPoints), Vector3());
  _currentPointCount = _maxPoints;
  // Without colour keys the path is white and fades from alpha 1 at the start to 0.2 at the end. A
  // gradient that has colour keys is left as it is.
  if (_colorGradient.colorKeys().empty())
    _colorGradient.SetKeys({{engine::Color(1, 1, 1, 1), 0.0f}, {engine::Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {0.2f, 1.0f}});
  // The pool is made here alone, and just for the two dotted modes with a prefab. Updates then
  // move and toggle these copies instead of creating objects while the player drags.
  if (const engine::Object* dot = _dotPrefab.Get();
      dot && (_renderMode == TrajectoryRenderMode::DottedLine || _renderMode == TrajectoryRenderMode::AnimatedDots)) {
    _dotObjects.reserve(MAX_DOTS);
    for (int i = 0; i < MAX_DOTS; ++i) {
      engine::Object& copy = engine::Object::Instantiate(*dot, &Transform());
      copy.SetActive(false);
      _dotObjects.push_back(copy.GetHandle());
    }
  }
  if (const engine::Object* marker = _landingMarkerPrefab.Get(); marker && _showLandingMarker) {
    engine::Object& copy = engine::Object::Instantiate(*marker, &Transform());
    copy.SetActive(false);
    _landingMarker = copy.GetHandle();
  }
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
}

// Adds or removes the same three subscriptions depending on the flag, so enabling and disabling
// cannot drift apart. The free function needs its Examples:: prefix because this member hides its
// name.
void TrajectoryVisualizer::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnPickedUp, engine::Action<>(this, &TrajectoryVisualizer::Activate), bind);
  Examples::Bind(t->OnThrown, engine::Action<>(this, &TrajectoryVisualizer::Deactivate), bind);
  Examples::Bind(t->OnDropped, engine::Action<>(this, &TrajectoryVisualizer::Deactivate), bind);
}

void TrajectoryVisualizer::OnEnable() { Bind(true); }
void TrajectoryVisualizer::OnDisable() { Bind(false); }

void TrajectoryVisualizer::Activate() {
  _isActive = true;
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(true);
}

// Everything drawn has to be hidden here, because OnUpdate returns early once inactive and would
// leave the last path standing.
void TrajectoryVisualizer::Deactivate() {
  _isActive = false;
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
  HideDotsFrom(0);
  if (engine::Object* m = _landingMarker.Get()) m->SetActive(false);
}

// Values outside the range are held to it: 0.2 becomes 0.5 and 12 becomes 10 seconds.
void TrajectoryVisualizer::SetSimulationDuration(float duration) { _simulationDuration = engine::Clamp(duration, 0.5f, 10.0f); }

// The switch follows the raw value and the strength the clamped one: 1.5 turns drag on at 1, while
// 0 or a negative value turns it off and stores 0.
void TrajectoryVisualizer::SetAirResistance(float resistance) {
  _useAirResistance = resistance > 0.0f;
  _airResistance = engine::Clamp(resistance, 0.0f, 1.0f);
}

// Hiding must act at once, since UpdateTrajectory leaves the marker alone while the flag is off.
// Showing waits for the next update that finds a landing.
void TrajectoryVisualizer::SetLandingMarkerVisible(bool visible) {
  _showLandingMarker = visible;
  if (!visible)
    if (engine::Object* m = _landingMarker.Get()) m->SetActive(false);
}

// Recomputes without waiting for the next frame, using the point count chosen last; it does
// nothing while inactive.
void TrajectoryVisualizer::ForceUpdate() {
  if (_isActive) UpdateTrajectory();
}

void TrajectoryVisualizer::OnUpdate() {
  if (!_isActive) return;
  // Has to come first, because the simulation reads the point count that this sets.
  UpdateLOD();
  UpdateTrajectory();
  if (_renderMode == TrajectoryRenderMode::AnimatedDots) {
    _animationOffset += engine::Time::DeltaTime() * _animationSpeed;
    if (_animationOffset > _dotSpacing) _animationOffset -= _dotSpacing;
  }
}

void TrajectoryVisualizer::UpdateLOD() {
  const engine::Camera* camera = _mainCamera.Get();
  const PhysicsThrowable* t = _throwable.Get();
  // A missing level list falls back to the full point count.
  if (!_useLOD || !camera || !t || _lodPointCounts.empty()) {
    _currentLODLevel = 0;
    _currentPointCount = _maxPoints;
    return;
  }
  // The last distance exceeded decides the level, so the list must ascend. With 10, 25 and 50, a
  // camera 30 units away gets level 2 and 15 points; exactly 10 units is still level 0.
  const float d = Vector3::Distance(camera->Transform().position(), t->Transform().position());
  int level = 0;
  for (std::size_t i = 0; i < _lodDistances.size(); ++i)
    if (d > _lodDistances[i]) level = static_cast<int>(i) + 1;
  // When there are fewer counts than levels, the farthest levels share the last count.
  level = std::min(level, static_cast<int>(_lodPointCounts.size()) - 1);
  if (level != _currentLODLevel) {
    _currentLODLevel = level;
    // A level's count outside the point array is held to it.
    _currentPointCount = engine::Clamp(_lodPointCounts[static_cast<std::size_t>(level)], 0, _maxPoints);
  }
}

// Starts at the throwable's present position with the velocity its current pull would give, then
// steps through the simulated time. Velocity is advanced before position in each step, so the
// order of the lines in the loop shapes the curve.
void TrajectoryVisualizer::UpdateTrajectory() {
  const PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Vector3 p = t->Transform().position();
  Vector3 v = PhysicsForceCalculator::CalculateThrowVelocity(t->GetDragStartPosition(), p, t->ThrowStrength(), t->MaxVelocity());
  const Vector3 g = _useCustomGravity ? _customGravity : engine::PhysicsWorld::Current().Gravity();
  int n = engine::Clamp(_currentPointCount, 0, _maxPoints);
  // The time span stays the same whatever the count: 3 seconds over 50 points is 0.06 per step,
  // over 15 points 0.2. Zero points would divide by zero.
  const float dt = n > 0 ? _simulationDuration / static_cast<float>(n) : 0.0f;
  bool landed = false;
  Vector3 landing;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  for (int i = 0; i < n; ++i) {
    _trajectoryPoints[static_cast<std::size_t>(i)] = p;
    // Drag removes a share of the speed per step, before gravity is added: 0.06 x 0.1 keeps 0.994
    // of it.
    if (_useAirResistance) v = v * (1.0f - dt * _airResistance);
    v = v + g * dt;
    const Vector3 next = p + v * dt;
    if (_detectGround) {
      const Vector3 step = next - p;
      const float length = step.magnitude();
      // A step of almost no length has no direction to normalise, so it casts no ray.
      const Vector3 dir = length > 0.00001f ? step * (1.0f / length) : Vector3();
      engine::RaycastHit hit;
      // The ray is as long as the step, so it reports ground between this point and the next and
      // nothing beyond.
      if (length > 0.00001f && world.Raycast(p, dir, hit, length, _groundLayer)) {
        // The hit takes the place of the point just stored, and the count is cut to end there: a
        // hit at index 20 leaves 21 points to draw.
        _trajectoryPoints[static_cast<std::size_t>(i)] = hit.point;
        landing = hit.point;
        landed = true;
        n = i + 1;
        break;
      }
    }
    p = next;
  }
  if (_renderMode == TrajectoryRenderMode::SolidLine || _renderMode == TrajectoryRenderMode::GradientFade) UpdateLine(n);
  else UpdateDots(n);
  if (engine::Object* marker = _landingMarker.Get(); marker && _showLandingMarker) {
    if (landed) {
      // Raised by 0.05 so the marker does not sink into the surface; listeners receive the hit
      // point itself.
      marker->Transform().SetPosition(landing + Vector3(0.0f, 0.05f, 0.0f));
      marker->SetActive(true);
      OnLandingPointFound.Invoke(landing);
    } else {
      marker->SetActive(false);
    }
  }
  OnTrajectoryUpdated.Invoke(_trajectoryPoints);
}

void TrajectoryVisualizer::UpdateLine(int count) {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  // Passes a view of the first points without building a new array; count must not exceed the
  // array's size.
  line->SetPositions(std::span<const Vector3>(_trajectoryPoints.data(), static_cast<std::size_t>(count)));
  line->style.colorGradient = _colorGradient;
  line->style.startWidth = _startWidth;
  line->style.endWidth = _endWidth;
}

// Measures the path first, then walks it to set dots at even distances regardless of how the
// points are spaced. A 2 unit path at spacing 0.3 gives 6 dots, from 0 to 1.5.
void TrajectoryVisualizer::UpdateDots(int count) {
  if (_dotObjects.empty()) return;
  float total = 0.0f;
  for (int j = 1; j < count; ++j)
    total += Vector3::Distance(_trajectoryPoints[static_cast<std::size_t>(j - 1)], _trajectoryPoints[static_cast<std::size_t>(j)]);
  // The limit is applied while still a float, because a tiny spacing could give a number too large
  // for int. A spacing of zero or less yields no dots and avoids the division.
  int k = _dotSpacing > 0.0f ? static_cast<int>(std::min(std::floor(total / _dotSpacing), static_cast<float>(MAX_DOTS))) : 0;
  int placed = 0;
  if (count >= 2 && k >= 1) {
    // Distance from the start of the current segment to the next dot. The remainder carries over:
    // on a segment of 0.5 with spacing 0.3, dots sit at 0 and 0.3, and the next one falls 0.1 into
    // the following segment.
    float c = 0.0f;
    for (int j = 1; j < count && placed < k; ++j) {
      const Vector3 a = _trajectoryPoints[static_cast<std::size_t>(j - 1)];
      const Vector3 b = _trajectoryPoints[static_cast<std::size_t>(j)];
      const float s = Vector3::Distance(a, b);
      while (placed < k && c < s) {
        engine::Object* dot = _dotObjects[static_cast<std::size_t>(placed)].Get();
        if (dot) {
          dot->Transform().SetPosition(engine::Lerp(a, b, s > 0.0f ? c / s : 0.0f));
          dot->Transform().SetLocalScale(Vector3::one() * _dotScale);
          if (auto* r = dot->GetComponent<engine::Renderer>())
            SetMaterialColor(r, _colorGradient.Evaluate(static_cast<float>(placed) / static_cast<float>(k)));
          dot->SetActive(true);
        }
        // Counted even if the dot object is gone, so the others keep their places and one gap
        // shows.
        ++placed;
        c += _dotSpacing;
      }
      c -= s;
    }
  }
  // A shorter path than last time uses fewer dots, and the surplus would otherwise stay visible.
  HideDotsFrom(placed);
}

void TrajectoryVisualizer::HideDotsFrom(int first) {
  for (std::size_t i = static_cast<std::size_t>(std::max(0, first)); i < _dotObjects.size(); ++i)
    if (engine::Object* dot = _dotObjects[i].Get()) dot->SetActive(false);
}

int TrajectoryVisualizer::VisibleDotCount() const {
  int n = 0;
  for (const auto& d : _dotObjects)
    if (const engine::Object* dot = d.Get(); dot && dot->ActiveSelf()) ++n;
  return n;
}

// Null stands for an index outside the pool as well as for a dot that no longer exists.
engine::Object* TrajectoryVisualizer::Dot(int index) const {
  return index >= 0 && index < static_cast<int>(_dotObjects.size()) ? _dotObjects[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
