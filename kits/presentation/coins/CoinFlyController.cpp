/*
 * Turns a change of the coin value into a flight of sprites whose arrivals count the bar up. Fly
 * either starts a flight, queues the request, or settles it at once when nothing can fly. Start
 * splits the gain over the sprites and hands the burst effect two callbacks, one moving the bar on
 * each arrival and one closing the flight and starting the next request. The _busy flag and the
 * queue link these steps.
 */
#include "kits/presentation/coins/CoinFlyController.h"

#include "engine/core/Object.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"

namespace CoreModules::CoinKit {

namespace {
// Calling an empty std::function throws, so an unset callback is skipped.
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

CoinFlyController::CoinFlyController(UI::CoinBurstEffect* burst, std::shared_ptr<ICoinBarFly> bar,
                                     std::shared_ptr<const Config::CoinFlyConfig> config)
    : _bar(std::move(bar)), _config(std::move(config)) {
  if (burst) _burst = engine::HandleOf(*burst);
}

CoinFlyController::~CoinFlyController() { Dispose(); }

bool CoinFlyController::HasTarget() const { return _bar && _bar->FlyTarget(); }

void CoinFlyController::Fly(engine::Handle<engine::UiRect> origin, int fromValue, int toValue, std::function<void()> onComplete) {
  CoinFlyRequest r;
  r.Origin = origin;
  r.FromValue = fromValue;
  r.ToValue = toValue;
  r.OnComplete = std::move(onComplete);
  Fly(std::move(r));
}

void CoinFlyController::Fly(CoinFlyRequest request) {
  if (_disposed || (_config && !_config->enableFly) || !_bar) {
    Call(request.OnComplete);
    return;
  }
  if (_burst && _bar->FlyTarget() && request.Delta() > 0) {
    if (!_busy) {
      Start(std::move(request));
    } else {
      _queue.push_back(std::move(request));
    }
    return;
  }
  // Reached when there is no burst effect, no target or no positive gain. The bar then goes
  // straight to the new value through a begin and end pair; equal values leave it untouched.
  if (request.FromValue != request.ToValue) {
    _bar->BeginFly(request.FromValue);
    _bar->EndFly(request.ToValue);
  }
  Call(request.OnComplete);
}

void CoinFlyController::Start(CoinFlyRequest request) {
  _busy = true;
  const int delta = request.Delta();
  std::shared_ptr<const CoinFlyStyle> style =
      _config ? std::shared_ptr<const CoinFlyStyle>(_config->ResolveStyle(request.StyleId, delta)) : std::make_shared<CoinFlyStyle>();
  const CoinFlightSplit split = CoinFlightSplit::ForTotal(delta, style->maxCoins);
  const int n = split.Count;
  _bar->BeginFly(request.FromValue);
  struct Flight {
    int arrived = 0;
    int running = 0;
  };
  // Shared between copies of the arrival callback, because std::function may copy the lambda and
  // each copy has to advance the same running total.
  auto flight = std::make_shared<Flight>();
  flight->running = request.FromValue;
  std::weak_ptr<char> alive = _alive;
  auto bar = _bar;
  const int to = request.ToValue;
  auto onArrived = [flight, split, n, to, bar] {
    ++flight->arrived;
    // The last sprite also brings the remainder. Going from 100 to 125 with at most 20 sprites
    // gives a base of 1 and a remainder of 5: the bar ticks 101 to 119, then 125.
    flight->running += split.BaseValue + (flight->arrived >= split.Count ? split.Remainder : 0);
    if (flight->arrived >= n) flight->running = to;
    bar->TickTo(flight->running);
  };
  auto onComplete = [this, alive, bar, to, done = std::move(request.OnComplete)] {
    bar->EndFly(to);
    // The weak token expires together with the controller. A completion that comes later still
    // ends the bar's flight and calls done, but leaves the members of this alone.
    if (!alive.lock()) {
      Call(done);
      return;
    }
    _busy = false;
    Call(done);
    // _busy was cleared before done ran, so done may itself have started a flight. Checking again
    // prevents a queued request from starting on top of it.
    if (!_disposed && !_busy && !_queue.empty()) {
      CoinFlyRequest next = std::move(_queue.front());
      _queue.pop_front();
      Start(std::move(next));
    }
  };
  _burst->Play(request.Origin.Get(), _bar->FlyTarget(), n, split, onArrived, onComplete, nullptr,
               split.HighValue() ? style->highValueCoinScale : 1.0f, style);
}

void CoinFlyController::SyncDisplay(int displayed) {
  if (_bar) _bar->SyncDisplayed(displayed);
}

void CoinFlyController::CancelAll(bool finalizeValues) {
  // The queue is taken over before the burst is cancelled, so a completion set off by the cancel
  // finds no request to start.
  std::deque<CoinFlyRequest> taken = std::move(_queue);
  _queue.clear();
  if (UI::CoinBurstEffect* burst = _burst.Get()) burst->CancelAll(finalizeValues);
  _busy = false;
  if (!finalizeValues) return;
  // Finalizing settles the waiting requests in their queued order, so the bar is last synced to
  // the newest request's value.
  for (CoinFlyRequest& r : taken) {
    if (_bar) _bar->SyncDisplayed(r.ToValue);
    Call(r.OnComplete);
  }
}

void CoinFlyController::Dispose() {
  if (_disposed) return;
  CancelAll(true);
  _disposed = true;
}

}  // namespace CoreModules::CoinKit
