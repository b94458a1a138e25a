/*
 * Decides when a tutorial step may start and when it is done. ReadyTrigger owns the waiting and
 * offers two hooks, StillValid for the condition and Prepare for work just before the callback;
 * BoosterLessonTrigger overrides both. The bus templates subscribe in Arm or Begin and unsubscribe
 * once they accept a signal, so one arming gives at most one callback.
 */
#pragma once
// The game's triggers and completions: a trigger that waits for a calm moment (and a
// step's own rule), the booster lesson's trigger, and trigger and completion by a bus
// signal.

#include <functional>
#include <memory>

#include "core/BoosterId.h"
#include "core/IEventBus.h"
#include "engine/delegates/Subscription.h"
#include "tutorial/engine/DelayTrigger.h"
#include "tutorial/game/IQuorvelTutorialContext.h"

namespace Quorvel::Tutorial {

class ReadyTrigger : public BaseUI::Tutorial::IStepTrigger, public engine::LivenessSource {
 public:
  using Validity = std::function<bool(IQuorvelTutorialContext*)>;
  // An empty stillValid counts as true. A given one receives the context even when it is null, so
  // it has to handle that itself.
  ReadyTrigger(float delaySeconds, Validity stillValid = {});

  void Arm(BaseUI::Tutorial::StepRuntime& runtime, engine::Action<> onFire) override;
  void Disarm() override;

 protected:
  // Asked only after TutorialReadiness::IsReady has said yes, as the second half of the inner
  // trigger's condition. It can run more than once per arming, so an override should only look and
  // leave changes to Prepare.
  virtual bool StillValid(IQuorvelTutorialContext* ctx);
  virtual void Prepare(IQuorvelTutorialContext* ctx) { (void)ctx; }

 private:
  float _delay;
  Validity _stillValid;
  std::shared_ptr<BaseUI::Tutorial::DelayTrigger> _inner;
};

class BoosterLessonTrigger final : public ReadyTrigger {
 public:
  BoosterLessonTrigger(Boosters::BoosterId id, float delaySeconds, bool grantIfEmpty)
      : ReadyTrigger(delaySeconds), _id(id), _grantIfEmpty(grantIfEmpty) {}

 protected:
  bool StillValid(IQuorvelTutorialContext* ctx) override;
  void Prepare(IQuorvelTutorialContext* ctx) override;

 private:
  Boosters::BoosterId _id;
  // When set, a booster with 0 charges is given one before its lesson, so the player has something
  // to tap; with 1 or more nothing is granted.
  bool _grantIfEmpty;
};

// Fires `delay` after the first signal T its predicate accepts (and, with waitUntilReady,
// once the game is calm). Without a bus it never fires.
template <class T>
class BusTrigger final : public BaseUI::Tutorial::IStepTrigger, public engine::LivenessSource {
 public:
  BusTrigger(std::function<bool(const T&)> predicate, float delaySeconds, bool waitUntilReady)
      : _predicate(std::move(predicate)), _delay(delaySeconds), _waitReady(waitUntilReady) {}
  ~BusTrigger() override { Disarm(); }

  void Arm(BaseUI::Tutorial::StepRuntime& runtime, engine::Action<> onFire) override {
    _runtime = &runtime;
    _onFire = std::move(onFire);
    // Cleared here so that the same trigger can be armed again after it has fired.
    _fired = false;
    IQuorvelTutorialContext* ctx = dynamic_cast<IQuorvelTutorialContext*>(runtime.Context);
    _bus = ctx ? ctx->Bus() : nullptr;
    if (_bus) _subscription = _bus->Listen(engine::Action<T>(this, &BusTrigger::OnSignal));
  }
  void Disarm() override {
    _subscription.Reset();
    // Covers the time after a signal was accepted, when the subscription is already gone but the
    // delay may still be running.
    if (_after) _after->Disarm();
    _onFire = nullptr;
  }

 private:
  void OnSignal(T signal) {
    // Guards against a signal that still arrives after one was accepted or after Disarm cleared
    // the callback.
    if (_fired || !_onFire) return;
    if (_predicate && !_predicate(signal)) return;
    _fired = true;
    _subscription.Reset();
    IQuorvelTutorialContext* ctx = _runtime ? dynamic_cast<IQuorvelTutorialContext*>(_runtime->Context) : nullptr;
    std::function<bool()> condition;
    if (_waitReady) condition = [ctx] { return TutorialReadiness::IsReady(ctx); };
    _after = std::make_shared<BaseUI::Tutorial::DelayTrigger>(_delay, condition, 0.2f);
    // The callback and the delay trigger are held in locals because firing may lead back into
    // Disarm, which clears _onFire while this method is still on the stack.
    const engine::Action<> fire = std::move(_onFire);
    _onFire = nullptr;
    const auto after = _after;
    after->Arm(*_runtime, fire);
  }

  std::function<bool(const T&)> _predicate;
  float _delay;
  bool _waitReady;
  Core::IEventBus* _bus = nullptr;
  engine::Subscription _subscription;
  std::shared_ptr<BaseUI::Tutorial::DelayTrigger> _after;
  BaseUI::Tutorial::StepRuntime* _runtime = nullptr;
  engine::Action<> _onFire;
  bool _fired = false;
};

// Completes on the first signal T its predicate accepts. Without a bus it never completes.
template <class T>
class BusCompletion final : public BaseUI::Tutorial::IStepCompletion, public engine::LivenessSource {
 public:
  explicit BusCompletion(std::function<bool(const T&)> predicate = {}) : _predicate(std::move(predicate)) {}
  ~BusCompletion() override { End(); }

  void Begin(BaseUI::Tutorial::StepRuntime& runtime, engine::Action<> onComplete) override {
    _onComplete = std::move(onComplete);
    _completed = false;
    IQuorvelTutorialContext* ctx = dynamic_cast<IQuorvelTutorialContext*>(runtime.Context);
    Core::IEventBus* bus = ctx ? ctx->Bus() : nullptr;
    if (bus) _subscription = bus->Listen(engine::Action<T>(this, &BusCompletion::OnSignal));
  }
  void End() override { _subscription.Reset(); }

 private:
  void OnSignal(T signal) {
    if (_completed) return;
    if (_predicate && !_predicate(signal)) return;
    _completed = true;
    // The callback is taken out and the state settled before the call, which comes last. It may
    // call End, or Begin with a new callback, and nothing after it overwrites what that set up.
    const engine::Action<> done = std::move(_onComplete);
    _onComplete = nullptr;
    _subscription.Reset();
    if (done) done();
  }

  std::function<bool(const T&)> _predicate;
  engine::Subscription _subscription;
  engine::Action<> _onComplete;
  bool _completed = false;
};

}  // namespace Quorvel::Tutorial
