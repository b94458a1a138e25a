/*
 * Drops a group of bodies into place by stepping physics by hand until they stay slow for enough
 * steps in a row, or until the step cap is reached. Bodies that agree to join are put in
 * pre-settle mode, stepped, and released before the free steps run. The report counts both phases,
 * so its drop includes movement during the free steps.
 */
#include "gameplay/loop/StageSettle.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/format/Format.h"

namespace Quorvel::Flow {

// QuietSpeed gets a floor above zero because the quiet test is a strict less-than: with a limit of
// 0, bodies at perfect rest would never count as quiet. A cap clamped to 0 turns the pass off.
StageSettleSettings::StageSettleSettings(int maxSteps, float quietSpeed, int quietSteps, float stepSeconds,
                                         int freeSteps)
    : MaxSteps(std::max(0, maxSteps)),
      QuietSpeed(std::max(0.0001f, quietSpeed)),
      QuietSteps(std::max(1, quietSteps)),
      StepSeconds(std::max(0.001f, stepSeconds)),
      FreeSteps(std::max(0, freeSteps)) {}

std::string StageSettleReport::ToString() const {
  return engine::Format("{0} vật · {1}+{2} bước · {3} · ", Bodies, Steps, FreeSteps,
                        Converged ? "đã lắng" : "hết trần") +
         engine::Format("|vy| còn {0:0.###} · sụt tối đa {1:0.0} cm", ResidualSpeed, MaxDrop * 100.0f);
}

namespace {

float FastestFall(const std::vector<Objects::IPreSettleBody*>& bodies) {
  float fastest = 0.0f;
  for (Objects::IPreSettleBody* body : bodies) fastest = std::max(fastest, std::fabs(body->VerticalSpeed()));
  return fastest;
}

}  // namespace

StageSettleReport StageSettlePass::Run(std::span<Objects::IPreSettleBody* const> bodies, IPhysicsStepper* stepper,
                                       const StageSettleSettings& settings,
                                       std::vector<Objects::IPreSettleBody*>* scratch) {
  StageSettleReport report;
  if (!stepper || bodies.empty() || settings.MaxSteps == 0) return report;
  std::vector<Objects::IPreSettleBody*> local;
  std::vector<Objects::IPreSettleBody*>& list = scratch ? *scratch : local;
  list.clear();
  if (!scratch) list.reserve(bodies.size());
  for (Objects::IPreSettleBody* body : bodies) {
    // Only bodies that accept are listed, so a refusing body is neither measured nor sent
    // EndPreSettle.
    if (body && body->BeginPreSettle()) list.push_back(body);
  }
  if (list.empty()) return report;

  std::vector<float> startHeights;
  startHeights.reserve(list.size());
  for (Objects::IPreSettleBody* body : list) startHeights.push_back(body->Height());

  int steps = 0;
  int quiet = 0;
  bool converged = false;
  float residual = 0.0f;
  std::exception_ptr failure;
  try {
    while (steps < settings.MaxSteps) {
      stepper->Step(settings.StepSeconds);
      ++steps;
      residual = FastestFall(list);
      // One fast step restarts the streak. With a limit of 0.02 and two quiet steps, speeds of
      // 0.01, 0.05, 0.01, 0.01 converge on step 4.
      quiet = residual < settings.QuietSpeed ? quiet + 1 : 0;
      if (quiet >= settings.QuietSteps) {
        converged = true;
        break;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs before the rethrow so that a failed step cannot leave bodies in pre-settle mode.
  for (Objects::IPreSettleBody* body : list) body->EndPreSettle();
  if (failure) {
    list.clear();
    std::rethrow_exception(failure);
  }

  for (int i = 0; i < settings.FreeSteps; ++i) stepper->Step(settings.StepSeconds);

  float maxDrop = 0.0f;
  // Starts from 0, so a body that ends higher than it began adds no negative drop.
  for (std::size_t i = 0; i < list.size(); ++i) maxDrop = std::max(maxDrop, startHeights[i] - list[i]->Height());

  report.Bodies = static_cast<int>(list.size());
  report.Steps = steps;
  report.FreeSteps = settings.FreeSteps;
  report.Converged = converged;
  report.ResidualSpeed = residual;
  report.MaxDrop = maxDrop;
  list.clear();
  return report;
}

}  // namespace Quorvel::Flow
