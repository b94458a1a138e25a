// The gyroscope scenes. Each declares a device gyroscope; script operations tilt the device.
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/GyroSamples.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

using engine::Quaternion;

// The lambda copies the attitude because the operation runs long after this function has returned;
// a reference to the parameter would dangle. The attitude is absolute, not an added turn, so
// calling "yaw30" twice still leaves the device at 30 degrees.
void DeviceAt(Samples::SampleContext& ctx, const std::string& name, Quaternion attitude) {
  ctx.AddOperation(name, [attitude] { engine::Input::Script().SetAttitude(attitude); });
}

// The scripted device must exist before GyroInput is added, since that component decides at start
// whether a gyroscope is there. Script() is reached statically and so outlives a scene; setting
// identity keeps a tilt left by an earlier scene out of this one. The callers add their sample
// component to the returned object, next to GyroInput.
engine::Object& GyroObject(Samples::SampleContext& ctx, const std::string& name) {
  engine::Input::Script().SetGyroscopePresent(true);
  engine::Input::Script().SetAttitude(Quaternion::identity());
  engine::Object& o = ctx.WorldObject(name);
  o.AddComponent<GyroInput>();
  return o;
}

// What a turning camera looks round at: a ground and a ring of posts of every colour about
// the camera, so each turn of the device shows other posts.
void Surroundings(Samples::SampleContext& ctx) {
  // The camera position is read once, so the ring stays centred on where the camera stood at
  // set-up. Turning the camera then changes which posts are in view but not their distance.
  const engine::Vector3 eye = ctx.Camera().Transform().position();
  Samples::Ground(ctx, 80.0f, eye.y - 2.0f, eye);
  const Samples::Role roles[] = {Samples::Role::Target, Samples::Role::Player, Samples::Role::Selected,
                                 Samples::Role::Selectable, Samples::Role::Projectile, Samples::Role::Accent};
  // Twelve steps of 30 degrees close the full circle, and the last factor converts to radians.
  // Post0 has angle 0 and lands 9 units along +z; Post3 has 90 degrees and lands 9 units along +x.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f * 0.017453292f;
    const engine::Vector3 at = eye + engine::Vector3(std::sin(a) * 9.0f, 0.0f, std::cos(a) * 9.0f);
    // Even posts are 2.5 high and odd ones 4. The six roles repeat after half the ring, so Post0
    // and Post6, which face each other across the camera, share both colour and height.
    Samples::Block("Post" + std::to_string(i), at, {1.2f, i % 2 ? 4.0f : 2.5f, 1.2f}, roles[i % 6]);
  }
}

}  // namespace

