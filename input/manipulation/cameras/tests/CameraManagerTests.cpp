// The camera manager's registry: priorities, switching, toggling, multiple active cameras
// and blends through the transition; and the controller base's enable contract.

#include <cmath>
#include <limits>

#include "input/manipulation/cameras/BaseCameraController.h"
#include "input/manipulation/cameras/CameraManager.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

// Records its calls; listens to the manager's drags while enabled.
class ProbeController : public BaseCameraController {
 public:
  int enables = 0, disables = 0, resets = 0, drags = 0;
  void ResetCamera() override { ++resets; }

 protected:
  std::string_view ClassTag() const override { return "ProbeController"; }
  void ValidateConfiguration() override {}
  void SubscribeToInputEvents() override {
    if (InputManager* m = _inputManager.Get()) m->OnDragging() += PayloadHandler<DragData>(this, &ProbeController::OnDrag);
  }
  void UnsubscribeFromInputEvents() override {
    if (InputManager* m = _inputManager.Get()) m->OnDragging() -= PayloadHandler<DragData>(this, &ProbeController::OnDrag);
  }
  void OnCameraEnabled() override { ++enables; }
  void OnCameraDisabled() override { ++disables; }

 private:
  void OnDrag(const std::shared_ptr<DragData>&) { ++drags; }
};

class CameraManagerTest : public CameraTest {
 protected:
  CameraManagerTest() {
    engine::Object& o = CameraObject("Cameras");
    transition = &o.AddComponent<CameraTransition>();
    manager = &o.AddComponent<CameraManager>();
    transition->OnTransitionStarted() += [this] { ++blends; };
  }
  ProbeController& Probe(const std::string& name, engine::Vector3 at = {}) {
    engine::Object& o = CameraObject(name, at);
    return o.AddComponent<ProbeController>();
  }
  std::string Current() const {
    const std::string* n = manager->CurrentCameraName();
    return n ? *n : std::string("none");
  }

  CameraTransition* transition = nullptr;
  CameraManager* manager = nullptr;
  int blends = 0;
};

TEST_F(CameraManagerTest, TheFirstFrameMakesTheHighestPriorityCurrentAndTheFirstWinsTies) {
  struct Case {
    int orbit, fps, map;
    const char* expected;
  };
  const Case cases[] = {{1, 2, 0, "FPS"}, {2, 2, 0, "Orbit"}, {0, 0, 3, "Map"}};
  for (const Case& c : cases) {
    engine::Object& o = engine::Object::Create("Registry");
    auto& m = o.AddComponent<CameraManager>();
    auto& orbit = Probe("Orbit");
    auto& fps = Probe("FPS");
    auto& map = Probe("Map");
    EXPECT_TRUE(orbit.IsEnabled());  // it enabled itself; registering disables it again
    m.RegisterCamera("Orbit", &orbit, c.orbit);
    m.RegisterCamera("FPS", &fps, c.fps);
    m.RegisterCamera("Map", &map, c.map);
    EXPECT_FALSE(orbit.IsEnabled() || fps.IsEnabled() || map.IsEnabled());
    // The manager's first frame comes after the registrations, as in a scene script.
    Step();
    const std::string* name = m.CurrentCameraName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, c.expected);
    EXPECT_EQ(orbit.IsEnabled() + fps.IsEnabled() + map.IsEnabled(), 1);
    engine::Object::Destroy(o);
    Step();
  }
}

TEST_F(CameraManagerTest, SwitchingBlendsFromTheCurrentCameraOnlyOnceOneIsCurrent) {
  auto& a = Probe("A", {0, 0, 0});
  auto& b = Probe("B", {10, 0, 0});
  manager->RegisterCamera("A", &a);
  manager->RegisterCamera("B", &b);
  manager->SwitchCamera("A");
  EXPECT_EQ(blends, 0);  // nothing was current
  const int enables = a.enables;
  manager->SwitchCamera("A");
  EXPECT_EQ(a.enables, enables);  // already current: no second enable
  manager->SwitchCamera("B");
  EXPECT_EQ(blends, 1);
  EXPECT_TRUE(transition->IsTransitioning());
  EXPECT_FALSE(a.IsEnabled());
  EXPECT_TRUE(b.IsEnabled());
  rt.StepSeconds(0.95);
  EXPECT_TRUE(transition->IsTransitioning());  // the default duration, one second
  rt.StepSeconds(0.1);
  EXPECT_FALSE(transition->IsTransitioning());

  manager->SwitchCamera("Nope");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[CameraManager] Camera 'Nope' not found!"));
  EXPECT_EQ(Current(), "B");
}

TEST_F(CameraManagerTest, ToggleGoesToTheOtherOfThePairOrToTheFirstFromAThird) {
  auto& orbit = Probe("Orbit");
  auto& fps = Probe("FPS");
  auto& map = Probe("Map");
  manager->RegisterCamera("Orbit", &orbit);
  manager->RegisterCamera("FPS", &fps);
  manager->RegisterCamera("Map", &map);
  manager->ToggleBetweenCameras("Orbit", "FPS");
  EXPECT_EQ(Current(), "none");  // nothing current: nothing to toggle
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {{"Map", "Orbit"}, {"Orbit", "FPS"}, {"FPS", "Orbit"}};
  for (const Case& c : cases) {
    manager->SwitchCamera(c.from, false);
    manager->ToggleBetweenCameras("Orbit", "FPS", false);
    EXPECT_EQ(Current(), c.to) << "from " << c.from;
  }
  manager->DisableCamera("Orbit");
  EXPECT_EQ(Current(), "none");
  manager->ToggleBetweenCameras("Orbit", "FPS");
  EXPECT_EQ(Current(), "none");
  manager->SwitchCamera("FPS");
  EXPECT_EQ(blends, 0);  // no current camera, so no blend
}

