#pragma once
// The build-time settle pass: a freshly built stage falls straight into place under
// scripted physics steps before the level starts, then runs a few free steps.

#include <span>
#include <string>
#include <vector>

#include "gameplay/levels/IPreSettleBody.h"
#include "gameplay/loop/IPhysicsStepper.h"

namespace Quorvel::Flow {

struct StageSettleSettings {
  int MaxSteps = 0;
  float QuietSpeed = 0.0001f;
  int QuietSteps = 1;
  float StepSeconds = 0.001f;
  int FreeSteps = 0;

  StageSettleSettings() = default;
  StageSettleSettings(int maxSteps, float quietSpeed, int quietSteps, float stepSeconds, int freeSteps);

  bool Enabled() const { return MaxSteps > 0; }
};

struct StageSettleReport {
  int Bodies = 0;
  int Steps = 0;
  int FreeSteps = 0;
  bool Converged = false;
  float ResidualSpeed = 0.0f;
  float MaxDrop = 0.0f;

  // "3 vật · 12+2 bước · đã lắng · |vy| còn 0.004 · sụt tối đa 1.5 cm"
  std::string ToString() const;
};

class StageSettlePass {
 public:
  // `scratch` is reused (a local list when null). A step that throws still ends every
  // participant's pre-settle mode before the exception goes on.
  static StageSettleReport Run(std::span<Objects::IPreSettleBody* const> bodies, IPhysicsStepper* stepper,
                               const StageSettleSettings& settings, std::vector<Objects::IPreSettleBody*>* scratch);
};

}  // namespace Quorvel::Flow
