#pragma once
// The base of every panel: how a view comes on screen and leaves it, in one of three styles
// (a canvas-group fade, a pop-in scale of a container over a dimming overlay, or plain
// activation), with ViewShown / ViewHidden raised at the start of each change. A show
// interrupted by a hide (or the reverse) kills the running tweens where they stand and never
// runs the interrupted call's completion.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/views/IView.h"
#include "ui/framework/views/SharedPanelCurves.h"

namespace engine {
class CanvasGroup;
class UiImage;
class Object;
}  // namespace engine

enum class ViewType : std::int32_t { Fade = 0, Scale = 1, Active = 2 };
QV_ENUM_NAMES(ViewType, Fade, Scale, Active)

class BaseView : public engine::Component, public IView {
 public:
  static constexpr float FadeInDuration = 0.5f;
  static constexpr float ScaleInDuration = 0.2f;
  static constexpr float ScaleOutDuration = 0.35f;
  static constexpr float OverlayFadeOut = 0.1f;
  static constexpr float ScaleOutTarget = 0.5f;
  static constexpr float ScaleOverlayAlpha = 180.0f / 255.0f;

  // Scene fields.
  ViewType Type = ViewType::Fade;
  engine::Handle<engine::CanvasGroup> CanvasGroup;
  engine::Handle<engine::Object> Container;
  std::shared_ptr<const SharedPanelCurves> AnimCurve;
  engine::Handle<engine::UiImage> FadeImage;

  engine::Event<>& ViewShown() { return viewShown_; }
  engine::Event<>& ViewHidden() { return viewHidden_; }

  void AddViewShown(engine::Action<> handler) override { viewShown_.Add(std::move(handler)); }
  void RemoveViewShown(const engine::Action<>& handler) override { viewShown_.Remove(handler); }
  void AddViewHidden(engine::Action<> handler) override { viewHidden_.Add(std::move(handler)); }
  void RemoveViewHidden(const engine::Action<>& handler) override { viewHidden_.Remove(handler); }
  bool IsShow() const override { return isShow_; }
  void InitView() override {}
  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

  // Jumps the running show tweens to their end, completion included (shown views only).
  void CompleteShowTweens();
  // Bound to close buttons: hides (scaled time, no completion) and plays the close sound.
  void OnCloseButtonCLick();
  virtual void PlayCloseSound();

 protected:
  // Sets the flag without tweens, raising ViewShown / ViewHidden on a change.
  void SetIsShow(bool value);
  void OnDestroy() override;
  void KillTweens();
  static void Run(const engine::Action<>& action);

 private:
  void MissingReference(const char* field) const;
  void SetOverlayAlpha(float alpha);
  float OverlayAlpha() const;

  engine::Event<> viewShown_;
  engine::Event<> viewHidden_;
  bool isShow_ = false;
  engine::Tween scaleTween_;
  engine::Tween overlayTween_;
  engine::Tween canvasTween_;
};