TEST_F(CameraManagerTest, ReRegisteringTheCurrentNameDropsItAndAppendsTheNewEntry) {
  auto& first = Probe("First");
  auto& second = Probe("Second");
  auto& other = Probe("Other");
  manager->RegisterCamera("Main", &first);
  manager->RegisterCamera("Side", &other);
  manager->SwitchCamera("Main");
  manager->RegisterCamera("Main", &second);
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_FALSE(second.IsEnabled());
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(manager->CameraCount(), 2);
  EXPECT_EQ(manager->_cameras.back().Controller(), &second);
  EXPECT_EQ(manager->GetCamera("Main"), &second);
  manager->SwitchCamera("Side");
  EXPECT_EQ(Current(), "Side");  // indices stayed right after the removal
}

TEST_F(CameraManagerTest, MultipleActiveCamerasListenTogetherUntilAllAreDisabled) {
  auto& input = AddManager();
  manager->_allowMultipleActive = true;
  auto& a = Probe("A");
  auto& b = Probe("B");
  a._inputManager = engine::HandleOf(input);
  b._inputManager = engine::HandleOf(input);
  manager->RegisterCamera("A", &a);
  manager->RegisterCamera("B", &b);
  manager->SwitchCamera("A", false);
  manager->SwitchCamera("B", false);
  EXPECT_TRUE(a.IsEnabled() && b.IsEnabled());
  EXPECT_TRUE(manager->_cameras[0].IsActive && manager->_cameras[1].IsActive);
  Begin(0, {100, 100});
  Move(0, {300, 100});
  Move(0, {400, 100});
  EXPECT_GT(a.drags, 0);
  EXPECT_EQ(a.drags, b.drags);
  manager->DisableAllCameras();
  EXPECT_FALSE(a.IsEnabled() || b.IsEnabled());
  EXPECT_EQ(Current(), "none");
  const int before = a.drags;
  Move(0, {500, 100});
  EXPECT_EQ(a.drags, before);  // disabled controllers hear no gestures
  End(0);
}

TEST_F(CameraManagerTest, RegistrationErrorsAndUnknownNamesAreHandledQuietly) {
  manager->RegisterCamera("", nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[CameraManager] Camera name cannot be null or empty!"));
  manager->RegisterCamera("Ghost", nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[CameraManager] Cannot register null controller for camera 'Ghost'!"));
  EXPECT_EQ(manager->CameraCount(), 0);
  const std::size_t errors = capture.Count(engine::LogLevel::Error);
  manager->EnableCamera("x");
  manager->DisableCamera("x");
  manager->ResetCamera("x");
  manager->UnregisterCamera("x");
  manager->ResetCurrentCamera();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), errors);
}

TEST_F(CameraManagerTest, ADestroyedControllerReadsAsMissing) {
  Step();  // the manager's first frame passes with nothing registered
  auto& a = Probe("A");
  manager->RegisterCamera("A", &a);
  engine::Object::Destroy(a.Owner());
  Step();
  EXPECT_EQ(manager->GetCamera("A"), nullptr);
  manager->SwitchCamera("A");
  EXPECT_EQ(Current(), "none");
  manager->ResetCamera("A");
}

TEST_F(CameraManagerTest, EnablingTwiceSubscribesOnceAndNoCameraIsReported) {
  auto& input = AddManager();
  engine::Object& bare = engine::Object::Create("NoCamera");
  bare.SetActive(false);
  auto& probe = bare.AddComponent<ProbeController>();
  probe._inputManager = engine::HandleOf(input);
  bare.SetActive(true);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[ProbeController] No camera on this object; the controller will not move a camera."));
  EXPECT_EQ(probe.Camera(), nullptr);
  probe.Enable();
  probe.Enable();
  EXPECT_EQ(probe.enables, 1);
  Begin(0, {100, 100});
  Move(0, {300, 100});
  Move(0, {400, 100});
  const int drags = probe.drags;
  EXPECT_GT(drags, 0);
  probe.Disable();
  probe.Disable();
  EXPECT_EQ(probe.disables, 1);
  Move(0, {450, 100});
  EXPECT_EQ(probe.drags, drags);
  End(0);
}

TEST(CameraControllerHelpers, ClampAndDeadzoneKeepToTheirRanges) {
  EXPECT_FLOAT_EQ(BaseCameraController::ClampAngle(350.0f, -30.0f, 30.0f), -10.0f);
  EXPECT_FLOAT_EQ(BaseCameraController::ClampAngle(-200.0f, -180.0f, 180.0f), 160.0f);
  EXPECT_FLOAT_EQ(BaseCameraController::ClampAngle(std::numeric_limits<float>::infinity(), -30.0f, 30.0f), 0.0f);
  EXPECT_FLOAT_EQ(BaseCameraController::ClampAngle(1e9f, -180.0f, 180.0f),
                  BaseCameraController::ClampAngle(std::fmod(1e9f, 360.0f), -180.0f, 180.0f));
  const engine::Vector2 d = BaseCameraController::ApplyDeadzone({0.6f, 0.0f}, 0.2f);
  EXPECT_NEAR(d.x, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(BaseCameraController::ApplyDeadzone({0.1f, 0.0f}, 0.2f).x, 0.0f);
  EXPECT_FLOAT_EQ(BaseCameraController::ApplyDeadzone({2.0f, 0.0f}, 1.0f).x, 1.0f);  // no division by zero
  EXPECT_TRUE(BaseCameraController::IsInputSignificant({3, 4}, 5));
  EXPECT_FALSE(BaseCameraController::IsInputSignificant({3, 3.9f}, 5));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
