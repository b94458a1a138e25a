#pragma once
// The gesture switch of a self-polling component: the component's own enabled state, for its
// one gesture type. Switching off goes through the component's DisableGesture, which also ends
// what is under way.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"

namespace CoreModules::InputManagerSystem::Lightweight {

template <class Self, GestureType Type>
class ComponentGestureSwitch : public iGestureControl {
 public:
  bool IsGestureEnabled() const override { return AsComponent().Enabled(); }
  void EnableGesture() override { AsComponent().engine::Component::SetEnabled(true); }
  void SetGestureEnabled(GestureType type, bool enabled) override {
    if (type == Type) SetEnabled(enabled);
  }
  bool IsGestureEnabled(GestureType type) const override { return type == Type && IsGestureEnabled(); }
  void SetEnabled(bool isEnabled) { isEnabled ? EnableGesture() : DisableGesture(); }

 private:
  engine::Component& AsComponent() { return static_cast<Self&>(*this); }
  const engine::Component& AsComponent() const { return static_cast<const Self&>(*this); }
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
