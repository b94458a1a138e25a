// "CameraTransition": the main camera blends between three still cameras, by the
// manager or directly, and runs the cinematic and the cutscene entry.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "input/manipulation/cameras/iCameraController.h"
#include "samples/input/controls/CameraTransitionExample.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// Puts the camera and its StillCamera controller on the same new object, because
// StillCamera::Camera() looks the camera up on its own owner. The returned reference is to that
// component, and Build keeps it as a handle.
engine::Camera& Still(Samples::SampleContext& ctx, const std::string& name, const engine::Vector3& at, const engine::Vector3& euler,
                      float fov) {
  engine::Object& o = ctx.WorldObject(name, at);
  o.Transform().SetRotation(engine::Quaternion::Euler(euler));
  auto& camera = o.AddComponent<engine::Camera>();
  camera.fieldOfView = fov;
  camera.depth = -10.0f;  // drawn under the main camera
  o.AddComponent<StillCamera>();
  return camera;
}

// Fills the scene in dependency order: the transition goes on the main camera first, then the
// manager and the demo are wired to it on an inactive rig, and the operations are registered last,
// when the demo is complete.
void Build(Samples::SampleContext& ctx) {
  engine::Object& main = ctx.Camera().Owner();
  main.Transform().SetPositionAndRotation(engine::Vector3(0, 1, -10), engine::Quaternion::identity());
  Samples::Ground(ctx, 60.0f);  // what the cameras move over
  // Landmarks round the origin, so each camera's view and every blend between them shows.
  struct Landmark {
    const char* name;
    engine::Vector3 at, size;
    Samples::Role role;
  };
  // Each y is half of the block's height (Tower: 2 for a height of 4), which rests the blocks on y
  // = 0 when they are placed by their centres.
  for (const Landmark& l : {Landmark{"Tower", {0, 2, 6}, {1.5f, 4, 1.5f}, Samples::Role::Wall},
                            Landmark{"Hero", {0, 0.75f, 0}, {0.8f, 1.5f, 0.8f}, Samples::Role::Player},
                            Landmark{"CrateLeft", {-4, 0.5f, 2}, {1, 1, 1}, Samples::Role::Target},
                            Landmark{"CrateRight", {4, 0.5f, 2}, {1, 1, 1}, Samples::Role::Selectable},
                            Landmark{"WallBack", {0, 1, 12}, {16, 2, 0.5f}, Samples::Role::Wall},
                            Landmark{"Marker", {5, 0.3f, -5}, {0.6f, 0.6f, 0.6f}, Samples::Role::Accent}})
    Samples::Block(l.name, l.at, l.size, l.role);
  // The transition sits on the main camera's own object, while the manager and the demo live on
  // the rig and reach it through handles.
  auto& transition = main.AddComponent<CameraControllers::CameraTransition>();
  engine::Object& rig = ctx.WorldObject("CameraRig");
  // The rig stays inactive until its components hold their handles. If it were live from the
  // start, the manager and the demo could start with an empty transition or empty cameras.
  rig.SetActive(false);
  auto& manager = rig.AddComponent<CameraControllers::CameraManager>();
  manager._transition = engine::HandleOf(transition);
  auto& demo = rig.AddComponent<CameraTransitionExample>();
  demo._cameraTransition = engine::HandleOf(transition);
  demo._cameraManager = engine::HandleOf(manager);
  // Pitched 25 degrees down from 6 up and 12 back, the line of sight passes the origin at 6 - 12 *
  // tan 25, about 0.4 high, so it meets the Hero block, which reaches from 0 to 1.5.
  demo._orbitCamera = engine::HandleOf(Still(ctx, "OrbitCam", {0, 6, -12}, {25, 0, 0}, 60));
  // The eye height of 1.7 lies just above the top of the Hero block (0.75 + 0.75 = 1.5), so the
  // camera is not inside it. It looks along +z at the Tower.
  demo._fpsCamera = engine::HandleOf(Still(ctx, "FpsCam", {0, 1.7f, 0}, {0, 0, 0}, 75));
  // Looks straight down. From 40 up, a 40 degree view reaches 40 * tan 20, about 14.6 units, to
  // either side at ground level, which takes in WallBack at z = 12.
  demo._mapCamera = engine::HandleOf(Still(ctx, "MapCam", {0, 40, 0}, {90, 0, 0}, 40));
  // Keys 1, 2 and the space bar switch through the manager, which knows no camera until the
  // demo registers them: the scene does it as it opens, after the manager's own start, or the
  // manager would switch to the highest priority camera there and open in the first-person view.
  rig.AddComponent<Samples::CallOnStart>().call = [h = engine::HandleOf(demo)] {
    if (CameraTransitionExample* d = h.Get()) d->Example_SetupCameraManager();
  };
  rig.SetActive(true);

  // Each operation captures this handle rather than a reference, and tests it before the call, so
  // an operation run after the demo is gone does nothing.
  const engine::Handle<CameraTransitionExample> h = engine::HandleOf(demo);
  // The strings are the names scripts call by, such as "Example_CutsceneEntry" in the tour below.
  // A renamed entry has to be renamed in the scripts too, since the compiler checks only the
  // member pointer.
  const std::pair<const char*, void (CameraTransitionExample::*)()> operations[] = {
      {"Example_TransitionToPosition", &CameraTransitionExample::Example_TransitionToPosition},
      {"Example_TransitionToRotation", &CameraTransitionExample::Example_TransitionToRotation},
      {"Example_ZoomEffect", &CameraTransitionExample::Example_ZoomEffect},
      {"Example_CaptureRestoreState", &CameraTransitionExample::Example_CaptureRestoreState},
      {"Example_CustomState", &CameraTransitionExample::Example_CustomState},
      {"Example_SwitchToOrbit", &CameraTransitionExample::Example_SwitchToOrbit},
      {"Example_SwitchToFPS", &CameraTransitionExample::Example_SwitchToFPS},
      {"Example_SwitchToMap", &CameraTransitionExample::Example_SwitchToMap},
      {"Example_SetupCameraManager", &CameraTransitionExample::Example_SetupCameraManager},
      {"Example_ManagerSwitchToOrbit", &CameraTransitionExample::Example_ManagerSwitchToOrbit},
      {"Example_ManagerSwitchToFPS", &CameraTransitionExample::Example_ManagerSwitchToFPS},
      {"Example_ToggleCameras", &CameraTransitionExample::Example_ToggleCameras},
      {"Example_SwitchToHighestPriority", &CameraTransitionExample::Example_SwitchToHighestPriority},
      {"Example_CustomCurves", &CameraTransitionExample::Example_CustomCurves},
      {"Example_CinematicSequence", &CameraTransitionExample::Example_CinematicSequence},
      {"Example_InterruptTransition", &CameraTransitionExample::Example_InterruptTransition},
      {"Example_DeathCamera", &CameraTransitionExample::Example_DeathCamera},
      {"Example_AimDownSights", &CameraTransitionExample::Example_AimDownSights},
      {"Example_ReleaseAim", &CameraTransitionExample::Example_ReleaseAim},
      {"Example_CutsceneEntry", &CameraTransitionExample::Example_CutsceneEntry},
  };
  for (const auto& [name, op] : operations) {
    // The init-capture gives the lambda its own copy of the member pointer, independent of the
    // loop's binding.
    ctx.AddOperation(name, [h, op = op] {
      if (CameraTransitionExample* d = h.Get()) (d->*op)();
    });
  }
}

}  // namespace

