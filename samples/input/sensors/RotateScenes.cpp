// The rotate-axis scenes: the basic readout and the combination safe, both turned by
// horizontal drags (one pixel a degree).
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "input/core/InputManager.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/RotateAxisSamples.h"
#include "samples/input/sensors/RotationControls.h"
#include "samples/input/sensors/TwistSamples.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "samples/input/sensors/SensorSupport.h"

namespace CoreModules::InputManagerSystem::Examples::SensorScenes {

namespace {

using engine::Object;
using engine::Vector2;

// Joins the transform's address to the reference inside the object's own handle, so the result
// follows the life of the object that owns the transform.
engine::Handle<engine::Transform> TransformOf(Object& o) {
  return engine::Handle<engine::Transform>(&o.Transform(), o.GetHandle().Ref());
}

// Returns an input whose object is still inactive. The caller finishes the wiring and then has to
// activate the object, as the builders below do.
RotateAxisInput& Dial(Samples::SampleContext& ctx, const char* name) {
  CoreModules::InputManagerSystem::InputManager& manager = ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  o.SetActive(false);  // the component looks for its manager when it is created
  auto& input = o.AddComponent<RotateAxisInput>();
  input._inputManager = engine::HandleOf(manager);
  // Without smoothing the angle matches the drag at once. The smoke scripts depend on this, since
  // they compare exact texts such as 90.0 just one frame after the drag.
  input._smoothRotation = false;
  return input;
}

// A round face with ticks and a pointer to the top, as lit meshes on `o` (turned with it),
// `size` units across, facing the camera.
void DialLook(Object& o, const std::string& name, float size, Samples::Role face) {
  // The face is a child of the dial, and the ticks and pointer are children of the face. They
  // therefore inherit its scale as well as the dial's turn, and size is applied in one place.
  Object& body = Object::Create(name + "Face", o.Transform());
  body.Transform().SetLocalScale({size, size, size});
  Samples::Paint(body, face, Samples::DialFaceMesh());
  Object& ticks = Object::Create(name + "Ticks", body.Transform());
  Samples::Paint(ticks, Samples::Role::Selectable, Samples::DialTicksMesh());
  Object& pointer = Object::Create(name + "Pointer", body.Transform());
  Samples::Paint(pointer, Samples::Role::Selected, Samples::DialPointerMesh());
}

void BuildBasicRotateAxis(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "RotatingObject");
  // A lit block with a ball at one side, seen from a little above: its turn shows on any axis.
  Samples::Block("RotatingBody", {}, {2.0f, 2.0f, 2.0f}, Samples::Role::Player, &input.Owner().Transform());
  Object& marker = Object::Create("RotatingMarker", input.Owner().Transform());
  // The block reaches 1 unit from its centre, so at 1.5 the ball's centre stands half a unit
  // beyond the side face.
  marker.Transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  Samples::Paint(marker, Samples::Role::Selected, "sphere");
  // From 4 up and 9 back, looking down at the origin takes atan(4/9), about 24 degrees, hence the
  // pitch. Change the position and the angle together.
  ctx.Camera().Owner().Transform().SetPositionAndRotation({0.0f, 4.0f, -9.0f}, engine::Quaternion::Euler(24.0f, 0.0f, 0.0f));
  // The sample's _rotateAxisInput is left empty on purpose of the fallback in InitializeInput,
  // which finds the input on this same object.
  auto& sample = input.Owner().AddComponent<BasicRotateAxisExample>();
  sample._targetObject = TransformOf(input.Owner());
  sample._statusText = engine::HandleOf(ctx.Status("StatusText"));
  sample._angleText = engine::HandleOf(ctx.Status("AngleText"));
  input.Owner().SetActive(true);
  // Captures a handle rather than a reference, so calling the operation after the sample has been
  // destroyed does nothing.
  ctx.AddOperation("ResetRotation", [h = engine::HandleOf(sample)] {
    if (auto* s = h.Get()) s->ResetRotation();
  });
}

// The safe's numbers round its dial, one a tick: the pointer turns with the dial
// (counter-clockwise as the angle grows), so number k stands where the pointer is at k steps.
void SafeNumbers(Samples::SampleContext& ctx, const Object& dial, float radius, int count) {
  for (int k = 0; k < count; ++k) {
    // Spreads the numbers evenly over a full circle. For k = 3 of 12 the angle is a quarter turn,
    // and the offset below becomes (-radius, 0): number 3 sits at the left, where a 90-degree
    // counter-clockwise turn brings the pointer.
    const float a = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(count);
    const engine::Vector3 at =
        dial.Transform().position() + engine::Vector3(-std::sin(a) * radius, std::cos(a) * radius, 0.0f);
    // The labels live on the screen, so the world point is projected once, here. They stay put
    // while the dial turns, and the camera and dial must already be in their places.
    const engine::Vector3 p = ctx.Camera().WorldToScreenPoint(at);
    // Half of the 50 by 32 label is subtracted to centre it on the projected point.
    engine::UiText& n = ctx.Label("SafeNumber" + std::to_string(k), p.x - 25.0f, p.y - 16.0f, 50, 32, std::to_string(k));
    n.alignment = engine::TextAlignment::Center;
    n.color = engine::Color::white();
  }
}

// Puts the dial's input and the puzzle on separate objects, joined by handles. The puzzle keeps
// the default combination and position count.
void BuildSafeLock(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "Dial");
  DialLook(input.Owner(), "SafeDial", 4.0f, Samples::Role::Wall);
  // The count has to equal the puzzle's _numberOfNumbers, 12 by default, or the printed numbers
  // would not match those it enters. The face is 4 across, so a radius of 2.45 puts the numbers
  // just outside its edge at 2.
  SafeNumbers(ctx, input.Owner(), 2.45f, 12);
  Object& safe = ctx.WorldObject("SafeLockPuzzle");
  auto& source = safe.AddComponent<engine::AudioSource>();
  Object& effect = ctx.WorldObject("UnlockEffect");
  auto& puzzle = safe.AddComponent<SafeLockPuzzle>();
  puzzle._rotateInput = engine::HandleOf(input);
  // The same object the input belongs to, so the unlock animation turns the very dial the player
  // was dragging.
  puzzle._dialTransform = TransformOf(input.Owner());
  puzzle._audioSource = engine::HandleOf(source);
  puzzle._clickSound = Clip("click");
  puzzle._correctSound = Clip("correct");
  puzzle._wrongSound = Clip("wrong");
  puzzle._unlockSound = Clip("unlock");
  puzzle._statusText = engine::HandleOf(ctx.Status("StatusText"));
  puzzle._combinationText = engine::HandleOf(ctx.Status("CombinationText"));
  puzzle._unlockEffect = effect.GetHandle();
  // Activated last, once the puzzle holds its handles and sounds.
  input.Owner().SetActive(true);
  ctx.AddOperation("ResetPuzzle", [h = engine::HandleOf(puzzle)] {
    if (auto* p = h.Get()) p->ResetPuzzle();
  });
}

