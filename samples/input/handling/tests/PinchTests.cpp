// The pinch samples: limits and compounding of the image zoom, the photo's zoom about the
// pinch centre, the map camera's size and bounds, and the debug panel's texts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "samples/input/handling/PinchSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// Makes the data for a direct handler call. The scale is relative to the start of the pinch, so 1
// means no change, and the default centre is the middle of the screen.
std::shared_ptr<PinchData> Pinch(float scale, Vector2 centre = {640, 360}) {
  auto d = std::make_shared<PinchData>();
  d->PinchScale = scale;
  d->CenterPosition = centre;
  return d;
}

// The result is the starting scale times the pinch, held between 0.5 and 5: 3 x 2 = 6 becomes 5,
// 0.8 x 0.5 = 0.4 becomes 0.5, and 2 x 0 becomes 0.5. A pinch that is not a number leaves the
// scale at 1, since clamping alone could let it through.
TEST(BasicPinchZoomTest, TheScaleIsCappedAndMeasuredFromThePinchStart) {
  struct Case {
    float start, pinch, result;
  };
  for (const Case& c : {Case{3, 2, 5}, Case{0.8f, 0.5f, 0.5f}, Case{1, 1.5f, 1.5f}, Case{2, 0, 0.5f},
                        Case{1, std::numeric_limits<float>::quiet_NaN(), 1}}) {
    SCOPED_TRACE(c.start * 10 + c.pinch);
    Scene scene("BasicPinchZoom");
    auto& zoom = scene.Find<BasicPinchZoom>();
    // The scale must be in place before the pinch starts, because the start captures it as the
    // base for the updates that follow.
    zoom.Owner().Transform().SetLocalScale({c.start, c.start, c.start});
    zoom.OnPinchStart(Pinch(1));
    // A half-way update comes first to expose compounding. For a start of 1 and a pinch of 1.5 it
    // sets 0.75; the next update must give 1.5, whereas building on the last update would give
    // 1.125.
    zoom.OnPinchUpdate(Pinch(c.pinch * 0.5f));
    zoom.OnPinchUpdate(Pinch(c.pinch));  // from the captured start, not the last update
    EXPECT_EQ(zoom.Owner().Transform().localScale(), Vector3(c.result, c.result, c.result));
    EXPECT_EQ(scene.Probes().Text("ZoomText"), engine::Format("Zoom: {0:F2}x", c.result));
  }
}

