#pragma once
// An in-level notice with six fixed contents: fades in over 0.3 s, hides itself 2 s later,
// and a tap closes it once the fade-in is over. All on real time.

#include <array>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiRect;
class CanvasGroup;
class Object;
}  // namespace engine

enum class TypePopupGamePlay : std::int32_t {
  None = 0,
  AllShelvesClean = 1,
  UnlockBoosterSoon = 2,
  AllGemsSorted = 3,
  NoRocketTarget = 4,
  NoMagnetTarget = 5,
  NoDroneTarget = 6,
};

class PanelNotifGamePlay : public BaseView {
 public:
  static constexpr float SHOW_DURATION = 0.3f;
  static constexpr float HIDE_DURATION = 0.22f;
  static constexpr float HIDE_SCALE = 0.9f;
  static constexpr float AUTO_HIDE_DELAY = 2.0f;

  engine::Handle<engine::Object> objAllShelvesClean, objUnlockBoosterSoon, objAllGemsSorted, objNoRocketTarget,
      objNoMagnetTarget, objNoDroneTarget;
  engine::Handle<engine::UiRect> _popupContainer;
  engine::Handle<engine::CanvasGroup> _popupCanvasGroup;

  void ShowView(TypePopupGamePlay type);
  void HideView();
  void OnClickBtnClose();
  // The view interface's show and hide stay the base view's own.
  void ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) override {
    BaseView::ShowView(std::move(onCompleted), ignoreTimeScale);
  }
  void HideView(engine::Action<> onCompleted, bool ignoreTimeScale) override {
    BaseView::HideView(std::move(onCompleted), ignoreTimeScale);
  }

  bool IsHiding() const { return _isHiding; }
  bool CanClose() const { return _canClose; }

 protected:
  void OnDestroy() override;

 private:
  std::array<engine::Object*, 6> Contents() const;
  void KillSequence();

  engine::Tween _seq;
  bool _isHiding = false;
  bool _canClose = false;
};
