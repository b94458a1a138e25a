#pragma once
// What the sensor scenes share: stand-ins for the device (accelerometer motion and touches
// with a contact radius, driven from a script's named operations), the feed that hands every
// touch to the pressure component each frame, and the family's entry maker.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "input/gestures/PressureInput.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

// Device motion for a headless scene: a steady acceleration, or a shake that flips the
// acceleration's sign every frame for a while. Runs before the sensor components.
class MotionRig : public engine::Component {
 public:
  int ExecutionOrder() const override { return -100; }
  // Declares an accelerometer and holds `g` (standard gravity per axis).
  void Hold(const engine::Vector3& g);
  // Alternates +amplitude and -amplitude on x for `frames` frames, then holds zero.
  void Shake(float amplitude, int frames);
  bool Shaking() const { return _shakeFrames > 0; }

 protected:
  void OnUpdate() override;

 private:
  float _amplitude = 0.0f;
  int _shakeFrames = 0;
  bool _positive = true;
};

// Hands every touch to the pressure component each frame, and forgets lifted fingers.
class PressureFeed : public engine::Component {
 public:
  engine::Handle<PressureInput> _pressureInput;
  int ExecutionOrder() const override { return -50; }

 protected:
  void OnUpdate() override;
};

// Activates its target object in the first frame a touch is down: the touch-radius
// component decides at creation whether the device reports radii, from the touches then
// present, so it is made only once a finger is down.
class ActivateOnFirstTouch : public engine::Component {
 public:
  engine::Handle<engine::Object> _target;
  int ExecutionOrder() const override { return -100; }

 protected:
  void OnUpdate() override;
};

// A short silent clip; the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build);

// Queues a touch with a contact radius (the script's fingers carry none).
void BeginTouchWithRadius(int finger, engine::Vector2 at, float radius);
void MoveTouchWithRadius(int finger, engine::Vector2 to, float radius);

// A map of tiles on the x-y plane under `parent` (so they pan and zoom with it): 9 x 5 tiles
// of 2 units, ground and water in a checkerboard, with a few towns.
void MapTiles(engine::Object& parent);

void RegisterPressureScenes(Samples::SampleCatalog& catalog);
void RegisterTouchRadiusScenes(Samples::SampleCatalog& catalog);
void RegisterMotionScenes(Samples::SampleCatalog& catalog);
void RegisterRotateScenes(Samples::SampleCatalog& catalog);
void RegisterScaleScenes(Samples::SampleCatalog& catalog);
void RegisterObjectScaleScenes(Samples::SampleCatalog& catalog);
void RegisterMultiTouchScenes(Samples::SampleCatalog& catalog);
// A horizontal drag turning a rotate-axis dial by `degrees` (one pixel a degree).
Samples::SampleScript TurnBy(float degrees);

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
