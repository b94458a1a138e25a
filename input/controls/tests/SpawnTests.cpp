// Spawn support and the spawn-drag button with its lean twin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "input/controls/SpawnDragButton.h"
#include "input/controls/SpawnSupport.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;
using engine::Object;

// The camera hangs 10 units above the origin and looks straight down, so the middle of the screen,
// (500, 400), projects to the world origin. The tests use that to aim at things placed there, or
// past them with (700, 400).
class SpawnScene : public controlstest::ControlScene {
 protected:
  SpawnScene() {
    Object& eye = Object::Create("Eye");
    eye.SetTag("MainCamera");
    eye.Transform().SetPositionAndRotation({0, 10, 0}, engine::Quaternion::Euler(90, 0, 0));  // straight down
    camera = &eye.AddComponent<engine::Camera>();
    crate = &Object::CreateTemplate("Crate");
    crate->AddComponent<engine::BoxCollider>();
  }
  engine::Camera* camera = nullptr;
  Object* crate = nullptr;
};

TEST_F(SpawnScene, ThePointerMeetsThePlaneOrTheOrigin) {
  const Vector3 centre = ProjectToSpawnPlane(camera, {500, 400}, SpawnPlaneKind::XZ, 0);
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  // The offset moves where the ray meets the plane (y = -2, farther out), not the height.
  const Vector3 flat = ProjectToSpawnPlane(camera, {700, 400}, SpawnPlaneKind::XZ, 0);
  const Vector3 lifted = ProjectToSpawnPlane(camera, {700, 400}, SpawnPlaneKind::XZ, 2);
  EXPECT_NEAR(lifted.y, 0, 1e-4f);
  // Similar triangles: the ray drops 12 units to y = -2 instead of 10 to y = 0, so it lands 1.2
  // times as far out.
  EXPECT_NEAR(lifted.x, flat.x * 12.0f / 10.0f, 1e-3f);
  // Along the plane, behind the camera, or without a camera: the origin.
  EXPECT_EQ(ProjectToSpawnPlane(camera, {500, 400}, SpawnPlaneKind::XY, 0), Vector3(0, 0, 0));
  // An offset of -20 puts the plane at y = 20, above a camera at height 10 that looks down, so the
  // ray would have to run backwards.
  EXPECT_EQ(ProjectToSpawnPlane(camera, {500, 400}, SpawnPlaneKind::XZ, -20), Vector3(0, 0, 0));
  EXPECT_EQ(ProjectToSpawnPlane(nullptr, {500, 400}, SpawnPlaneKind::XZ, 0), Vector3(0, 0, 0));
}

TEST_F(SpawnScene, RadiusThenGridShapeThePoint) {
  struct Case {
    Vector3 point;
    float radius;
    bool snap;
    float grid;
    Vector3 expected;
  };
  // Halves round to the even neighbour: 1.5 and 2.5 both give 2, 0.5 gives 0 and -1.5 gives -2. On
  // a grid of 0.5, 2.6 is 5.2 cells, rounded to 5 and so 2.5. The point (6, 0, 8) is 10 from the
  // centre and is scaled to the radius of 5, keeping its direction. A radius of 0 sets no limit.
  const std::vector<Case> cases = {
      {{1.5f, 0, 2.5f}, 0, true, 1, {2, 0, 2}},
      {{0.5f, 0, -1.5f}, 0, true, 1, {0, 0, -2}},
      {{2.6f, 0, 1.1f}, 0, true, 0.5f, {2.5f, 0, 1.0f}},
      {{6, 0, 8}, 5, false, 1, {3, 0, 4}},
      {{6, 0, 8}, 5, true, 1, {3, 0, 4}},
      {{1.3f, 0, 0}, 0, true, 0, {1.3f, 0, 0}},  // no grid: no snap
  };
  for (const Case& c : cases) {
    const Vector3 got = ConstrainSpawnPoint(c.point, Vector3(0, 0, 0), c.radius, c.snap, c.grid);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
  }
}

