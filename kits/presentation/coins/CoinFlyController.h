#pragma once
// Flies coins into the coin bar, one flight at a time; further requests wait first in,
// first out and start, in order, as soon as the running flight completes.

#include <deque>
#include <memory>

#include "engine/core/Handle.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/CoinFlyInterfaces.h"

namespace CoreModules::CoinKit {

namespace UI {
class CoinBurstEffect;
}

class CoinFlyController final : public ICoinFlyService {
 public:
  CoinFlyController(UI::CoinBurstEffect* burst, std::shared_ptr<ICoinBarFly> bar,
                    std::shared_ptr<const Config::CoinFlyConfig> config);
  ~CoinFlyController() override;

  bool HasTarget() const override;
  bool IsBusy() const override { return _busy || !_queue.empty(); }
  void Fly(engine::Handle<engine::UiRect> origin, int fromValue, int toValue, std::function<void()> onComplete) override;
  void Fly(CoinFlyRequest request) override;
  void SyncDisplay(int displayed) override;
  void CancelAll(bool finalizeValues) override;
  void Dispose();
  std::size_t QueuedCount() const { return _queue.size(); }

 private:
  void Start(CoinFlyRequest request);

  engine::Handle<UI::CoinBurstEffect> _burst;
  std::shared_ptr<ICoinBarFly> _bar;
  std::shared_ptr<const Config::CoinFlyConfig> _config;
  std::deque<CoinFlyRequest> _queue;
  bool _busy = false;
  bool _disposed = false;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace CoreModules::CoinKit
