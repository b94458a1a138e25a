/*
 * Reduces the interactable flag, the canvas groups and two pointer flags to one state, and shows
 * that state as a tint. The pointer handlers set a flag and call ApplyState, which picks the
 * colour, replaces the running fade and records the state in shown_. The late update compares
 * shown_ with the current state, so changes that no event reports, such as a group switching off,
 * are picked up there. Enabling shows the state without a fade, and disabling clears the flags and
 * the tint. The button's click ends in Press, which checks the same interactable state.
 */
#include "engine/ui/UiSelectable.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiButton.h"

namespace engine {

// Leaves the pointer flags, shown_, the fade and the group chain at their defaults, so copying a
// pressed control gives one that is neither pressed nor fading.
UiSelectable::UiSelectable(const UiSelectable& other)
    : Component(other),
      IUiPointerDown(),
      IUiPointerUp(),
      IUiPointerEnter(),
      IUiPointerExit(),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void UiSelectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (IsActiveAndEnabled()) ApplyState(false);
}

bool UiSelectable::IsInteractable() const { return interactable_ && groups_.InteractableReach(Owner()); }

// The order of the tests is the priority: a held control stays Pressed after the pointer leaves
// it, and a disabled one ignores both flags.
SelectionState UiSelectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void UiSelectable::OnPointerDown(const PointerEvent& e) {
  if (e.button != 0) return;
  pressed_ = true;
  ApplyState(false);
}

void UiSelectable::OnPointerUp(const PointerEvent& e) {
  if (e.button != 0) return;
  pressed_ = false;
  ApplyState(false);
}

void UiSelectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  ApplyState(false);
}

void UiSelectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  ApplyState(false);
}

void UiSelectable::OnEnable() {
  if (!targetGraphic.IsAlive()) {
    if (Graphic* g = GetComponent<Graphic>()) targetGraphic = HandleOf(*g);
  }
  ApplyState(true);
}

void UiSelectable::OnDisable() {
  hovered_ = false;
  pressed_ = false;
  tint_.Kill();
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) g->tint = Color::white();
  // -1 equals no SelectionState, so the next check cannot take the old state for one already
  // shown.
  shown_ = -1;
}

void UiSelectable::OnDestroy() { tint_.Kill(); }

// A colour block changed while the state rests shows too, not only a new state: at rest
// (no fade running) the graphic's tint is the state's colour.
void UiSelectable::OnLateUpdate() {
  const SelectionState state = CurrentState();
  if (static_cast<int>(state) != shown_) {
    ApplyState(false);
    return;
  }
  // During a fade the tint lies between two colours; comparing it then would restart the fade each
  // frame.
  if (transition != SelectableTransition::ColorTint || tint_.IsActive()) return;
  const Graphic* g = targetGraphic.Get();
  if (!g) return;
  const Color want = StateTint(state), now = g->tint;
  constexpr float Step = 1.0f / 512.0f;  // a fade ends within rounding of its target
  if (std::fabs(want.r - now.r) > Step || std::fabs(want.g - now.g) > Step || std::fabs(want.b - now.b) > Step ||
      std::fabs(want.a - now.a) > Step) {
    ApplyState(false);
  }
}

Color UiSelectable::StateTint(SelectionState state) const {
  const Color base = state == SelectionState::Disabled    ? colors.disabledColor
                     : state == SelectionState::Pressed   ? colors.pressedColor
                     : state == SelectionState::Highlighted ? colors.highlightedColor
                                                            : colors.normalColor;
  return base * colors.colorMultiplier;
}

void UiSelectable::ApplyState(bool instant) {
  const SelectionState state = CurrentState();
  // Recorded before the early returns below; otherwise a control without a graphic or transition
  // would call ApplyState every late update.
  shown_ = static_cast<int>(state);
  if (transition != SelectableTransition::ColorTint) return;
  const Color target = StateTint(state);
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // The old fade must end first, or two tweens would write the same tint.
  tint_.Kill();
  if (instant || colors.fadeDuration <= 0.0f) {
    g->tint = target;
    return;
  }
  // The fade holds a handle, not the pointer, so a graphic destroyed midway is simply no longer
  // written.
  const Handle<Graphic> h = targetGraphic;
  tint_ = Tweens::To([h] { return h ? h->tint : Color::white(); },
                     [h](Color c) {
                       if (h) h->tint = c;
                     },
                     target, colors.fadeDuration)
              .Unscaled()
              .BindTo(*this)
              .WithTarget(g);
}

void UiButton::OnPointerClick(const PointerEvent& e) {
  if (e.button != 0) return;
  Press();
}

void UiButton::Press() {
  // Tested here and not in the click handler, so a call from code is refused on a disabled button
  // too.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.InvokeCatching([this](std::exception_ptr e) { Log::Exception(e, this); });
}

}  // namespace engine
