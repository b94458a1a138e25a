#pragma once
// Feeds the fed gesture components without code: it forwards an input manager's finger
// events (began, moved, stationary, ended, cancelled) to every enabled component that implements
// iTouchFeed on its target object (its own object when none is set), in component order.
// The manager is the one set in scene data, else the first found in the scene at start.
//
// The library's own addition: the gesture components raise events only when something
// calls their feed operations, and nothing else in the library does. The target's
// components are collected again whenever its component list changed, so feeds added later
// are reached. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "input/core/InputManager.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class TouchRouter : public engine::Component {
 public:
  engine::Handle<InputManager> _inputManager;  // found in the scene at start when empty
  engine::Handle<engine::Object> _target;      // this object when empty

  TouchRouter() = default;
  TouchRouter(const TouchRouter& other);

  bool IsSubscribed() const { return _subscribed; }
  // The feed components the next event goes to.
  int FeedCount();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  void OnBegan(const std::shared_ptr<InputData>& data) { Forward(Phase::Began, data); }
  void OnMoved(const std::shared_ptr<InputData>& data) { Forward(Phase::Moved, data); }
  void OnStationary(const std::shared_ptr<InputData>& data) { Forward(Phase::Stationary, data); }
  void OnEnded(const std::shared_ptr<InputData>& data) { Forward(Phase::Ended, data); }
  void OnCanceled(const std::shared_ptr<InputData>& data) { Forward(Phase::Canceled, data); }
  void Forward(Phase phase, const std::shared_ptr<InputData>& data);
  engine::Object* TargetObject() const;
  // The target's components as last seen; recollected when the list or a handle changed.
  void Collect(engine::Object& target);

  struct Entry {
    engine::Handle<engine::Component> component;
    const engine::Component* seen = nullptr;
    iTouchFeed* feed = nullptr;  // null for a component that is no feed
  };
  std::vector<Entry> _entries;
  engine::Handle<engine::Object> _collectedFor;

  bool _subscribed = false;
  engine::Handle<InputManager> _subscribedTo;
};

}  // namespace CoreModules::InputManagerSystem
