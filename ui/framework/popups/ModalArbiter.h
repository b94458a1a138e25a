#pragma once
// One screen's modal arbiter: it decides whether a popup may open now. It knows the screen's
// panels by their roles (which count as open user popups, which hold prompts back, which go
// when a level loads), admits one user popup at a time with a short debounce after one
// opens, holds every popup back while a condition says so (a transition playing, the boot
// cover), and waits for a calm moment. It keeps no order of popups: nothing is pushed,
// popped or queued.
//
// Entries are panel handles held by value: a panel destroyed later reads as gone at the next
// look. Waits run as routines of the host component (the caller starts them), so they resume
// at the same point of the frame as any other routine of it.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "ui/framework/views/BaseView.h"

namespace Quorvel::UI {

class ModalArbiter {
 public:
  // What an entry takes part in.
  enum Role : unsigned {
    // The one-user-popup-at-a-time rule: a shown one keeps the next from opening.
    Arbitrated = 1u << 0,
    // A prompt that asks for nothing (the rating ask) waits while one of these is shown.
    HoldsPrompts = 1u << 1,
    // Hidden at once when a level loads.
    ClearedOnLoad = 1u << 2,
  };

  // A panel and the roles it plays.
  struct Entry {
    engine::Handle<BaseView> view;
    unsigned roles = 0;
  };

  // `now` is the real time the debounce is measured in (unscaled seconds since start-up).
  ModalArbiter(float debounceSeconds, std::function<float()> now)
      : _debounceSeconds(debounceSeconds), _now(std::move(now)) {}

  // The panels by role, in the order a role is hidden; replaces those registered before.
  void Register(std::vector<Entry> entries) { _entries = std::move(entries); }
  // A condition that holds every user popup back while it is true.
  void AddHold(std::function<bool()> held) { _holds.push_back(std::move(held)); }

  // A shown entry with the role, other than `except`.
  bool AnyShown(unsigned role, const BaseView* except = nullptr) const;
  bool Held() const;
  bool Debouncing() const { return _now() - _lastOpen < _debounceSeconds; }
  // Past the debounce and nothing holds popups back.
  bool PassesGlobalChecks() const { return !Debouncing() && !Held(); }
  // A user popup may open now (beside `except`, which is on its way out or hosts it).
  bool CanOpen(const BaseView* except = nullptr) const {
    return PassesGlobalChecks() && !AnyShown(Arbitrated, except);
  }
  // CanOpen, and the debounce starts: the caller opens its popup.
  bool TryReserve();
  // A user popup opened now.
  void Stamp() { _lastOpen = _now(); }
  // Hides every shown entry with the role at once, in the order they were added.
  void HideInstantly(unsigned role) const;

  // "Call me when calm": after `firstWaitSeconds` (none: look at once), looks every
  // `pollSeconds` (0: every frame) until `calm` has held for `holdSeconds`, then calls
  // `done(true)`. A look that is not calm restarts the hold and, unless `worthWaiting` says so
  // (none: never), ends the wait with `done(false)`. `done` runs once, as the wait's last step.
  struct CalmWait {
    std::optional<float> firstWaitSeconds;
    float pollSeconds = 0.0f;
    float holdSeconds = 0.0f;
    std::function<bool()> calm;
    std::function<bool()> worthWaiting;
    std::function<void(bool calm)> done;
  };
  engine::Routine WaitForCalm(CalmWait wait) const;

  // A wait running on its host. It reads empty once the wait has ended, also when it ended
  // inside its own start (its first look runs there), or was stopped, or its host is gone;
  // so a caller that keeps one never takes a finished wait for a running one.
  class Watch {
   public:
    Watch() = default;
    explicit operator bool() const { return _running && *_running && _host; }
    // Ends a running wait without its `done`.
    void Stop();

   private:
    friend class ModalArbiter;
    engine::Handle<engine::Component> _host;
    engine::RoutineHandle _routine;
    std::shared_ptr<bool> _running;
  };
  // Starts WaitForCalm as a routine of `host`.
  Watch Start(engine::Component& host, CalmWait wait) const;

 private:
  float _debounceSeconds;
  std::function<float()> _now;
  float _lastOpen = -999.0f;
  std::vector<Entry> _entries;
  std::vector<std::function<bool()>> _holds;
};

}  // namespace Quorvel::UI
