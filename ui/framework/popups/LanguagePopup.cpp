/*
 * Runs a per-frame routine beside the base show, stopped by the show's completion or by the next
 * show.
 */
#include "ui/framework/popups/LanguagePopup.h"

#include "engine/ui/UiScrollRect.h"

void LanguagePopup::StopHold() {
  if (_hold) StopRoutine(_hold);
  _hold = {};
}

engine::Routine LanguagePopup::HoldTop() {
  for (;;) {
    if (engine::UiScrollRect* s = scrollRect.Get()) s->SetNormalizedPosition({1.0f, 1.0f});
    co_await engine::NextFrame{};
  }
}

void LanguagePopup::ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  StopHold();
  engine::Handle<LanguagePopup> self = HandleAs<LanguagePopup>();
  BaseView::ShowView(
      [self, onCompleted] {
        // Looked up through the handle because the popup may be gone by completion; the caller's
        // callback runs either way.
        if (LanguagePopup* p = self.Get()) p->StopHold();
        if (onCompleted) onCompleted();
      },
      ignoreTimeScale);
  if (IsShow() && IsActiveAndEnabled() && !_hold) _hold = StartRoutine(HoldTop());
}
