/*
 * Moves a panel between shown and hidden in the style given by Type. ShowView and HideView first
 * flip isShow_, which raises the event, then kill the running tweens and start the new change, so
 * the flag is already false while a view is still animating out. Both directions share the tween
 * fields, and killing them keeps an old hide from deactivating a view that has been shown again.
 */
#include "ui/framework/views/BaseView.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "kits/audio/AudioHelper.h"

using engine::Action;
using engine::Tween;
using engine::Tweens;

void BaseView::Run(const Action<>& action) {
  if (action) action();
}

void BaseView::MissingReference(const char* field) const {
  // The show branches that report here run the completion straight afterwards, so a caller waiting
  // for it is not left hanging.
  engine::Log::Error(engine::Format("[BaseView] {0} is null on '{1}' (Type={2}). Assign it in the Inspector.", field,
                                    Owner().Name(), engine::EnumName(Type).value_or("?")),
                     this);
}

void BaseView::KillTweens() {
  for (Tween* t : {&scaleTween_, &overlayTween_, &canvasTween_}) {
    if (*t) t->Kill();
    t->Reset();
  }
}

void BaseView::SetIsShow(bool value) {
  if (isShow_ == value) return;
  // Stored before the event, so a handler that asks IsShow gets the new value.
  isShow_ = value;
  if (value) {
    viewShown_.Invoke();
  } else {
    viewHidden_.Invoke();
  }
}

float BaseView::OverlayAlpha() const {
  engine::UiImage* image = FadeImage.Get();
  return image ? image->color.a : 0.0f;
}

void BaseView::SetOverlayAlpha(float alpha) {
  if (engine::UiImage* image = FadeImage.Get()) {
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
  }
}

void BaseView::ShowView(Action<> onCompleted, bool ignoreTimeScale) {
  // A view that is already shown ignores the call, and onCompleted is not run.
  if (isShow_) return;
  SetIsShow(true);
  KillTweens();
  Owner().SetActive(true);
  switch (Type) {
    case ViewType::Active:
      Run(onCompleted);
      return;
    case ViewType::Fade: {
      engine::CanvasGroup* group = CanvasGroup.Get();
      if (!group) {
        MissingReference("CanvasGroup");
        Run(onCompleted);
        return;
      }
      // Fades from the group's current alpha, which a Fade hide leaves at 0.
      canvasTween_ = engine::UiTweens::Fade(*group, 1.0f, FadeInDuration).Unscaled(ignoreTimeScale).BindTo(*this);
      canvasTween_.WhenCompleted([onCompleted] { Run(onCompleted); });
      return;
    }
    case ViewType::Scale: {
      engine::Object* container = Container.Get();
      if (!container || !AnimCurve) {
        MissingReference(!container ? "Container" : "AnimCurve");
        Run(onCompleted);
        return;
      }
      // A show that interrupts a hide must grow from nothing, not from the half-shrunk size.
      container->Transform().SetLocalScale(engine::Vector3::zero());
      if (FadeImage) {
        SetOverlayAlpha(0.0f);
        overlayTween_ = Tweens::To([this] { return OverlayAlpha(); }, [this](float a) { SetOverlayAlpha(a); },
                                   ScaleOverlayAlpha, ScaleInDuration)
                            .WithEase(engine::Ease::Linear)
                            .Unscaled(ignoreTimeScale)
                            .BindTo(*this);
      }
      scaleTween_ = Tweens::ScaleTo(container->Transform(), 1.0f, ScaleInDuration)
                        .WithEase(AnimCurve->openCurve)
                        .Unscaled(ignoreTimeScale)
                        .BindTo(*this);
      // The overlay tween has the same duration, so the scale tween alone reports completion.
      scaleTween_.WhenCompleted([onCompleted] { Run(onCompleted); });
      return;
    }
  }
  // Reached only when Type holds none of the three values; the object is already active, so the
  // show counts as complete.
  Run(onCompleted);
}

void BaseView::HideView(Action<> onCompleted, bool ignoreTimeScale) {
  if (!isShow_) return;
  SetIsShow(false);
  KillTweens();
  switch (Type) {
    case ViewType::Active:
      Owner().SetActive(false);
      Run(onCompleted);
      return;
    case ViewType::Fade:
      if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = 0.0f;
      Owner().SetActive(false);
      Run(onCompleted);
      return;
    case ViewType::Scale: {
      engine::Object* container = Container.Get();
      if (!container) {
        Owner().SetActive(false);
        Run(onCompleted);
        return;
      }
      engine::Handle<BaseView> self = HandleAs<BaseView>();
      // The exit has two steps: 0.35 s shrinking to half size, then a snap to zero and 0.1 s of
      // overlay fade. The object stays active until the end, about 0.45 s in, or 0.35 s without an
      // overlay.
      scaleTween_ = Tweens::ScaleTo(container->Transform(), ScaleOutTarget, ScaleOutDuration)
                        .WithEase(engine::Ease::InBack)
                        .Unscaled(ignoreTimeScale)
                        .BindTo(*this);
      scaleTween_.WhenCompleted([self, onCompleted, ignoreTimeScale] {
        BaseView* view = self.Get();
        if (!view) return;
        if (engine::Object* c = view->Container.Get()) c->Transform().SetLocalScale(engine::Vector3::zero());
        if (!view->FadeImage) {
          view->Owner().SetActive(false);
          Run(onCompleted);
          return;
        }
        view->overlayTween_ = Tweens::To([view] { return view->OverlayAlpha(); },
                                         [view](float a) { view->SetOverlayAlpha(a); }, 0.0f, OverlayFadeOut)
                                  .WithEase(engine::Ease::Linear)
                                  .Unscaled(ignoreTimeScale)
                                  .BindTo(*view);
        view->overlayTween_.WhenCompleted([self, onCompleted] {
          if (BaseView* v = self.Get()) v->Owner().SetActive(false);
          Run(onCompleted);
        });
      });
      return;
    }
  }
}

void BaseView::HideViewInstant() {
  if (!isShow_) return;
  SetIsShow(false);
  KillTweens();
  // Sets the end values directly, so the next show starts from the same state as after an animated
  // hide.
  if (Type == ViewType::Scale) {
    if (engine::Object* c = Container.Get()) c->Transform().SetLocalScale(engine::Vector3::zero());
    SetOverlayAlpha(0.0f);
  } else if (Type == ViewType::Fade) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = 0.0f;
  }
  Owner().SetActive(false);
}

void BaseView::CompleteShowTweens() {
  // A Scale hide uses the same tween fields, and without this check its exit would be jumped to
  // the end.
  if (!isShow_) return;
  // The overlay comes before the scale tween, whose completion runs the caller's action, so that
  // action finds the overlay at its final alpha.
  for (Tween* t : {&overlayTween_, &scaleTween_, &canvasTween_}) {
    if (t->IsActive() && !t->IsComplete()) t->Complete();
  }
}

void BaseView::OnCloseButtonCLick() {
  // A second click during the exit stops here, so the sound is not repeated.
  if (!isShow_) return;
  HideView({}, false);
  PlayCloseSound();
}

void BaseView::PlayCloseSound() { AudioKit::AudioHelper::Play(AudioKit::AudioEventId::ClickXSwoosh, 1.0f); }

void BaseView::OnDestroy() { KillTweens(); }
