/*
 * Each Show restarts an auto-hide routine, and both ways of hiding cancel it.
 */
#include "ui/framework/popups/NoInternetPopup.h"

#include "engine/ui/UiText.h"

void NoInternetPopup::Show(const std::string& message) {
  engine::UiText* label = _messageLabel.Get();
  // Captured once, before the first overwrite; a later capture could save an earlier message as
  // the default.
  if (!_defaultCaptured && label) {
    _defaultCaptured = true;
    _defaultMessage = label->text;
  }
  if (label) label->text = message.empty() ? _defaultMessage : message;
  StopAutoHide();
  if (!IsShow()) BaseView::ShowView({}, true);
  if (IsActiveAndEnabled()) _hideRoutine = StartRoutine(AutoHide());
}

engine::Routine NoInternetPopup::AutoHide() {
  co_await engine::WaitRealSeconds(_autoHideSeconds);
  // Cleared before HideView, whose StopAutoHide would otherwise stop the routine that is making
  // the call.
  _hideRoutine = {};
  HideView();
}

void NoInternetPopup::StopAutoHide() {
  if (_hideRoutine) StopRoutine(_hideRoutine);
  _hideRoutine = {};
}

void NoInternetPopup::HideView(engine::Action<> onCompleted, bool) {
  StopAutoHide();
  BaseView::HideView(std::move(onCompleted), true);
}

void NoInternetPopup::HideViewInstant() {
  StopAutoHide();
  BaseView::HideViewInstant();
}
