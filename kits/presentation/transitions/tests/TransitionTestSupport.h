/*
 * Builds a transition service whose time, effect and audio a test controls or reads back.
 * ServiceRig joins the pieces: the service takes its frame time and routines from FakeDriver, its
 * fade effect from the factory and its audio from RecordingAudio, and the test then reads what the
 * recorders stored. A runtime has to exist first, because the driver and the overlay are engine
 * objects.
 */
#pragma once
// A driver whose frame time the test sets, and an effect that records what the runner
// asks of it.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "kits/presentation/transitions/TransitionOverlay.h"
#include "kits/presentation/transitions/TransitionService.h"
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"

namespace CoreModules::TransitionSystem::Testing {

class FakeDriver : public engine::Component, public ITransitionDriver {
 public:
  float delta = 0.125f;
  float Delta() override { return delta; }
  // Runs on the component itself, so the routine moves forward with the runtime's steps.
  engine::RoutineHandle Run(engine::Routine routine) override { return StartRoutine(std::move(routine)); }
  void Stop(engine::RoutineHandle handle) override { StopRoutine(handle); }
};

class RecordingEffect : public Effects::ITransitionEffect {
 public:
  explicit RecordingEffect(TransitionType type) : type_(type) {}
  TransitionType Type() const override { return type_; }
  // Apply is kept out of calls, so that list shows how often Prepare and Cleanup ran but not where
  // the progress values fell between them.
  void Prepare(TransitionOverlay&, const TransitionRequest&) override { calls.push_back("Prepare"); }
  void Apply(TransitionOverlay&, float progress, const TransitionRequest&) override { progresses.push_back(progress); }
  void Cleanup(TransitionOverlay&) override { calls.push_back("Cleanup"); }
  std::vector<std::string> calls;
  std::vector<float> progresses;

 private:
  TransitionType type_;
};

class RecordingAudio : public ITransitionAudio {
 public:
  void PlayCue(const std::string& cue) override { cues.push_back(cue); }
  std::vector<std::string> cues;
};

struct ServiceRig {
  ServiceRig() {
    driver = &engine::Object::Create("Driver").AddComponent<FakeDriver>();
    overlay = &TransitionOverlay::Create(32760);
    factory = std::make_shared<Effects::TransitionEffectFactory>();
    effect = std::make_shared<RecordingEffect>(TransitionType::Fade);
    // Registered for Fade, so the service gets this same instance and the test can read it through
    // effect.
    factory->Register(effect);
    audio = std::make_shared<RecordingAudio>();
    service = std::make_unique<TransitionService>(driver, overlay, factory, nullptr, audio);
  }
  // Plain pointers: the driver and the overlay live as engine objects in the runtime, and the rig
  // does not delete them.
  FakeDriver* driver;
  TransitionOverlay* overlay;
  std::shared_ptr<Effects::TransitionEffectFactory> factory;
  std::shared_ptr<RecordingEffect> effect;
  std::shared_ptr<RecordingAudio> audio;
  std::unique_ptr<TransitionService> service;
};

// A linear fade of `seconds` each way.
inline TransitionRequest LinearFade(float seconds) {
  return TransitionRequest::Of(TransitionType::Fade)
      .WithDurations(seconds, seconds)
      .WithEasing(EasingType::Linear, EasingType::Linear);
}

}  // namespace CoreModules::TransitionSystem::Testing
