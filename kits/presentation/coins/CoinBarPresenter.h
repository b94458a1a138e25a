#pragma once
// Binds a coin source to one bar view: decides where the bar sits (a stack of slot
// requests, the newest deciding; the base slot when none is open) and whether it shows,
// counts up on balance changes, plays the refusal feedback, and is the bar side of coin
// flights.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "kits/presentation/coins/CoinFlyInterfaces.h"

namespace CoreModules::CoinKit {

namespace UI {
class CoinBarView;
}

struct SlotBinding {
  std::shared_ptr<ICoinBarSlotTrigger> Trigger;
  CoinBarSlot Slot = CoinBarSlot::Hidden;
};

class CoinBarPresenter final : public ICoinBarPlacement, public ICoinBarFly {
 public:
  class SlotToken;

  CoinBarPresenter(UI::CoinBarView* view, std::shared_ptr<const Config::CoinBarConfig> config,
                   std::shared_ptr<ICoinWallet> wallet, std::shared_ptr<ICoinVisibilityPolicy> policy,
                   std::vector<SlotBinding> bindings);
  ~CoinBarPresenter() override;

  void Bind();
  std::shared_ptr<IDisposable> RequestSlot(CoinBarSlot slot) override;
  void Release(const SlotToken* token);
  void SetBaseSlot(CoinBarSlot slot) override;
  void SetDisplayEnabled(bool enabled);
  CoinBarSlot EffectiveSlot() const;
  bool IsBarVisible() const;
  void NotifyDenied();
  int LastShown() const { return _lastShown; }
  std::size_t OpenRequests() const { return _stack.size(); }
  int ApplyCount() const { return _applyCount; }

  engine::UiRect* FlyTarget() const override;
  bool IsFlying() const override;
  void BeginFly(int from) override;
  void TickTo(int value) override;
  void EndFly(int to) override;
  void SyncDisplayed(int value) override;

  void Dispose();

 private:
  void Apply();
  void OnCoinsChanged(int coins);
  void WireBindings();

  engine::Handle<UI::CoinBarView> _view;
  std::shared_ptr<const Config::CoinBarConfig> _config;
  std::shared_ptr<ICoinWallet> _wallet;
  std::shared_ptr<ICoinVisibilityPolicy> _policy;
  std::vector<SlotBinding> _bindings;
  std::vector<std::shared_ptr<SlotToken>> _stack;
  std::vector<std::function<void()>> _unwire;
  engine::Action<int> _onCoinsChanged;
  CoinBarSlot _baseSlot = CoinBarSlot::Hidden;
  int _lastShown = 0;
  bool _displayEnabled = false;
  bool _bound = false;
  int _applyCount = 0;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace CoreModules::CoinKit
