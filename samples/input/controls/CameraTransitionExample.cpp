/*
 * Shows ways to drive camera transitions, each in a small method that can be called by itself.
 * Some act directly on the CameraTransition, which they fetch through Transition(), and others go
 * through the camera manager by registered name. OnUpdate ties a few of them to keys. A missing
 * reference turns an operation into a no-op, with one logged error for the transition and silence
 * for the manager.
 */
#include "samples/input/controls/CameraTransitionExample.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/manipulation/cameras/iCameraController.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

using CameraControllers::iCameraController;

namespace {

// Returns the first component on the camera's object that implements the controller interface. A
// missing camera and an object without a controller both give null, which
// Example_SetupCameraManager passes on as it is.
iCameraController* ControllerOn(const engine::Handle<engine::Camera>& camera) {
  const engine::Camera* c = camera.Get();
  if (!c) return nullptr;
  for (engine::Component* comp : c->Owner().GetComponents<engine::Component>()) {
    if (auto* controller = dynamic_cast<iCameraController*>(comp)) return controller;
  }
  return nullptr;
}

std::string Number(float v) { return engine::FormatFloatShortest(v); }

}  // namespace

// Builds a perspective state from Euler angles, with the orthographic size left at 0 because the
// flag is off.
CameraTransitionExample::CameraState CameraTransitionExample::Pose(const engine::Vector3& position, const engine::Vector3& euler,
                                                                   float fieldOfView) {
  CameraState s;
  s.Position = position;
  s.Rotation = engine::Quaternion::Euler(euler);
  s.FieldOfView = fieldOfView;
  s.IsOrthographic = false;
  s.OrthographicSize = 0.0f;
  return s;
}

// Writes the state as a single JSON object by hand; the rotation is stored as the quaternion's
// four parts, not as the angles given to Pose.
std::string CameraTransitionExample::ToJson(const CameraState& s) {
  return "{\"Position\":{\"x\":" + Number(s.Position.x) + ",\"y\":" + Number(s.Position.y) + ",\"z\":" + Number(s.Position.z) +
         "},\"Rotation\":{\"x\":" + Number(s.Rotation.x) + ",\"y\":" + Number(s.Rotation.y) + ",\"z\":" + Number(s.Rotation.z) +
         ",\"w\":" + Number(s.Rotation.w) + "},\"FieldOfView\":" + Number(s.FieldOfView) +
         ",\"IsOrthographic\":" + (s.IsOrthographic ? "true" : "false") + ",\"OrthographicSize\":" + Number(s.OrthographicSize) +
         "}";
}

void CameraTransitionExample::OnStart() {
  // Every operation but the manager's needs the transition: said once here, never used missing.
  CameraTransition* t = Transition();
  if (!t) return;
  _subscriptions->push_back(t->OnTransitionStarted().Listen([] {}));
  _subscriptions->push_back(t->OnTransitionCompleted().Listen([] {}));
  _subscriptions->push_back(t->OnTransitionUpdate().Listen([](float) {}));
}

CameraTransitionExample::CameraTransition* CameraTransitionExample::Transition() {
  CameraTransition* t = _cameraTransition.Get();
  // The flag limits the error to one message per instance. The handle is still looked up on each
  // call, so a reference that becomes valid later works normally.
  if (!t && !_reportedMissing) {
    _reportedMissing = true;
    InputManagerSystemLog::Error("[CameraTransitionExample] CameraTransition reference missing!");
  }
  return t;
}

void CameraTransitionExample::OnUpdate() {
  using engine::Input;
  using engine::Key;
  // The chain runs at most one example per frame; when several keys go down together, the earliest
  // in this order wins.
  if (Input::KeyDown(Key::Alpha1)) Example_ManagerSwitchToOrbit();
  else if (Input::KeyDown(Key::Alpha2)) Example_ManagerSwitchToFPS();
  else if (Input::KeyDown(Key::Alpha3)) Example_SwitchToMap();
  else if (Input::KeyDown(Key::Space)) Example_ToggleCameras();
  else if (Input::KeyDown(Key::C)) Example_CinematicSequence();
}

void CameraTransitionExample::Example_TransitionToPosition() {
  if (auto* t = Transition()) t->TransitionToPosition(engine::Vector3(0, 5, -10), _transitionDuration, _blendMode);
}

void CameraTransitionExample::Example_TransitionToRotation() {
  if (auto* t = Transition()) t->TransitionToRotation(engine::Quaternion::Euler(engine::Vector3(30, 45, 0)), _transitionDuration, _blendMode);
}

void CameraTransitionExample::Example_ZoomEffect() {
  // The field of view, time and blend are fixed here and do not follow _transitionDuration or
  // _blendMode.
  if (auto* t = Transition()) t->TransitionFOV(30.0f, 0.5f, BlendMode::EaseIn);
}

void CameraTransitionExample::Example_CaptureRestoreState() {
  auto* t = Transition();
  if (!t) return;
  // The state is captured from the camera on the transition's own object, so without one there is
  // nothing to capture and the method ends.
  const engine::Camera* camera = t->Owner().GetComponent<engine::Camera>();
  if (!camera) return;
  t->TransitionTo(CameraState::Capture(*camera, t->Owner().Transform()), _transitionDuration);
}

void CameraTransitionExample::Example_CustomState() {
  if (auto* t = Transition()) t->TransitionTo(Pose({0, 10, -15}, {45, 0, 0}, 60), _transitionDuration, _blendMode);
}