TEST_F(SpawnScene, TheCooldownDrainsAndReportsItsEndOnce) {
  engine::UiImage& fill = Object::Create("Fill").AddComponent<engine::UiImage>();
  // With a duration of zero, starting has no effect, and the progress has to read 0 and not the
  // result of 0 / 0.
  SpawnCooldownController none(0.0f, engine::HandleOf(fill));
  none.StartCooldown();
  EXPECT_FALSE(none.IsOnCooldown());
  EXPECT_EQ(none.Progress(), 0.0f);

  SpawnCooldownController cooldown(2.0f, engine::HandleOf(fill));
  cooldown.StartCooldown();
  Run(1.0f);
  EXPECT_NEAR(cooldown.Progress(), 0.5f, 1e-4f);
  EXPECT_NEAR(cooldown.RemainingTime(), 1.0f, 1e-4f);
  // The controller is a plain object that the scene's frames do not update. Progress and remaining
  // time follow the clock by themselves, but the fill amount is written by Update and so is read
  // after this call.
  EXPECT_FALSE(cooldown.Update());
  EXPECT_NEAR(fill.fillAmount, 0.5f, 1e-4f);
  Run(1.0f);
  // The call that first finds the time used up returns true; the next one returns false again, so
  // a caller can act on the end without a flag of its own.
  EXPECT_TRUE(cooldown.Update());
  EXPECT_FALSE(cooldown.Update());
  EXPECT_FALSE(cooldown.IsOnCooldown());
}

// A pool that stays unready unless a test sets the flag. Counting the Get calls shows whether the
// pool was asked at all, which the returned object alone would not tell.
class ReadyPool : public IObjectPool {
 public:
  engine::Handle<Object> Get(engine::Handle<Object> prefab) override {
    ++gets;
    // The prefab handle is tested before it is dereferenced; an empty one, like an unready pool,
    // gives an empty handle.
    return ready && prefab ? engine::HandleOf(Object::Instantiate(*prefab)) : engine::Handle<Object>();
  }
  void Return(engine::Handle<Object>) override {}
  bool IsReady() const override { return ready; }
  bool ready = false;
  int gets = 0;
};

TEST_F(SpawnScene, StrategiesMakeCopyOrHandOver) {
  SpawnContext context;
  context.Prefab = engine::HandleOf(*crate);
  context.Position = {1, 0, 2};
  InstantiateSpawnStrategy copy;
  engine::Handle<Object> made = copy.Spawn(&context);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Transform().position(), Vector3(1, 0, 2));
  EXPECT_FALSE(copy.Spawn(nullptr));

  auto pool = std::make_shared<ReadyPool>();
  PoolSpawnStrategy fromPool(pool);
  EXPECT_FALSE(fromPool.IsValid());
  EXPECT_TRUE(fromPool.Spawn(&context));  // not ready: copies the template
  EXPECT_EQ(pool->gets, 0);

  CallbackSpawnStrategy::SpawnCallbackEvent event;
  int requests = 0;
  event += [&](const SpawnContext& c) {
    ++requests;
    Object::Instantiate(*c.Prefab);
  };
  // The strategy receives the event's address, so the event must outlive it. Declared first, it is
  // destroyed last.
  CallbackSpawnStrategy callback(&event);
  EXPECT_FALSE(callback.Spawn(&context));  // none, even though a listener made one
  EXPECT_EQ(requests, 1);
}

