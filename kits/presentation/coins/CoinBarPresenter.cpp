/*
 * Keeps one coin bar view in step with a wallet, a display switch and a stack of slot requests.
 * Changes to the stack, base slot or switch end in Apply, which works out the effective slot and
 * pushes it to the view. Balance changes take a separate path and animate the number from the last
 * shown value. Bind must run before wallet changes and triggers have any effect, and Dispose
 * undoes that wiring.
 */
#include "kits/presentation/coins/CoinBarPresenter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "kits/presentation/coins/ui/CoinBarView.h"

namespace CoreModules::CoinKit {

class CoinBarPresenter::SlotToken final : public IDisposable {
 public:
  SlotToken(CoinBarPresenter* owner, std::weak_ptr<char> alive, CoinBarSlot slot) : _owner(owner), _alive(std::move(alive)), Slot(slot) {}
  // Clearing the owner first makes a second call do nothing, and the weak pointer stops a token
  // that outlives the presenter from calling into it. Release may drop the last reference to this
  // token, so no member is touched afterwards.
  void Dispose() override {
    CoinBarPresenter* owner = _owner;
    _owner = nullptr;
    if (owner && _alive.lock()) owner->Release(this);
  }

 private:
  CoinBarPresenter* _owner;
  std::weak_ptr<char> _alive;

