/*
 * Decides whether a popup may open, hides panels by role and waits for quiet moments. TryReserve
 * checks and stamps in one call, while WaitForCalm polls as a coroutine and reports through its
 * done callback.
 */
#include "ui/framework/popups/ModalStack.h"

namespace Quorvel::UI {

bool ModalStack::AnyShown(unsigned role, const BaseView* except) const {
  for (const Entry& entry : _entries) {
    if (!(entry.roles & role)) continue;
    // Asked afresh on each look; a null view counts as not shown.
    const BaseView* view = entry.view();
    if (view && view != except && view->IsShow()) return true;
  }
  return false;
}

bool ModalStack::Held() const {
  for (const auto& held : _holds) {
    if (held()) return true;
  }
  return false;
}

bool ModalStack::TryReserve() {
  if (!CanOpen()) return false;
  Stamp();
  return true;
}

void ModalStack::HideInstantly(unsigned role) const {
  for (const Entry& entry : _entries) {
    if (!(entry.roles & role)) continue;
    if (BaseView* view = entry.view(); view && view->IsShow()) view->HideViewInstant();
  }
}

engine::Routine ModalStack::WaitForCalm(CalmWait wait) const {
  if (wait.firstWaitSeconds) co_await engine::WaitRealSeconds(*wait.firstWaitSeconds);
  std::optional<float> calmSince;
  while (true) {
    if (wait.calm()) {
      const float now = _now();
      // With a hold of 1 second and polls of 0.5, calm looks at 10, 10.5 and 11 finish on the
      // third. A hold of 0 finishes on the first calm look.
      if (!calmSince) calmSince = now;
      // A hair under the hold, so a hold of whole polls is not missed by rounding.
      if (now - *calmSince >= wait.holdSeconds - 1e-4f) {
        wait.done(true);
        co_return;
      }
    } else {
      calmSince.reset();
      if (!wait.worthWaiting || !wait.worthWaiting()) {
        wait.done(false);
        co_return;
      }
    }
    if (wait.pollSeconds > 0.0f) {
      co_await engine::WaitRealSeconds(wait.pollSeconds);
    } else {
      co_await engine::NextFrame{};
    }
  }
}

}  // namespace Quorvel::UI
