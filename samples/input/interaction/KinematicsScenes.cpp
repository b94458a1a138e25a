// The kinematics scenes: each sample polls the pointer itself; the camera sees the world
// at 100 pixels a unit.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/interaction/InteractionSupport.h"
#include "samples/input/interaction/KinematicsSamples.h"

namespace Samples::Interaction {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The label, its backdrop and the arrow are made first, so the sample can be given handles to them
// before it is activated.
void BuildBasicKinematics(SampleContext& ctx) {
  PixelCamera(ctx);
  engine::UiText& text = ctx.Label("Readout", 20, 555, 500, 150, "Drag to see kinematics data...");
  text.fontSize = 20.0f;  // five lines in the box
  // Leaves a margin of 10 pixels around the label on every side.
  Skin(ctx.Box("ReadoutBackdrop", 10, 545, 520, 170, nullptr, false).Owner(), Sprites::Panel).raycastTarget = false;
  // The backdrop was made after the label and would cover it; as last sibling the label is drawn
  // on top.
  text.Transform().SetAsLastSibling();
  // The velocity's arrow: a bar turned the way the finger moves.
  engine::UiRect& arrow = ctx.Box("Arrow", 600, 600, 80, 20);
  Skin(arrow.Owner(), Sprites::Pill, RoleColor(Role::Accent));
  // Hidden until RefreshReadout sees the finger move fast enough to have a direction.
  arrow.Owner().SetActive(false);
  Object& o = ctx.WorldObject("Kinematics");
  o.SetActive(false);
  // Needed on the same object: the sample looks for it once, in OnCreate, and does nothing without
  // it.
  o.AddComponent<FingerKinematics>();
  auto& sample = o.AddComponent<BasicKinematicsExample>();
  sample._debugText = engine::HandleOf(text);
  sample._velocityIndicator = arrow.Owner().GetHandle();
  o.SetActive(true);
}

// What the camera sees, reaching 40 units away from it: where a throw comes to rest.
engine::Bounds Room(SampleContext& ctx) {
  // Only the far side moves, from z = 1 to 40; the limits across the screen and the near side at z
  // = -1 stay those of InView.
  engine::Bounds room = InView(ctx);
  room.SetMinMax(room.min(), {room.max().x, room.max().y, 40.0f});
  return room;
}

void BuildThrowing(SampleContext& ctx) {
  PixelCamera(ctx);
  // A template to copy from: the balls that are seen and thrown are the copies made by
  // SpawnNewObject, each with these components.
  Object& ball = Object::CreateTemplate("Ball");
  // The pick-up casts a ray from the pointer, so the ball needs a collider to be hit.
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<engine::RigidBody>();
  Paint(ball, Role::Projectile, "sphere");
  // Thrown, it flies off into the room and comes to rest in view, a way off.
  ball.AddComponent<Samples::StayWithin>().area = Room(ctx);
  // World (0, -2, 0) is the pixel (640, 160), where the script picks the ball up.
  Object& spawn = ctx.WorldObject("SpawnPoint", {0.0f, -2.0f, 0.0f});
  Object& o = ctx.WorldObject("Thrower");
  o.SetActive(false);
  o.AddComponent<FingerKinematics>();
  auto& sample = o.AddComponent<ThrowingMechanic>();
  sample._objectToThrow = ball.GetHandle();
  sample._spawnPoint = spawn.GetHandle();
  o.SetActive(true);
}

// Needs no PixelCamera, since the detector works in screen pixels alone.
void BuildSwipeDetector(SampleContext& ctx) {
  Object& o = ctx.WorldObject("SwipeDetector");
  o.SetActive(false);
  o.AddComponent<FingerKinematics>();
  auto& sample = o.AddComponent<SwipeDetector>();
  // Each event gets two handlers: this one leaves a record for the script, and the one added below
  // shows the swipe to the user.
  sample.OnSwipeLeft += [] { Note("SwipeLeft"); };
  sample.OnSwipeRight += [] { Note("SwipeRight"); };
  sample.OnSwipeUp += [] { Note("SwipeUp"); };
  sample.OnSwipeDown += [] { Note("SwipeDown"); };
  // What the detector reports, on the status column.
  auto shown = engine::HandleOf(ctx.Status("LastSwipe", "Swipe in any direction"));
  // The handle is captured by value and looked up at each swipe, so the handler does nothing once
  // the label is gone.
  sample.OnSwipeLeft += [shown] { if (auto* t = shown.Get()) t->text = "Swiped left"; };
  sample.OnSwipeRight += [shown] { if (auto* t = shown.Get()) t->text = "Swiped right"; };
  sample.OnSwipeUp += [shown] { if (auto* t = shown.Get()) t->text = "Swiped up"; };
  sample.OnSwipeDown += [shown] { if (auto* t = shown.Get()) t->text = "Swiped down"; };
  o.SetActive(true);
}

// Nothing has to be wired before activation, so the object is never switched off: the sample finds
// or adds its own tracker.
void BuildInertia(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& glider = ctx.WorldObject("Glider");
  Paint(glider, Role::Player, "box");
  glider.AddComponent<InertiaScrollExample>();
  // A glide that would carry it off the screen ends at the screen's edge.
  glider.AddComponent<Samples::StayWithin>().area = InView(ctx);
}

void BuildPredictor(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& cursor = ctx.WorldObject("Cursor");
  // The pointer's cursor is larger than the predicted one, so the two can be told apart even where
  // they overlap.
  cursor.Transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  Paint(cursor, Role::Player, "sphere");
  Object& predicted = ctx.WorldObject("PredictedCursor");
  predicted.Transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  Paint(predicted, Role::Highlight, "sphere");
  auto& line = WorldLine("PredictionLine", RoleColor(Role::Accent), 0.06f);
  Object& o = ctx.WorldObject("Predictor");
  o.SetActive(false);
  // Its tracker handle is left empty, which makes the sample add one to this object.
  auto& sample = o.AddComponent<MovementPredictor>();
  sample._cursor = cursor.GetHandle();
  sample._predictedCursor = predicted.GetHandle();
  sample._trail = engine::HandleOf(line);
  o.SetActive(true);
}

// The sample looks for the rigid body once, in OnStart, and its grab test needs the collider, so
// both are added ahead of it.
void BuildVelocityThrow(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& o = ctx.WorldObject("Puck");
  o.AddComponent<engine::BoxCollider>();
  // Without gravity the puck keeps the direction of its impulse instead of dropping out of view.
  o.AddComponent<engine::RigidBody>().SetUseGravity(false);
  Paint(o, Role::Projectile, "box");
  o.AddComponent<VelocityThrowExample>();
  // Thrown away from the camera, it comes to rest a way off, still in view.
  o.AddComponent<Samples::StayWithin>().area = Room(ctx);
}

}  // namespace

