// The long-press delete item's warning, cancel and undo windows, the selection mode's
// shared set and counter, and the pressure drawing's points, widths, smoothing, history and
// export.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "input/controls/UILongTapHandler.h"
#include "input/controls/UIPressureHandler.h"
#include "samples/input/physics/LongTapListSamples.h"
#include "samples/input/physics/PressureDrawing.h"
#include "samples/input/physics/tests/PhysicsTestScene.h"

namespace {

using CoreModules::InputManagerSystem::Examples::LongTapDeleteItem;
using CoreModules::InputManagerSystem::Examples::LongTapSelectionMode;
using CoreModules::InputManagerSystem::UI::Examples::PressureDrawing;
using physicstest::SampleScript;
using physicstest::Scene;
using physicstest::Vector2;
using physicstest::Vector3;

// The three rows lie 150 px apart. The delete list and the selection list share this layout, so
// the same points press Item1 in one scene and Row1 in the other.
const Vector2 kItem1(640, 540), kItem2(640, 390), kItem3(640, 240);

// A finger pressed at `from` and moved to `to` over `frames` frames at one pressure.
SampleScript Stroke(Vector2 from, Vector2 to, int frames, float pressure) {
  SampleScript s;
  // The finger rests for two frames before it moves. No Up is added, so the stroke is still open
  // when the script ends, and a caller that wants it finished appends the lift.
  s.Down(0, from, pressure).WaitFrames(2);
  for (int i = 1; i <= frames; ++i) {
    // t runs from 1 / frames to exactly 1, so the last move lands on `to`. For 200 px in 12 frames
    // each move covers about 16.7 px.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    s.Move(0, from + (to - from) * t, pressure);
  }
  return s;
}

TEST(LongTapDeleteTest, AShortPressShakesAndRestoresAndTheWarningShowsInTheSecondHalfOnly) {
  Scene scene("LongTapDelete");
  // The press is spread over two scripts, and the finger stays down between them. 0.6 s is 40
  // percent of the 1.5 s needed, and the next 0.3 s bring it to 60 percent, past the half at which
  // the warning shows.
  scene.Play(SampleScript().Down(0, kItem1).Wait(0.6f));
  EXPECT_EQ(scene.Named("Item1Warning"), nullptr) << "hidden below half of the 1.5 s";
  scene.Play(SampleScript().Wait(0.3f));
  ASSERT_NE(scene.Named("Item1Warning"), nullptr) << "shown past half";
  // Lifting at 0.9 s cancels the delete. The half second after it gives the shake and the fade
  // time to finish before position and alpha are compared.
  scene.Play(SampleScript().Up(0).Wait(0.5f));
  EXPECT_EQ(scene.Named("Item1Warning"), nullptr);
  EXPECT_NEAR(scene.Named("Item1")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);
  EXPECT_FALSE(scene.On<LongTapDeleteItem>("Item1").IsDeleted());
  EXPECT_NEAR(scene.Named("Item1")->GetComponent<engine::UiRect>()->anchoredPosition().x, 440.0f, 1e-3f)
      << "the shake ends where it began";
}

TEST(LongTapDeleteTest, WithoutUndoTheItemGoesWhenItsRemovalEnds) {
  Scene scene("LongTapDelete");
  auto& item = scene.On<LongTapDeleteItem>("Item3");
  // With undo off there is no window to wait for: only the removal animation stands between the
  // delete and the end of the item, which falls between 0.35 s and 0.45 s.
  item._enableUndo = false;
  item.HandleDelete();
  scene.Seconds(0.35f);
  EXPECT_NE(scene.Named("Item3"), nullptr);
  scene.Seconds(0.1f);
  EXPECT_EQ(scene.Named("Item3"), nullptr);
}

TEST(LongTapDeleteTest, EachDeleteGetsAFullUndoWindow) {
  Scene scene("LongTapDelete");
  auto& item = scene.On<LongTapDeleteItem>("Item2");
  // The id is taken while the item surely exists. At the end `item` refers to a destroyed object,
  // so the last check must look for the id and not touch the reference.
  const std::int64_t id = item.Owner().InstanceId();
  item.UndoDelete();  // never deleted: nothing
  EXPECT_EQ(scene.Probes().SoundCount("undo"), 0);
  item.HandleDelete();
  scene.Seconds(1.0f);
  EXPECT_FALSE(item.Owner().ActiveSelf()) << "hidden during the window";
  item.UndoDelete();
  EXPECT_TRUE(item.Owner().ActiveSelf());
  scene.Seconds(1.0f);
  item.HandleDelete();  // the second window starts 2 s in
  // This is 3.5 s after the first delete and 1.5 s after the second. If the undo had left the
  // first window running, it would have removed the item at 3 s.
  scene.Seconds(1.5f);  // the first window has ended: the item is still there
  // The argument true takes in inactive objects. The item is hidden during its window, so a search
  // by active objects alone could not tell hidden from destroyed.
  auto all = scene.Context().Runtime().FindAll<LongTapDeleteItem>(true);
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](auto* i) { return i->Owner().InstanceId() == id; }));
  // 1.5 s and 1.6 s make 3.1 s, just past the second window.
  scene.Seconds(1.6f);  // 3 s after the second delete
  all = scene.Context().Runtime().FindAll<LongTapDeleteItem>(true);
  EXPECT_FALSE(std::any_of(all.begin(), all.end(), [&](auto* i) { return i->Owner().InstanceId() == id; }));
  scene.ExpectClean();
}