void CameraTransitionExample::SwitchTo(const engine::Handle<engine::Camera>& target) {
  const engine::Camera* to = target.Get();
  // The target is checked before Transition() is called, so an unset camera does not trigger the
  // missing-transition error.
  if (!to) return;
  auto* t = Transition();
  if (!t) return;
  t->TransitionBetweenCameras(t->Owner().GetComponent<engine::Camera>(), to, _transitionDuration, _blendMode);
}

void CameraTransitionExample::Example_SwitchToOrbit() { SwitchTo(_orbitCamera); }
void CameraTransitionExample::Example_SwitchToFPS() { SwitchTo(_fpsCamera); }
void CameraTransitionExample::Example_SwitchToMap() { SwitchTo(_mapCamera); }

// The names given here are the ones the switch and toggle examples pass to the manager, so they
// must be changed together.
void CameraTransitionExample::Example_SetupCameraManager() {
  auto* m = _cameraManager.Get();
  if (!m) return;
  m->RegisterCamera("Orbit", ControllerOn(_orbitCamera), 1);
  m->RegisterCamera("FPS", ControllerOn(_fpsCamera), 2);
  m->RegisterCamera("Map", ControllerOn(_mapCamera), 0);
}

void CameraTransitionExample::Example_ManagerSwitchToOrbit() {
  if (auto* m = _cameraManager.Get()) m->SwitchCamera("Orbit", true, _transitionDuration);
}

void CameraTransitionExample::Example_ManagerSwitchToFPS() {
  if (auto* m = _cameraManager.Get()) m->SwitchCamera("FPS", true, _transitionDuration);
}

void CameraTransitionExample::Example_ToggleCameras() {
  if (auto* m = _cameraManager.Get()) m->ToggleBetweenCameras("Orbit", "FPS", true, -1.0f);
}

void CameraTransitionExample::Example_SwitchToHighestPriority() {
  if (auto* m = _cameraManager.Get()) m->SwitchToHighestPriority(true, -1.0f);
}

void CameraTransitionExample::Example_CustomCurves() {
  auto* t = Transition();
  if (!t) return;
  // The middle key rises to 1.2, beyond the final value of 1, before the curve comes back to 1 at
  // its end.
  const engine::Curve position({engine::CurveKey(0, 0), engine::CurveKey(0.5f, 1.2f), engine::CurveKey(1, 1)});
  const engine::Curve rotation = engine::Curve::EaseInOut(0, 0, 1, 1);
  const engine::Curve fov = engine::Curve::Linear(0, 0, 1, 1);
  t->SetCustomCurves(&position, &rotation, &fov);
  t->TransitionToPosition(engine::Vector3(5, 5, -10), 2.0f, BlendMode::Custom);
}

void CameraTransitionExample::Example_CinematicSequence() {
  // Checked before the routine starts, so a missing transition is reported and no sequence of
  // waits is begun for nothing.
  if (!Transition()) return;
  StartRoutine(Cinematic());
}

// Each wait is longer than the move before it, leaving a pause of 1 second after each shot. The
// moves begin at 0, 3 and 5.5 seconds, and the routine ends at 7.5. The handle is looked up again
// after each wait because the transition may be gone by then; in that case the shot is skipped but
// its note is still made.
engine::Routine CameraTransitionExample::Cinematic() {
  if (auto* t = _cameraTransition.Get()) t->TransitionTo(Pose({0, 20, -30}, {30, 0, 0}, 70), 2.0f, BlendMode::EaseInOut);
  Samples::Note("Cinematic", 1);
  co_await engine::WaitSeconds(3.0f);
  if (auto* t = _cameraTransition.Get()) t->TransitionTo(Pose({0, 5, -10}, {15, 0, 0}, 50), 1.5f, BlendMode::EaseInOut);
  Samples::Note("Cinematic", 2);
  co_await engine::WaitSeconds(2.5f);
  if (auto* t = _cameraTransition.Get()) t->TransitionTo(Pose({0, 2, -3}, {0, 0, 0}, 30), 1.0f, BlendMode::EaseIn);
  Samples::Note("Cinematic", 3);
  co_await engine::WaitSeconds(2.0f);
}

void CameraTransitionExample::Example_InterruptTransition() {
  auto* t = Transition();
  // Acts only while a transition is running, so calling it at rest does nothing.
  if (t && t->IsTransitioning()) t->StopTransition(false);
}

void CameraTransitionExample::Example_DeathCamera() {
  if (auto* t = Transition())
    t->TransitionTo(Pose(Transform().position() + engine::Vector3(0, 10, -15), {45, 0, 0}, 70), 2.0f, BlendMode::EaseOut);
}

void CameraTransitionExample::Example_AimDownSights() {
  if (auto* t = Transition()) t->TransitionFOV(35.0f, 0.3f, BlendMode::EaseIn);
}

void CameraTransitionExample::Example_ReleaseAim() {
  // Goes back to a fixed 60, not to the field of view that was in use before aiming.
  if (auto* t = Transition()) t->TransitionFOV(60.0f, 0.2f, BlendMode::EaseOut);
}

void CameraTransitionExample::Example_CutsceneEntry() {
  auto* t = Transition();
  if (!t) return;
  // The state is saved before the transition starts, so it holds the view from before the
  // cutscene. Without a camera nothing is saved, but the move still takes place.
  if (const engine::Camera* camera = t->Owner().GetComponent<engine::Camera>()) {
    Samples::StorePreference("SavedCameraState", ToJson(CameraState::Capture(*camera, t->Owner().Transform())));
  }
  t->TransitionTo(Pose({5, 3, -8}, {10, -30, 0}, 50), 1.0f, BlendMode::EaseInOut);
}

}  // namespace CoreModules::InputManagerSystem::Examples