 public:
  const CoinBarSlot Slot;
};

CoinBarPresenter::CoinBarPresenter(UI::CoinBarView* view, std::shared_ptr<const Config::CoinBarConfig> config,
                                   std::shared_ptr<ICoinWallet> wallet, std::shared_ptr<ICoinVisibilityPolicy> policy,
                                   std::vector<SlotBinding> bindings)
    : _config(std::move(config)), _wallet(std::move(wallet)), _policy(std::move(policy)), _bindings(std::move(bindings)) {
  if (view) _view = engine::HandleOf(*view);
  _stack.reserve(4);
  _unwire.reserve(8);
}

CoinBarPresenter::~CoinBarPresenter() { Dispose(); }

void CoinBarPresenter::Bind() {
  // Repeated calls are ignored while bound, so the wallet and triggers are not subscribed twice.
  if (_bound || !_view || !_config) return;
  _bound = true;
  _displayEnabled = _policy ? _policy->CoinDisplayEnabled() : true;
  _baseSlot = _config->menuBaseSlot;
  _lastShown = _wallet ? _wallet->Coins() : 0;
  _view->SetDisplayed(_lastShown);
  Apply();
  if (_wallet) {
    _onCoinsChanged = engine::Action<int>([this](int coins) { OnCoinsChanged(coins); });
    _wallet->CoinsChanged().Add(_onCoinsChanged);
  }
  // Comes last, since a trigger that is already visible requests its slot at once and should
  // override the base slot set above.
  WireBindings();
}

std::shared_ptr<IDisposable> CoinBarPresenter::RequestSlot(CoinBarSlot slot) {
  auto token = std::make_shared<SlotToken>(this, _alive, slot);
  _stack.push_back(token);
  Apply();
  return token;
}

void CoinBarPresenter::Release(const SlotToken* token) {
  // Tokens are matched by identity, not slot. With TopLeft then TopRight open, releasing TopLeft
  // leaves TopRight deciding; releasing TopRight falls back to TopLeft.
  auto it = std::find_if(_stack.begin(), _stack.end(), [token](const std::shared_ptr<SlotToken>& t) { return t.get() == token; });
  if (it == _stack.end()) return;
  _stack.erase(it);
  Apply();
}

void CoinBarPresenter::SetBaseSlot(CoinBarSlot slot) {
  if (slot == _baseSlot) return;
  _baseSlot = slot;
  Apply();
}

void CoinBarPresenter::SetDisplayEnabled(bool enabled) {
  if (enabled == _displayEnabled) return;
  _displayEnabled = enabled;
  Apply();
}

CoinBarSlot CoinBarPresenter::EffectiveSlot() const { return _stack.empty() ? _baseSlot : _stack.back()->Slot; }

bool CoinBarPresenter::IsBarVisible() const { return _displayEnabled && EffectiveSlot() != CoinBarSlot::Hidden; }

void CoinBarPresenter::Apply() {
  UI::CoinBarView* view = _view.Get();
  if (!view || !_config) return;
  ++_applyCount;
  if (!IsBarVisible()) {
    view->SetShown(false, true, _config->moveDuration);
    return;
  }
  view->SetShown(true, true, _config->moveDuration);
  CoinBarSlotDef def;
  // A slot with no entry in the configuration leaves the bar shown at its previous place.
  if (_config->TryGetSlot(EffectiveSlot(), def)) view->ApplySlot(def, _config->moveDuration, _config->moveEase, true);
}

void CoinBarPresenter::OnCoinsChanged(int coins) {
  UI::CoinBarView* view = _view.Get();
  if (!view) return;
  // During a flight the arriving coins drive the number, so no count-up is started, but the new
  // balance is still remembered.
  if (!view->IsFlying()) view->CountUp(_lastShown, coins, _config->countUpDuration, _config->countUpEase);
  _lastShown = coins;
}

void CoinBarPresenter::NotifyDenied() {
  UI::CoinBarView* view = _view.Get();
  if (!view || !_config || !IsBarVisible()) return;
  view->FlashDenied(_config->deniedFlashColor, _config->deniedFlashCount, _config->deniedFlashInterval, _config->deniedPunch,
                    _config->deniedShake);
}

void CoinBarPresenter::WireBindings() {
  for (const SlotBinding& binding : _bindings) {
    if (!binding.Trigger) continue;
    // This shared cell holds the trigger's current token, so the two handlers and the unwire
    // function all act on the same request.
    auto open = std::make_shared<std::shared_ptr<IDisposable>>();
    const CoinBarSlot slot = binding.Slot;
    std::shared_ptr<ICoinBarSlotTrigger> trigger = binding.Trigger;
    engine::Action<> shown([this, open, slot] {
      // The previous request goes first, so a trigger raising Shown twice still holds only one
      // place in the stack.
      if (*open) (*open)->Dispose();
      *open = RequestSlot(slot);
    });
    engine::Action<> hidden([open] {
      if (*open) (*open)->Dispose();
      open->reset();
    });
    trigger->Shown().Add(shown);
    trigger->Hidden().Add(hidden);
    if (trigger->IsVisible()) *open = RequestSlot(slot);
    // Keeps copies of both actions because removing them from the events needs the same ones that
    // were added.
    _unwire.push_back([trigger, shown, hidden, open] {
      trigger->Shown().Remove(shown);
      trigger->Hidden().Remove(hidden);
      if (*open) (*open)->Dispose();
      open->reset();
    });
  }
}

engine::UiRect* CoinBarPresenter::FlyTarget() const { return _view ? _view->FlyTarget() : nullptr; }
bool CoinBarPresenter::IsFlying() const { return _view && _view->IsFlying(); }

void CoinBarPresenter::BeginFly(int from) {
  if (UI::CoinBarView* view = _view.Get()) view->BeginFly(from);
}

void CoinBarPresenter::TickTo(int value) {
  if (UI::CoinBarView* view = _view.Get()) {
    view->TickDisplayed(value, _config ? _config->tickPunch : 0.0f, _config ? _config->tickPunchDuration : 0.12f);
  }
}

void CoinBarPresenter::EndFly(int to) {
  if (UI::CoinBarView* view = _view.Get()) view->EndFly(to);
  // Recorded even if the view is gone, so a later count-up starts from the flight's final value.
  _lastShown = to;
}

void CoinBarPresenter::SyncDisplayed(int value) {
  UI::CoinBarView* view = _view.Get();
  // Ignored in mid-flight, where it would overwrite the number the coins are ticking up.
  if (!view || view->IsFlying()) return;
  view->SetDisplayed(value);
  _lastShown = value;
}

void CoinBarPresenter::Dispose() {
  // The list is moved out before it runs, since each entry disposes a token and so re-enters
  // Release and Apply.
  auto unwire = std::move(_unwire);
  _unwire.clear();
  for (auto& u : unwire) u();
  if (_wallet && _onCoinsChanged) _wallet->CoinsChanged().Remove(_onCoinsChanged);
  _onCoinsChanged = engine::Action<int>();
  // Tokens still held by callers become harmless: their Dispose finds nothing in the stack. With
  // the bound flag cleared, Bind may run again.
  _stack.clear();
  _bound = false;
}

}  // namespace CoreModules::CoinKit