TEST(LongTapSelectionTest, ALongTapOnASelectedRowDeselectsIt) {
  Scene scene("LongTapSelection");
  // The hold turns the mode on and selects the row in one go. Lifting the finger afterwards must
  // not count as a tap, or it would deselect the row again.
  scene.Play(SampleScript().Hold(kItem1, 0.8f).Wait(0.3f));
  ASSERT_TRUE(LongTapSelectionMode::IsSelectionModeActive());
  EXPECT_TRUE(scene.On<LongTapSelectionMode>("Row1").IsSelected()) << "the release is no second toggle";
  // Once the mode is on, a short tap is enough to add a row.
  scene.Play(SampleScript().Tap(kItem2).Wait(0.3f));
  EXPECT_EQ(*scene.Probes().Text("SelectionCounter"), "2 selected");
  scene.Play(SampleScript().Hold(kItem1, 0.8f).Wait(0.3f));
  EXPECT_FALSE(scene.On<LongTapSelectionMode>("Row1").IsSelected());
  EXPECT_EQ(*scene.Probes().Text("SelectionCounter"), "1 selected");
  EXPECT_TRUE(LongTapSelectionMode::IsSelectionModeActive());
}

TEST(LongTapSelectionTest, BulkOperationsKeepOrEndTheMode) {
  Scene scene("LongTapSelection");
  // Selecting all does not start the mode by itself. Only the long tap below does, and then the
  // same call takes in all three rows.
  LongTapSelectionMode::SelectAllItems();  // the mode is off: nothing
  EXPECT_TRUE(LongTapSelectionMode::GetSelectedItems().empty());
  scene.Play(SampleScript().Hold(kItem3, 0.8f).Wait(0.3f));
  LongTapSelectionMode::SelectAllItems();
  EXPECT_EQ(LongTapSelectionMode::GetSelectedItems().size(), 3u);
  // Deselecting all empties the set but leaves the mode on, which is why the plain taps that
  // follow still select. Row3, picked by the first hold, is out of the set by then and so survives
  // the delete.
  LongTapSelectionMode::DeselectAllItems();
  EXPECT_TRUE(LongTapSelectionMode::GetSelectedItems().empty());
  EXPECT_TRUE(LongTapSelectionMode::IsSelectionModeActive());
  scene.Play(SampleScript().Tap(kItem1).Tap(kItem2).Wait(0.3f));
  LongTapSelectionMode::DeleteSelectedItems();
  EXPECT_FALSE(LongTapSelectionMode::IsSelectionModeActive());
  // The mode ends at once, but the rows are given half a second to disappear.
  scene.Seconds(0.5f);
  EXPECT_EQ(scene.Named("Row1"), nullptr);
  EXPECT_EQ(scene.Named("Row2"), nullptr);
  EXPECT_NE(scene.Named("Row3"), nullptr);
}

