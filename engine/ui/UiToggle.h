#pragma once
// An on/off switch. A click flips it while it is interactable; OnValueChanged reports each
// change (SetIsOnWithoutNotify changes quietly). Its check mark `graphic` shows through its
// render alpha (1 on, 0 off). In a group, turning one on turns the others off, and the last
// one on cannot be turned off unless the group allows switching off.

#include <vector>

#include "engine/delegates/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

class UiToggleGroup;

class UiToggle : public UiSelectable, public IUiPointerClick {
 public:
  Handle<Graphic> graphic;

  UiToggle() = default;
  UiToggle(const UiToggle& other);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& OnValueChanged() { return onValueChanged_; }

  UiToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(UiToggleGroup* group);

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiToggleGroup;
  void Set(bool on, bool notify);
  void ShowMark();

  bool isOn_ = true;
  Handle<UiToggleGroup> group_;
  Event<bool> onValueChanged_;
};

class UiToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  UiToggleGroup() = default;
  UiToggleGroup(const UiToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool AnyTogglesOn() const;
  std::vector<UiToggle*> ActiveToggles() const;
  // Turns every toggle off, even without allowSwitchOff.
  void SetAllTogglesOff(bool sendCallback = true);

  // Used by the toggles.
  void Register(UiToggle& toggle);
  void Unregister(UiToggle& toggle);
  void NotifyToggleOn(UiToggle& toggle, bool sendCallback = true);

 private:
  std::vector<Handle<UiToggle>> toggles_;
};

}  // namespace engine