// A horizontal bar that fills with its value.
engine::UiImage& FillBar(Samples::SampleContext& ctx, const char* name, float x, float y, float w, float h) {
  // The dark back and the fill use the same rectangle, with the back created first so that the
  // fill lies over it. Neither is a raycast target, which leaves pointer hits to what is behind
  // the bar.
  Samples::Skin(ctx.Box(std::string(name) + "Back", x, y, w, h, nullptr, false).Owner(), Samples::Sprites::PillDark).raycastTarget = false;
  auto& fill = ctx.Box(name, x, y, w, h, nullptr, false).Owner().AddComponent<engine::UiImage>();
  fill.color = Samples::RoleColor(Samples::Role::Player);
  // The image has to be of the filled type for a fill amount to show as a partial bar.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.raycastTarget = false;
  return fill;
}

void BuildSteeringWheel(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "Wheel");
  DialLook(input.Owner(), "Wheel", 5.0f, Samples::Role::Wall);
  Object& o = ctx.WorldObject("SteeringWheelController");
  auto& wheel = o.AddComponent<SteeringWheelController>();
  wheel._rotateInput = engine::HandleOf(input);
  wheel._wheelTransform = TransformOf(input.Owner());
  wheel._driftParticles = engine::HandleOf(ctx.WorldObject("DriftParticles").AddComponent<engine::ParticleSystem>());
  wheel._audioSource = engine::HandleOf(o.AddComponent<engine::AudioSource>());
  wheel._steeringSound = Clip("steering");
  // With a left edge at 600 and a width of 80, the ring is centred on x 640, the same x that
  // TurnBy centres its drags on.
  wheel._steerIndicator = engine::HandleOf(Samples::Skin(ctx.Box("SteerIndicator", 600, 40, 80, 80, nullptr, false).Owner(), Samples::Sprites::Ring));
  wheel._angleText = engine::HandleOf(ctx.Status("AngleText"));
  input.Owner().SetActive(true);
}

