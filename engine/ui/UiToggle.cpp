/*
 * Keeps a toggle and its group in step. Clicks and setters end in Set, which may refuse the
 * change, then stores the state, shows the mark, has the group switch the others off and lastly
 * tells the listeners. Toggles enter the group's list when enabled and leave it when disabled,
 * keeping their own state meanwhile.
 */
#include "engine/ui/UiToggle.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Takes over the group handle without registering the copy; OnEnable enters it in the group's
// list.
UiToggle::UiToggle(const UiToggle& other)
    : UiSelectable(other),
      IUiPointerClick(),
      graphic(other.graphic),
      isOn_(other.isOn_),
      group_(other.group_),
      onValueChanged_(other.onValueChanged_) {}

void UiToggle::SetIsOn(bool on) { Set(on, true); }

void UiToggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void UiToggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  UiToggleGroup* g = group_.Get();
  const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
  // The last toggle on in a group that does not allow switching off stays on.
  if (grouped && !on && !g->allowSwitchOff) {
    const auto others = g->ActiveToggles();
    if (std::none_of(others.begin(), others.end(), [this](UiToggle* t) { return t != this; })) return;
  }
  // Stored before the group is notified: with A on and B being switched on, A's own Set(false)
  // must find B among the active toggles, or A would count as the last one and stay on.
  isOn_ = on;
  ShowMark();
  if (grouped && on) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged_.InvokeCatching([this](std::exception_ptr e) { Log::Exception(e, this); }, isOn_);
}

void UiToggle::ShowMark() {
  if (Graphic* mark = graphic.Get()) mark->renderAlpha = isOn_ ? 1.0f : 0.0f;
}

void UiToggle::SetGroup(UiToggleGroup* group) {
  if (UiToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group ? HandleOf(*group) : Handle<UiToggleGroup>();
  if (group && IsActiveAndEnabled()) group->Register(*this);
}

void UiToggle::OnPointerClick(const PointerEvent& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void UiToggle::OnEnable() {
  UiSelectable::OnEnable();
  if (UiToggleGroup* g = group_.Get()) g->Register(*this);
  ShowMark();
}

void UiToggle::OnDisable() {
  if (UiToggleGroup* g = group_.Get()) g->Unregister(*this);
  UiSelectable::OnDisable();
}

bool UiToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
  std::vector<UiToggle*> on;
  for (const Handle<UiToggle>& h : toggles_) {
    if (UiToggle* t = h.Get(); t && t->isOn_) on.push_back(t);
  }
  return on;
}

void UiToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const auto on = ActiveToggles();
  for (UiToggle* t : on) {
    // Written directly, because Set could refuse to switch off the last one.
    t->isOn_ = false;
    t->ShowMark();
    if (sendCallback) t->onValueChanged_.InvokeCatching([t](std::exception_ptr e) { Log::Exception(e, t); }, false);
  }
}

void UiToggleGroup::Register(UiToggle& toggle) {
  const Handle<UiToggle> h = HandleOf(toggle);
  // A toggle already listed is not added twice. The entry must exist before NotifyToggleOn, whose
  // Set calls look for the newcomer in this list.
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
  // The toggle that joins switched on wins; setting a group up is quiet.
  if (toggle.isOn_) NotifyToggleOn(toggle, false);
}

void UiToggleGroup::Unregister(UiToggle& toggle) { std::erase(toggles_, HandleOf(toggle)); }

void UiToggleGroup::NotifyToggleOn(UiToggle& toggle, bool sendCallback) {
  // ActiveToggles returns a new vector, so listeners that change toggles_ do not disturb this
  // loop.
  const auto on = ActiveToggles();
  for (UiToggle* t : on) {
    if (t != &toggle) t->Set(false, sendCallback);
  }
}

}  // namespace engine
