#pragma once
// What the transition service runs on: a driver (unscaled frame time and routines resumed
// once per frame), the sound hook for start cues, and the scene flow that loads scenes
// under the cover.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace CoreModules::TransitionSystem {

class ITransitionDriver {
 public:
  virtual ~ITransitionDriver() = default;
  // Seconds since the last frame, unscaled.
  virtual float Delta() = 0;
  virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
  // A missing handle is ignored.
  virtual void Stop(engine::RoutineHandle handle) = 0;
};

class ITransitionAudio {
 public:
  virtual ~ITransitionAudio() = default;
  virtual void PlayCue(const std::string& cue) = 0;
};

class NullTransitionAudio final : public ITransitionAudio {
 public:
  void PlayCue(const std::string&) override {}
  static const std::shared_ptr<ITransitionAudio>& Instance();
};

class ISceneFlow {
 public:
  virtual ~ISceneFlow() = default;
  virtual engine::Routine LoadAsync(std::string sceneName, std::function<void(float)> onProgress) = 0;
};

// The engine's asynchronous scene load (single-scene mode: the loaded scenes are replaced).
class HostraSceneFlow final : public ISceneFlow {
 public:
  engine::Routine LoadAsync(std::string sceneName, std::function<void(float)> onProgress) override;
};

// The engine component that drives transitions: its Delta is the unscaled frame time.
class UnscaledTimeDriver : public engine::Component, public ITransitionDriver {
 public:
  float Delta() override;
  engine::RoutineHandle Run(engine::Routine routine) override { return StartRoutine(std::move(routine)); }
  void Stop(engine::RoutineHandle handle) override {
    if (handle) StopRoutine(handle);
  }
};

}  // namespace CoreModules::TransitionSystem
