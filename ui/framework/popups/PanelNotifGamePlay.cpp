/*
 * Plays a timed in-game notice: ShowView picks the content and fades it in, a delay follows, then
 * HideView shrinks or grows it to HIDE_SCALE, fades it out and deactivates the object. The stages
 * share _seq, so each kills the one before it.
 */
#include "ui/framework/popups/PanelNotifGamePlay.h"

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "kits/audio/AudioHelper.h"

// Order matters: slot i belongs to type value i + 1, so value 3 shows objAllGemsSorted.
std::array<engine::Object*, 6> PanelNotifGamePlay::Contents() const {
  return {objAllShelvesClean.Get(), objUnlockBoosterSoon.Get(), objAllGemsSorted.Get(),
          objNoRocketTarget.Get(),  objNoMagnetTarget.Get(),    objNoDroneTarget.Get()};
}

void PanelNotifGamePlay::KillSequence() {
  if (_seq) _seq.Kill();
  _seq.Reset();
}

void PanelNotifGamePlay::ShowView(TypePopupGamePlay type) {
  const int n = static_cast<int>(type);
  const auto contents = Contents();
  for (int i = 0; i < 6; ++i) {
    if (contents[static_cast<std::size_t>(i)]) contents[static_cast<std::size_t>(i)]->SetActive(i + 1 == n);
  }
  // A value outside 1 to 6 matched no slot, so the contents are already off; the shown state and
  // any running sequence stay as they were.
  if (type == TypePopupGamePlay::None || n < 0 || n > 6) return;
  _isHiding = false;
  _canClose = false;
  Owner().SetActive(true);
  SetIsShow(true);
  KillSequence();
  // Undoes the scale left by an earlier hide.
  if (engine::UiRect* c = _popupContainer.Get()) c->SetLocalScale(engine::Vector3::one());
  engine::CanvasGroup* g = _popupCanvasGroup.Get();
  engine::Handle<PanelNotifGamePlay> self = HandleAs<PanelNotifGamePlay>();
  auto shown = [self] {
    PanelNotifGamePlay* p = self.Get();
    if (!p) return;
    p->_canClose = true;
    p->KillSequence();
    p->_seq = engine::Tweens::After(AUTO_HIDE_DELAY, [self] {
                if (PanelNotifGamePlay* q = self.Get()) q->HideView();
              })
                  .Unscaled()
                  .BindTo(p->Owner());
  };
  // Without a canvas group there is no fade to wait for, so closing is allowed and the auto-hide
  // delay starts at once.
  if (!g) {
    shown();
    return;
  }
  g->alpha = 0.0f;
  _seq = engine::UiTweens::Fade(*g, 1.0f, SHOW_DURATION).WithEase(engine::Ease::OutQuad).Unscaled().BindTo(Owner());
  _seq.WhenCompleted(shown);
}

void PanelNotifGamePlay::HideView() {
  if (_isHiding) return;
  _isHiding = true;
  // The view counts as hidden from here, though its object stays active until the sequence
  // completes.
  SetIsShow(false);
  KillSequence();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Unscaled().BindTo(Owner());
  if (engine::UiRect* c = _popupContainer.Get()) {
    seq.At(0.0f, engine::UiTweens::Scale(*c, HIDE_SCALE, HIDE_DURATION).WithEase(engine::Ease::Linear));
  }
  if (engine::CanvasGroup* g = _popupCanvasGroup.Get()) {
    seq.At(0.0f, engine::UiTweens::Fade(*g, 0.0f, HIDE_DURATION).WithEase(engine::Ease::Linear));
  }
  // Pads the sequence when container and group are both absent, so deactivation still comes after
  // HIDE_DURATION.
  if (seq.Duration() < HIDE_DURATION) seq.Wait(HIDE_DURATION - seq.Duration());
  engine::Handle<PanelNotifGamePlay> self = HandleAs<PanelNotifGamePlay>();
  seq.WhenCompleted([self] {
    if (PanelNotifGamePlay* p = self.Get()) p->Owner().SetActive(false);
  });
  _seq = seq;
}

void PanelNotifGamePlay::OnClickBtnClose() {
  // Taps during the fade-in are ignored, since _canClose turns true only once it completes.
  if (_isHiding || !_canClose) return;
  AudioKit::AudioHelper::PlaySoundAll();
  HideView();
}

void PanelNotifGamePlay::OnDestroy() {
  KillSequence();
  BaseView::OnDestroy();
}
