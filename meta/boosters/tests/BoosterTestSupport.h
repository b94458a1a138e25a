#pragma once
// What the booster tests share: captured log lines, recorded booster signals, a gate and a
// wallet the test drives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/Signals.h"
#include "engine/log/Log.h"
#include "feel/contracts/IFxService.h"
#include "gameplay/cannon/IAimResolver.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/boosters/tests/BoosterFakes.h"
#include "meta/contracts/IWallet.h"

namespace boosters_test {

// Listens for its own lifetime, so declare it before the objects whose messages matter:
// destruction runs in reverse order, and messages from their destructors are then still caught.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEchoToStderr(false);
    _sink = engine::Log::AddSink([this](const engine::LogEntry& e) { lines.push_back(e.message); });
  }
  ~LogCapture() {
    // The sink's lambda writes into `lines` through `this`, so it must be gone before the vector
    // is destroyed.
    engine::Log::RemoveSink(_sink);
    engine::Log::SetEchoToStderr(true);
  }
  bool Has(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Counts matching lines, not occurrences: a line holding `part` twice adds one, and an empty
  // `part` matches every line.
  int Count(const std::string& part) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  std::vector<std::string> lines;

 private:
  int _sink = 0;
};

// Every booster signal in order, as short text.
struct SignalTape {
  // The lambdas keep `this` and are not unsubscribed here, so the tape must stay at its address
  // and exist for as long as the bus publishes these signals.
  explicit SignalTape(Quorvel::Core::IEventBus& bus) {
    using namespace Quorvel::Signals;
    bus.Subscribe<BoosterStateChangedSignal>(engine::Action<BoosterStateChangedSignal>([this](BoosterStateChangedSignal s) {
      states.push_back(s);
      // Booster 2 with one charge left and running gives "state 2 1 on".
      order.push_back("state " + std::to_string(s.BoosterId) + " " + std::to_string(s.ChargesLeft) +
                      (s.IsActive ? " on" : " off"));
    }));
    bus.Subscribe<BoosterActivatedSignal>(engine::Action<BoosterActivatedSignal>([this](BoosterActivatedSignal s) {
      order.push_back("activated " + std::to_string(s.BoosterId));
    }));
    bus.Subscribe<BoosterProjectileLaunchedSignal>(
        engine::Action<BoosterProjectileLaunchedSignal>([this](BoosterProjectileLaunchedSignal s) {
          launched.push_back(s);
          order.push_back("launched " + std::to_string(s.BoosterId) + " " + std::to_string(s.SalvoIndex));
        }));
    bus.Subscribe<BoosterDetonatedSignal>(engine::Action<BoosterDetonatedSignal>([this](BoosterDetonatedSignal s) {
      detonated.push_back(s);
      order.push_back("detonated " + std::to_string(s.BoosterId));
    }));
  }
  std::vector<std::string> order;
  std::vector<Quorvel::Signals::BoosterStateChangedSignal> states;
  std::vector<Quorvel::Signals::BoosterProjectileLaunchedSignal> launched;
  std::vector<Quorvel::Signals::BoosterDetonatedSignal> detonated;
};

class FakeWallet : public Quorvel::Meta::IWallet {
 public:
  explicit FakeWallet(int coins) : _coins(coins) {}
  int Coins() const override { return _coins; }
  engine::Event<int>& CoinsChanged() override { return _changed; }
  void Add(int amount) override {
    if (amount > 0) _coins += amount;
  }
  bool TrySpend(int amount) override {
    // Negative amounts are refused, since subtracting one would add coins; zero succeeds even with
    // no coins.
    if (amount < 0 || _coins < amount) return false;
    _coins -= amount;
    return true;
  }
  bool Commit() override { return true; }
  // Pays at once and hands back the old balance as the undo value: with 100 coins, Stage(30)
  // leaves 130 and returns 100, and Unstage(100) restores 100. Unstage overwrites the balance, so
  // it also wipes out whatever was spent or added in between.
  int Stage(int amount) override {
    const int before = _coins;
    Add(amount);
    return before;
  }
  void Unstage(int balanceBefore) override { _coins = balanceBefore; }
  void Announce(int) override {}

 private:
  int _coins;
  engine::Event<int> _changed;
};

// Resolves every tap to the same world point, or to nothing.
class FixedAimResolver : public Quorvel::Gameplay::IAimResolver {
 public:
  bool resolves = true;
  engine::Vector3 point;
  float lastClearance = -1.0f;
  int calls = 0;
  bool TryResolve(const engine::Vector2&, float clearance, engine::Vector3& worldTarget) override {
    ++calls;
    // Recorded before the early return, so a refused tap still shows its clearance; on refusal
    // `worldTarget` is left as the caller set it.
    lastClearance = clearance;
    if (!resolves) return false;
    worldTarget = point;
    return true;
  }
};

// The effect service's fallback explosions (id 2001, essential), with where they played.
class RecordingFx : public Quorvel::Fx::IFxService {
 public:
  std::vector<engine::Vector3> played;
  void PlayBreak(Quorvel::Objects::ObjectType, const Quorvel::Util::FloatTriplet&, Quorvel::Objects::BreakCause,
                 const engine::Vector3&, const engine::Quaternion&, const engine::Vector3&) override {}
  void PlayBreak(Quorvel::Objects::ObjectType, const Quorvel::Util::FloatTriplet&, Quorvel::Objects::BreakCause,
                 Quorvel::Objects::GroundFinish, const engine::Vector3&, const engine::Quaternion&,
                 const engine::Vector3&) override {}
  void PlayById(int id, const engine::Vector3& position, const engine::Quaternion&, Quorvel::Fx::FxRole role) override {
    // Both the id and the role must match, so the same effect played with another role leaves no
    // entry.
    if (id == 2001 && role == Quorvel::Fx::FxRole::Essential) played.push_back(position);
  }
  void PlayImpact(int, Quorvel::Objects::ObjectType, const engine::Vector3&, const engine::Quaternion&,
                  Quorvel::Fx::FxRole) override {}
  void PrewarmForLevel(const std::vector<Quorvel::Objects::ObjectType>*) override {}
  void Tick() override {}
  void ReturnAll() override {}
};

}  // namespace boosters_test