// Adds five entries, each built the same way: a set-up callback, a smoke script with its checks,
// and the object names that should be seen. The callback runs when the scene is opened, not here,
// so its lambdas capture nothing from this function. A name passed to Call must match an operation
// the callback registered. Each entry is moved into the catalog last and must not be used after
// that.
void RegisterGyroScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry basic =
      MakeEntry("GyroBasic", "The device rotation as angles and on a cube", [](Samples::SampleContext& ctx) {
        engine::Object& o = GyroObject(ctx, "Gyro");
        engine::Object& cube = ctx.WorldObject("Cube", {0, 0, 0});
        // A die, so each turn shows which face is where.
        cube.Transform().SetLocalScale({3, 3, 3});
        Samples::Paint(cube, Samples::Role::Selectable, Samples::DieMesh({engine::Vector3::back(), engine::Vector3::up(), engine::Vector3::right(),
                                                                         engine::Vector3::left(), engine::Vector3::down(), engine::Vector3::forward()}))
            .SetSharedMaterial(Samples::DieMaterial());
        Samples::Sun(ctx);
        auto& sample = o.AddComponent<BasicGyroExample>();
        sample._targetObject = cube.GetHandle();
        sample._debugText = engine::HandleOf(ctx.Label("GyroText", 20, 600, 400, 100));
        DeviceAt(ctx, "yaw30", Quaternion::Euler(0, 30, 0));
      });
  basic.scripts.push_back({"smoke", Samples::SampleScript().WaitFrames(2).Call("yaw30").Wait(2.0f),
                           [](Samples::SampleChecks& c) {
                             // A missing cube falls back to a default vector, whose y is not
                             // within 0.5 of 30, so the check fails cleanly without reading an
                             // empty optional.
                             c.Near(c.Probes().EulerAngles("Cube").value_or(engine::Vector3()).y, 30.0f, 0.5f, "cube follows the device");
                             // The text must contain exactly one decimal, so the yaw has to round
                             // to 30.0. That is tighter than the half degree allowed on the cube.
                             c.That(c.Probes().Text("GyroText").value_or("").find("Y: 30.0°") != std::string::npos, "angles shown");
                           }});
  basic.seen = {"Cube", "GyroText"};
  catalog.Add(std::move(basic));

  Samples::SampleEntry steering =
      MakeEntry("GyroSteering", "Device roll steering a car with a wheel visual", [](Samples::SampleContext& ctx) {
        // This object carries only the components; the visible car is the separate CarBody block
        // placed at the same position.
        engine::Object& o = GyroObject(ctx, "Car");
        // The car below, the wheel (a dial face with its pointer up) above it.
        o.Transform().SetPosition({0, -2.5f, 2});
        Samples::Block("CarBody", {0, -2.5f, 2}, {3.0f, 0.8f, 1.6f}, Samples::Role::Player);
        engine::Object& wheel = ctx.WorldObject("SteeringWheel", {0, 1, 0});
        wheel.Transform().SetLocalScale({3.5f, 3.5f, 1});
        Samples::Paint(wheel, Samples::Role::Wall, Samples::DialFaceMesh());
        // Ticks and pointer are children of the wheel, so they turn and scale with it and only the
        // wheel's handle has to be given to the sample.
        Samples::Paint(engine::Object::Create("WheelTicks", wheel.Transform()), Samples::Role::Ground, Samples::DialTicksMesh());
        Samples::Paint(engine::Object::Create("WheelPointer", wheel.Transform()), Samples::Role::Accent, Samples::DialPointerMesh());
        Samples::Sun(ctx);
        auto& sample = o.AddComponent<GyroSteering>();
        sample._steeringWheel = wheel.GetHandle();
        sample._debugText = engine::HandleOf(ctx.Label("SteeringText", 20, 600, 400, 100));
        DeviceAt(ctx, "rollLeft", Quaternion::Euler(0, 0, -30));
        DeviceAt(ctx, "level", Quaternion::identity());
      });
  steering.scripts.push_back({"smoke", Samples::SampleScript().WaitFrames(2).Call("rollLeft").Wait(1.0f),
                              [](Samples::SampleChecks& c) {
                                const auto* s = c.Context().Runtime().FindFirst<GyroSteering>();
                                c.That(s != nullptr, "steering");
                                // The expected value is the roll of -30 times the default
                                // sensitivity of 2. It lies beyond the default maximum of 45, so
                                // the check relies on SteeringAngle() not being held to that
                                // limit. The null test before it is needed because That records a
                                // result and the lambda carries on.
                                if (s) c.Near(s->SteeringAngle(), -60.0f, 0.5f, "steering angle");
                                c.That(c.Probes().Text("SteeringText").value_or("").find("⬅️ LEFT") != std::string::npos, "left");
                              }});
  steering.seen = {"SteeringWheel", "CarBody", "SteeringText"};
  catalog.Add(std::move(steering));

  Samples::SampleEntry viewer =
      MakeEntry("Gyro360Viewer", "A 360-degree view turned by the device or by drags", [](Samples::SampleContext& ctx) {
        engine::Object& o = GyroObject(ctx, "Viewer");
        auto& sample = o.AddComponent<Gyro360Viewer>();
        Surroundings(ctx);
        // The gyro mode's icon: a lamp beside the status text.
        engine::Object& icon = ctx.Box("GyroIcon", 330, 655, 30, 30, nullptr, false).Owner();
        // With raycastTarget off, the icon does not catch pointer input meant for turning the
        // view.
        Samples::Skin(icon, Samples::DiscSprite, Samples::RoleColor(Samples::Role::Accent)).raycastTarget = false;
        sample._gyroIcon = icon.GetHandle();
        sample._statusText = engine::HandleOf(ctx.Label("ViewerStatus", 20, 650, 300, 40));
        // A handle is captured instead of a reference, since the operation can be called after the
        // component is gone; Get() then gives null and the call does nothing. The snapLeft
        // operation below follows the same pattern.
        ctx.AddOperation("toggle", [h = engine::HandleOf(sample)] {
          if (auto* v = h.Get()) v->ToggleGyroMode();
        });
      });
  // Gyro mode is on by default, so a single toggle ends in touch mode, where drags count. The drag
  // goes 200 pixels to the right at constant height, so only yaw should change.
  viewer.scripts.push_back({"smoke",
                            Samples::SampleScript().WaitFrames(2).Call("toggle").WaitFrames(1).Drag(
                                {640, 360}, {840, 360}, 0.3f, 0),
                            [](Samples::SampleChecks& c) {
                              c.Equal(c.Probes().Text("ViewerStatus").value_or(""), std::string("👆 Touch Mode"), "touch mode");
                              c.That(c.Probes().EulerAngles("Main Camera").value_or(engine::Vector3()).y > 1.0f, "drag turned the camera");
                            }});
  viewer.seen = {"Ground", "Post0", "Post1", "ViewerStatus"};
  catalog.Add(std::move(viewer));

  Samples::SampleEntry ar = MakeEntry("GyroARCamera", "A camera turned from its calibrated pose", [](Samples::SampleContext& ctx) {
    engine::Object& o = GyroObject(ctx, "ARRig");
    Surroundings(ctx);
    o.AddComponent<ARGyroCamera>();
    DeviceAt(ctx, "yaw40", Quaternion::Euler(0, 40, 0));
  });
  ar.scripts.push_back({"smoke", Samples::SampleScript().WaitFrames(2).Call("yaw40").Wait(2.0f),
                        [](Samples::SampleChecks& c) {
                          c.That(c.Probes().EulerAngles("Main Camera").value_or(engine::Vector3()).y > 1.0f,
                                 "camera turned with the device");
                        }});
  // Post10 and Post11 stand at 300 and 330 degrees, which is the same as -60 and -30, so this list
  // expects the posts to the left of the starting view.
  ar.seen = {"Ground", "Post0", "Post10", "Post11"};
  catalog.Add(std::move(ar));

  Samples::SampleEntry vr = MakeEntry("GyroHeadTracking", "A head camera with snap turns and 90-degree yaw snapping",
                                      [](Samples::SampleContext& ctx) {
                                        engine::Object& o = GyroObject(ctx, "Head");
                                        Surroundings(ctx);
                                        auto& head = o.AddComponent<VRHeadTracker>();
                                        // The snap step makes the script's numbers come out even:
                                        // 100 degrees goes to the nearest multiple of 90, which is
                                        // 90, and the left turn of 90 then leaves 0. Without
                                        // snapping, 10 degrees would remain, far outside the
                                        // tolerance of 0.5.
                                        head._snapRotationAngle = 90.0f;
                                        DeviceAt(ctx, "yaw100", Quaternion::Euler(0, 100, 0));
                                        ctx.AddOperation("snapLeft", [h = engine::HandleOf(head)] {
                                          if (auto* t = h.Get()) t->SnapTurn(-90.0f);
                                        });
                                      });
  vr.scripts.push_back({"smoke", Samples::SampleScript().WaitFrames(2).Call("yaw100").Wait(2.0f).Call("snapLeft").Wait(0.5f),
                        [](Samples::SampleChecks& c) {
                          c.Near(c.Probes().EulerAngles("Main Camera").value_or(engine::Vector3()).y, 0.0f, 0.5f,
                                 "snapped yaw after the snap turn");
                        }});
  vr.seen = {"Ground"};
  catalog.Add(std::move(vr));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
