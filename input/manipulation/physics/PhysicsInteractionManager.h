#pragma once
// The touch physics' scene-wide hub: a registry of touchable bodies and of the ones held,
// finger bindings, the body under a screen point, pools of template instances, and frame
// counters with a frame-time warning. One per runtime, kept across scene loads; which one
// is the runtime's is kept in that runtime (made with it), never in a process-wide static.
//
// It drives no body: a host registers bodies, finds the one under a finger, binds the
// finger and forwards its moves.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "input/manipulation/physics/ObjectPool.h"
#include "input/manipulation/physics/PerformanceMetrics.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"
#include "input/manipulation/physics/iPhysicsInteractable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsInteractionManager : public engine::Component {
 public:
  static constexpr float PROFILING_INTERVAL = 1.0f;

  std::shared_ptr<PhysicsInteractionConfig> _globalConfig;
  bool _useObjectPooling = true;
  int _defaultPoolSize = 20;
  int _maxPoolSize = 100;
  bool _enableMultiTouch = true;
  int _maxSimultaneousTouches = 5;
  bool _enableProfiling = true;
  float _frameTimeWarningThreshold = 16.67f;
  engine::Event<iPhysicsInteractable&> OnInteractionStarted;
  engine::Event<iPhysicsInteractable&> OnInteractionEnded;
  engine::Event<const std::string&> OnPerformanceWarning;

  PhysicsInteractionManager() = default;
  PhysicsInteractionManager(const PhysicsInteractionManager&) = delete;

  // The current runtime's manager: the one it knows, else the first in its scene. Neither
  // creates one; Instance throws std::logic_error when there is none.
  static PhysicsInteractionManager& Instance();
  static PhysicsInteractionManager* InstanceOrNull();
  // Makes the current runtime's manager on a new object "PhysicsInteractionManager" kept
  // across loads, unless it has one; answers the runtime's manager either way.
  static PhysicsInteractionManager& Install();

  int ActiveObjectCount() const { return static_cast<int>(_activeInteractables.size()); }
  int InteractingObjectCount() const { return static_cast<int>(_interactingObjects.size()); }
  int ActiveTouchCount() const { return static_cast<int>(_touchToObjectMap.size()); }
  const PerformanceMetrics& Metrics() const { return _metrics; }
  const std::shared_ptr<PhysicsInteractionConfig>& GlobalConfig() const { return _globalConfig; }

  void RegisterInteractable(iPhysicsInteractable* interactable);
  void UnregisterInteractable(iPhysicsInteractable* interactable);
  bool BindTouchToObject(int touchId, iPhysicsInteractable* interactable);
  void UnbindTouch(int touchId);
  iPhysicsInteractable* GetObjectForTouch(int touchId) const;
  bool IsTouchBound(int touchId) const;

  ObjectPool* GetOrCreatePool(engine::Object* prefab, int initialSize);
  engine::Object* SpawnFromPool(engine::Object* prefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation);
  // An instance no pool of this manager knows is refused with a warning and left alone.
  void ReturnToPool(engine::Object* instance);
  void ClearPool(const std::string& poolName);
  void ClearAllPools();
  int GetTotalPooledObjectCount() const;

  std::vector<iPhysicsInteractable*> GetAllActiveInteractables() const;
  std::vector<iPhysicsInteractable*> GetAllInteractingObjects() const;
  iPhysicsInteractable* FindInteractableAtScreenPosition(engine::Vector2 screenPosition, std::uint32_t layerMask);
  // Null without a camera; otherwise the utility's list, refilled on the next call.
  const std::vector<iPhysicsInteractable*>* FindAllInteractablesAtScreenPosition(engine::Vector2 screenPosition,
                                                                               std::uint32_t layerMask);

  void OnObjectInteractionStarted(iPhysicsInteractable& interactable);
  void OnObjectInteractionEnded(iPhysicsInteractable& interactable);
  void UpdatePerformanceMetrics();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::int64_t id = 0;
    iPhysicsInteractable* body = nullptr;
    engine::Handle<engine::Component> alive;
    bool component = false;  // only a component's life can be checked
    bool IsAlive() const;
  };
  static std::int64_t IdOf(iPhysicsInteractable* body);
  static Entry MakeEntry(iPhysicsInteractable* body);
  static Entry* Find(std::vector<Entry>& list, std::int64_t id);
  static const Entry* Find(const std::vector<Entry>& list, std::int64_t id);
  // Drops entries whose component is gone.
  void Prune();

  std::vector<Entry> _activeInteractables;  // in registration order
  std::vector<Entry> _interactingObjects;
  std::vector<std::pair<int, Entry>> _touchToObjectMap;
  std::vector<std::pair<std::string, std::unique_ptr<ObjectPool>>> _objectPools;
  PerformanceMetrics _metrics;
  float _lastProfilingTime = 0.0f;
  engine::Handle<engine::Camera> _cachedCamera;
  bool _duplicate = false;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
