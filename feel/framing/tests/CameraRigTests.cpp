#include <gtest/gtest.h>

#include <memory>

#include "core/GameServices.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/director/CameraShaker.h"
#include "feel/framing/CameraRig.h"
#include "FramingScene.h"

namespace {

using namespace FramingScene;

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() { engine::Screen::SetSize(1080, 2340); }
  ~CameraRigTest() override { Quorvel::Core::GameServices::Clear(); }

  // The camera at the scene's pose; `configure` runs before the rig is added.
  CameraRig& MakeRig(std::shared_ptr<const CameraFramingConfig> config = nullptr, bool kick = false,
                     bool allowKick = false) {
    engine::Object& o = engine::Object::Create("Main Camera");
    o.SetTag("MainCamera");
    o.Transform().SetLocalPosition(CameraPosition);
    o.Transform().SetLocalRotation(CameraRotation());
    camera = &o.AddComponent<engine::Camera>();
    if (kick) {
      impulse = &o.AddComponent<CameraFovImpulse>();
      impulse->config = feel;
    }
    o.AddComponent<CameraShaker>().config = feel;
    // Fields are set before the rig is created, as a scene would.
    o.SetActive(false);
    CameraRig& r = o.AddComponent<CameraRig>();
    r.framingConfig = std::move(config);
    r.allowTransientFov = allowKick;
    r.FramingChanged().Add(engine::Action<>([this] { ++changes; }));
    o.SetActive(true);
    rig = &r;
    return r;
  }

  engine::Runtime rt;
  std::shared_ptr<GameplayFeelConfig> feel = std::make_shared<GameplayFeelConfig>();
  engine::Camera* camera = nullptr;
  CameraFovImpulse* impulse = nullptr;
  CameraRig* rig = nullptr;
  int changes = 0;
};

TEST_F(CameraRigTest, WithoutAnAssetTheRigKeepsTheReferenceHorizontalView) {
  CameraRig& r = MakeRig();
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(r.BaseVerticalFov(), 40.0f, 0.01f);
  EXPECT_NEAR(camera->fieldOfView, 40.0f, 0.01f);
  ICameraFraming* registered = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(registered));
  EXPECT_EQ(registered, static_cast<ICameraFraming*>(&r));

  // A tablet: the match gives 25.25 degrees, the limits raise it to 30.
  engine::Screen::SetSize(1536, 2048);
  rt.Step();
  EXPECT_NEAR(r.BaseVerticalFov(), 30.0f, 1e-3f);
  EXPECT_NEAR(r.Aspect(), 0.75f, 1e-5f);
  EXPECT_NEAR(r.BaseHorizontalFov(), 2 * std::atan(0.75f * std::tan(15 * 0.017453292f)) / 0.017453292f, 1e-3f);

  r.Owner().SetActive(false);
  EXPECT_FALSE(Quorvel::Core::GameServices::IsRegistered<ICameraFraming>());
}

TEST_F(CameraRigTest, FramingChangedFiresOnlyOnChange) {
  CameraRig& r = MakeRig(std::make_shared<CameraFramingConfig>());
  rt.StepFrames(5);
  const int settled = changes;
  rt.StepFrames(5);
  EXPECT_EQ(changes, settled);

  r.SetForeground(Cannon());
  r.SetFocus(Content(), FireFloorY, Feet());
  r.SolveNow();
  EXPECT_EQ(changes, settled + 1);
  // The same content again commits nothing and changes nothing.
  r.SetFocus(Content(), FireFloorY + 0.001f, Feet());
  r.SolveNow();
  EXPECT_FALSE(r.IsDirty());
  EXPECT_EQ(changes, settled + 1);
  rt.StepFrames(3);
  EXPECT_EQ(changes, settled + 1);

  // A notch appears: the safe area is read in the frame of the change and two frames later.
  engine::Screen::SetSize(1080, 2339);
  rt.Step();
  const int afterResize = changes;
  EXPECT_GT(afterResize, settled + 1);
  engine::Screen::SetSafeArea(engine::Rect(0, 96, 1080, 2160));
  rt.Step();
  EXPECT_EQ(changes, afterResize);
  rt.Step();
  EXPECT_EQ(changes, afterResize + 1);
  EXPECT_NEAR(r.Safe().Top, 83.0f / 2339.0f, 1e-4f);
  rt.StepFrames(4);
  EXPECT_EQ(changes, afterResize + 1);

  // Apply forces the event.
  r.Apply();
  EXPECT_EQ(changes, afterResize + 2);
}

