// The pinch samples: the model viewer, the card zoom, the image viewer and the map. Two
// fingers are held on the screen and the pinch component's scale is set, so its next frame
// raises the scale the tables ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiScrollRect.h"
#include "input/controls/UIPinchHandler.h"
#include "samples/input/manipulation/Pinch3DModelViewer.h"
#include "samples/input/manipulation/PinchCardZoom.h"
#include "samples/input/manipulation/PinchImageViewer.h"
#include "samples/input/manipulation/PinchMapZoom.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

using CoreModules::InputManagerSystem::UI::UIPinchHandler;
using namespace CoreModules::InputManagerSystem::Examples;

// The pinch pointer is null until OpenScene has run, so a test calls that before HoldTwoFingers
// and Zoom.
class PinchScene : public manipulationtest::SceneTest {
 protected:
  void OpenScene(std::string_view name) {
    Open(name);
    Step();
    pinch = &Get<UIPinchHandler>();
  }
  // The fingers come down 200 apart and stay down after the script ends, which keeps the pinch
  // running across later steps until Lift.
  void HoldTwoFingers() { Play(Samples::SampleScript().Down(0, {540, 360}).Down(1, {740, 360})); }
  // The extra frame lets the component notice that the fingers are gone and raise the end of the
  // pinch.
  void Lift() { Play(Samples::SampleScript().Up(0).Up(1).WaitFrames(1)); }
  // The pinch's next frame reports `scale` (the fingers stand still).
  void Zoom(float scale) {
    pinch->SetScale(scale);
    Step();
  }
  UIPinchHandler* pinch = nullptr;
};

// ---- model viewer ----

TEST_F(PinchScene, ModelViewerScaleSetsDistanceFieldOfViewAndLight) {
  OpenScene("Pinch3DModelViewer");
  auto& viewer = Get<Pinch3DModelViewer>();
  const engine::Camera& cam = *viewer._previewCamera.Get();
  const engine::Light& light = *viewer._mainLight.Get();
  HoldTwoFingers();
  struct Case {
    float scale, distance, fov, intensity;
  };
  // The distances follow 5 / scale: 5 / 2.5 = 2 and 5 / 0.5 = 10, while 5 / 4 = 1.25 is held at 2.
  // View angle and light run linearly between distances 2 and 10: at 5, 3/8 of the way, they are
  // 30 + 11.25 and 1.2 - 0.15.
  for (const Case& c : std::vector<Case>{{1, 5, 41.25f, 1.05f}, {2.5f, 2, 30, 1.2f}, {0.5f, 10, 60, 0.8f}, {4, 2, 30, 1.2f}}) {
    SCOPED_TRACE(c.scale);
    Zoom(c.scale);
    EXPECT_NEAR(viewer.CurrentDistance(), c.distance, 1e-4f);
    // Measures where the camera really stands, so a stored distance that was never applied would
    // fail.
    EXPECT_NEAR(engine::Vector3::Distance(cam.Transform().position(), viewer._modelPivot->Transform().position()),
                c.distance, 1e-4f);
    EXPECT_NEAR(cam.fieldOfView, c.fov, 1e-4f);
    EXPECT_NEAR(light.intensity, c.intensity, 1e-4f);
  }
}

TEST_F(PinchScene, ModelViewerTurnsTheModelOnlyWhileNoPinchRuns) {
  OpenScene("Pinch3DModelViewer");
  auto& viewer = Get<Pinch3DModelViewer>();
  engine::Transform& model = viewer._model->Transform();
  auto yaw = [&] { return model.eulerAngles().y; };
  const float start = yaw();
  Seconds(0.5f);
  EXPECT_NEAR(yaw() - start, 15.0f, 0.01f);  // 30 degrees a second
  HoldTwoFingers();
  const float held = yaw();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(yaw(), held);
  Lift();
  Seconds(0.5f);
  // Only a lower bound, because the frames played by Lift may already turn the model a little
  // beyond the half second's 15 degrees.
  EXPECT_GT(yaw(), held + 14.0f);
}

TEST_F(PinchScene, ModelViewerFocusKeepsTheDistanceWhenGivenNone) {
  OpenScene("Pinch3DModelViewer");
  auto& viewer = Get<Pinch3DModelViewer>();
  // A negative distance stands for none given: the camera keeps its 5 units while the pivot moves
  // to the new point.
  viewer.FocusOnPoint({1, 2, 0}, -1);
  const engine::Vector3 camera = viewer._previewCamera->Transform().position();
  EXPECT_NEAR(engine::Vector3::Distance(camera, {1, 2, 0}), 5.0f, 1e-4f);
  EXPECT_NEAR(engine::Vector3::Distance(viewer._modelPivot->Transform().position(), {1, 2, 0}), 0.0f, 1e-5f);
  viewer.FocusOnPoint({1, 2, 0}, 3);
  EXPECT_NEAR(engine::Vector3::Distance(viewer._previewCamera->Transform().position(), {1, 2, 0}), 3.0f, 1e-4f);
}

