#pragma once
// A one-line notice that hides itself a few seconds (real time) after its last Show.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiText;
}

class NoInternetPopup : public BaseView {
 public:
  engine::Handle<engine::UiText> _messageLabel;
  float _autoHideSeconds = 3.0f;

  // An empty message shows the label's authored text.
  void Show(const std::string& message = {});
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

 protected:
  void OnDisable() override { _hideRoutine = {}; }

 private:
  void StopAutoHide();
  engine::Routine AutoHide();

  engine::RoutineHandle _hideRoutine;
  std::string _defaultMessage;
  bool _defaultCaptured = false;
};
