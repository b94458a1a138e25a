/*
 * Drives the screen anchor with a fake camera framing that sits on the same object as the camera.
 * A test sets the fake's fields of view and calls Apply, which updates the camera and raises
 * FramingChanged; the anchor answers by moving the cannon and, when the layout changed, by handing
 * over a new foreground and asking for a solve. That solve raises the event again from inside the
 * handler. The cannon has to be placed and bound before Initialize, which captures its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/devices/Screen.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/ICameraFramingPose.h"
#include "gameplay/cannon/CannonScreenAnchor.h"
#include "gameplay/cannon/tests/CannonTestScene.h"

namespace {

using namespace cannon_test;
using Quorvel::Feel::ForegroundAnchor;
using Quorvel::Gameplay::CannonScreenAnchor;

// The camera framing as the anchor sees it: fields of view the test sets, a solve that
// applies the base field of view to the camera and raises FramingChanged from inside.
class FakeFraming : public engine::Component, public Quorvel::Feel::ICameraFraming, public Quorvel::Feel::ICameraFramingPose {
 public:
  // baseFov is what the camera shows, and the cannon's depth follows it. The layout scale comes
  // from the other two, tan(layoutFov / 2) / tan(neutralFov / 2), so equal values give 1.
  float baseFov = 40, neutralFov = 40, layoutFov = 40;
  int solves = 0, setForegrounds = 0, clears = 0;
  bool throwOnSolve = false;
  ForegroundAnchor foreground;

  // ICameraFraming
  float BaseVerticalFov() const override { return baseFov; }
  float RenderVerticalFov() const override { return baseFov; }
  float MaxRenderVerticalFov() const override { return baseFov; }
  float BaseHorizontalFov() const override { return baseFov; }
  float Aspect() const override { return 0.5f; }
  Quorvel::Feel::SafeFrame Safe() const override { return Quorvel::Feel::SafeFrame::Full; }
  engine::Event<>& FramingChanged() override { return changed; }
  void SetFocus(const engine::Bounds&) override {}
  void SetFocus(const engine::Bounds&, float) override {}
  void SetFocus(const engine::Bounds&, float, const Quorvel::Feel::StageFooting&) override {}
  void ClearFocus() override {}
  void MarkDirty() override {}
  void SolveNow() override {
    // Counted before the throw, so a failed solve is included in the number.
    ++solves;
    if (throwOnSolve) throw std::runtime_error("solve failed");
    Apply();
  }

  // ICameraFramingPose
  Vector3 RestPosition() const override { return Transform().position(); }
  Quaternion RestRotation() const override { return Transform().rotation(); }
  float NeutralVerticalFov() const override { return neutralFov; }
  float ForegroundLayoutVerticalFov() const override { return layoutFov; }
  void SetForeground(const ForegroundAnchor& anchor) override {
    ++setForegrounds;
    foreground = anchor;
  }
  void ClearForeground() override {
    ++clears;
    foreground = ForegroundAnchor::None;
  }

  // The framing solved anew (a device or stage change): the camera shows the base view.
  void Apply() {
    // The camera is updated before the event, so that a handler that reads it sees the new view.
    GetComponent<engine::Camera>()->fieldOfView = baseFov;
    changed.Invoke();
  }

  engine::Event<> changed;
};

class AnchorTest : public CannonScene {
 protected:
  AnchorTest() {
    // 1000 by 2000 matches the fake's Aspect of 0.5. The size is static state of the engine, hence
    // the Reset in the destructor.
    engine::Screen::SetSize(1000, 2000);
    Object& c = Object::Create("Camera");
    c.SetTag("MainCamera");
    c.Transform().SetPosition(Vector3(0, 6, -12));
    c.Transform().SetRotation(Quaternion::Euler(15, 0, 0));
    camera = &c.AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    framing = &c.AddComponent<FakeFraming>();
  }
  ~AnchorTest() override { engine::Screen::Reset(); }

  Cannon& PlacedCannon() {
    Cannon& cannon = MakeCannon();
    cannon.Transform().SetPosition(Vector3(0.5f, 1.0f, -4.0f));
    // MakeCannon has already bound the cannon at the origin; binding again after the move makes
    // the new position its rest.
    cannon.Bind(pools.get(), &bus, nullptr);
    return cannon;
  }
  // The viewport point of a world point, and the screen height of a unit rod standing there.
  Vector3 Viewport(const Vector3& p) const { return camera->WorldToViewportPoint(p); }
  // The rod follows the camera's up axis, so it stands parallel to the image and its height is 1 /
  // (2 * depth * tan(fov / 2)). A constant result means that depth and field of view balance out.
  float ApparentSize(const Vector3& p) const {
    return Viewport(Vector3(p + camera->Transform().up() * 0.5f)).y - Viewport(Vector3(p - camera->Transform().up() * 0.5f)).y;
  }

  engine::Camera* camera = nullptr;
  FakeFraming* framing = nullptr;
};

TEST_F(AnchorTest, EqualFieldsOfViewKeepTheAuthoredPlace) {
  Cannon& cannon = PlacedCannon();
  const Vector3 authored = cannon.RestPosition();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.Initialize(camera);
  EXPECT_FLOAT_EQ(anchor.LayoutScale(), 1.0f);
  EXPECT_EQ(anchor.Anchor().LocalPosition, anchor.AuthoredAnchor().LocalPosition);
  EXPECT_TRUE(framing->foreground.IsSet) << "handed to the framing";
  EXPECT_NEAR(Vector3::Distance(framing->foreground.ProbeWorldOffset,
                                Vector3(cannon.MuzzlePosition() - cannon.RestPosition())), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(framing->foreground.MinProbeWorldY, 0.8f);
  EXPECT_NEAR(Vector3::Distance(cannon.RestPosition(), authored), 0.0f, 1e-4f);
}

TEST_F(AnchorTest, TheCannonKeepsItsScreenPlaceAndSizeAsTheViewWidens) {
  Cannon& cannon = PlacedCannon();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.Initialize(camera);
  const Vector3 before = Viewport(cannon.RestPosition());
  const float size = ApparentSize(cannon.RestPosition());
  const Vector3 local = camera->Transform().InverseTransformPoint(cannon.RestPosition());

  // Wider, narrower, wider again, each compared with the state before the loop, so that errors
  // adding up from one placement to the next would show. At 55 degrees k is 0.364 / 0.521 = 0.70:
  // the cannon comes closer by as much as the view widens.
  for (float fov : {55.0f, 30.0f, 70.0f}) {
    framing->baseFov = fov;
    framing->Apply();
    const Vector3 now = Viewport(cannon.RestPosition());
    EXPECT_NEAR(now.x, before.x, 1e-4f) << fov;
    EXPECT_NEAR(now.y, before.y, 1e-4f) << fov;
    EXPECT_NEAR(ApparentSize(cannon.RestPosition()), size, 1e-4f) << fov;
    const Vector3 placed = camera->Transform().InverseTransformPoint(cannon.RestPosition());
    const float k = std::tan(40 * engine::Deg2Rad / 2) / std::tan(fov * engine::Deg2Rad / 2);
    EXPECT_NEAR(placed.x, local.x, 1e-4f) << "sideways and vertical camera-space offsets stay";
    EXPECT_NEAR(placed.y, local.y, 1e-4f);
    EXPECT_NEAR(placed.z, local.z * k, 1e-4f) << "the depth scales by the half-angle tangents";
    EXPECT_NEAR(anchor.PlacedDepthScale(), k, 1e-5f);
  }
  EXPECT_EQ(framing->solves, 0) << "the layout never changed";
}

TEST_F(AnchorTest, ALayoutChangeIsHandedToTheFramingAndSolvedOnce) {
  Cannon& cannon = PlacedCannon();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.Initialize(camera);
  const int handed = framing->setForegrounds;
  const float authoredDepth = anchor.AuthoredAnchor().LocalPosition.z;

  // Changes the scale by about 3e-7, so neither a new foreground nor a solve may follow.
  framing->layoutFov = 40.00001f;  // within 1e-4 of the same layout scale
  framing->Apply();
  EXPECT_EQ(framing->setForegrounds, handed);
  EXPECT_EQ(framing->solves, 0);

  framing->layoutFov = 50;
  framing->Apply();
  // 0.466 / 0.364 = 1.28: the wider layout moves the cannon away from the camera by that factor.
  const float k = std::tan(50 * engine::Deg2Rad / 2) / std::tan(40 * engine::Deg2Rad / 2);
  EXPECT_NEAR(anchor.LayoutScale(), k, 1e-5f);
  EXPECT_NEAR(framing->foreground.LocalPosition.z, authoredDepth * k, 1e-4f);
  EXPECT_EQ(framing->setForegrounds, handed + 1);
  EXPECT_EQ(framing->solves, 1) << "the solve's own change event does not solve again";
  const Vector3 placed = camera->Transform().InverseTransformPoint(cannon.RestPosition());
  EXPECT_NEAR(placed.z, authoredDepth * k, 1e-4f);

  framing->layoutFov = 60;
  // If the exception left the anchor marked as solving, the next change would be taken for a
  // nested event and ignored. The solves for 50, the failed 60 and 45 add up to the 3 expected
  // below.
  framing->throwOnSolve = true;
  EXPECT_THROW(framing->Apply(), std::runtime_error) << "a failing solve propagates";
  framing->throwOnSolve = false;
  framing->layoutFov = 45;
  framing->Apply();
  EXPECT_EQ(framing->solves, 3) << "and the anchor solves again afterwards";
}

TEST_F(AnchorTest, DisablingClearsTheForegroundAndEnablingResendsItWithoutACapture) {
  Cannon& cannon = PlacedCannon();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.Initialize(camera);
  framing->baseFov = 60;
  framing->Apply();
  const ForegroundAnchor authored = anchor.AuthoredAnchor();
  anchor.SetEnabled(false);
  EXPECT_EQ(framing->clears, 1);
  EXPECT_FALSE(framing->foreground.IsSet);
  EXPECT_FALSE(anchor.IsSubscribed());
  // The anchor no longer listens, so the cannon stays at the depth for 60 degrees while the view
  // goes back to 40. That gap is what enabling has to close.
  framing->baseFov = 40;
  framing->Apply();
  const Vector3 unfollowed = cannon.RestPosition();
  // A capture at this point would take the displaced cannon for the authored one.
  anchor.SetEnabled(true);
  EXPECT_TRUE(framing->foreground.IsSet);
  EXPECT_EQ(anchor.AuthoredAnchor().LocalPosition, authored.LocalPosition) << "no new capture";
  EXPECT_GT(Vector3::Distance(cannon.RestPosition(), unfollowed), 1e-3f) << "enabling follows at once";
}

TEST_F(AnchorTest, RefreshProbeMeasuresTheMuzzleAgain) {
  Cannon& cannon = PlacedCannon();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.muzzleFloorY = 1.25f;
  anchor.Initialize(camera);
  // Doubling the rig moves the muzzle relative to the rest, so the offset measured in Initialize
  // no longer fits.
  cannon.SetRigScale(2.0f);
  anchor.RefreshProbe();
  EXPECT_NEAR(Vector3::Distance(framing->foreground.ProbeWorldOffset,
                                Vector3(cannon.MuzzlePosition() - cannon.RestPosition())), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(framing->foreground.MinProbeWorldY, 1.25f);
  EXPECT_FLOAT_EQ(anchor.MuzzleFloorY(), 1.25f);
}

TEST_F(AnchorTest, WithoutAFramingTheCannonStaysWhereItWasAuthored) {
  Object::Destroy(*framing);
  // The destruction takes effect during this step, so the anchor finds no framing when it
  // initializes. The fixture's framing pointer must not be used from here on.
  rt.Step(0.02);
  Cannon& cannon = PlacedCannon();
  const Vector3 authored = cannon.RestPosition();
  CannonScreenAnchor& anchor = cannon.Owner().AddComponent<CannonScreenAnchor>();
  anchor.Initialize(camera);
  EXPECT_FALSE(anchor.IsCaptured());
  EXPECT_EQ(cannon.RestPosition(), authored);
}

}  // namespace