TEST_F(PinchScene, ModelViewerNewModelReplacesTheOldAndFramesItsBounds) {
  OpenScene("Pinch3DModelViewer");
  auto& viewer = Get<Pinch3DModelViewer>();
  // Keeps a handle to the old model, as the viewer's own field is about to be overwritten. The
  // frame after SetModel gives the destruction time to take effect.
  const engine::Handle<engine::Object> old = viewer._model;
  engine::Object& next = engine::Object::Create("NextModel");
  next.Transform().SetPosition({1, 0, 0});
  viewer.SetModel(next.GetHandle());
  Step();
  EXPECT_FALSE(old.IsAlive());
  // No renderer: a box of no size at the model; twice its diagonal (0) is held at the nearest distance.
  EXPECT_NEAR(engine::Vector3::Distance(viewer._modelPivot->Transform().position(), {1, 0, 0}), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(viewer._defaultDistance, 2.0f);
  EXPECT_FLOAT_EQ(viewer.CurrentDistance(), 2.0f);
  // A new model brings the default view angle of 45, not the 30 that a pinch to distance 2 would
  // give.
  EXPECT_FLOAT_EQ(viewer._previewCamera->fieldOfView, 45.0f);
  // An empty handle is accepted and leaves the viewer without a model.
  viewer.SetModel({});
  EXPECT_FALSE(viewer._model);
}

// ---- card zoom ----

TEST_F(PinchScene, CardThresholdsSwitchPanelsAndArtOnceEach) {
  OpenScene("PinchCardZoom");
  auto& card = Get<PinchCardZoom>();
  HoldTwoFingers();
  struct Case {
    float zoom;
    bool details, stats, highRes;
    int vibrations;
  };
  // The rows depend on their order. Details show from 1.5, statistics and the large art from 2.0,
  // both bounds included. The vibration count runs on: one at 1.5, one more when 2.0 is reached
  // from 1.49, although that step crosses both thresholds, and none on the way down or while
  // staying above.
  const std::vector<Case> cases = {{1.49f, false, false, false, 0}, {1.5f, true, false, false, 1},
                                   {1.49f, false, false, false, 1}, {2.0f, true, true, true, 2},
                                   {2.2f, true, true, true, 2},     {2.1f, true, true, true, 2},
                                   {1.99f, true, false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    Zoom(c.zoom);
    EXPECT_EQ(card.DetailsVisible(), c.details);
    EXPECT_EQ(card.StatsVisible(), c.stats);
    EXPECT_EQ(card.IsHighRes(), c.highRes);
    EXPECT_EQ(card._cardImage->sprite, c.highRes ? "card_dragon_large" : "card_dragon");
    EXPECT_EQ(Vibrations(), c.vibrations);
  }
  // The sound goes with the details appearing, which happens twice in the table.
  EXPECT_EQ(Sounds("card_reveal"), 2);
}

TEST_F(PinchScene, CardLabelsGrowWithTheZoomUpToOneAndAHalf) {
  OpenScene("PinchCardZoom");
  auto& card = Get<PinchCardZoom>();
  // The component's own sizes (the scene sets smaller ones that fit its card).
  card._baseNameFontSize = 24;
  card._baseDescFontSize = 16;
  HoldTwoFingers();
  struct Case {
    float zoom, name, description;
  };
  // 24.75 rounds to 25; 16.5 goes to the even 16.
  for (const Case& c : std::vector<Case>{{1.03125f, 25, 16}, {1.0f, 24, 16}, {1.6f, 36, 24}, {2.5f, 36, 24}}) {
    SCOPED_TRACE(c.zoom);
    Zoom(c.zoom);
    EXPECT_FLOAT_EQ(card._cardNameText->fontSize, c.name);
    EXPECT_FLOAT_EQ(card._cardDescriptionText->fontSize, c.description);
  }
}

TEST_F(PinchScene, CardPanelShownAgainDuringItsHideStaysShown) {
  OpenScene("PinchCardZoom");
  auto& card = Get<PinchCardZoom>();
  HoldTwoFingers();
  Zoom(1.5f);
  // Lets the first show animation finish, so that the hide starts from a fully visible panel.
  Seconds(0.4f);
  Zoom(1.4f);  // the hide animation starts (0.2 s)
  Zoom(1.5f);  // shown again before it ends
  // Waits well past the 0.2 s of the hide. If that were still running, it would have switched the
  // panel off or left it small or faint.
  Seconds(0.5f);
  EXPECT_TRUE(card._detailPanel->ActiveSelf());
  EXPECT_NEAR(card._detailPanel->Transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(card._detailPanel->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);
  // The counterpart: a hide that is not interrupted does end with the panel inactive.
  Zoom(1.4f);
  Seconds(0.3f);
  EXPECT_FALSE(card._detailPanel->ActiveSelf());
}

TEST_F(PinchScene, CardDataFillsTheLabelsAndResetsTheView) {
  OpenScene("PinchCardZoom");
  auto& card = Get<PinchCardZoom>();
  HoldTwoFingers();
  // Zooms past both thresholds first, so that the panels and the large art are on and the reset
  // has something to undo.
  Zoom(2.2f);
  // The fingers go up before the new data arrives; a pinch still held could report its scale again
  // and work against the reset.
  Lift();
  CardData data;
  data.cardName = "Frost Card";
  data.description = "Cold.";
  data.normalSprite = "card_frost";
  data.highResSprite = "card_frost_large";
  card.SetCardData(data);
  EXPECT_EQ(Text("CardName"), "Frost Card");
  EXPECT_FALSE(card.DetailsVisible() || card.StatsVisible() || card.IsHighRes());
  // Checked before any frame runs: new data hides the panel at once, without the hide animation.
  // The zoom itself gets 0.4 s to return to 1.
  EXPECT_FALSE(card._detailPanel->ActiveSelf());
  EXPECT_EQ(card._cardImage->sprite, "card_frost");
  Seconds(0.4f);
  EXPECT_NEAR(pinch->CurrentScale(), 1.0f, 1e-4f);
}

// ---- image viewer ----

TEST_F(PinchScene, ImageViewerLabelShowsPercentInTheLimitColours) {
  OpenScene("PinchImageViewer");
  auto& viewer = Get<PinchImageViewer>();
  HoldTwoFingers();
  const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, white{1, 1, 1, 1};
  struct Case {
    float zoom;
    const char* text;
    engine::Color colour;
  };
  // A null text means that only the colour is checked: 0.525 lies halfway between 52% and 53%,
  // where the rounding could go either way.
  for (const Case& c : std::vector<Case>{{4.75f, "475%", red}, {0.525f, nullptr, yellow}, {1.234f, "123%", white}}) {
    SCOPED_TRACE(c.zoom);
    Zoom(c.zoom);
    const engine::UiText& label = *viewer._zoomLevelText.Get();
    if (c.text) {
      EXPECT_EQ(label.text, c.text);
    }
    EXPECT_FLOAT_EQ(label.color.r, c.colour.r);
    EXPECT_FLOAT_EQ(label.color.g, c.colour.g);
    EXPECT_FLOAT_EQ(label.color.b, c.colour.b);
  }
}

TEST_F(PinchScene, ImageViewerLoadsTheLargePictureHalfASecondAfterCrossingTwo) {
  OpenScene("PinchImageViewer");
  auto& viewer = Get<PinchImageViewer>();
  HoldTwoFingers();
  Zoom(1.9f);
  EXPECT_FALSE(viewer._loadingIndicator->ActiveSelf());
  Zoom(2.1f);
  EXPECT_TRUE(viewer._loadingIndicator->ActiveSelf());
  // The two waits bracket the half second: not loaded after 0.45 s, loaded after 0.55 s.
  Seconds(0.45f);
  EXPECT_FALSE(viewer.IsHighResLoaded());
  Seconds(0.1f);
  EXPECT_TRUE(viewer.IsHighResLoaded());
  EXPECT_FALSE(viewer._loadingIndicator->ActiveSelf());
  EXPECT_EQ(viewer._image->sprite, "photo_harbour_large");
  // Dropping below 2 puts the normal picture back at once and forgets the loaded state, so another
  // crossing would load again.
  Zoom(1.9f);
  EXPECT_EQ(viewer._image->sprite, "photo_harbour");
  EXPECT_FALSE(viewer.IsHighResLoaded());
}

TEST_F(PinchScene, ImageViewerLoadEndingBelowTheThresholdKeepsTheNormalPicture) {
  OpenScene("PinchImageViewer");
  auto& viewer = Get<PinchImageViewer>();
  HoldTwoFingers();
  Zoom(2.1f);
  Zoom(2.3f);  // no second load while one runs
  // Falls below the threshold while the load still runs. Its end, within the 0.6 s, must look at
  // the zoom of that moment and not at the one that started it, and must hide the indicator all
  // the same.
  Zoom(1.5f);
  Seconds(0.6f);
  EXPECT_FALSE(viewer.IsHighResLoaded());
  EXPECT_EQ(viewer._image->sprite, "photo_harbour");
  EXPECT_FALSE(viewer._loadingIndicator->ActiveSelf());
}

TEST_F(PinchScene, ImageViewerPansWithOneFingerOnlyWhenZoomedIn) {
  OpenScene("PinchImageViewer");
  auto& viewer = Get<PinchImageViewer>();
  const auto drag = Samples::SampleScript().Drag({640, 360}, {700, 400}, 0.2f).WaitFrames(1);
  struct Case {
    float zoom;
    bool pans;
  };
  for (const Case& c : std::vector<Case>{{1.1f, false}, {1.2f, true}}) {
    SCOPED_TRACE(c.zoom);
    viewer.ResetView();
    // The scale is raised directly because Zoom relies on two held fingers, while a pan needs
    // exactly one.
    pinch->Events.OnScaleChangedEvent.Invoke(c.zoom);
    Play(drag);
    // The offset equals the finger's travel, 700 - 640 = 60 and 400 - 360 = 40. A zoom of 1.1 is
    // not yet enough for panning, 1.2 is.
    EXPECT_EQ(viewer.PanOffset().x, c.pans ? 60.0f : 0.0f);
    EXPECT_EQ(viewer.PanOffset().y, c.pans ? 40.0f : 0.0f);
  }
  // Two fingers pinch rather than pan.
  viewer.ResetView();
  // One finger moves while the other rests: movement that would pan if the first finger were
  // looked at alone.
  Play(Samples::SampleScript().Down(0, {540, 360}).Down(1, {740, 360}).MoveAlong(0, {540, 360}, {500, 300}, 0.2f));
  EXPECT_EQ(viewer.PanOffset().x, 0.0f);
  EXPECT_FALSE(viewer.IsPanning());
}

TEST_F(PinchScene, ImageViewerSwitchesTheScrollViewOffWhilePinching) {
  OpenScene("PinchImageViewer");
  auto* scroll = Run().Runtime().FindFirst<engine::UiScrollRect>(true);
  ASSERT_NE(scroll, nullptr);
  HoldTwoFingers();
  EXPECT_FALSE(scroll->Enabled());
  Lift();
  // One more frame, so that the viewer has handled the end of the pinch before the scroll view is
  // checked.
  Step();
  EXPECT_TRUE(scroll->Enabled());
}

// ---- map ----

class MapTest : public PinchScene {
 protected:
  // Runs after the PinchScene part is built, so OpenScene can be called here. Both pointers are
  // borrowed from the open scene.
  MapTest() {
    OpenScene("PinchMapZoom");
    map = &Get<PinchMapZoom>();
    container = map->_mapContainer.Get();
  }
  // Returns each layer's own active flag in list order, so a whole row can be compared at once.
  std::vector<bool> LayersShown() const {
    std::vector<bool> out;
    for (const auto& l : map->_detailLayers) out.push_back(l->ActiveSelf());
    return out;
  }
  PinchMapZoom* map = nullptr;
  engine::UiRect* container = nullptr;
};

TEST_F(MapTest, DetailLevelsShowTheLayersUpToTheLevel) {
  struct Case {
    float zoom;
    int level;
    std::vector<bool> shown;
  };
  // Layer i shows when i is not above the level, so with three layers levels 2 and 3 look alike.
  // The zooms go up and down so that layers are hidden as well as shown.
  const std::vector<Case> cases = {{1.2f, 1, {true, true, false}}, {2.0f, 3, {true, true, true}},
                                   {0.9f, 0, {true, false, false}}, {1.5f, 2, {true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    pinch->Events.OnScaleChangedEvent.Invoke(c.zoom);
    EXPECT_EQ(map->CurrentLODLevel(), c.level);
    EXPECT_EQ(LayersShown(), c.shown);
    EXPECT_FLOAT_EQ(container->localScale().x, c.zoom);
  }
}

TEST_F(MapTest, LayersShownTogetherEachFinishTheirFade) {
  pinch->Events.OnScaleChangedEvent.Invoke(0.9f);  // only layer 0
  pinch->Events.OnScaleChangedEvent.Invoke(2.5f);  // layers 1 and 2 appear in one update
  // Both fades run over the same time. If starting the second stopped the first, one layer would
  // be left short of full alpha.
  Seconds(0.4f);
  for (const auto& layer : map->_detailLayers) {
    SCOPED_TRACE(layer->Name());
    EXPECT_FLOAT_EQ(layer->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  }
}

TEST_F(MapTest, APinchEndSnapsToTheNearestLevel) {
  struct Case {
    float endedAt, rests;
  };
  // 1.25 is as far from 1 as from 1.5: the earlier level wins; 1.03 is within 0.05 of 1.
  for (const Case& c : std::vector<Case>{{1.27f, 1.5f}, {1.25f, 1.0f}, {1.03f, 1.03f}, {2.7f, 3.0f}}) {
    SCOPED_TRACE(c.endedAt);
    HoldTwoFingers();
    Zoom(c.endedAt);
    Lift();
    // A row that rests where it ended has nothing to snap to, so snapping is expected only in the
    // others.
    if (c.rests != c.endedAt) {
      EXPECT_TRUE(map->IsSnapping());
    }
    Seconds(0.3f);
    EXPECT_FALSE(map->IsSnapping());
    EXPECT_NEAR(pinch->CurrentScale(), c.rests, 1e-5f);
    EXPECT_NEAR(map->CurrentZoom(), c.rests, 1e-5f);  // the map follows the snapped zoom
    EXPECT_NEAR(container->localScale().x, c.rests, 1e-5f);
  }
  // The last row rests at 3, which is the fifth zoom level.
  EXPECT_EQ(map->GetCurrentZoomLevelIndex(), 4);
}

TEST_F(MapTest, BoundsHoldTheMapWithinItsZoomedSize) {
  struct Case {
    float zoom;
    engine::Vector2 placed, held;
  };
  // At zoom 2 the offset is held to 1000 each way, and a position inside that is left alone. At
  // zoom 1 and below there is no room to move, so the offset returns to 0.
  const std::vector<Case> cases = {{2.0f, {1500, -1500}, {1000, -1000}},
                                   {2.0f, {300, -200}, {300, -200}},
                                   {1.0f, {50, -50}, {0, 0}},
                                   {0.8f, {0, 0}, {0, 0}},  // a map smaller than its view stays centred
                                   {0.5f, {120, 30}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    // Placed first, since it is the scale change after it that applies the bounds.
    container->SetAnchoredPosition(c.placed);
    pinch->Events.OnScaleChangedEvent.Invoke(c.zoom);
    EXPECT_FLOAT_EQ(container->anchoredPosition().x, c.held.x);
    EXPECT_FLOAT_EQ(container->anchoredPosition().y, c.held.y);
  }
}

TEST_F(MapTest, TheMiniMapFrameShowsTheVisiblePart) {
  container->SetAnchoredPosition({500, 0});
  pinch->Events.OnScaleChangedEvent.Invoke(2.0f);
  const engine::UiRect& frame = *map->_minimapViewport.Get();
  // At zoom 2 half of the map is visible in each direction, so the frame shrinks to 1 / 2. It
  // moves against the map: content shifted to the right uncovers its left part, hence the minus
  // sign below.
  EXPECT_FLOAT_EQ(frame.localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(frame.anchoredPosition().x, -50.0f);  // 500 of 2000, on a 200-wide mini-map
  EXPECT_FLOAT_EQ(frame.anchoredPosition().y, 0.0f);
}

TEST_F(MapTest, ZoomLevelsOutsideTheListDoNothing) {
  map->SetZoomLevel(3);
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 2.0f);
  EXPECT_EQ(map->GetCurrentZoomLevelIndex(), 3);
  // Index 4 is the last level, so 5 lies just past the end and -1 just before the start; neither
  // may change the zoom set by index 3.
  map->SetZoomLevel(5);
  map->SetZoomLevel(-1);
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 2.0f);
}

TEST_F(MapTest, ZoomToPositionEasesToTheTargetInHalfASecond) {
  map->ZoomToPosition({100, 50}, 2.0f);
  Seconds(0.25f);
  // Halfway through, only the limits are checked, which leaves the shape of the easing open.
  EXPECT_GT(pinch->CurrentScale(), 1.0f);
  EXPECT_LT(pinch->CurrentScale(), 2.0f);
  Seconds(0.3f);
  EXPECT_NEAR(pinch->CurrentScale(), 2.0f, 1e-5f);
  // The target offset is the negated position times the zoom, -100 * 2 and -50 * 2, which brings
  // that point of the map to the centre.
  EXPECT_NEAR(container->anchoredPosition().x, -200.0f, 1e-3f);
  EXPECT_NEAR(container->anchoredPosition().y, -100.0f, 1e-3f);
}

}  // namespace
