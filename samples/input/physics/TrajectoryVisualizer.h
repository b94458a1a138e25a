/*
 * Keeps the settings, controls and working state of the flight preview. The public fields can be
 * filled directly before the component starts, and the setters add clamping or keep paired values
 * in step. Prefabs and the array size take effect when OnCreate runs, whereas spacing, widths,
 * gravity and colours are read again at each simulation. Other code can follow the result through
 * the events or the read accessors.
 */
#pragma once
// Draws, while a throwable is held, the path it would fly if released now: simulated each
// frame from the throw component's own pull rule, ended at the first ground hit (with a
// landing marker), drawn as a line or a row of pooled dots, with fewer points the farther
// the camera is.

#include <array>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "input/manipulation/physics/PhysicsThrowable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

class TrajectoryVisualizer : public engine::Component {
 public:
  // SolidLine and GradientFade are drawn by the line renderer, the other two by the dot pool.
  enum class TrajectoryRenderMode { SolidLine = 0, DottedLine = 1, AnimatedDots = 2, GradientFade = 3 };
  // Size of the pool and so the cap on visible dots: at spacing 0.3 the last one sits 29.7 units
  // along the path.
  static constexpr int MAX_DOTS = 100;

  // If empty, OnCreate looks for one on this object's parents.
  engine::Handle<PhysicsThrowable> _throwable;
  engine::Handle<engine::Camera> _mainCamera;
  TrajectoryRenderMode _renderMode = TrajectoryRenderMode::DottedLine;
  // Sizes the point array in OnCreate and bounds the indices written later, so set it before then.
  int _maxPoints = 50;
  float _simulationDuration = 3.0f;
  engine::Vector3 _customGravity;
  // A separate flag lets a zero vector count as real custom gravity.
  bool _useCustomGravity = false;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  float _startWidth = 0.15f;
  float _endWidth = 0.05f;
  engine::Gradient _colorGradient;
  engine::Handle<engine::Object> _dotPrefab;
  // World distance between neighbouring dots; zero or less shows none.
  float _dotSpacing = 0.3f;
  float _dotScale = 0.1f;
  float _animationSpeed = 2.0f;
  float _animationOffset = 0.0f;
  bool _useLOD = true;
  // Three ascending distances split the range into four levels, matching the four point counts
  // below.
  std::vector<float> _lodDistances{10.0f, 25.0f, 50.0f};
  std::vector<int> _lodPointCounts{50, 30, 15, 5};
  bool _detectGround = true;
  std::uint32_t _groundLayer = 0;
  bool _showLandingMarker = true;
  engine::Handle<engine::Object> _landingMarkerPrefab;
  bool _useAirResistance = false;
  float _airResistance = 0.1f;

  // Passes the component's own array by reference. The next simulation overwrites it, so a
  // listener that keeps points must copy them.
  engine::Event<const std::vector<engine::Vector3>&> OnTrajectoryUpdated;
  engine::Event<engine::Vector3> OnLandingPointFound;

  const std::vector<engine::Vector3>& GetTrajectoryPoints() const { return _trajectoryPoints; }
  int GetCurrentPointCount() const { return _currentPointCount; }
  int GetCurrentLODLevel() const { return _currentLODLevel; }
  bool IsActive() const { return _isActive; }
  int VisibleDotCount() const;
  engine::Object* LandingMarker() const { return _landingMarker.Get(); }
  engine::Object* Dot(int index) const;

  void SetRenderMode(TrajectoryRenderMode mode) { _renderMode = mode; }
  void SetSimulationDuration(float duration);
  void SetCustomGravity(engine::Vector3 gravity) {
    _customGravity = gravity;
    _useCustomGravity = true;
  }
  // The custom vector stays stored, but is ignored until SetCustomGravity sets the flag again.
  void UseDefaultGravity() { _useCustomGravity = false; }
  void SetAirResistance(float resistance);
  float AirResistance() const { return _airResistance; }
  bool UsesAirResistance() const { return _useAirResistance; }
  float SimulationDuration() const { return _simulationDuration; }
  void SetLODEnabled(bool on) { _useLOD = on; }
  void SetGroundDetection(bool on) { _detectGround = on; }
  void SetColorGradient(const engine::Gradient& gradient) { _colorGradient = gradient; }
  void SetLandingMarkerVisible(bool visible);
  void ForceUpdate();

  // Places the dots along the first `count` points (the pool must exist).
  void UpdateDots(int count);

  // Normally called through the throwable's events, but usable directly.
  void Activate();
  void Deactivate();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  void UpdateLOD();
  void UpdateTrajectory();
  void UpdateLine(int count);
  void HideDotsFrom(int first);

  std::vector<engine::Vector3> _trajectoryPoints;
  std::vector<engine::Handle<engine::Object>> _dotObjects;
  engine::Handle<engine::Object> _landingMarker;
  // Points simulated per update; a path that meets the ground is drawn with fewer.
  int _currentPointCount = 0;
  int _currentLODLevel = 0;
  bool _isActive = false;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
