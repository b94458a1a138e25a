/*
 * Turns the drag callbacks of one element into a flick, and keeps two motion states, dragging and
 * gliding, that other code can query. Scene listeners attach through Events and code attaches
 * through OnFlick. The gesture switch, cached parts, tweens and sounds come from
 * UIGestureHandlerBase, so its creation step has to run before those helpers are of use.
 */
#pragma once
// A flick on one UI element: a short fast drag released in motion. The release velocity
// is the mean of the last five drag samples; a flick can push a 2D body, start a glide of
// the element, sound, vibrate and report itself.

#include <array>
#include <memory>

#include "engine/physics/RigidBody2D.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/PointerHandlers.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIFlickHandler : public UIGestureHandlerBase,
                       public iFlickInput,
                       public engine::IUiBeginDrag,
                       public engine::IUiDrag,
                       public engine::IUiEndDrag {
 public:
  // Sizes _velocitySamples at compile time; a larger value averages over a longer stretch of the
  // drag, so the result follows a late change of speed more slowly.
  static constexpr int VELOCITY_SAMPLES = 5;

  float _minimumVelocity = 500.0f;
  float _maximumDuration = 0.3f;
  float _minimumDistance = 30.0f;
  bool _applyPhysicsForce = false;
  float _forceMultiplier = 1.0f;
  engine::Handle<engine::RigidBody2D> _rigidbody2D;
  bool _enableInertia = false;
  float _inertiaDecay = 0.95f;
  float _minInertiaSpeed = 10.0f;
  bool _showVelocityIndicator = false;
  bool _enableTrailEffect = false;
  engine::Color _trailColor{0.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<engine::Material> _trailMaterial;
  bool _highlightWhileDragging = false;
  engine::Color _dragHighlightColor{1.0f, 1.0f, 0.7f, 1.0f};

  // These are separate objects from _onFlick, so a listener added here is not reached by raising
  // the code event.
  struct SceneEvents {
    engine::Event<engine::Vector2> OnFlickVelocityEvent;
    engine::Event<> OnDragPrepareEvent;
    engine::Event<engine::Vector2> OnInertiaUpdateEvent;
  } Events;

  PayloadEvent<FlickData>& OnFlick() override { return _onFlick; }
  // The core interface's per-direction flicks; this handler reports only OnFlick.
  PayloadEvent<FlickData>& OnFlickUp() override { return _unused; }
  // The four direction getters return the same object, so subscribing through one is the same as
  // subscribing through another.
  PayloadEvent<FlickData>& OnFlickDown() override { return _unused; }
  PayloadEvent<FlickData>& OnFlickLeft() override { return _unused; }
  PayloadEvent<FlickData>& OnFlickRight() override { return _unused; }
  void SetFlickVelocityThreshold(float velocityThreshold) override;
  void SetMinFlickDistance(float distance) override;
  void SetMaxFlickDuration(float duration) override;

  void StopInertia();
  // A running glide takes precedence. Otherwise the stored drag velocity is returned even when no
  // drag is in progress, so check IsDragging to know whether it is live.
  engine::Vector2 GetCurrentVelocity() const { return _isInInertia ? _inertiaVelocity : _dragVelocity; }
  bool IsInInertiaMotion() const { return _isInInertia; }
  bool IsDragging() const { return _isDragging; }

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIFlickHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Vector2 AverageVelocity() const;
  void SetUpTrail();
  void Flick(engine::Vector2 velocity, float duration, float distance);

  bool _isDragging = false;
  bool _isInInertia = false;
  engine::Vector2 _dragStartPosition, _dragCurrentPosition, _lastPosition;
  float _dragStartTime = 0.0f, _lastPositionTime = 0.0f;
  engine::Vector2 _dragVelocity;
  std::array<engine::Vector2, VELOCITY_SAMPLES> _velocitySamples{};
  // Must stay within 0 to 4, because std::array does not check an index given to operator[].
  int _velocitySampleIndex = 0;
  engine::Vector2 _inertiaVelocity;
  // Held apart from the base's _originalColor, which is the one ResetVisualState returns to.
  engine::Color _flickOriginalColor = engine::Color::white();
  engine::Handle<engine::TrailRenderer> _trail;
  PayloadEvent<FlickData> _onFlick, _unused;
};

}  // namespace CoreModules::InputManagerSystem::UI
