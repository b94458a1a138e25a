// The drag samples: the squared sensitivity, the camera's bounds, glide and release push,
// the card's drop test and eased return, the grid snap and the blocked drop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/interaction/DragSamples.h"
#include "samples/input/interaction/tests/InteractionTestScene.h"

namespace {

using namespace Samples::Interaction;
using interactiontest::Scene;
using interactiontest::Vector2;
using interactiontest::Vector3;

// Fills in only the world position and leaves the other fields at their defaults; the tests pass
// the record straight to the handlers, without a recogniser.
DragRecord At(Vector3 world) {
  auto d = std::make_shared<DragData>();
  d->WorldPosition = world;
  return d;
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(BasicDragExampleTest, TheScreenMovementGoesWithTheSquareOfTheSensitivityAndTheObjectGrowsWhileHeld) {
  struct Case {
    float sensitivity, expectedX;
  };
  // The same 100 px are worth one unit at sensitivity 1, four at 2 and a quarter at 0.5. A linear
  // factor would give 2 and 0.5 for the last two.
  for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 4.0f}, Case{0.5f, 0.25f}}) {
    SCOPED_TRACE(c.sensitivity);
    Scene scene("BasicDrag");
    engine::Object& o = engine::Object::Create("Other");
    // The handle must be set before the sample is enabled, since a sample without its DragInput
    // reports an error and stays off.
    o.SetActive(false);
    auto& drag = o.AddComponent<DragInput>();
    auto& sample = o.AddComponent<BasicDragExample>();
    sample._dragInput = engine::HandleOf(drag);
    sample._sensitivity = c.sensitivity;
    o.SetActive(true);
    // The first 20 px are used up by the threshold, so the measured distance runs from x 120 to x
    // 220.
    drag.StartDrag(0, {100, 100});
    drag.UpdateDrag(0, {120, 100});  // crosses the threshold: begins, no movement
    ExpectNear(o.Transform().localScale(), Vector3(1.2f, 1.2f, 1.2f));
    drag.UpdateDrag(0, {220, 100});  // 100 px
    EXPECT_NEAR(o.Transform().position().x, c.expectedX, 1e-4f);
    drag.EndDrag(0, {220, 100});
    ExpectNear(o.Transform().localScale(), Vector3::one());
    scene.ExpectClean();
  }
}