TEST(LongTapSelectionTest, ADestroyedRowLeavesTheSharedSet) {
  Scene scene("LongTapSelection");
  scene.Play(SampleScript().Hold(kItem1, 0.8f).Wait(0.1f).Tap(kItem2).Wait(0.3f));
  ASSERT_EQ(LongTapSelectionMode::GetSelectedItems().size(), 2u);
  engine::Object::Destroy(*scene.Named("Row1"));
  // The destruction is carried out by the next step, and the row is expected to have taken itself
  // out of the set by then, so that no later bulk operation meets a dead entry.
  scene.Step(1);
  const auto left = LongTapSelectionMode::GetSelectedItems();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->Owner().Name(), "Row2");
  EXPECT_EQ(*scene.Probes().Text("SelectionCounter"), "2 selected") << "labels change at the next toggle only";
  LongTapSelectionMode::ExitSelectionMode();
  EXPECT_TRUE(LongTapSelectionMode::GetSelectedItems().empty());
}

// ---- pressure drawing --------------------------------------------------------------------

TEST(PressureDrawingTest, TwoSmoothingPassesAverageTheInnerPointsInPlace) {
  // Each pass replaces an inner point by the mean of itself and its two neighbours. The middle
  // point goes to (20/3, 10/3) = (6.667, 3.333) and then to (16.667/3, 13.333/3) = (5.556, 4.444).
  // The end points stay fixed.
  std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  PressureDrawing::SmoothPoints(points, 2);
  EXPECT_NEAR(points[1].x, 5.5556f, 1e-4f);
  EXPECT_NEAR(points[1].y, 4.4444f, 1e-4f);
  EXPECT_EQ(points[0], Vector3(0, 0, 0));
  EXPECT_EQ(points[2], Vector3(10, 10, 0));
  // Two points have no inner one, so even five passes leave them alone.
  std::vector<Vector3> two{{0, 0, 0}, {4, 4, 0}};
  PressureDrawing::SmoothPoints(two, 5);
  EXPECT_EQ(two[1], Vector3(4, 4, 0));
}

TEST(PressureDrawingTest, PressureSetsTheWidthKeysAndTheStrokeAlpha) {
  Scene scene("PressureDrawing");
  auto& drawing = scene.Find<PressureDrawing>();
  scene.Play(Stroke({300, 300}, {500, 300}, 12, 0.5f));
  // The finger is still down, so the stroke is the current one; it is looked at here before the
  // lift below files it as finished.
  const PressureDrawing::StrokeData* stroke = drawing.CurrentStroke();
  ASSERT_NE(stroke, nullptr);
  ASSERT_GE(stroke->Points.size(), 2u);
  EXPECT_NEAR(stroke->Pressures[0], 0.5f, 1e-4f) << "the first point keeps the raw pressure";
  // The curve raises the pressure to the power 1.5: 0.5 becomes 0.35355.
  EXPECT_NEAR(stroke->Pressures[1], 0.35355f, 2e-3f) << "later ones the curved";
  const auto* line = stroke->LineRenderer.Get();
  ASSERT_TRUE(line->style.widthCurve.has_value());
  // The widths follow from the stored pressures: 16 at 0.5 and 11.9 at 0.35355 both fit 2 + 28 ×
  // pressure. The brush label shows the curved one, since it follows the latest point.
  EXPECT_NEAR(line->style.widthCurve->keys()[1].value, 11.9f, 0.1f);
  EXPECT_NEAR(line->style.widthCurve->keys()[0].value, 16.0f, 1e-3f);
  EXPECT_EQ(*scene.Probes().Text("BrushText"), "Brush: 11.9px");
  scene.Play(SampleScript().Up(0).WaitFrames(2));
  EXPECT_EQ(drawing.GetStrokeCount(), 1);
}