// Describes the scene to the catalogue: Build creates it, and the tour script drives it and then
// checks the end state.
Samples::SampleEntry CameraTransitionEntry() {
  using Samples::SampleScript;
  Samples::SampleEntry e;
  e.name = "CameraTransition";
  e.family = "controls";
  e.description = "camera blends and switches, the cinematic and the stored camera state";
  e.build = Build;
  // The 2 second waits outlast the demo's default _transitionDuration of 1.5. The C key comes
  // last, with 7 seconds after it, because the checks read the pose in which the cinematic leaves
  // the main camera; a later switch would move it away.
  e.scripts.push_back({"tour",
                       SampleScript()
                           .Key(engine::Key::Alpha1)
                           .Wait(2.0f)
                           .Key(engine::Key::Alpha2)
                           .Wait(2.0f)
                           .Call("Example_CutsceneEntry")
                           .Wait(1.5f)
                           .Key(engine::Key::C)
                           .Wait(7.0f),
                       [](Samples::SampleChecks& c) {
                         // The tour calls the cutscene entry once, so exactly one stored pose is
                         // expected; a second call in the script would need a new count here.
                         c.Equal(c.Probes().PreferenceWrites().size(), std::size_t{1}, "stored camera states");
                         c.Equal(c.Probes().Count("Cinematic"), 3, "cinematic shots");
                         // If the object is not found, the zero vector stands in, and the height
                         // check then fails (0 against 2), so a missing camera cannot pass.
                         const engine::Vector3 p = c.Probes().Position("Main Camera").value_or(engine::Vector3());
                         c.Near(p.y, 2.0, 1e-3, "the last shot's height");
                         c.Near(p.z, -3.0, 1e-3, "the last shot's distance");
                         c.Near(c.Context().Camera().fieldOfView, 30.0, 1e-3, "the last shot's field of view");
                       }});
  // Both names come from the landmark table in Build and have to change together with it.
  e.seen = {"Hero", "Tower"};
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
