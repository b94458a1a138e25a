/*
 * Turns a requested scale or a pause into the engine's time scale and keeps the physics step in
 * proportion to it. SetScale, ResetScale, Tick and the pause pair all pass through WriteStepFor,
 * and none of them touches the engine without a current runtime. Pauses are held by ticket: the
 * first stops time, and the last release brings back the scale found at that moment. SetScale does
 * nothing while the clock is suspended or paused, and ResetScale ends both states.
 */
#include "feel/performance/TimeAuthority.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"

namespace Quorvel::Performance {

namespace {

bool HasRuntime() { return engine::Runtime::CurrentOrNull() != nullptr; }

// engine::Approximately, answered in place for the common case of the very value (a finite
// one: two infinities are not approximately equal there); every frame writes the same step.
bool Near(float a, float b) {
  return (a == b && std::fabs(a) <= std::numeric_limits<float>::max()) || engine::Approximately(a, b);
}

constexpr float UncapturedBootStep = 0.02f;

// The runtime's boot step and default authority.
class TimeState final : public engine::RuntimeExtension {
 public:
  explicit TimeState(engine::Runtime&) {}
  float bootStep = UncapturedBootStep;
  std::shared_ptr<ITimeAuthority> installed;
};

// Registration happens during static initialization; nothing reads the flag itself, only its
// initializer matters.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<TimeState>("feel.time");

TimeState* StateOrNull() { return engine::CurrentExtensionOrNull<TimeState>(); }

}  // namespace

TimeAuthority::TimeAuthority(float baseFixedDelta, int maxStepsPerFrame)
    : _baseFixedDelta(std::clamp(baseFixedDelta, 0.005f, 0.05f)), _maxSteps(std::clamp(maxStepsPerFrame, 1, 8)) {
  // NaN would pass the clamp untouched.
  if (!(_baseFixedDelta == _baseFixedDelta)) _baseFixedDelta = 0.02f;
  _pauseTickets.reserve(8);
  WriteMaxStep(true);
}

std::shared_ptr<ITimeAuthority> TimeAuthority::Install(float baseFixedDelta, int maxStepsPerFrame) {
  auto created = std::make_shared<TimeAuthority>(baseFixedDelta, maxStepsPerFrame);
  if (HasRuntime()) engine::Time::SetFixedDeltaTime(created->BaseFixedDelta());
  if (TimeState* state = StateOrNull()) state->installed = created;
  return created;
}

// Belongs before Install and before the first Default: Install overwrites the engine's step, and
// Default reads the captured value only when it builds the instance.
void TimeAuthority::CaptureBootStep() {
  if (TimeState* state = StateOrNull()) state->bootStep = engine::Time::FixedDeltaTime();
}

std::shared_ptr<ITimeAuthority> TimeAuthority::Default() {
  TimeState* state = StateOrNull();
  if (!state) return std::make_shared<TimeAuthority>(UncapturedBootStep, 3);
  if (!state->installed) state->installed = std::make_shared<TimeAuthority>(state->bootStep, 3);
  return state->installed;
}

void TimeAuthority::ResetStatics() {
  if (TimeState* state = StateOrNull()) {
    state->bootStep = UncapturedBootStep;
    state->installed.reset();
  }
}

float TimeAuthority::BootStep() {
  const TimeState* state = StateOrNull();
  return state ? state->bootStep : UncapturedBootStep;
}

void TimeAuthority::SetScale(float scale) {
  // A refused request is dropped, not queued: _scale keeps its old value, so the caller has to ask
  // again once the pause or suspension ends.
  if (_suspended || IsPaused()) return;
  _scale = scale > 0.0f ? std::min(scale, 1.0f) : 0.0f;  // NaN reads as 0
  if (!HasRuntime()) return;
  if (!Near(engine::Time::TimeScale(), _scale)) engine::Time::SetTimeScale(_scale);
  WriteStepFor(_scale);
}

void TimeAuthority::ResetScale() {
  _scale = 1.0f;
  _suspended = false;
  // _nextTicket is not rewound, so a ticket issued before this reset matches no later one and
  // releasing it does nothing.
  _pauseTickets.clear();
  if (!HasRuntime()) return;
  engine::Time::SetTimeScale(1.0f);
  WriteStepFor(1.0f);
  WriteMaxStep(true);
}

void TimeAuthority::Tick() {
  if (!HasRuntime()) return;
  // Reads the engine's scale and not _scale, so the step also follows a scale that was written
  // elsewhere.
  WriteStepFor(engine::Time::TimeScale());
  WriteMaxStep(false);
}

int TimeAuthority::RequestPause() {
  const int ticket = _nextTicket++;
  if (_pauseTickets.empty()) {
    // Only the first request records the scale; a second would read the 0 written below, and the
    // last release would then leave time stopped.
    _scaleBeforePause = HasRuntime() ? engine::Time::TimeScale() : _scale;
    if (HasRuntime()) {
      engine::Time::SetTimeScale(0.0f);
      WriteStepFor(0.0f);
    }
  }
  _pauseTickets.push_back(ticket);
  return ticket;
}

void TimeAuthority::ReleasePause(int ticket) {
  const auto it = std::find(_pauseTickets.begin(), _pauseTickets.end(), ticket);
  if (it == _pauseTickets.end()) return;
  _pauseTickets.erase(it);
  if (!_pauseTickets.empty() || !HasRuntime()) return;
  engine::Time::SetTimeScale(_scaleBeforePause);
  WriteStepFor(_scaleBeforePause);
}

// Callers check for a runtime first. With a base of 0.02, scale 0.5 gives a step of 0.01, and
// scale 0.05 is raised to 0.1 and gives 0.002. At 0.0005 or below, as in a pause, the step is the
// full 0.02.
void TimeAuthority::WriteStepFor(float scale) {
  const float step = (scale <= PausedEpsilon || !_stepFollowsScale)
                         ? _baseFixedDelta
                         : std::clamp(scale, MinStepScale, 1.0f) * _baseFixedDelta;
  if (!Near(engine::Time::FixedDeltaTime(), step)) engine::Time::SetFixedDeltaTime(step);
}

void TimeAuthority::WriteMaxStep(bool always) {
  if (!HasRuntime()) return;
  const float maxStep = _baseFixedDelta * static_cast<float>(_maxSteps);
  if (always || !Near(engine::Time::MaximumDeltaTime(), maxStep)) {
    engine::Time::SetMaximumDeltaTime(maxStep);
  }
}

}  // namespace Quorvel::Performance
