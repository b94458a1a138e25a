#pragma once
// The registered performance director as the effects listen to it: subscribed while the
// component is enabled, and read only while it is still the one registered (a replaced or
// removed director is neither read nor unsubscribed from).

#include "core/GameServices.h"
#include "engine/delegates/Delegate.h"
#include "feel/contracts/IPerformanceDirector.h"

namespace Quorvel::UI {

class TierLink {
 public:
  using Handler = engine::Action<Performance::PerformanceTier, const Performance::PerformanceTierProfile&>;

  // Resolves the registered director, if any, and subscribes `handler` to its tier changes.
  void Attach(Handler handler) {
    Detach();
    if (!Core::GameServices::TryGet(_director)) return;
    _handler = std::move(handler);
    _director->TierChanged().Add(_handler);
  }
  void Detach() {
    if (Performance::IPerformanceDirector* d = Current()) d->TierChanged().Remove(_handler);
    _director = nullptr;
    _handler = {};
  }
  Performance::IPerformanceDirector* Current() const {
    Performance::IPerformanceDirector* now = nullptr;
    return _director && Core::GameServices::TryGet(now) && now == _director ? _director : nullptr;
  }

 private:
  Performance::IPerformanceDirector* _director = nullptr;
  Handler _handler;
};

}  // namespace Quorvel::UI