TEST(DragSampleSetupTest, AMissingDragComponentIsReportedOnceAndTheSampleStaysOff) {
  struct Case {
    const char* message;
    // Returning the base type lets one loop check four unrelated samples.
    std::function<engine::Component&(engine::Object&)> add;
  };
  const std::vector<Case> cases = {
      {"[BasicDragExample] DragInput chưa được gán!", [](engine::Object& o) -> engine::Component& { return o.AddComponent<BasicDragExample>(); }},
      {"[CameraPanController] DragInput chưa được gán!", [](engine::Object& o) -> engine::Component& { return o.AddComponent<CameraPanController>(); }},
      {"[CardDragDropController] DragInput chưa được gán!", [](engine::Object& o) -> engine::Component& { return o.AddComponent<CardDragDropController>(); }},
      {"[ObjectDragController] DragInput chưa được gán!", [](engine::Object& o) -> engine::Component& { return o.AddComponent<ObjectDragController>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Scene scene("BasicDrag");
    engine::Object& o = engine::Object::Create("Lonely");
    engine::Component& sample = c.add(o);
    // The sample is already off when AddComponent returns, before a frame has run. The steps that
    // follow show that the error is not repeated.
    EXPECT_FALSE(sample.Enabled());
    scene.Step(2);
    const auto errors = scene.Probes().Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Searches for the message inside the entry, so text around it does not matter.
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

TEST(CameraPanControllerTest, TheTargetNeverLeavesTheBounds) {
  Scene scene("CameraPan");  // bounds -5..5
  auto& pan = scene.Find<CameraPanController>();
  struct Case {
    const char* what;
    std::function<void()> act;
    Vector3 target;
  };
  auto drag = [&](Vector3 worldDelta) {
    auto d = std::make_shared<DragData>();
    d->WorldDelta = worldDelta;
    pan.HandlePanning(d);
  };
  auto push = [&](Vector2 direction, float velocity) {
    auto d = std::make_shared<DragData>();
    d->Direction = direction;
    d->Velocity = velocity;
    pan.HandleMomentum(d);
  };
  // The cases build on each other and must keep their order. A drag moves the target the opposite
  // way: from (5, -5), a delta of (1, -2) gives (4, -3), and a delta of -50 would give 55 but
  // stops at 5. The z passed in is ignored and stays at -10.
  const std::vector<Case> cases = {
      {"MoveTo inside", [&] { pan.MoveToImmediate({2, 3, 99}); }, {2, 3, -10}},
      {"MoveTo outside", [&] { pan.MoveToImmediate({100, -100, 0}); }, {5, -5, -10}},
      {"drag far left pans right to the bound", [&] { drag({-50, 0, 0}); }, {5, -5, -10}},
      {"drag inside", [&] { drag({1, -2, 0}); }, {4, -3, -10}},
      {"a huge release push", [&] { push({1, 0}, 1e9f); }, {-5, -3, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ExpectNear(pan.TargetPosition(), c.target);
    // Puts the camera on its target at once, so the next case starts from rest and not from the
    // middle of a glide.
    pan.MoveToImmediate(pan.TargetPosition());
  }
  scene.ExpectClean();
}

TEST(CameraPanControllerTest, WithoutDampingTheCameraSitsOnItsTargetAndNoPushFollowsARelease) {
  Scene scene("CameraPan");
  engine::Object& o = engine::Object::Create("Undamped");
  o.SetActive(false);
  auto& drag = o.AddComponent<DragInput>();
  auto& pan = o.AddComponent<CameraPanController>();
  pan._dragInput = engine::HandleOf(drag);
  pan._enableDamping = false;
  o.SetActive(true);
  // Two active controllers would compete for the one main camera that is compared below.
  scene.Find<CameraPanController>().SetEnabled(false);  // the scene's own pan stays out
  int momentum = 0;
  // Counts at the recogniser itself, so zero means the event was not raised at all, not merely
  // that the controller ignored it.
  drag.OnDragWithMomentum() += [&](const DragRecord&) { ++momentum; };
  drag.StartDrag(0, {640, 360});
  // Ten moves of 30 px take the finger from x 640 to 340. The camera is compared after every
  // frame, because a lag would show only during the movement.
  for (int i = 1; i <= 10; ++i) {
    drag.UpdateDrag(0, {640.0f - 30.0f * static_cast<float>(i), 360});
    scene.Step();
    ExpectNear(engine::Camera::Main()->Transform().position(), pan.TargetPosition());
  }
  drag.EndDrag(0, {340, 360});
  scene.Step();
  EXPECT_EQ(momentum, 0);
  // Dragging left pans right. This proves the camera did move; otherwise the comparisons in the
  // loop would also hold for one standing still.
  EXPECT_GT(engine::Camera::Main()->Transform().position().x, 1.0f);
  scene.ExpectClean();
}

TEST(CardDragDropControllerTest, ACardPlaysOnItsDropPlaceOrEasesHomeInTheReturnTime) {
  struct Case {
    const char* what;
    Vector3 drop;
    bool areaCollider;  // false: the area loses its collider, the drop zones decide
    bool dropZone;      // a drop-zone object on layer 9 under the drop point
    bool played;
  };
  // The play area's collider takes precedence: while it exists, a zone under the card cannot
  // rescue a drop outside the area. The zones count only once the collider is gone.
  const std::vector<Case> cases = {
      {"inside the play area", {3, 1, 0}, true, false, true},
      {"outside the play area", {0, 2, 0}, true, false, false},
      {"outside the area, over a zone: the area decides", {0, 2, 0}, true, true, false},
      {"area without collider, over a drop zone", {0, 2, 0}, false, true, true},
      {"area without collider, no zone", {0, 2, 0}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("CardDragDrop");
    auto& card = scene.Find<CardDragDropController>();
    // Removed immediately, so that the drop handled later in the same frame no longer finds the
    // collider.
    if (!c.areaCollider) engine::Object::DestroyImmediate(*scene.Named("PlayArea")->GetComponent<engine::BoxCollider>());
    if (c.dropZone) {
      engine::Object& zone = engine::Object::Create("Zone");
      zone.SetLayer(9);
      // The zone is 3 units away from the drop point in z and must still count as lying under it.
      zone.Transform().SetPosition(c.drop + Vector3(0, 0, 3));
      zone.AddComponent<engine::BoxCollider>();
      // The field is a bit mask, not a layer number: layer 9 is bit 9, which is 512.
      card._dropZoneLayer = 1u << 9;
      scene.Step(2);  // the physics world sees the zone
    }
    engine::Transform& t = scene.Named("Card")->Transform();
    // Read before the drag starts, since the handlers move the card.
    const Vector3 home = t.position();
    card.HandleCardDragStart(At(home));
    ExpectNear(t.localScale(), Vector3(1.3f, 1.3f, 1.3f));
    card.HandleCardDragging(At(c.drop));
    card.HandleCardDragEnd(At(c.drop));
    if (c.played) {
      ExpectNear(t.position(), c.drop);
      ExpectNear(t.localScale(), Vector3::one());
      EXPECT_EQ(scene.Probes().Count("CardPlayed"), 1);
      EXPECT_EQ(scene.Probes().SoundCount("drop"), 1);
      EXPECT_EQ(scene.Probes().ParticleCalls().size(), 1u);
    } else {
      // The return's first step runs at the drop; 8 frames later 0.15 s have passed, where
      // the eased curve stands at one half.
      scene.Step(8);
      ExpectNear(t.position(), (c.drop + home) * 0.5f, 0.02f);
      // Half way between the held scale of 1.3 and the resting scale of 1.
      EXPECT_NEAR(t.localScale().x, 1.15f, 0.005f);
      // Together with the 0.15 s already passed this exceeds the 0.3 s return, so the card must be
      // exactly home.
      scene.Seconds(0.2f);
      ExpectNear(t.position(), home);
      ExpectNear(t.localScale(), Vector3::one());
      EXPECT_EQ(scene.Probes().Count("CardReturned"), 1);
    }
    // Holds after both outcomes, so neither a played nor a returned card may keep a different
    // drawing order.
    EXPECT_EQ(scene.Named("Card")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
    scene.ExpectClean();
  }
}

TEST(CardDragDropControllerTest, AZeroReturnTimeJumpsHomeWithoutAnyNonFiniteStep) {
  Scene scene("CardDragDrop");
  auto& card = scene.Find<CardDragDropController>();
  // A progress computed as elapsed time over duration would be 0 / 0 here, and a NaN would spread
  // into the position.
  card._snapBackDuration = 0.0f;
  engine::Transform& t = scene.Named("Card")->Transform();
  const Vector3 home = t.position();
  card.HandleCardDragStart(At(home));
  card.HandleCardDragEnd(At({0, 2, 0}));
  scene.Step(2);
  ExpectNear(t.position(), home);
  scene.ExpectClean();
}

TEST(ObjectDragControllerTest, DropsSnapToTheGridHalvesToEven) {
  Scene scene("ObjectDrag");
  auto& drag = scene.Find<ObjectDragController>();
  struct Case {
    Vector3 in, out;
  };
  // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and -2.5 becomes -2.
  // Rounding halves away from zero would give 3 and -3 for the first and the last.
  for (const Case& c : {Case{{2.5f, 0.49f, -1.5f}, {2, 0, -2}}, Case{{3.5f, -2.5f, 0.51f}, {4, -2, 1}},
                        Case{{-0.5f, 1.5f, 2.49f}, {0, 2, 2}}}) {
    SCOPED_TRACE(c.in.x);
    ExpectNear(drag.SnapToGrid(c.in), c.out);
  }
  drag._gridSize = 0.5f;
  // With cells of 0.5 the point is divided, rounded and scaled back: 0.74 / 0.5 = 1.48 becomes 1,
  // which is 0.5, and -0.26 / 0.5 = -0.52 becomes -1, which is -0.5.
  ExpectNear(drag.SnapToGrid({0.3f, 0.74f, -0.26f}), {0.5f, 0.5f, -0.5f});
  drag._gridSize = 0.0f;  // no division by zero: the point stays
  ExpectNear(drag.SnapToGrid({0.3f, 0.74f, -0.26f}), {0.3f, 0.74f, -0.26f});
  scene.ExpectClean();
}

TEST(ObjectDragControllerTest, ABlockedDropReturnsAndTheBodyStaysKinematicUntilAValidDrop) {
  Scene scene("ObjectDrag");
  engine::Object& crate = *scene.Named("Crate");
  auto& body = crate.AddComponent<engine::RigidBody>();
  auto& drag = scene.Find<ObjectDragController>();
  drag._enablePhysics = true;
  drag._rigidbody = engine::HandleOf(body);
  // Between the cases frames are stepped with a body that may no longer be kinematic; gravity
  // would pull the crate off its cell.
  body.SetUseGravity(false);
  struct Case {
    Vector3 drop, lands;
    bool kinematic;
  };
  // The blocker sits on (3, 0, 0).
  const std::vector<Case> cases = {{{3.2f, 0.1f, 0}, {0, 0, 0}, true},
                                   {{1.4f, 2.3f, 0}, {1, 2, 0}, false},
                                   {{2.6f, -0.2f, 0}, {1, 2, 0}, true},
                                   {{-1.6f, 0.4f, 0}, {-2, 0, 0}, false}};
  // Each case starts where the last one landed. (3.2, 0.1) snaps to the blocked cell (3, 0) and
  // returns to the origin, (1.4, 2.3) lands on (1, 2), (2.6, -0.2) is blocked again and returns to
  // (1, 2), not to the origin.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop.x);
    drag.HandleDragBegan(At(crate.Transform().position()));
    EXPECT_TRUE(body.IsKinematic());
    drag.HandleDragging(At(c.drop));
    drag.HandleDragEnded(At(c.drop));
    ExpectNear(crate.Transform().position(), c.lands);
    EXPECT_EQ(body.IsKinematic(), c.kinematic);
    // The return place moves only with a valid drop; after a blocked one it is still the previous
    // cell.
    ExpectNear(drag.OriginalPosition(), c.lands);
    scene.Step(2);
  }
  // With the default empty collision layers every place is valid, the blocker's cell too.
  drag._collisionLayer = 0;
  drag.HandleDragBegan(At(crate.Transform().position()));
  drag.HandleDragEnded(At({3, 0, 0}));
  ExpectNear(crate.Transform().position(), {3, 0, 0});
  scene.ExpectClean();
}

}  // namespace