TEST_F(SpawnScene, TheGhostHasNoLiveCollidersAndTheValidatorSeesOthers) {
  // The children join the template before the preview is made, because the ghost is a copy taken
  // at that moment. One is active and one is not, to show how far the collider switch-off reaches.
  Object& child = Object::Create("Lid", crate->Transform());
  child.AddComponent<engine::BoxCollider>();
  Object& hidden = Object::Create("Spare", crate->Transform());
  hidden.AddComponent<engine::BoxCollider>();
  hidden.SetActive(false);
  crate->AddComponent<engine::MeshRenderer>();
  SpawnPreviewController preview({0, 1, 0, 0.5f}, {1, 0, 0, 0.5f});
  preview.CreatePreview(engine::HandleOf(*crate), {5, 0, 5});
  ASSERT_TRUE(preview.IsShowing());
  Object& ghost = *preview.PreviewInstance();
  EXPECT_FALSE(ghost.GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_FALSE(ghost.Transform().Find("Lid")->Owner().GetComponent<engine::BoxCollider>()->Enabled());
  // This collider stays enabled, but it takes no part in collisions while its object is inactive.
  // Activating "Spare" on a ghost would bring a live collider back.
  EXPECT_TRUE(ghost.Transform().Find("Spare")->Owner().GetComponent<engine::BoxCollider>()->Enabled());
  preview.UpdateVisual(false);
  EXPECT_TRUE(ghost.GetComponent<engine::MeshRenderer>()->HasPropertyOverrides());

  Object& rock = Object::Create("Rock");
  rock.Transform().SetPosition({0, 0, 0});
  rock.AddComponent<engine::BoxCollider>();
  // A frame lets physics take in the new collider before the validators query it.
  Step();
  SpawnPositionValidator off(false, 0.5f, engine::Layers::Everything);
  SpawnPositionValidator on(true, 0.5f, engine::Layers::Everything);
  EXPECT_TRUE(off.Validate({0, 0, 0}));
  EXPECT_FALSE(on.Validate({0, 0, 0}));
  EXPECT_TRUE(on.Validate({10, 0, 10}));
  // The same point has just passed the collision check, so this rejection comes from the custom
  // rule.
  EXPECT_FALSE(on.ValidateWithCustomRules({10, 0, 10}, [](const Vector3&) { return false; }));
  preview.Cleanup();
}

// ---- the spawn-drag button ----

class SpawnButtonTest : public SpawnScene {
 protected:
  SpawnButtonTest() {
    // The router's low threshold makes the begin arrive early, so the button's own, larger one can
    // be tested: 8 px passes the router's 2 but not the button's, and the first 20 px of DragOut
    // pass both.
    engine::UiEventRouter::Current()->SetDragThreshold(2.0f);
    node = &Box("Deploy", 50, 50, 100, 100);
    node->Owner().AddComponent<engine::UiImage>();
    button = &node->Owner().AddComponent<SpawnDragButton>();
    button->_spawnPrefab = engine::HandleOf(*crate);
    button->_checkCollision = true;
    button->Events.OnDragBegan += [this] { log.push_back("OnDragBegan"); };
    button->OnDragBeganEvent() += [this](const std::shared_ptr<DragData>&) { log.push_back("OnDragBeganEvent"); };
    button->Events.OnDragging += [this](Vector3 p) {
      log.push_back("OnDragging");
      points.push_back(p);
    };
    button->Events.OnDragCancelled += [this] { log.push_back("OnDragCancelled"); };
    button->Events.OnSpawnSuccess += [this](engine::Handle<Object> o) {
      log.push_back("OnSpawnSuccess");
      spawned = o;
    };
    button->Events.OnSpawnFailed += [this] { log.push_back("OnSpawnFailed"); };
    button->Events.OnSpawnCallback += [this](const SpawnContext& c) {
      log.push_back("OnSpawnCallback:" + c.ButtonId);
    };
    button->OnDragEndedEvent() += [this](const std::shared_ptr<DragData>&) { log.push_back("OnDragEndedEvent"); };
    Step();
  }
  // From the button out to `to` in two moves, then release.
  void DragOut(Vector2 to, bool release = true) {
    script.BeginTouch(0, {100, 100});
    Step();
    script.MoveTouch(0, {120, 100});
    Step();
    script.MoveTouch(0, to);
    Step();
    // The finger is still down on this return; the caller has to end touch 0 before the next drag.
    if (!release) return;
    script.EndTouch(0);
    Step();
  }
  engine::UiRect* node = nullptr;
  SpawnDragButton* button = nullptr;
  std::vector<Vector3> points;
  engine::Handle<Object> spawned;
};

TEST_F(SpawnButtonTest, AReleaseOnAFreePointSpawnsThenCoolsDown) {
  button->SetCooldownTime(0.5f);
  DragOut({500, 400});
  // The first move begins the drag and also reports a position, the second reports another. A
  // successful spawn is announced before the end of the drag, whereas a blocked release gives the
  // end first and then the cancel.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDragBegan", "OnDragBeganEvent", "OnDragging", "OnDragging",
                                           "OnSpawnSuccess", "OnDragEndedEvent"}));
  ASSERT_TRUE(spawned);
  EXPECT_NEAR(spawned->Transform().position().x, 0.0f, 1e-4f);
  EXPECT_TRUE(button->IsOnCooldown());
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(button->Preview()->IsShowing());
  // No drag starts during the cooldown.
  log.clear();
  DragOut({500, 400});
  EXPECT_TRUE(log.empty());
  Run(0.5f);
  EXPECT_FALSE(button->IsOnCooldown());
}

