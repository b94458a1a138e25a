#pragma once
// What the spawn-drag button delegates: the reusable spawn request, the spawn strategies
// (copy a template, take one from a pool, hand the request to scene code), the cooldown
// with its draining fill, the tinted ghost at the drop point and the free-point check.

#include <array>
#include <span>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/PropertySet.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"

namespace CoreModules::InputManagerSystem::UI {

// One request, owned by the button and refilled for every spawn.
struct SpawnContext {
  engine::Vector3 Position;
  engine::Quaternion Rotation;
  engine::Handle<engine::Object> Prefab;
  engine::Handle<engine::Object> Parent;  // none: the scene root
  std::string ButtonId;

  void Reset() { *this = SpawnContext{}; }
};

class ISpawnStrategy {
 public:
  virtual ~ISpawnStrategy() = default;
  virtual engine::Handle<engine::Object> Spawn(SpawnContext* context) = 0;
  virtual bool IsValid() const = 0;
};

class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  virtual engine::Handle<engine::Object> Get(engine::Handle<engine::Object> prefab) = 0;
  virtual void Return(engine::Handle<engine::Object> object) = 0;
  virtual bool IsReady() const = 0;
};

class InstantiateSpawnStrategy : public ISpawnStrategy {
 public:
  engine::Handle<engine::Object> Spawn(SpawnContext* context) override;
  bool IsValid() const override { return true; }
};

class PoolSpawnStrategy : public ISpawnStrategy {
 public:
  explicit PoolSpawnStrategy(std::shared_ptr<IObjectPool> pool) : _pool(std::move(pool)) {}
  engine::Handle<engine::Object> Spawn(SpawnContext* context) override;
  bool IsValid() const override { return _pool && _pool->IsReady(); }

 private:
  std::shared_ptr<IObjectPool> _pool;
};

class CallbackSpawnStrategy : public ISpawnStrategy {
 public:
  using SpawnCallbackEvent = engine::Event<const SpawnContext&>;
  // The event belongs to the owner and outlives the strategy.
  explicit CallbackSpawnStrategy(SpawnCallbackEvent* callback) : _callback(callback) {}
  engine::Handle<engine::Object> Spawn(SpawnContext* context) override;
  bool IsValid() const override { return _callback != nullptr; }

 private:
  SpawnCallbackEvent* _callback;
};

class SpawnCooldownController {
 public:
  SpawnCooldownController(float cooldownDuration, engine::Handle<engine::UiImage> fillImage);
  bool IsOnCooldown() const { return _isOnCooldown; }
  float Progress() const;
  float RemainingTime() const;
  void StartCooldown();
  void Reset();
  // Once a frame: true exactly in the frame the cooldown ends.
  bool Update();

 private:
  float _cooldownDuration;
  engine::Handle<engine::UiImage> _fillImage;
  bool _isOnCooldown = false;
  float _cooldownStartTime = 0.0f;
};

class SpawnPreviewController {
 public:
  SpawnPreviewController(const engine::Color& validColor, const engine::Color& invalidColor)
      : _validColor(validColor), _invalidColor(invalidColor) {}
  ~SpawnPreviewController() { Cleanup(); }
  SpawnPreviewController(const SpawnPreviewController&) = delete;
  SpawnPreviewController& operator=(const SpawnPreviewController&) = delete;

  engine::Handle<engine::Object> PreviewInstance() const { return _previewInstance; }
  bool IsShowing() const { return _previewInstance.IsAlive(); }
  void CreatePreview(engine::Handle<engine::Object> prefab, const engine::Vector3& position);
  void UpdatePosition(const engine::Vector3& position);
  void UpdateVisual(bool isValid);
  void Cleanup();

 private:
  engine::Handle<engine::Object> _previewInstance;
  std::vector<engine::Handle<engine::Renderer>> _previewRenderers;
  engine::PropertyOverrides _materialPropertyBlock;
  engine::Color _validColor, _invalidColor;
};

class SpawnPositionValidator {
 public:
  static constexpr int BufferSize = 16;
  SpawnPositionValidator(bool checkCollision, float collisionRadius, std::uint32_t collisionLayers);
  bool Validate(const engine::Vector3& position);
  bool ValidateWithCustomRules(const engine::Vector3& position,
                               const std::function<bool(const engine::Vector3&)>& customValidator);
  float CollisionRadius() const { return _collisionRadius; }

 private:
  bool _checkCollision;
  float _collisionRadius;
  std::uint32_t _collisionLayers;
  std::array<engine::Collider*, BufferSize> _overlapResults{};
};

// Whether a sphere at `position` overlaps any collider of `layers` (the buffer takes the
// first hits without allocating; more still count as overlapping).
bool SphereBlocked(const engine::Vector3& position, float radius, std::uint32_t layers,
                   std::span<engine::Collider*> buffer);

}  // namespace CoreModules::InputManagerSystem::UI