// The scripts aim in pixels through ScreenOf, so they rely on its default size of 1280 by 720 and,
// where an object must be hit, on the scale of PixelCamera.
void RegisterKinematicsScenes(SampleCatalog& catalog) {
  const Vector2 centre = ScreenOf({0, 0, 0});
  {
    SampleEntry e = MakeEntry("BasicKinematics", "Drag to read the finger's speed, velocity and acceleration", BuildBasicKinematics);
    // The drag covers 300 pixels in 0.5 s, or 600 px/s. The checks need a readout that is still
    // live, because a release puts the idle text back and hides the arrow.
    e.scripts.push_back({"smoke", SampleScript().Drag(centre, centre + Vector2(300, 0), 0.5f, 0, false),
                         [](SampleChecks& c) {
                           const auto text = c.Probes().Text("Readout");
                           c.That(text && text->find("<b>Finger ID:</b> 0\n<b>Speed:</b> ") == 0, "live readout");
                           const auto angles = c.Probes().EulerAngles("Arrow");
                           // Motion straight to the right is an angle of 0.
                           c.That(angles && std::abs(angles->z) < 1e-3f, "the arrow points along the motion");
                           double fastest = 0.0;
                           // Takes the highest reading, since samples at the ends of the stroke
                           // can be slower than the steady motion.
                           for (const auto& e : c.Probes().All("ReadoutSpeed")) fastest = std::max(fastest, e.value);
                           c.Near(fastest, 600.0, 1.0, "the readout's speed while moving");
                         }});
    e.seen = {"Readout", "Arrow"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("ThrowingMechanic", "Pick up the ball, fling it upward; a new one appears 2 s later", BuildThrowing);
    const Vector2 ball = ScreenOf({0, -2, 0});
    // 150 pixels in 0.15 s is 1000 px/s. The wait of 2.2 s runs just past the 2 s delay before the
    // next spawn.
    e.scripts.push_back({"smoke", SampleScript().Flick(ball, ball + Vector2(0, 150), 0.15f).Wait(2.2f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("Thrown"), 1, "throws");
                           // The second spawn also shows that the ball got away: had it stayed
                           // within 1 unit of the spawn point, it would have been reused and not
                           // counted.
                           c.Equal(c.Probes().Count("ObjectSpawned"), 2, "spawns (start and 2 s after the throw)");
                         }});
    e.seen = {"Ball"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("SwipeDetector", "Quick strokes raise left, right, up or down; slow ones nothing", BuildSwipeDetector);
    // The two flicks run at 3000 px/s, well over the detector's minimum of 1000. The closing drag
    // is just as long but takes 1 s, so at 300 px/s it fails on speed alone.
    e.scripts.push_back({"smoke",
                         SampleScript().Flick(centre, centre + Vector2(300, 0), 0.1f).Wait(0.2f)
                             .Flick(centre, centre + Vector2(0, 300), 0.1f).Wait(0.2f)
                             .Drag(centre, centre + Vector2(-300, 0), 1.0f).Wait(0.2f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("SwipeRight"), 1, "right swipes");
                           c.Equal(c.Probes().Count("SwipeUp"), 1, "up swipes");
                           c.Equal(c.Probes().Count("SwipeLeft"), 0, "the slow stroke is no swipe");
                         }});
    e.seen = {"LastSwipe"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("InertiaScroll", "Release a fast stroke: the object glides on and comes to rest", BuildInertia);
    // The flick's 2000 px/s becomes a glide of 20 units/s. At friction 2 that would carry the
    // object about 10 units, so the edge at x = 5.4 on a 1280 pixel wide screen ends it sooner.
    e.scripts.push_back({"smoke", SampleScript().Flick(centre, centre + Vector2(200, 0), 0.1f).Wait(3.0f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("GlideStarted"), 1, "glides");
                           const auto p = c.Probes().Position("Glider");
                           c.That(p && p->x > 1.0f, "the object glided to the right");
                         }});
    e.seen = {"Glider"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("MovementPredictor", "The predicted cursor runs ahead of the pointer", BuildPredictor);
    e.scripts.push_back({"smoke", SampleScript().Drag(centre, centre + Vector2(300, 0), 0.5f).WaitFrames(1),
                         [](SampleChecks& c) {
                           const auto here = c.Probes().Position("Cursor");
                           const auto ahead = c.Probes().Position("PredictedCursor");
                           // Half a unit is 50 pixels, enough to tell a real lead from rounding.
                           c.That(here && ahead && ahead->x > here->x + 0.5f, "the prediction leads to the right");
                         }});
    e.seen = {"Cursor", "PredictedCursor"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("VelocityThrow", "Drag the puck and let go: it flies off with a capped impulse", BuildVelocityThrow);
    // At 2000 px/s the raw impulse is about 112, far over the limit of 20, so this throw exercises
    // the cap.
    e.scripts.push_back({"smoke", SampleScript().Flick(centre, centre + Vector2(200, 0), 0.1f).Wait(0.5f),
                         [](SampleChecks& c) {
                           const auto* thrown = c.Probes().Last("VelocityThrow");
                           // The small margin allows for float rounding when the impulse is scaled
                           // down to its limit.
                           c.That(thrown && thrown->value > 0.0 && thrown->value <= 20.0 + 1e-4, "a capped throw");
                           const auto p = c.Probes().Position("Puck");
                           // The z part of the impulse comes from the speed's magnitude, so even a
                           // purely sideways flick sends the puck away.
                           c.That(p && p->z > 0.0f, "the puck flies away from the camera");
                         }});
    e.seen = {"Puck"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Interaction