void BuildVolumeKnob(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "Knob");
  DialLook(input.Owner(), "Knob", 3.0f, Samples::Role::Player);
  Object& o = ctx.WorldObject("VolumeKnobController");
  auto& knob = o.AddComponent<VolumeKnobController>();
  knob._rotateInput = engine::HandleOf(input);
  knob._knobTransform = TransformOf(input.Owner());
  knob._audioSource = engine::HandleOf(o.AddComponent<engine::AudioSource>());
  knob._clickSound = Clip("click");
  knob._limitSound = Clip("limit");
  knob._volumeText = engine::HandleOf(ctx.Status("VolumeText"));
  // Starts at 490 and is 300 wide, so its middle is also at x 640.
  knob._fillImage = engine::HandleOf(FillBar(ctx, "VolumeFill", 490, 80, 300, 30));
  input.Owner().SetActive(true);
  ctx.AddOperation("ToggleMute", [h = engine::HandleOf(knob)] {
    if (auto* k = h.Get()) k->ToggleMute();
  });
}

void BuildObjectRotator(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "RotatedObject");
  // Set off from the origin so that swinging about the centre moves it visibly. The smoke script's
  // expected end position starts from this point.
  input.Owner().Transform().SetPosition({2, 0, 0});
  // A lit block with a marker on its top: its turn shows.
  Samples::Block("RotatedBody", {}, {1.6f, 1.6f, 1.6f}, Samples::Role::Player, &input.Owner().Transform());
  Object& nose = Object::Create("RotatedMarker", input.Owner().Transform());
  // The block's top face is at 0.8, so a centre at 1.1 keeps the small ball clear of it.
  nose.Transform().SetLocalPosition({0, 1.1f, 0});
  nose.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Samples::Paint(nose, Samples::Role::Selected, "sphere");
  auto& rotator = input.Owner().AddComponent<ObjectRotator3D>();
  rotator._highlightEffect = ctx.WorldObject("Highlight").GetHandle();
  rotator._rotationParticles = engine::HandleOf(ctx.WorldObject("RotationParticles").AddComponent<engine::ParticleSystem>());
  rotator._angleDisplay = engine::HandleOf(ctx.Status("AngleDisplay"));
  rotator._rotationIndicator = engine::HandleOf(Samples::Skin(ctx.Box("RotationIndicator", 600, 40, 40, 40, nullptr, false).Owner(), Samples::Sprites::Dot));
  input.Owner().SetActive(true);
}

void BuildRotationVisualizer(Samples::SampleContext& ctx) {
  RotateAxisInput& input = Dial(ctx, "Watched");
  // The input goes live before the view is added. Unlike the wheel and knob scenes, no handle to
  // it is passed to the view, so keep this order.
  input.Owner().SetActive(true);
  Object& o = ctx.WorldObject("RotationVisualizer");
  auto& view = o.AddComponent<RotationVisualizer>();
  // The three labels are 30 high and their rows 30 apart, at 680, 650 and 620, so they stack
  // without overlapping.
  view._angleText = engine::HandleOf(ctx.Label("AngleText", 20, 680, 300, 30));
  view._velocityText = engine::HandleOf(ctx.Label("VelocityText", 20, 650, 300, 30));
  view._statusText = engine::HandleOf(ctx.Label("StatusText", 20, 620, 300, 30));
  // Its lines ("=== ROTATION DEBUG ===", the angle, the speed, …) each on one line.
  engine::UiText& debug = ctx.Label("DebugText", 20, 400, 500, 200);
  debug.fontSize = 20.0f;
  debug.wordWrapping = false;
  view._debugText = engine::HandleOf(debug);
  view._rotationLine = engine::HandleOf(o.AddComponent<engine::LineRenderer>());
  view._arrowTransform = TransformOf(ctx.WorldObject("Arrow"));
  view._rotationParticles = engine::HandleOf(ctx.WorldObject("ViewParticles").AddComponent<engine::ParticleSystem>());
}

