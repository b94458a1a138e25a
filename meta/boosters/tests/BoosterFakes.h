#pragma once
// The gate and the gameplay flow as the boosters read them, driven by the test (no test
// framework here, so the benchmarks use them too).

#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "meta/contracts/IBoosterService.h"

namespace boosters_test {

class TestGate : public Quorvel::Boosters::IBoosterGate {
 public:
  bool allowed = true;
  bool canTakeShots = true;
  int level = 1;
  bool BoostersAllowed() const override { return allowed; }
  bool CanTakeShots() const override { return canTakeShots; }
  int PlayerProgressLevel() override { return level; }
};

using FakeFlow = Quorvel::Flow::Testing::FakeGameplayFlow;

}  // namespace boosters_test
