#pragma once
// Reports when the gestures of a list of watched components occur together (each has fired
// since the last report), within a time window of one another, or at all. Each component is
// watched through the first gesture interface it implements (tap, drag, swipe, pinch, rotate,
// hold, flick, long tap); entries are kept per component class. Main thread only.

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"

namespace CoreModules::InputManagerSystem {

struct GestureCombination;

class GestureCombinationDetector : public engine::Component {
 public:
  enum class CombinationType { Simultaneous = 0, Sequential = 1, Either = 2 };

  CombinationType _combinationType = CombinationType::Simultaneous;
  float _maxTimeBetweenGestures = 0.5f;
  std::vector<engine::Handle<engine::Component>> _gestureComponents;

  GestureCombinationDetector() = default;
  GestureCombinationDetector(const GestureCombinationDetector& other);

  engine::Event<const std::shared_ptr<GestureCombination>&>& OnCombinationDetected() { return _onCombinationDetected; }
  void Enable() { _isEnabled = true; }
  void Disable();
  bool IsEnabled() const { return _isEnabled; }
  void AddGesture(engine::Component* component);
  void RemoveGesture(engine::Component* component);

  // The classes that fired since the last reset, in first-firing order.
  const std::vector<std::type_index>& ActiveGestures() const { return _activeGestures; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::type_index type;
    bool state = false;
    float timestamp = 0.0f;
  };
  Entry* Find(std::type_index type);
  void Track(engine::Component& component);
  void Subscribe(engine::Component& component);
  void Fired(std::type_index type);
  void Report();
  void Reset();

  std::vector<Entry> _entries;  // in the order the classes were first seen
  std::vector<std::type_index> _activeGestures;
  bool _isEnabled = true;
  std::vector<engine::Subscription> _subscriptions;
  engine::Event<const std::shared_ptr<GestureCombination>&> _onCombinationDetected;
};

struct GestureCombination {
  GestureCombinationDetector::CombinationType CombinationType = GestureCombinationDetector::CombinationType::Simultaneous;
  std::vector<std::type_index> DetectedGestures;
  float Timestamp = 0.0f;
};

}  // namespace CoreModules::InputManagerSystem
