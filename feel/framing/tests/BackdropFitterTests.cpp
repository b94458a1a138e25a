#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/GameServices.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/framing/BackdropFitter.h"
#include "feel/framing/CameraRig.h"
#include "FramingScene.h"

namespace {

using engine::Vector3;
using namespace Quorvel::Feel;

constexpr float Deg2Rad = 0.017453292519943295f;

class BackdropFitterTest : public ::testing::Test {
 protected:
  BackdropFitterTest() { engine::Screen::SetSize(1080, 2340); }
  ~BackdropFitterTest() override { Quorvel::Core::GameServices::Clear(); }

  // A camera at the origin looking along +z, optionally framed by a rig with a kick of 6.
  void MakeCamera(bool withRig) {
    engine::Object& o = engine::Object::Create("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    if (!withRig) return;
    auto& kick = o.AddComponent<CameraFovImpulse>();
    kick.fallbackMaxOffset = 6.0f;
    o.SetActive(false);
    CameraRig& r = o.AddComponent<CameraRig>();
    r.allowTransientFov = true;
    o.SetActive(true);
    rig = &r;
  }
  // A backdrop at depth 50 with one layer of the given world size.
  BackdropFitter& MakeBackdrop(float size, Vector3 position = Vector3(0, 0, 50)) {
    engine::Object& o = engine::Object::Create("Backdrop");
    o.Transform().SetLocalPosition(position);
    engine::Object& layer = engine::Object::Create("Sky", o.Transform());
    sky = &layer.AddComponent<engine::SpriteRenderer>();
    sky->sprite = std::make_shared<engine::Sprite>(nullptr, engine::Rect(0, 0, size * 100, size * 100));
    return o.AddComponent<BackdropFitter>();
  }
  // Half the view's height on the backdrop plane at the given field of view.
  float HalfHeight(float fov) const { return 50.0f * std::tan(fov * Deg2Rad * 0.5f); }

  engine::Runtime rt;
  engine::Camera* camera = nullptr;
  CameraRig* rig = nullptr;
  engine::SpriteRenderer* sky = nullptr;
};

TEST_F(BackdropFitterTest, ALargeBackdropIsNeverShrunkNorMoved) {
  MakeCamera(false);
  BackdropFitter& fitter = MakeBackdrop(200.0f, Vector3(3, -2, 50));
  EXPECT_EQ(fitter.Transform().localScale(), Vector3::one());
  EXPECT_EQ(fitter.Transform().position(), Vector3(3, -2, 50));
}

TEST_F(BackdropFitterTest, ASmallBackdropGrowsByTheNeededRatioAndShiftsOnlyAsFarAsNeeded) {
  MakeCamera(false);
  BackdropFitter& fitter = MakeBackdrop(10.0f, Vector3(0, 30, 50));
  const float h = HalfHeight(40.0f);
  const float s = fitter.Transform().localScale().x;
  EXPECT_NEAR(s, 1.04f * h / 5.0f, 1e-3f);
  // Authored high above the view: moved down only until its bottom edge meets the view's.
  const engine::Bounds b = sky->WorldBounds();
  EXPECT_NEAR(b.min().y, -h, 1e-2f);
  EXPECT_GE(b.max().y, h);

  // Repeated fits do not creep; a taller screen grows it again from the authored pose.
  fitter.Fit();
  EXPECT_NEAR(fitter.Transform().localScale().x, s, 1e-5f);
  engine::Screen::SetSize(1080, 2600);
  rt.Step();
  EXPECT_NEAR(fitter.Transform().localScale().x, s, 1e-5f);  // vertical view unchanged: height still rules
  camera->fieldOfView = 50.0f;
  rt.Step();
  EXPECT_NEAR(fitter.Transform().localScale().x, 1.04f * HalfHeight(50.0f) / 5.0f, 1e-3f);
}

TEST_F(BackdropFitterTest, TheCoverIncludesTheWidestKickOnEveryScreen) {
  MakeCamera(true);
  BackdropFitter& fitter = MakeBackdrop(10.0f);
  ASSERT_NEAR(rig->MaxRenderVerticalFov() - rig->BaseVerticalFov(), 6.0f, 1e-4f);
  EXPECT_NEAR(fitter.Transform().localScale().x,
              1.04f * HalfHeight(rig->BaseVerticalFov()) * (std::tan(23 * Deg2Rad) / std::tan(20 * Deg2Rad)) / 5.0f,
              2e-3f);
  for (const FramingScene::Screen& screen : FramingScene::Screens) {
    SCOPED_TRACE(screen.name);
    engine::Screen::SetSize(static_cast<int>(screen.width), static_cast<int>(screen.height));
    rt.StepFrames(3);
    // At the widest kick the backdrop still covers all four corners of the view.
    const float widest = rig->MaxRenderVerticalFov();
    const float halfH = HalfHeight(widest);
    const float halfW = halfH * camera->Aspect();
    const engine::Bounds b = sky->WorldBounds();
    EXPECT_LE(b.min().x, -halfW + 1e-3f);
    EXPECT_GE(b.max().x, halfW - 1e-3f);
    EXPECT_LE(b.min().y, -halfH + 1e-3f);
    EXPECT_GE(b.max().y, halfH - 1e-3f);
  }
}

TEST_F(BackdropFitterTest, NoLayersWarnAndLeaveTheBackdropAlone) {
  MakeCamera(false);
  engine::LogCapture log;
  engine::Object& empty = engine::Object::Create("Empty");
  empty.Transform().SetLocalPosition(Vector3(1, 2, 50));
  empty.AddComponent<BackdropFitter>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[BackdropFitter] No sprite layers found; nothing to fit."));
  EXPECT_EQ(empty.Transform().position(), Vector3(1, 2, 50));

  engine::Object& blank = engine::Object::Create("Blank");
  engine::Object::Create("Layer", blank.Transform()).AddComponent<engine::SpriteRenderer>();
  blank.AddComponent<BackdropFitter>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[BackdropFitter] Sprite layers have no sprites assigned."));
  EXPECT_EQ(blank.Transform().localScale(), Vector3::one());
  // One warning each, however often the camera changes.
  camera->fieldOfView = 50.0f;
  rt.StepFrames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
