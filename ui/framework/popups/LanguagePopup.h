#pragma once
// The language list: while its show plays, the list is held at its top each frame.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiScrollRect;
}

class LanguagePopup : public BaseView {
 public:
  engine::Handle<engine::UiScrollRect> scrollRect;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void OnChooseLanguage(const std::string&) {}

 private:
  engine::Routine HoldTop();
  void StopHold();

  engine::RoutineHandle _hold;
};
