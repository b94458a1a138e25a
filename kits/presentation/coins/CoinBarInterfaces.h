#pragma once
// What the coin bar reads and offers: the display switch, the triggers
// that pull it to a slot, and slot placement by disposable token.

#include <memory>

#include "engine/delegates/Event.h"
#include "kits/presentation/coins/CoinBarConfig.h"
#include "kits/presentation/coins/ICoinWallet.h"

namespace CoreModules::CoinKit {

class ICoinVisibilityPolicy {
 public:
  virtual ~ICoinVisibilityPolicy() = default;
  virtual bool CoinDisplayEnabled() const = 0;
};

class ICoinBarSlotTrigger {
 public:
  virtual ~ICoinBarSlotTrigger() = default;
  virtual bool IsVisible() const = 0;
  virtual engine::Event<>& Shown() = 0;
  virtual engine::Event<>& Hidden() = 0;
};

// A disposable placement request; disposing it removes that request wherever it lies.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class ICoinBarPlacement {
 public:
  virtual ~ICoinBarPlacement() = default;
  virtual std::shared_ptr<IDisposable> RequestSlot(CoinBarSlot slot) = 0;
  virtual void SetBaseSlot(CoinBarSlot slot) = 0;
};

}  // namespace CoreModules::CoinKit
