// The 3D object scaler's world-size limits, scale setters, sounds and bounding box, and the
// pinch view's line, texts and info box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/sensors/ObjectScaleSamples.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;

using ScaleScene = sensorstest::SensorScene;

// Tests the scaler and the pinch view in scenes built by name, with objects added by hand where a
// setup is missing a part or needs a special size. Spread leaves two fingers down, so a test can
// look at the state during a pinch and then play the lift itself. Direct calls to the setters and
// to the limit check cover values a pinch would hardly reach. Where a field must be set before a
// component sets itself up, the test fills in a template and instantiates it.
void ExpectVector(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// A unit box under a parent scaled by `frame`, at `local` scale, with a scaler beside its
// own scale component.
ObjectScaler3D& FramedBox(const Vector3& frame, const Vector3& local) {
  // World size is the parent's scale times the box's own, so the frame can push the box outside
  // the size limits while its local scale, the value being corrected, stays ordinary.
  engine::Object& parent = engine::Object::Create("Frame");
  parent.Transform().SetLocalScale(frame);
  engine::Object& box = engine::Object::Create("Boxed", parent.Transform());
  box.Transform().SetLocalScale(local);
  box.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
  box.AddComponent<engine::MeshRenderer>();
  box.AddComponent<ScaleInput>();
  // The scaler comes last, so the mesh, the renderer and the scale component are already on the
  // box when it is added.
  return box.AddComponent<ObjectScaler3D>();
}

// The fingers land 200 pixels apart and jump to the asked distance about the same centre, giving a
// scale factor of to / 200: 300 puts them at 490 and 790, a factor of 1.5. They are not lifted
// here; the caller must do that to end the pinch.
SampleScript Spread(float to) {
  const float h = to * 0.5f;
  return SampleScript().Down(0, {540, 360}).Down(1, {740, 360}).WaitFrames(1).Move(0, {640 - h, 360}).Move(1, {640 + h, 360}).WaitFrames(1);
}

// --- 3D object scaler ----------------------------------------------------------------------

TEST(ObjectScaler3DTest, APinchPlaysItsSoundsShowsTheBoxAndKeepsTheLastScale) {
  ScaleScene scene("ObjectScaler3D");
  auto& scaler = scene.Find<ObjectScaler3D>();
  ASSERT_NE(scaler.BoundingBox(), nullptr);
  EXPECT_FALSE(scaler.BoundingBox()->ActiveSelf()) << "hidden until a pinch";
  EXPECT_EQ(scaler.BoundingBox()->Transform().parent(), &scene.Named("ScalableObject")->Transform());
  scene.Play(Spread(300));
  EXPECT_TRUE(scaler.BoundingBox()->ActiveSelf());
  ExpectVector(scaler.BoundingBox()->Transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(scene.Probes().SoundCount("scale_start"), 1);
  EXPECT_EQ(scene.Probes().SoundCount("scale_end"), 0);
  // The kept scale is updated when the pinch ends, so it still reads 1 while the fingers hold the
  // object at 1.5.
  ExpectVector(scaler.LastValidScale(), Vector3(1, 1, 1));
  scene.Play(SampleScript().Up(0).Up(1).WaitFrames(2));
  EXPECT_FALSE(scaler.BoundingBox()->ActiveSelf());
  EXPECT_EQ(scene.Probes().SoundCount("scale_end"), 1);
  ExpectVector(scaler.LastValidScale(), Vector3(1.5f, 1.5f, 1.5f));
  // Goes back to the scale taken at setup, not to the one the last pinch left.
  scaler.ResetScale();
  ExpectVector(scene.Named("ScalableObject")->Transform().localScale(), Vector3(1, 1, 1));
  scene.ExpectClean();
}

TEST(ObjectScaler3DTest, SizeLimitsCorrectOnlyTheAxesOutsideThem) {
  struct Case {
    const char* what;
    Vector3 frame, local, corrected;
  };
  // A corrected axis is its local scale times limit / world size. In the last case the world sizes
  // are 0.01, 0.02 and 0.04, so 1 x 10, 2 x 5 and 4 x 2.5 all come to 10. A flat axis has world
  // size 0, and dividing by it would give no usable scale.
  const Case cases[] = {
      // World size 12 x 5 x 0.05 at local scale 2: x down to 10, z up to 0.1.
      {"too wide and too thin", {6, 2.5f, 0.025f}, {2, 2, 2}, {2.0f * 10 / 12, 2, 4}},
      {"inside the limits", {1, 1, 1}, {2, 3, 4}, {2, 3, 4}},
      {"a flat axis is left alone", {1, 0, 1}, {2, 2, 2}, {2, 2, 2}},
      {"too small everywhere", {0.01f, 0.01f, 0.01f}, {1, 2, 4}, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScaleScene scene("ObjectScaler3D");
    ObjectScaler3D& scaler = FramedBox(c.frame, c.local);
    engine::Transform& t = scaler.Transform();
    // Taken before the check, so that a write of the same values would show as well, which
    // comparing the scales cannot reveal.
    const auto stamp = t.ChangeStamp();
    scaler.ValidateScaleConstraints();
    ExpectVector(t.localScale(), c.corrected);
    if (c.local == c.corrected) {
      EXPECT_EQ(t.ChangeStamp(), stamp) << "nothing written";
    }
    // Guards the division by world size: a flat axis must not leave an infinity or a NaN in the
    // transform.
    EXPECT_TRUE(std::isfinite(t.localScale().x) && std::isfinite(t.localScale().y) && std::isfinite(t.localScale().z));
    scene.ExpectClean();
  }
}

TEST(ObjectScaler3DTest, SetScaleClampsEachAxis) {
  ScaleScene scene("ObjectScaler3D");
  auto& scaler = scene.Find<ObjectScaler3D>();
  engine::Transform& t = scene.Named("ScalableObject")->Transform();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vector3 asked, set;
  };
  // The limits here apply to the local scale, 0.1 to 10 on each axis by itself. Values that are
  // not finite go to the lower limit, so plus infinity ends at 0.1 and not at 10, unlike the large
  // but finite 20.
  for (const Case& c : {Case{{0.05f, 20, 1}, {0.1f, 10, 1}}, Case{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, Case{{3, 4, 5}, {3, 4, 5}},
                        Case{{std::nanf(""), inf, -inf}, {0.1f, 0.1f, 0.1f}}}) {
    scaler.SetScale(c.asked);
    ExpectVector(t.localScale(), c.set);
    // A setter updates the kept scale at once, with the clamped value and not the asked one.
    ExpectVector(scaler.LastValidScale(), c.set);
  }
  // Zero is raised to 0.1, which matters for later pinches: a scale of 0 times any ratio would
  // stay 0.
  scaler.SetUniformScale(0.0f);
  ExpectVector(t.localScale(), Vector3(0.1f, 0.1f, 0.1f));
}

TEST(ObjectScaler3DTest, WithoutItsScaleComponentOrRendererItStillSetsUp) {
  ScaleScene scene("ObjectScaler3D");
  engine::Object& o = engine::Object::Create("Bare");
  // A scale other than 1 lets the reset further down tell the scale taken at setup from a default.
  o.Transform().SetLocalScale({2, 2, 2});
  auto& scaler = o.AddComponent<ObjectScaler3D>();
  // Fields a scene would set before creation reach it through a template.
  engine::Object& proto = engine::Object::CreateTemplate("BareProto");
  auto& protoScaler = proto.AddComponent<ObjectScaler3D>();
  protoScaler._scaleStartSound = std::shared_ptr<engine::AudioClip>(engine::AudioClip::Create("s", 480, 1, 48000));
  protoScaler._boundingBoxPrefab = engine::Object::CreateTemplate("Box").GetHandle();
  // The clone carries the sound and the box template from the start, so setup sees them. Neither
  // the clone nor the bare object has a scale component.
  engine::Object& clone = engine::Object::Instantiate(proto);
  scene.Step();
  EXPECT_TRUE(scene.Errored("[ObjectScaler3D] ScaleInput component not found!"));
  EXPECT_FALSE(scaler.Enabled());
  // Without a renderer the world size is zero on each axis, so the limit check that follows treats
  // them all as flat and changes nothing.
  EXPECT_EQ(scaler.GetWorldSize(), Vector3());
  scaler.ValidateScaleConstraints();
  ExpectVector(o.Transform().localScale(), Vector3(2, 2, 2));
  scaler.ResetScale();
  ExpectVector(o.Transform().localScale(), Vector3(2, 2, 2));  // the original scale was still taken
  auto* cloned = clone.GetComponent<ObjectScaler3D>();
  ASSERT_NE(cloned, nullptr);
  // A missing scale component must not cut setup short before the sound and the box are prepared.
  EXPECT_NE(clone.GetComponent<engine::AudioSource>(), nullptr) << "the audio source is still added";
  ASSERT_NE(cloned->BoundingBox(), nullptr) << "and the box still made";
  EXPECT_FALSE(cloned->BoundingBox()->ActiveSelf());
}

// --- pinch view ----------------------------------------------------------------------------

TEST(ScaleVisualizerTest, APinchShowsTheLineBetweenTheFingersAndTheInfoBox) {
  ScaleScene scene("ScaleVisualizer");
  auto& view = scene.Find<ScaleVisualizer>();
  ASSERT_NE(view.Line(), nullptr);
  EXPECT_FALSE(view.Line()->Enabled());
  EXPECT_TRUE(view.InfoLines().empty()) << "no box before a pinch";
  // The distance goes from 200 to 400, hence a current scale of 2. The fingers are still down for
  // the checks that follow.
  scene.Play(Spread(400));
  EXPECT_TRUE(view.IsScaling());
  EXPECT_TRUE(view.Line()->Enabled());
  EXPECT_FLOAT_EQ(view.PinchDistance(), 400.0f);
  const std::vector<std::string> expected = {"<b>Scale Visualization</b>", "Current Scale: 2.000", "Delta Scale: 1.0000",
                                             "Pinch Distance: 400.0 px", "Fingers: 2"};
  EXPECT_EQ(view.InfoLines(), expected);
  // The line's ends are the fingers at depth 10 in front of the camera.
  const engine::Camera& camera = scene.Context().Camera();
  // The fingers end at 640 - 200 = 440 and 640 + 200 = 840. The third coordinate is the distance
  // from the camera, not a world z.
  ExpectVector(view.Line()->GetPosition(0), camera.ScreenToWorldPoint(Vector3(440, 360, 10)));
  ExpectVector(view.Line()->GetPosition(1), camera.ScreenToWorldPoint(Vector3(840, 360, 10)));
  EXPECT_EQ(view.Line()->style.startWidth, 0.05f);
  EXPECT_EQ(view.Line()->style.startColor, engine::Color(0, 1, 0, 1));

  // Toggling works in the middle of a pinch: the line goes and returns at once, with no new touch
  // event between.
  view.TogglePinchLine();
  EXPECT_FALSE(view.Line()->Enabled());
  view.TogglePinchLine();
  EXPECT_TRUE(view.Line()->Enabled());
  view.ToggleInfoText();
  EXPECT_TRUE(view.InfoLines().empty());
  view.ToggleInfoText();

  scene.Play(SampleScript().Up(0).Up(1).WaitFrames(2));
  EXPECT_FALSE(view.IsScaling());
  EXPECT_FALSE(view.Line()->Enabled());
  EXPECT_TRUE(view.InfoLines().empty());
  // Reading the distance after the lift must not fail or fall to 0; the last pair of positions
  // still answers.
  EXPECT_FLOAT_EQ(view.PinchDistance(), 400.0f) << "without fingers the positions stay";
  scene.ExpectClean();
}

TEST(ScaleVisualizerTest, LineAndBoxSettings) {
  ScaleScene scene("ScaleVisualizer");
  auto& view = scene.Find<ScaleVisualizer>();
  // A line is the font size plus 5, here 21 for size 16. With size 20 further down it is 25,
  // giving 5 x 25 + 20 = 145.
  EXPECT_EQ(view.InfoBoxHeight(), 125.0f) << "5 x 21 + 20 with the default font size";
  EXPECT_EQ(view.Style().fontSize, 16);
  EXPECT_TRUE(view.Style().bold);

  const engine::Color red(1, 0, 0, 1);
  view.SetLineColor(red);
  EXPECT_EQ(view.Line()->style.startColor, red);
  EXPECT_EQ(view.Line()->style.endColor, red);
  ASSERT_NE(view.Line()->SharedMaterial(), nullptr);
  // The colour has to reach the material as well as both ends of the line's style.
  EXPECT_EQ(view.Line()->SharedMaterial()->GetColor("_Color"), red);

  // Made with the line off: there is no line, and toggling only flips the flag.
  engine::Object& proto = engine::Object::CreateTemplate("NoLineProto");
  proto.AddComponent<ScaleInput>();
  auto& protoView = proto.AddComponent<ScaleVisualizer>();
  // Set on the template because the line is made during setup; clearing the flag on a finished
  // view would come too late to prevent it.
  protoView._showPinchLine = false;
  protoView._fontSize = 20;
  engine::Object& clone = engine::Object::Instantiate(proto);
  auto& noLine = *clone.GetComponent<ScaleVisualizer>();
  EXPECT_EQ(noLine.Line(), nullptr);
  // Turning the flag on later does not create the missing line, so code that uses Line() must
  // allow for null even when the flag is set.
  noLine.TogglePinchLine();
  EXPECT_EQ(noLine.Line(), nullptr);
  EXPECT_TRUE(noLine._showPinchLine);
  EXPECT_EQ(clone.GetComponent<engine::LineRenderer>(), nullptr);
  EXPECT_EQ(noLine.InfoBoxHeight(), 145.0f);
  EXPECT_EQ(noLine.Style().fontSize, 20);
}

TEST(ScaleVisualizerTest, WithoutItsScaleComponentItLogsAndStillMakesItsLine) {
  ScaleScene scene("ScaleVisualizer");
  engine::Object& o = engine::Object::Create("Bare");
  auto& view = o.AddComponent<ScaleVisualizer>();
  scene.Step();
  EXPECT_TRUE(scene.Errored("[ScaleVisualizer] ScaleInput component not found!"));
  EXPECT_FALSE(view.Enabled());
  // The view disables itself, yet its line exists, so setup carries on past the missing component.
  EXPECT_NE(view.Line(), nullptr);
}

}  // namespace