TEST_F(CameraRigTest, AListenerThatSolvesAgainDoesNotReenterTheSolve) {
  CameraRig& r = MakeRig(std::make_shared<CameraFramingConfig>());
  int depth = 0;
  int deepest = 0;
  int calls = 0;
  r.FramingChanged().Add(engine::Action<>([&] {
    ++depth;
    deepest = std::max(deepest, depth);
    // The cannon's anchor re-places itself and hands its anchor over again.
    if (++calls < 20) {
      r.SetForeground(Cannon());
      r.SolveNow();
    }
    --depth;
  }));
  r.SetForeground(Cannon());
  r.SetFocus(Content(), FireFloorY, Feet());
  r.SolveNow();
  EXPECT_EQ(deepest, 1);
  // The listener's own request is honoured after the event, and the loop is bounded.
  EXPECT_GE(calls, 1);
  EXPECT_LE(calls, 4);
  EXPECT_TRUE(r.Foreground().IsSet);
  EXPECT_FALSE(r.IsDirty());
}

TEST_F(CameraRigTest, TheKickIsGatedAndWidensTheRenderLimits) {
  CameraRig& off = MakeRig(nullptr, /*kick*/ true, /*allow*/ false);
  EXPECT_FALSE(impulse->Enabled());
  EXPECT_FLOAT_EQ(off.MaxRenderVerticalFov(), off.BaseVerticalFov());

  engine::Object::Destroy(off.Owner());
  rt.Step();
  CameraRig& on = MakeRig(nullptr, true, true);
  EXPECT_TRUE(impulse->Enabled());
  const float max = impulse->MaxOffset();
  ASSERT_GT(max, 0.0f);
  EXPECT_NEAR(on.MaxRenderVerticalFov(), on.BaseVerticalFov() + max, 1e-4f);
  impulse->Play(FovSpec(max, 0.001f, 10.0f, 0.001f));
  impulse->Step(0.01f);
  rt.Step();
  EXPECT_NEAR(camera->fieldOfView, std::min(on.BaseVerticalFov() + impulse->Offset(), 52.0f + max), 1e-3f);
  EXPECT_NEAR(on.BaseVerticalFov(), 40.0f, 0.01f);
}

// Every screen shape: the camera, once posed by the rig, shows every corner of the stage
// inside the safe frame.
TEST_F(CameraRigTest, EveryScreenShapeShowsTheStageInsideTheSafeFrame) {
  auto config = std::make_shared<CameraFramingConfig>();
  config->hudInsetTop = 0.08f;
  CameraRig& r = MakeRig(config);
  r.SetForeground(Cannon());
  r.SetFocus(Content(), FireFloorY, Feet());
  r.SolveNow();
  for (const Screen& screen : Screens) {
    SCOPED_TRACE(screen.name);
    engine::Screen::SetSize(static_cast<int>(screen.width), static_cast<int>(screen.height));
    engine::Screen::SetSafeArea(screen.safeArea);
    rt.StepFrames(4);
    const SafeFrame safe = r.Safe();
    EXPECT_TRUE(safe.Matches(config->ResolveSafeFrame(SafeFrame::FromScreen(screen.safeArea, screen.width,
                                                                            screen.height)),
                             1e-4f));
    const engine::Vector3 lo = Content().min();
    const engine::Vector3 hi = Content().max();
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      const Vector3 v = camera->WorldToViewportPoint(corner);
      EXPECT_GT(v.z, 0.0f);
      EXPECT_GE(v.x, safe.MinX() - 0.002f);
      EXPECT_LE(v.x, safe.MaxX() + 0.002f);
      EXPECT_GE(v.y, safe.MinY() - 0.002f);
      EXPECT_LE(v.y, safe.MaxY() + 0.002f);
    }
    // The rest pose is where the camera stands when no shake runs.
    EXPECT_NEAR(Vector3(r.RestPosition() - r.Transform().position()).magnitude(), 0.0f, 1e-4f);
  }
}

}  // namespace
