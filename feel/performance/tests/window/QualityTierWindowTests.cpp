// Each default quality tier through the render sink, drawn in a window: the scene is drawn
// at the tier's render scale and stretched over the window; shadows are drawn with one map
// when the tier keeps them and not at all when it turns them off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Graphics.h"
#include "engine/window/testing/WindowTestRig.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/performance/QualitySinks.h"

namespace {

using engine::Vector3;
using Quorvel::Performance::PerformanceConfig;
using Quorvel::Performance::PerformanceTier;
using Quorvel::Performance::RenderTierSink;

class QualityTierWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    engine::RenderPipelineSettings::Active() = {};
    ASSERT_TRUE(rig.Open({.width = 320, .height = 480, .readFromStart = true}));
    engine::Object& cam = engine::Object::Create("Camera");
    cam.SetTag("MainCamera");
    cam.Transform().SetPosition(Vector3(0, 4, -6));
    cam.Transform().SetEulerAngles(Vector3(35, 0, 0));
    cam.AddComponent<engine::Camera>();
    engine::Object& sun = engine::Object::Create("Sun");
    sun.Transform().SetEulerAngles(Vector3(60, 90, 0));
    sun.AddComponent<engine::Light>().castsShadows = true;
    for (const char* mesh : {"box", "plane"}) {
      engine::Object& o = engine::Object::Create(mesh);
      o.Transform().SetPosition(Vector3(0, mesh[0] == 'b' ? 0.5f : 0.0f, 0));
      o.AddComponent<engine::MeshFilter>(engine::Mesh::Find(mesh));
      auto& r = o.AddComponent<engine::MeshRenderer>();
      auto material = engine::Material::Create("Default/Lit");
      material->SetColor("_Color", engine::Color::white());
      r.SetSharedMaterial(material);
    }
  }
  void TearDown() override {
    rig.Close();
    engine::RenderPipelineSettings::Active() = {};
  }

  engine::testing::WindowTestRig rig;
};

TEST_F(QualityTierWindowTest, EachTierDrawsTheSceneAtItsScaleWithItsShadows) {
  struct Case {
    PerformanceTier tier;
    int width, height;  // the scene's target in a 320 × 480 window
    int cascades;
  };
  const Case cases[] = {
      {PerformanceTier::Low, 224, 336, 0},  // scale 0.7, shadows off
      {PerformanceTier::Medium, 272, 408, 1},
      {PerformanceTier::High, 320, 480, 1},
      {PerformanceTier::Ultra, 320, 480, 1},
  };
  const PerformanceConfig config;
  RenderTierSink sink(&engine::RenderPipelineSettings::Active());
  ASSERT_TRUE(sink.Valid());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tier));
    sink.Apply(c.tier, &config.Profile(c.tier));
    ASSERT_TRUE(rig.Frame());
    const engine::GlFrameStats& frame = rig.Runner().Renderer().LastFrame();
    EXPECT_EQ(frame.sceneWidth, c.width);
    EXPECT_EQ(frame.sceneHeight, c.height);
    EXPECT_EQ(frame.shadowCascades, c.cascades);
    EXPECT_EQ(engine::RenderPipelineSettings::Active().shadowCascadeCount, 1);
    // Stretched over the whole window: the lit box shows where the camera puts it.
    const Vector3 top = engine::Camera::Main()->WorldToScreenPoint(Vector3(0, 1.0f, 0));
    const engine::Color32 box = rig.At(static_cast<int>(top.x), static_cast<int>(top.y));
    EXPECT_GT(box.r + box.g + box.b, 3 * 120) << "the box's lit top";
  }
  sink.Restore();
  EXPECT_FLOAT_EQ(engine::RenderPipelineSettings::Active().renderScale, 1.0f);
}

}  // namespace
