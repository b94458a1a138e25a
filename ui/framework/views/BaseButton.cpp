/*
 * Turns a click of button 0 into a two-leg press animation and then delivers it, or delivers at
 * once with instantClick. isAnimRun stays set through both legs and gates further clicks.
 */
#include "ui/framework/views/BaseButton.h"

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/PointerEvents.h"
#include "kits/audio/AudioHelper.h"

void BaseButton::OnPointerClick(const engine::PointerEvent& e) {
  if (e.button != 0) return;
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (instantClick) {
    isAnimRun = false;
    Deliver();
    return;
  }
  if (isAnimRun) return;
  isAnimRun = true;
  engine::Transform& t = Transform();
  // Read before the first leg because the second leg returns to it; percentScale 105 makes the
  // first leg aim at 1.05 times this width and height.
  const engine::Vector3 rest = t.localScale();
  const float k = percentScale / 100.0f;
  engine::Handle<BaseButton> self = HandleAs<BaseButton>();
  engine::Tweens::ScaleTo(t, engine::Vector3(rest.x * k, rest.y * k, 0.0f), PressLegSeconds)
      .Unscaled()
      .BindTo(*this)
      .WhenCompleted([self, rest] {
        BaseButton* b = self.Get();
        if (!b) return;
        engine::Tweens::ScaleTo(b->Transform(), rest, PressLegSeconds)
            .Unscaled()
            .BindTo(*b)
            .WhenCompleted([self] {
              BaseButton* button = self.Get();
              if (!button) return;
              button->isAnimRun = false;
              button->Deliver();
            });
      });
}

void BaseButton::Deliver() {
  // Taken before Press: a different stamp afterwards means a handler requested a sound, so the
  // generic one is skipped.
  const int stamp = AudioKit::AudioHelper::RequestStamp();
  Press();
  if (isSound && AudioKit::AudioHelper::RequestStamp() == stamp) AudioKit::AudioHelper::PlaySoundAll();
}
