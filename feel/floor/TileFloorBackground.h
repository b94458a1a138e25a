#pragma once
// The component on the tiled floor sprite behind the stage: hits add to a fading flash,
// strong impacts, large breaks, landing balls and a won level start ripples (two at most)
// that run outwards from the impact projected onto the floor. It keeps the reaction state
// and writes five vectors into the sprite renderer's property overrides for the floor
// shader; registered as ITileFloorSurface. Limited by TileFloorBudget.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "feel/floor/ITileFloorSurface.h"
#include "feel/floor/TileFloorConfig.h"
#include "feel/floor/TileFloorImpactRelay.h"

namespace Quorvel::Feel::Background {

class TileFloorBackground final : public engine::Component, public ITileFloorSurface {
 public:
  static constexpr float MaxRippleStrength = 2.0f;
  static constexpr const char* FloorRectProperty = "_FloorRect";
  static constexpr const char* RippleAProperty = "_RippleA";
  static constexpr const char* RippleBProperty = "_RippleB";
  static constexpr const char* RippleShapeProperty = "_RippleShape";
  static constexpr const char* PulseStateProperty = "_PulseState";
  // The shader asset that draws the floor from the five vectors (assets/shaders).
  static constexpr const char* FloorShader = "Sprites/TileFloor";

  struct RippleState {
    engine::Vector2 Centre;
    float Age = 0.0f;
    float Life = 0.0f;
    float Strength = 0.0f;
    bool Alive = false;
    float Remaining() const;
  };

  std::shared_ptr<const TileFloorConfig> config;
  engine::Handle<engine::Camera> projectionCamera;  // empty: the main camera
  bool listenToGameplay = true;

  TileFloorBackground() = default;
  TileFloorBackground(const TileFloorBackground& other);

  int ExecutionOrder() const override { return -40; }

  void Flash(float strength) override;
  void Ripple(const engine::Vector3& worldPoint, float strength) override;

  const TileFloorConfig& Config() const;
  int Detail() const;
  bool Reacting() const;
  float FlashLevel() const { return _flash; }
  const RippleState& RippleA() const { return _rippleA; }
  const RippleState& RippleB() const { return _rippleB; }
  bool HasRelay() const { return _relay != nullptr; }
  // One step of the reactions on scaled time; true when something was running.
  bool Advance(float dt);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Vector2 ProjectToFloor(const engine::Vector3& worldPoint) const;
  bool MeasureRect();
  void Push();

  engine::Handle<engine::SpriteRenderer> _renderer;
  std::unique_ptr<TileFloorImpactRelay> _relay;
  mutable std::shared_ptr<const TileFloorConfig> _fallbackConfig;
  engine::Vector4 _floorRect;
  bool _floorRectValid = false;
  // What a frame's measure compares, together.
  bool _measured = false;
  engine::SpriteDrawMode _measuredDrawMode = engine::SpriteDrawMode::Simple;
  float _measuredUnitScale = 1.0f;
  engine::Vector2 _measuredSize;
  std::shared_ptr<engine::Sprite> _measuredSprite;
  // The last scale taken, as of the floor's change stamp and parent.
  std::uint64_t _unitStamp = 0;
  const engine::Transform* _unitParent = nullptr;
  float _unit = 1.0f;
  float _flash = 0.0f;
  RippleState _rippleA;
  RippleState _rippleB;
  float _lastRippleTime = -std::numeric_limits<float>::infinity();
  float _lastRippleStrength = 0.0f;
  std::array<engine::Vector4, 5> _pushed{};  // as last put: floor rect, ripple A, ripple B, shape, pulse
  bool _pushedOnce = false;
  bool _registered = false;
};

}  // namespace Quorvel::Feel::Background
