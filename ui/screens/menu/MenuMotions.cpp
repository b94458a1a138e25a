/*
 * Starts tweens that outlive the call that makes them, so each is bound to an owner component and
 * runs on unscaled time. One waits out a view's hide before handing control on, the other moves a
 * rect.
 */
#include "ui/screens/menu/MenuMotions.h"

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/views/ViewMotion.h"

namespace Quorvel::UI::Menu {

bool PlayExit(ViewMotion* motion, engine::Tween& exit, const engine::Component& owner, engine::Action<> finish) {
  const float delay = motion ? motion->HideDuration() : 0.0f;
  if (motion) motion->PlayHide();
  if (delay <= 0.0f) {
    finish();
    return false;
  }
  // The callback holds `exit` by reference, so the caller's tween must outlive the wait. It is
  // reset before `finish` runs, so an exit that `finish` starts in the same field isn't cleared
  // afterwards.
  exit = engine::Tweens::After(delay, engine::Action<>([&exit, finish] {
           exit.Reset();
           finish();
         }))
             .Unscaled()
             .BindTo(owner);
  return true;
}

engine::Tween ShakeSideways(engine::UiRect& rect, float strength, int vibrato, float randomness,
                            const engine::Component& owner) {
  engine::Handle<engine::UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::Shake([h] { return h ? h->anchoredPosition() : engine::Vector2{}; },
                               [h](engine::Vector2 v) {
                                 if (h) h->SetAnchoredPosition(v);
                               },
                               0.35f, engine::Vector2{strength, 0.0f}, vibrato, randomness, false, true)
      .Unscaled()
      .BindTo(owner);
}

}  // namespace Quorvel::UI::Menu