// Each pinch start captures the scale left by the pinch before, so two pinches of 1.5 give 1.5 x
// 1.5 = 2.25.
TEST(BasicPinchZoomTest, ConsecutivePinchesCompoundAndTheResetReturnsToOne) {
  Scene scene("BasicPinchZoom");
  auto& zoom = scene.Find<BasicPinchZoom>();
  for (int i = 0; i < 2; ++i) {
    zoom.OnPinchStart(Pinch(1));
    zoom.OnPinchUpdate(Pinch(1.5f));
  }
  EXPECT_FLOAT_EQ(zoom.Owner().Transform().localScale().x, 2.25f);
  // The reset is called by its operation name rather than through the method, so this also covers
  // the link between the two.
  scene.Run().Context().CallOperation("reset");
  EXPECT_EQ(zoom.Owner().Transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(scene.Probes().Text("ZoomText"), "Zoom: 1.00x");
}

// With smoothing on, an update only sets the target and the frames move the scale toward it, so
// the readout still shows 1.00 straight after the update.
TEST(BasicPinchZoomTest, SmoothingApproachesTheTargetAndSnapsWithinAHundredth) {
  Scene scene("BasicPinchZoom");
  auto& zoom = scene.Find<BasicPinchZoom>();
  zoom._smoothSpeed = 10.0f;
  zoom.OnPinchStart(Pinch(1));
  zoom.OnPinchUpdate(Pinch(2));
  EXPECT_EQ(scene.Probes().Text("ZoomText"), "Zoom: 1.00x") << "the readout shows the scale, not the target";
  EXPECT_TRUE(zoom.IsSmoothing());
  scene.Step();
  // One frame covers speed times frame time of the remaining gap: 10 / 60 = 1/6 of the way from 1
  // to 2.
  EXPECT_NEAR(zoom.Owner().Transform().localScale().x, 1.0f + 1.0f / 6.0f, 1e-4f);
  // Each frame leaves 5/6 of the gap, so it drops below 0.01 after about 26 frames, well within
  // this second. Shrinking by a fraction would never end by itself; the exact comparison with 2
  // relies on the final snap.
  scene.Seconds(1.0f);
  EXPECT_FALSE(zoom.IsSmoothing());
  EXPECT_EQ(zoom.Owner().Transform().localScale(), Vector3(2, 2, 2));
  // The reset takes the smoothed path too: it sets a target of 1 and lets the frames get there.
  zoom.ResetZoom();
  EXPECT_TRUE(zoom.IsSmoothing());
  scene.Seconds(1.0f);
  EXPECT_EQ(zoom.Owner().Transform().localScale(), Vector3(1, 1, 1));
}

// The point under the pinch centre has to stay put. With p the photo's position, c the centre in
// viewport coordinates and k the scale applied, the photo moves to c + (p - c) x k. In the capped
// case c is (-100, 0) and k is 3 rather than 5, so x becomes -100 + 100 x 3 = 200; using the
// uncapped 5 would give 400.
TEST(PhotoGalleryZoomTest, ThePhotoScalesAboutThePinchCentre) {
  struct Case {
    const char* name;
    Vector2 photoAt, centre;
    float scale;
    Vector2 after;
  };
  // Screen (640, 360) is the viewport's centre, its local (0, 0).
  const std::vector<Case> cases = {
      {"centre on the photo's own position: no move", {100, 50}, {740, 410}, 2, {100, 50}},
      {"centre at the viewport's middle: away from it", {100, 50}, {640, 360}, 2, {200, 100}},
      {"capped at three", {0, 0}, {540, 360}, 5, {200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene("PhotoGalleryZoom");
    auto& g = scene.Find<PhotoGalleryZoom>();
    auto* photo = g.Owner().GetComponent<engine::UiRect>();
    // The photo is placed before the pinch starts, so the whole pinch works from this position.
    photo->SetAnchoredPosition(c.photoAt);
    g.OnPinchStart(Pinch(1));
    g.OnPinchUpdate(Pinch(c.scale, c.centre));
    EXPECT_NEAR(Vector2::Distance(photo->anchoredPosition(), c.after), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(photo->Transform().localScale().x, std::min(c.scale, 3.0f));
  }
}

// The scroll view may pan only while the photo is zoomed in: it starts disabled, a release at
// scale 2 enables it, and a release back at 1 disables it again.
TEST(PhotoGalleryZoomTest, AReleaseAtOneResetsAndAReleaseZoomedInHandsOverPanning) {
  Scene scene("PhotoGalleryZoom");
  auto& g = scene.Find<PhotoGalleryZoom>();
  auto* photo = g.Owner().GetComponent<engine::UiRect>();
  EXPECT_FALSE(g._scrollRect->Enabled());
  g.OnPinchStart(Pinch(1));
  g.OnPinchUpdate(Pinch(2, {700, 400}));
  g.OnPinchEnd(Pinch(2));
  EXPECT_TRUE(g._scrollRect->Enabled());
  // The pivot is moved off centre so that the later check can tell a real reset from a pivot that
  // was never changed.
  photo->SetPivot({0.2f, 0.7f});
  g.OnPinchStart(Pinch(1));
  // The second pinch starts from scale 2, so 2 x 0.5 = 1 brings the photo back to its original
  // size, and the release then clears position and pivot as well.
  g.OnPinchUpdate(Pinch(0.5f, {700, 400}));
  g.OnPinchEnd(Pinch(0.5f));
  EXPECT_EQ(photo->Transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(photo->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(photo->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_FALSE(g._scrollRect->Enabled());
  photo->Transform().SetLocalScale({0, 0, 0});  // a photo captured at zero never moves to infinity
  g.OnPinchStart(Pinch(1));
  g.OnPinchUpdate(Pinch(2, {700, 400}));
  scene.Step();
  scene.ExpectClean();
}

// The camera starts at size 10 and the size is divided by the pinch, so spreading the fingers
// shows less of the map. 10 / 4 = 2.5 is raised to the lower limit of 5, 10 / 0.5 gives 20, and a
// pinch of 0 yields the upper limit of 30 instead of a division by zero.
TEST(StrategyMapZoomTest, TheTargetSizeIsTheStartSizeOverThePinchWithinLimits) {
  struct Case {
    float pinch, target;
  };
  for (const Case& c : {Case{4, 5}, Case{1.0f / 3.0f, 30}, Case{2, 5}, Case{0.5f, 20}, Case{0, 30}}) {
    SCOPED_TRACE(c.pinch);
    Scene scene("StrategyMapZoom");
    auto& map = scene.Find<StrategyMapZoom>();
    // Zero speed applies the target in the same call, so the camera can be checked without
    // stepping any frames.
    map._smoothSpeed = 0.0f;
    map.OnPinchStart(Pinch(1));
    map.OnPinchUpdate(Pinch(c.pinch));
    EXPECT_FLOAT_EQ(map.TargetOrthoSize(), c.target);
    EXPECT_FLOAT_EQ(scene.Context().Camera().orthographicSize, c.target);
  }
}

// What is clamped is the edge of the view, not the camera's centre. At size 10 and aspect 2 the
// view reaches 20 units sideways and 10 in z, so on a map from -50 to 50 the centre may go to 30
// in x and 40 in z. The height is left alone.
TEST(StrategyMapZoomTest, TheViewStaysInsideTheMap) {
  Scene scene("StrategyMapZoom");
  auto& map = scene.Find<StrategyMapZoom>();
  engine::Camera& camera = scene.Context().Camera();
  camera.SetAspect(2.0f);
  camera.orthographicSize = 10.0f;
  struct Case {
    Vector3 at, clamped;
  };
  for (const Case& c : {Case{{100, 20, 100}, {30, 20, 40}}, Case{{-45, 20, -45}, {-30, 20, -40}}, Case{{5, 20, -3}, {5, 20, -3}}}) {
    camera.Transform().SetPosition(c.at);
    map.ClampCameraPosition();
    EXPECT_EQ(camera.Transform().position(), c.clamped);
  }
  // At size 30 the half width is 60, so the limits cross: the lower is -50 + 60 = 10 and the upper
  // is 50 - 60 = -10. The half height of 30 still fits, so z stays at 0.
  camera.orthographicSize = 30.0f;  // wider than the map: the lower limit wins
  camera.Transform().SetPosition({0, 20, 0});
  map.ClampCameraPosition();
  EXPECT_EQ(camera.Transform().position(), Vector3(10, 20, 0));
}

// The panel is driven through start, update and end in turn, because each step rewrites only some
// of the texts and the others keep what they last showed.
TEST(PinchDebugVisualizerTest, TheTextsFollowThePinch) {
  Scene scene("PinchDebug");
  auto& panel = scene.Find<PinchDebugVisualizer>();
  EXPECT_EQ(scene.Probes().Text("StatusText"), "Status: Chờ pinch gesture...");
  EXPECT_EQ(scene.Probes().Text("ScaleText"), "Scale: 1.000 (Normal)");
  auto d = Pinch(1.5f);
  d->CurrentDistance = 300;
  d->StartDistance = 200;
  d->DeltaPinch = 12.34f;
  // The sign of the velocity only selects the arrow and the word. The number is printed as a
  // magnitude without decimals, so -740.4 reads 740.
  d->Velocity = -740.4f;
  panel.OnPinchStart(Pinch(1));
  EXPECT_EQ(scene.Probes().Text("StatusText"), "Status: Pinch bắt đầu");
  EXPECT_EQ(scene.Probes().Text("ScaleText"), "Scale: 1.000 (Normal)");
  panel.OnPinchUpdate(d);
  EXPECT_EQ(scene.Probes().Text("StatusText"), "Status: Đang pinch");
  EXPECT_EQ(scene.Probes().Text("ScaleText"), "Scale: 1.500 (Zoom Out)");
  EXPECT_EQ(scene.Probes().Text("DistanceText"), "Distance: 300.0px\nStart: 200.0px\nDelta: 12.3px");
  EXPECT_EQ(scene.Probes().Text("VelocityText"), "Velocity: 740 px/s ↓ Contracting");
  d->PinchScale = 0.25f;
  d->Velocity = 80;
  panel.OnPinchUpdate(d);
  EXPECT_EQ(scene.Probes().Text("ScaleText"), "Scale: 0.250 (Zoom In)");
  EXPECT_EQ(scene.Probes().Text("VelocityText"), "Velocity: 80 px/s ↑ Expanding");
  // The end is given a scale of 0.5 but the text returns to 1.000, so the last scale is discarded
  // rather than displayed.
  panel.OnPinchEnd(Pinch(0.5f));
  EXPECT_FALSE(panel.IsPinching());
  EXPECT_EQ(scene.Probes().Text("StatusText"), "Status: Pinch kết thúc");
  EXPECT_EQ(scene.Probes().Text("ScaleText"), "Scale: 1.000 (Normal)");
  EXPECT_EQ(scene.Probes().Text("VelocityText"), "Velocity: 80 px/s ↑ Expanding") << "kept after the end";
}

}  // namespace