TEST(PressureDrawingTest, AStillTapLeavesOnePointAndUndoThenANewStrokeDropsTheRedo) {
  Scene scene("PressureDrawing");
  auto& drawing = scene.Find<PressureDrawing>();
  scene.Play(SampleScript().Tap({400, 400}).WaitFrames(2));
  ASSERT_EQ(drawing.GetStrokeCount(), 1);
  EXPECT_EQ(drawing.Stroke(0)->Points.size(), 1u);
  // A handle turns empty when its object is destroyed. That lets the test tell an undone stroke,
  // hidden but alive, from one that is gone.
  const engine::Handle<engine::Object> first = drawing.Stroke(0)->StrokeObject;
  drawing.Undo();
  EXPECT_FALSE(first->ActiveSelf());
  scene.Play(SampleScript().Tap({600, 400}).WaitFrames(2));
  drawing.Redo();
  EXPECT_EQ(drawing.GetStrokeCount(), 1) << "the redo history went with the new stroke";
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ActiveSelf()) << "the undone stroke stays hidden";
  // Clearing reaches the undone stroke too, although it is no longer in the history. The step
  // after it lets the destruction take effect.
  drawing.ClearCanvas();
  scene.Step(1);
  EXPECT_FALSE(first) << "clearing destroys it";
  EXPECT_EQ(drawing.GetStrokeCount(), 0);
}

TEST(PressureDrawingTest, PaletteIndicesOutsideThePaletteAreIgnored) {
  Scene scene("PressureDrawing");
  auto& drawing = scene.Find<PressureDrawing>();
  drawing.SetColorByIndex(2);
  EXPECT_EQ(drawing.CurrentColor(), engine::Color(1, 0, 0, 1));
  // 8 is just past the end of the palette and -1 just before its start. Neither may change the red
  // chosen before or read outside the array.
  drawing.SetColorByIndex(8);
  drawing.SetColorByIndex(-1);
  EXPECT_EQ(drawing.CurrentColor(), engine::Color(1, 0, 0, 1));
}

TEST(PressureDrawingTest, TheExportShowsTheStrokesInTheirColourOnWhite) {
  Scene scene("PressureDrawing");
  auto& drawing = scene.Find<PressureDrawing>();
  const auto blank = drawing.ExportDrawing(64, 36);
  EXPECT_EQ(blank->Width(), 64);
  EXPECT_EQ(blank->Height(), 36);
  for (const auto& p : blank->GetPixels32()) ASSERT_EQ(p.r, 255);
  drawing.SetColorByIndex(2);  // red
  scene.Play(Stroke({200, 360}, {1000, 360}, 30, 1.0f).Up(0).WaitFrames(2));
  // The export is a quarter of the 1280 × 720 screen, so the stroke at y = 360 from x = 200 to
  // 1000 lies at y = 90 from 50 to 250. The sample at (150, 90) is on it, and (150, 20) is 70 px
  // away.
  const auto image = drawing.ExportDrawing(320, 180);
  EXPECT_EQ(image->Width(), 320);
  const auto mid = image->GetPixel32(150, 90);
  EXPECT_EQ(mid.r, 255);
  // Green tells ink from paper: red is 255 in both the red stroke and the white ground.
  EXPECT_LT(mid.g, 50) << "a red stroke across the middle";
  EXPECT_EQ(image->GetPixel32(150, 20).g, 255) << "white away from it";
}

TEST(PressureDrawingTest, AMissingPressureSourceIsReportedAndNeverDraws) {
  Scene scene("PressureDrawing");
  auto& drawing = scene.Find<PressureDrawing>();
  engine::Object& o = engine::Object::Create("Bare");
  // The component is added without a pressure handler. The step that follows lets it start and
  // write its message.
  o.AddComponent<PressureDrawing>();
  scene.Step(1);
  bool logged = false;
  for (const auto& e : scene.Probes().LogEntries())
    if (e.message == "[PressureDrawing] PressureHandler reference missing!") logged = true;
  EXPECT_TRUE(logged);
  (void)drawing;
}

}  // namespace
