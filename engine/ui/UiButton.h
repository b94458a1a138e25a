#pragma once
// A button: a click (a left press and release on it, see UiEventRouter) raises OnClick while
// it is active, enabled and interactable. Press runs the same delivery; subclasses that
// delay or decorate the click override it and call the base.

#include "engine/delegates/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

class UiButton : public UiSelectable, public IUiPointerClick {
 public:
  Event<>& OnClick() { return onClick_; }

  void OnPointerClick(const PointerEvent& e) override;
  // Delivers a click when the button can take one.
  virtual void Press();

 private:
  Event<> onClick_;
};

}  // namespace engine
