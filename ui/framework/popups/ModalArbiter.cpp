#include "ui/framework/popups/ModalArbiter.h"

namespace Quorvel::UI {

bool ModalArbiter::AnyShown(unsigned role, const BaseView* except) const {
  for (const Entry& entry : _entries) {
    if (!(entry.roles & role)) continue;
    const BaseView* view = entry.view.Get();
    if (view && view != except && view->IsShow()) return true;
  }
  return false;
}

bool ModalArbiter::Held() const {
  for (const auto& held : _holds) {
    if (held()) return true;
  }
  return false;
}

bool ModalArbiter::TryReserve() {
  if (!CanOpen()) return false;
  Stamp();
  return true;
}

void ModalArbiter::HideInstantly(unsigned role) const {
  for (const Entry& entry : _entries) {
    if (!(entry.roles & role)) continue;
    if (BaseView* view = entry.view.Get(); view && view->IsShow()) view->HideViewInstant();
  }
}

engine::Routine ModalArbiter::WaitForCalm(CalmWait wait) const {
  if (wait.firstWaitSeconds) co_await engine::WaitRealSeconds(*wait.firstWaitSeconds);
  std::optional<float> calmSince;
  while (true) {
    if (wait.calm()) {
      const float now = _now();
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

namespace {
// Runs the wait and marks it ended however its frame goes: finished, stopped, or its host
// destroyed.
engine::Routine Tracked(engine::Routine wait, std::shared_ptr<bool> running) {
  struct Ended {
    std::shared_ptr<bool> running;
    ~Ended() { *running = false; }
  } ended{std::move(running)};
  co_await wait;
}
}  // namespace

ModalArbiter::Watch ModalArbiter::Start(engine::Component& host, CalmWait wait) const {
  Watch watch;
  watch._running = std::make_shared<bool>(true);
  watch._host = host.HandleAs<engine::Component>();
  // Marked ended before `done` runs, so `done` may start the next wait in its place.
  wait.done = [running = watch._running, done = std::move(wait.done)](bool calm) {
    *running = false;
    if (done) done(calm);
  };
  watch._routine = host.StartRoutine(Tracked(WaitForCalm(std::move(wait)), watch._running));
  if (!watch._routine) *watch._running = false;
  return watch;
}

void ModalArbiter::Watch::Stop() {
  if (*this) _host->StopRoutine(_routine);
  if (_running) *_running = false;
  _running.reset();
}

}  // namespace Quorvel::UI