// Adds the input and the feed to one object and points the feed at the input, so a caller has just
// the returned input to wire to its own component.
RotateInput& Twister(Object& o) {
  auto& input = o.AddComponent<RotateInput>();
  o.AddComponent<TwistFeed>()._rotateInput = engine::HandleOf(input);
  return input;
}

void BuildBasicTwist(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("TwistedObject");
  DialLook(o, "TwistedObject", 3.0f, Samples::Role::Player);  // the twist turns it about the view
  // Comes before the sample is added, so the input already exists on the object when
  // BasicRotateExample joins it. No handle is passed in this scene.
  Twister(o);
  auto& sample = o.AddComponent<BasicRotateExample>();
  // Turned off so that the object keeps up with the fingers; the smoke script looks at its angle
  // only two frames after the twist.
  sample._smoothRotation = false;
  sample._angleText = engine::HandleOf(ctx.Label("AngleText", 20, 680, 300, 30));
  sample._velocityText = engine::HandleOf(ctx.Label("VelocityText", 20, 650, 300, 30));
  sample._statusText = engine::HandleOf(ctx.Label("StatusText", 20, 620, 300, 30));
}

void BuildPhotoGallery(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("PhotoGalleryController");
  RotateInput& input = Twister(o);
  auto& photo = o.AddComponent<PhotoGalleryController>();
  photo._rotateInput = engine::HandleOf(input);
  // The photo: a framed picture (the atlas's trophy on a light card) that the twist turns.
  // Turned about its centre.
  engine::UiRect& picture = ctx.Node("Photo", Samples::Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {640, 360}, {400, 400}}, nullptr, false);
  Samples::Skin(picture.Owner(), Samples::Sprites::Frame).raycastTarget = false;
  // A 300-unit picture placed 50 in from the corner of the 400-unit card leaves an even border of
  // 50. As a child of the card, it turns with it.
  Samples::Skin(ctx.Box("PhotoPicture", 50, 50, 300, 300, &picture.Transform(), false).Owner(), "heroPerfect").raycastTarget = false;
  photo._photoRect = engine::HandleOf(picture);
  photo._audioSource = engine::HandleOf(o.AddComponent<engine::AudioSource>());
  photo._snapSound = Clip("snap");
}

}  // namespace

// A horizontal drag turning the dial by `degrees`.
Samples::SampleScript TurnBy(float degrees) {
  // Centres the drag on x 640: 90 runs from 595 to 685, and -180 runs leftwards from 730 to 550.
  // The sign of the argument thus gives the direction, and the length in pixels equals its size.
  const Vector2 from(640.0f - degrees * 0.5f, 200.0f);
  // The extra frame lets the events of the release reach the labels before a script goes on or its
  // results are compared.
  return Samples::SampleScript().Drag(from, from + Vector2(degrees, 0.0f), 0.3f).WaitFrames(1);
}

