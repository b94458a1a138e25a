#pragma once
// The base of the UI controls: whether it reacts (its own `interactable` flag and the canvas
// groups above it) and its state from the pointer (normal, highlighted while hovered,
// pressed, disabled), shown by tinting its target graphic. The tint goes to the graphic's
// `tint`, never its colour, over `colors.fadeDuration` seconds of real time; the state is
// checked once a frame too, so a group switching interaction off shows at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
enum class SelectableTransition { None = 0, ColorTint = 1 };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

class UiSelectable : public Component,
                     public IUiPointerDown,
                     public IUiPointerUp,
                     public IUiPointerEnter,
                     public IUiPointerExit {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  // The graphic that shows the state; the one on the object when unset.
  Handle<Graphic> targetGraphic;

  UiSelectable() = default;
  UiSelectable(const UiSelectable& other);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag, and every canvas group above allows interaction.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;
  // Shows the current state (at once, or faded).
  void ApplyState(bool instant);
  Color StateTint(SelectionState state) const;

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  int shown_ = -1;  // the state last shown
  Tween tint_;
  // The canvas groups above, kept between the state checks (a copy starts empty).
  mutable CanvasGroupChain groups_;
};

}  // namespace engine