TEST_F(SpawnButtonTest, ABlockedPointCancelsAndTheCallbackModeHandsTheRequestOver) {
  Object& rock = Object::Create("Rock");
  rock.AddComponent<engine::BoxCollider>();
  Step();
  button->SetCooldownTime(0.5f);
  DragOut({500, 400});  // the origin, where the rock is
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"OnDragEndedEvent", "OnDragCancelled"}));
  // A cancelled release starts no cooldown, which is also why the drag below can begin at once.
  EXPECT_FALSE(button->IsOnCooldown());

  log.clear();
  button->SetSpawnMode(SpawnDragButton::SpawnMode::Callback);
  DragOut({700, 400});
  // Success is reported although the button made nothing: in this mode handing the request over
  // counts as the spawn, so a success listener must expect an empty handle.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"OnSpawnCallback:SpawnButton1", "OnSpawnSuccess", "OnDragEndedEvent"}));
  EXPECT_FALSE(spawned);  // none in the callback mode
  EXPECT_TRUE(button->IsOnCooldown());
}

TEST_F(SpawnButtonTest, ABeginShortOfTheThresholdNeverBecomesADragAndDisablingMidDragSpawns) {
  script.BeginTouch(0, {100, 100});
  Step();
  script.MoveTouch(0, {108, 100});  // the begin arrives 8 px from the press
  Step();
  // The threshold is judged once, at the begin. Going on to x = 600 does not revive the drag, so
  // the whole gesture stays silent.
  script.MoveTouch(0, {600, 400});
  Step();
  script.EndTouch(0);
  Step();
  EXPECT_TRUE(log.empty());

  DragOut({700, 400}, false);
  // Disabling ends an open drag as a release would: the point is free, so a crate is spawned
  // although the finger is still down. The touch itself is ended afterwards.
  button->DisableGesture();
  EXPECT_EQ(log.back(), "OnDragEndedEvent");
  EXPECT_TRUE(spawned);
  script.EndTouch(0);
  Step();
}

TEST_F(SpawnButtonTest, TheTwinOnTheSameScriptLeavesSpawningToItsOwner) {
  SpawnDragButtonHandler& twin = node->Owner().AddComponent<SpawnDragButtonHandler>();
  twin._cooldownTime = 0.5f;
  button->SetCooldownTime(0.5f);
  std::vector<Vector3> asked;
  std::vector<std::string> twinLog;
  twin.OnDragBegan() += [&](Vector2) { twinLog.push_back("began"); };
  twin.OnDragging() += [&](Vector3, bool valid) { twinLog.push_back(valid ? "free" : "blocked"); };
  twin.OnDragCancelled() += [&] { twinLog.push_back("cancelled"); };
  // The twin asks with the projected point instead of creating an object. The returned true counts
  // as a spawn and starts its cooldown.
  twin.OnSpawnAttempt = [&](Vector3 p) {
    asked.push_back(p);
    return true;
  };
  DragOut({700, 400});
  // Both project the same point; the full button spawns its template, the twin asks.
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_TRUE(spawned);
  EXPECT_NEAR(asked[0].x, spawned->Transform().position().x, 1e-4f);
  EXPECT_EQ(twinLog.front(), "began");
  EXPECT_EQ(twinLog.back(), "free");  // reported each frame, from the twin's own step
  EXPECT_TRUE(twin.IsOnCooldown());
  EXPECT_TRUE(button->IsOnCooldown());
  twin.CancelDrag();  // not dragging: nothing
  EXPECT_EQ(std::count(twinLog.begin(), twinLog.end(), "cancelled"), 0);
}

}  // namespace