// Builds one catalogue entry per block. The scripts and the seen names have to be filled in before
// Add, because the entry is moved into the catalogue and is not to be used afterwards.
void RegisterRotateScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("BasicRotateAxis", "Drag sideways to turn the object about its axis", BuildBasicRotateAxis);
    e.scripts.push_back({"smoke", TurnBy(90.0f), [](Samples::SampleChecks& c) {
                           // If the label cannot be found, value_or supplies an empty text, so the
                           // comparison fails normally instead of reading an empty optional.
                           c.Equal(c.Probes().Text("StatusText").value_or(""), std::string("Rotation ended at 90.0°"), "status");
                           c.Equal(c.Probes().Text("AngleText").value_or(""), std::string("Angle: 90.0°"), "angle");
                         }});
    e.seen = {"RotatingBody", "RotatingMarker", "AngleText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("SafeLockPuzzle", "Turn the dial to 3, 7 and 1, releasing at each, to open the safe", BuildSafeLock);
    Samples::SampleScript s = TurnBy(90.0f);  // 3
    // The angle carries over between drags: 90, then 90 + 120 = 210, then 210 - 180 = 30. At 30
    // degrees a position these are 3, 7 and 1. The wait of 1.2 seconds outlasts the one-second
    // unlock animation, whose end is counted below.
    s.Then(TurnBy(120.0f)).Then(TurnBy(-180.0f)).Wait(1.2f);  // 7, then 1
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Text("StatusText").value_or(""), std::string("UNLOCKED!"), "status");
                           c.Equal(c.Probes().SoundCount("correct"), 3, "correct entries");
                           c.Equal(c.Probes().SoundCount("unlock"), 1, "unlock sound");
                           c.Equal(c.Probes().Count("UnlockAnimationDone"), 1, "animation finished");
                           c.That(c.Context().Runtime().FindByName("UnlockEffect") != nullptr, "effect shown");
                         }});
    // The dial parts are named after the prefix given to DialLook, SafeDial, not after the object
    // called Dial. Renaming either the prefix or the number labels means changing this list.
    e.seen = {"SafeDialFace", "SafeDialTicks", "SafeDialPointer", "SafeNumber0", "SafeNumber3", "SafeNumber7", "StatusText", "CombinationText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("SteeringWheel", "Turn the wheel; it springs back to the centre when let go", BuildSteeringWheel);
    e.seen = {"WheelFace", "WheelTicks", "WheelPointer", "SteerIndicator", "AngleText"};
    Samples::SampleScript s;
    // The drag leaves pointer 0 down, so Probe samples the steering at 45 degrees before the
    // spring-back starts. Up then lets go, and the wait gives the wheel time to return.
    s.Drag({600, 200}, {645, 200}, 0.3f, 0, false).Call("Probe").Up(0).Wait(1.5f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const Samples::ProbeEvent* held = c.Probes().Last("SteerWhileHeld");
                           c.That(held != nullptr, "steering probed");
                           // A failed check does not leave the function by itself, so the pointer
                           // is tested again before it is read.
                           if (held) c.Near(static_cast<float>(held->value), 0.5f, 1e-4f, "45 degrees steer half");
                           auto* wheel = c.Context().Runtime().FindFirst<SteeringWheelController>();
                           // A wheel that cannot be found fails the check through the
                           // short-circuit and is not dereferenced. The tolerance allows for a
                           // spring that ends close to zero.
                           c.That(wheel && std::fabs(wheel->SteerInput()) < 0.01f, "sprung back");
                         }});
    // The capture copies the old build function before the assignment replaces it, so inner refers
    // to the plain scene builder and the new function does not call itself.
    e.build = [inner = e.build](Samples::SampleContext& ctx) {
      inner(ctx);
      // Registers the operation that the script calls by name, so the two spellings have to stay
      // the same.
      ctx.AddOperation("Probe", [] {
        // Looks the wheel up when called, which needs no handle from the builder, and records its
        // steering under the name the check reads.
        if (auto* w = engine::Runtime::Current().FindFirst<SteeringWheelController>()) Samples::Note("SteerWhileHeld", w->SteerInput());
      });
    };
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("VolumeKnob", "Turn the knob to set the volume in ten steps", BuildVolumeKnob);
    e.seen = {"KnobFace", "KnobTicks", "KnobPointer", "VolumeFill", "VolumeText"};
    // A turn of 20 degrees is expected to cross one step. One step of ten is 10 percent, so ending
    // at 60% after a single click means the knob began at 50%.
    e.scripts.push_back({"smoke", TurnBy(20.0f), [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Text("VolumeText").value_or(""), std::string("60%"), "volume");
                           c.Equal(c.Probes().SoundCount("click"), 1, "one step click");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ObjectRotator3D", "Drag to turn the object and swing it about the centre", BuildObjectRotator);
    e.seen = {"RotatedBody", "RotatedMarker", "AngleDisplay"};
    // The argument is a drag length in pixels. The other dials turn a degree a pixel, but this one
    // turns half as far, so 180 yields 90 degrees.
    e.scripts.push_back({"smoke", TurnBy(180.0f), [](Samples::SampleChecks& c) {
                           const auto p = c.Probes().Position("RotatedObject");
                           c.That(p.has_value(), "object");
                           if (!p) return;
                           // Half a degree a pixel: a quarter turn about Y takes (2, 0, 0) to (0, 0, -2).
                           c.Near(p->x, 0.0f, 1e-3f, "x");
                           c.Near(p->z, -2.0f, 1e-3f, "z");
                           c.Equal(c.Probes().Text("AngleDisplay").value_or(""), std::string("Angle: 90.0°"), "angle");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("TwoFingerRotate", "Twist two fingers to turn the object", BuildBasicTwist);
    // The fingers turn from 0 to 60 degrees about the middle of the view. Part of that is used up
    // before the rotation starts, so the check accepts a range instead of exactly 60.
    e.scripts.push_back({"smoke", Samples::SampleScript().Twist({640, 360}, 150, 0, 60, 0.5f).WaitFrames(2),
                         [](Samples::SampleChecks& c) {
                           const auto r = c.Probes().EulerAngles("TwistedObject");
                           c.That(r.has_value(), "object");
                           // The twist turns the object once past the component's 5-degree start threshold.
                           c.That(r && r->z > 50.0f && r->z <= 60.0f, "turned with the fingers");
                           const std::string status = c.Probes().Text("StatusText").value_or("");
                           // Searching backwards from position 0 can match only at the start, so
                           // this tests the prefix and leaves the reported angle open.
                           c.That(status.rfind("Ended at ", 0) == 0, "ended: " + status);
                         }});
    e.seen = {"TwistedObjectFace", "TwistedObjectTicks", "TwistedObjectPointer", "AngleText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PhotoGallery", "Twist the photo; on release it snaps to the nearest right angle", BuildPhotoGallery);
    // Of the right angles, 90 is 30 away from 120 and 180 is 60 away, so 90 is expected. Losing a
    // few degrees at the start of the twist does not change that, as the result stays between 45
    // and 135. The wait leaves time for the snap.
    e.scripts.push_back({"smoke", Samples::SampleScript().Twist({640, 360}, 150, 0, 120, 0.6f).Wait(0.6f),
                         [](Samples::SampleChecks& c) {
                           const Samples::ProbeEvent* snapped = c.Probes().Last("Snapped");
                           c.That(snapped != nullptr, "snapped");
                           if (snapped) c.Near(static_cast<float>(snapped->value), 90.0f, 1e-4f, "to 90");
                           c.Equal(c.Probes().SoundCount("snap"), 1, "snap sound");
                         }});
    e.seen = {"Photo", "PhotoPicture"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("RotationVisualizer", "Watches a rotation: angle, velocity, state and direction", BuildRotationVisualizer);
    // The drag has ended by the time the texts are read, so the angle has to stay at 60 while the
    // state goes back to idle.
    e.scripts.push_back({"smoke", TurnBy(60.0f), [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Text("AngleText").value_or(""), std::string("Angle: 60.0°"), "angle");
                           c.Equal(c.Probes().Text("StatusText").value_or(""), std::string("Status: IDLE"), "idle after release");
                           const std::string debug = c.Probes().Text("DebugText").value_or("");
                           // The line break is part of the search, so the direction has to be
                           // exactly Stopped with nothing after it on its line.
                           c.That(debug.find("Direction: Stopped\n") != std::string::npos, "stopped: " + debug);
                         }});
    e.seen = {"RotationVisualizer", "AngleText", "DebugText"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorScenes
