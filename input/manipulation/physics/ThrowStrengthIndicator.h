/*
 * Declares a preview component whose public fields are settings and whose private fields are
 * working state. Scene objects are held through handles that are resolved at each use, while the
 * configuration and line material are held by shared pointers. Being active and being visible are
 * separate: the first lets timed updates draw, the second records whether the graphic was last
 * switched on.
 */
#pragma once
// Shows, while a throwable is held, how strong and where its throw would go: a predicted
// flight path (or a straight line) on a line renderer, or an arrow scaled by the pull. It
// updates at most _updateRate times a second into a point array allocated once.

#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"
#include "input/manipulation/physics/PhysicsThrowable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class ThrowStrengthIndicator : public engine::Component {
 public:
  // Optional; when set, OnCreate overwrites the trajectory duration, time step and segment count
  // with its values.
  std::shared_ptr<PhysicsInteractionConfig> _config;
  // OnCreate builds only what this type needs, so a later change does not create the other
  // graphic.
  IndicatorType _indicatorType = IndicatorType::LineRenderer;
  // If left empty, OnStart looks for a throwable on the owner and its parents.
  engine::Handle<PhysicsThrowable> _targetThrowable;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  // Also fixes the size of the point array at creation; later changes affect only the drawing
  // budget.
  int _maxLineSegments = 20;
  float _lineWidth = 0.1f;
  std::optional<engine::Gradient> _lineColorGradient;
  engine::Handle<engine::Object> _arrowPrefab;
  float _arrowScaleMultiplier = 1.0f;
  bool _showTrajectory = true;
  float _trajectoryDuration = 2.0f;
  float _trajectoryTimeStep = 0.05f;
  bool _useAirDrag = true;
  float _airDragCoefficient = 0.1f;
  bool _useLOD = true;
  // In ascending order; every distance passed halves the point budget.
  std::vector<float> _lodDistances{10.0f, 20.0f, 50.0f};
  bool _onlyShowWhenDragging = true;
  // Compared with the length of the pull in world units; a shorter pull hides the graphic.
  float _minimumStrengthToShow = 0.1f;
  int _updateRate = 30;  // below 1 reads 1

  ThrowStrengthIndicator() = default;
  ThrowStrengthIndicator(const ThrowStrengthIndicator& other);

  bool IsActive() const { return _isActive; }
  int CurrentLODLevel() const { return _currentLODLevel; }
  bool IsVisible() const { return _visible; }
  int CurrentSegmentCount() const { return _currentSegmentCount; }
  float UpdateInterval() const { return _updateInterval; }
  engine::Object* ArrowInstance() const { return _arrowInstance.Get(); }

  void Activate();
  void Deactivate();
  void SetTarget(PhysicsThrowable* target);
  void SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config);
  void ApplyConfiguration(const PhysicsInteractionConfig& config);
  void ForceUpdate();
  int GetSegmentCountForLOD() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void SetupLineRenderer();
  void SetupArrow();
  void SubscribeToTargetEvents();
  void UnsubscribeFromTargetEvents();
  void OnTargetPickedUp();
  void OnTargetThrown();
  void UpdateIndicator();
  void UpdateLineRenderer(float strength);
  void UpdateArrow(float strength);
  void UpdateLineColor(float strength);
  void UpdateLODLevel();
  float CalculateStrength() const;
  engine::Vector3 CalculateThrowVelocity() const;
  void SetVisible(bool visible);

  engine::Handle<engine::Camera> _cachedCamera;
  engine::Handle<engine::Object> _arrowInstance;
  // The throwable that holds this object's actions, which may differ from _targetThrowable.
  engine::Handle<PhysicsThrowable> _subscribedTo;
  engine::Vector3 _dragStartPosition;
  engine::Vector3 _currentDragPosition;
  bool _isActive = false;
  bool _visible = false;
  // Set during line setup only, so it stays null in arrow mode and no tint is applied.
  std::shared_ptr<engine::Material> _lineRendererMaterial;
  std::optional<engine::Gradient> _cachedGradient;
  std::vector<engine::Vector3> _trajectoryPoints;
  int _currentSegmentCount = 0;
  float _lastUpdateTime = 0.0f;
  float _updateInterval = 1.0f / 30.0f;
  // Number of distances passed: 0 is nearest with the full budget, and the size of the list is the
  // highest.
  int _currentLODLevel = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
