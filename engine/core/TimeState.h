#pragma once
// The frame and step times of a runtime. Apart from Runtime.h so that Time's getters read
// the current runtime's times inline.

#include <cstdint>

namespace engine::detail {

struct TimeState {
  double deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0, fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  double maximumDeltaTime = 1.0 / 3.0;
  double accumulator = 0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inPhysicsStep = false;
  double stepDelta = 0;
};

// The current runtime's times (null without a runtime), published as it becomes current.
inline TimeState* g_currentTime = nullptr;
[[noreturn]] void NoRuntimeForTime();
inline TimeState& CurrentTime() {
  if (!g_currentTime) NoRuntimeForTime();
  return *g_currentTime;
}

}  // namespace engine::detail
