#pragma once
// Samples on the drawn straight-line recogniser: a result display, a slash attack, rune
// spells chosen by the line's direction, a bridge between two anchors and a path view.
//
// Each listens to its recogniser's OnLineDetected while it is enabled; without a recogniser
// it never reacts. A line without length or with a non-finite field is logged and ignored.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiText.h"
#include "input/gestures/LineGestureInput.h"
#include "input/gestures/ShapeMatchResult.h"

namespace CoreModules::InputManager::Examples::LineGesture {

using InputManagerSystem::LineGestureInput;
using InputManagerSystem::ShapeMatchResult;

// Shows length, angle and confidence of each line and draws its fitted segment for 2 s.
class BasicLineExample : public engine::Component {
 public:
  static constexpr const char* IdleText = "Draw a straight line on screen...";
  static constexpr float ClearDelay = 2.0f;

  engine::Handle<LineGestureInput> _lineInput;
  engine::Handle<engine::UiText> _infoText;
  engine::Handle<engine::LineRenderer> _debugLineRenderer;

  void HandleLineDetected(const ShapeMatchResult& result);
  void ClearLine();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
};

// A line at least `_minSlashLength` long is a slash: an effect at its centre, turned along
// it, and a horizontal or vertical trigger on the player's animator.
class SlashAttackController : public engine::Component {
 public:
  engine::Handle<LineGestureInput> _lineInput;
  engine::Handle<engine::Animator> _playerAnimator;
  engine::Handle<engine::Object> _slashEffectPrefab;  // a particle effect template
  float _minSlashLength = 100.0f;

  void OnSlashDetected(const ShapeMatchResult& result);
  // The slash's direction test for a direction angle in 0..360: within 45 degrees of the x axis.
  static bool IsHorizontalSlash(float angle);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawnSlashEffect(engine::Vector2 screenCentre, float rotation);
};

// Casts a fire wall (horizontal line), a lightning bolt (vertical) or an ice shard (diagonal).
class MagicRuneDrawer : public engine::Component {
 public:
  engine::Handle<LineGestureInput> _lineInput;
  engine::Handle<engine::Object> _fireWallPrefab;
  engine::Handle<engine::Object> _lightningBoltPrefab;
  engine::Handle<engine::Object> _iceShardPrefab;

  void CastSpell(const ShapeMatchResult& result);
  // Direction angles in 0..360.
  static bool IsHorizontal(float angle);
  static bool IsVertical(float angle);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CastFireWall(const engine::Vector3& position, float length);
  void CastLightningBolt(const engine::Vector3& position);
  void CastIceShard(const engine::Vector3& position, float angle);
};

// Builds a bridge between the two anchor objects found at the ends of a line.
class BridgeBuilder : public engine::Component {
 public:
  engine::Handle<LineGestureInput> _lineInput;
  std::uint32_t _anchorLayer = engine::Layers::DefaultRayMask;
  engine::Handle<engine::Object> _bridgePrefab;
  float _maxConnectDistance = 50.0f;

  void TryBuildBridge(const ShapeMatchResult& result);
  // The anchor under a screen point whose position lies within `_maxConnectDistance` of it
  // on screen: the 2D colliders first, then the 3D ones up to 100 units; empty for none.
  engine::Handle<engine::Object> FindNearestAnchor(engine::Vector2 screenPos) const;
  // One bridge between two world points; nothing when they coincide (a bridge needs a length).
  void BuildBridge(const engine::Vector3& start, const engine::Vector3& end);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool NearOnScreen(const engine::Object& anchor, engine::Vector2 screenPos) const;
};

// Draws the pointer's path while the primary button is held and replaces it by the fitted
// segment, in another colour, when a line is detected.
class LineVisualizer : public engine::Component {
 public:
  // Points closer than this (world units) to the previous one are not added.
  static constexpr float MinPointSpacing = 0.1f;

  engine::Handle<LineGestureInput> _lineInput;
  engine::Color _drawingColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _detectedColor{0.0f, 1.0f, 0.0f, 1.0f};
  float _lineWidth = 0.1f;
  engine::Handle<engine::LineRenderer> _lineRenderer;  // this object's when created

  void OnLineDetected(const ShapeMatchResult& result);
  const std::vector<engine::Vector3>& CurrentPoints() const { return _currentPoints; }
  bool IsDrawing() const { return _isDrawing; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void StartDrawing();
  void UpdateDrawing();
  void AddPoint(const engine::Vector3& point);

  std::vector<engine::Vector3> _currentPoints;
  bool _isDrawing = false;
};

}  // namespace CoreModules::InputManager::Examples::LineGesture
