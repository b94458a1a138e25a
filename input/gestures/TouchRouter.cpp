#include "input/gestures/TouchRouter.h"

#include "engine/core/Runtime.h"

namespace CoreModules::InputManagerSystem {

TouchRouter::TouchRouter(const TouchRouter& other)
    : engine::Component(other), _inputManager(other._inputManager), _target(other._target) {}

void TouchRouter::OnStart() {
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  InputManager* manager = _inputManager.Get();
  if (!manager) return;
  manager->OnInputBegan() += PayloadHandler<InputData>(this, &TouchRouter::OnBegan);
  manager->OnInputMoved() += PayloadHandler<InputData>(this, &TouchRouter::OnMoved);
  manager->OnInputStationary() += PayloadHandler<InputData>(this, &TouchRouter::OnStationary);
  manager->OnInputEnded() += PayloadHandler<InputData>(this, &TouchRouter::OnEnded);
  manager->OnInputCanceled() += PayloadHandler<InputData>(this, &TouchRouter::OnCanceled);
  _subscribedTo = _inputManager;
  _subscribed = true;
}

void TouchRouter::OnDestroy() {
  if (InputManager* manager = _subscribedTo.Get(); manager && _subscribed) {
    manager->OnInputBegan() -= PayloadHandler<InputData>(this, &TouchRouter::OnBegan);
    manager->OnInputMoved() -= PayloadHandler<InputData>(this, &TouchRouter::OnMoved);
    manager->OnInputStationary() -= PayloadHandler<InputData>(this, &TouchRouter::OnStationary);
    manager->OnInputEnded() -= PayloadHandler<InputData>(this, &TouchRouter::OnEnded);
    manager->OnInputCanceled() -= PayloadHandler<InputData>(this, &TouchRouter::OnCanceled);
  }
  _subscribed = false;
}

engine::Object* TouchRouter::TargetObject() const {
  if (_target) return _target.Get();
  return &Owner();
}

void TouchRouter::Collect(engine::Object& target) {
  const auto& components = target.Components();
  bool same = _collectedFor == engine::HandleOf(target) && components.size() == _entries.size();
  for (std::size_t i = 0; same && i < components.size(); ++i) {
    same = components[i].get() == _entries[i].seen && _entries[i].component.Get() == components[i].get();
  }
  if (same) return;
  _entries.clear();
  for (const auto& component : components) {
    Entry e;
    e.seen = component.get();
    if (component) {
      e.component = component->HandleAs<engine::Component>();
      e.feed = dynamic_cast<iTouchFeed*>(component.get());
    }
    _entries.push_back(e);
  }
  _collectedFor = engine::HandleOf(target);
}

int TouchRouter::FeedCount() {
  engine::Object* target = TargetObject();
  if (!target) return 0;
  Collect(*target);
  int count = 0;
  for (const Entry& e : _entries) count += e.feed ? 1 : 0;
  return count;
}

void TouchRouter::Forward(Phase phase, const std::shared_ptr<InputData>& data) {
  // A router switched off, or whose target is gone, forwards nothing.
  if (!data || !IsActiveAndEnabled()) return;
  engine::Object* target = TargetObject();
  if (!target) return;
  Collect(*target);
  const int id = data->FingerID;
  const engine::Vector2 p = data->ScreenPosition;
  // By index, checking each entry: a feed may add or remove components while it runs.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    iTouchFeed* feed = _entries[i].feed;
    engine::Component* component = _entries[i].component.Get();
    if (!feed || !component || component->DestroyRequested() || !component->IsActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Began: feed->FeedTouchBegan(id, p); break;
      case Phase::Moved: feed->FeedTouchMoved(id, p); break;
      case Phase::Stationary: feed->FeedTouchStationary(id, p); break;
      case Phase::Ended: feed->FeedTouchEnded(id, p); break;
      case Phase::Canceled: feed->FeedTouchCanceled(id, p); break;
    }
  }
}

}  // namespace CoreModules::InputManagerSystem
