// The stylus signature: where a stroke may begin, the summary of pressures and times, the
// checks, and the hand-out.
#include <gtest/gtest.h>

#include <vector>

#include "input/gestures/TouchRouter.h"
#include "samples/input/strokes/NoteSignature.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures::NoteTaking;
using CoreModules::InputManagerSystem::Examples::Strokes::PenStroke;
using strokestest::Scene;
using strokestest::Vector2;
using Stroke = SignatureCaptureSystem::StrokeData;

// Feeds a SignatureCaptureSystem hand-made stylus samples, and in the last test a scripted pen
// stroke, then checks what it captured. A stroke runs down, updates, up. Finished strokes gather
// in one open signature until FinalizeAndGetSignature either returns it and ends the capture, or
// returns nothing and leaves the capture open. Times come from the samples' own Timestamp, so the
// direct tests need no frames to pass between samples.
StylusData Pen(Vector2 at, float pressure, float time) {
  StylusData d;
  d.IsStylus = true;
  d.ScreenPosition = at;
  d.Pressure = pressure;
  d.Timestamp = time;
  return d;
}

// A screen point whose world point (depth 10) is `world`.
Vector2 ScreenOf(float wx, float wy) {
  const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({wx, wy, 0.0f});
  return {s.x, s.y};
}

// Draws one stroke of `points` samples over `seconds` starting at time `start`.
void Draw(SignatureCaptureSystem& c, Vector2 at, int points, float start, float seconds) {
  for (int i = 0; i < points; ++i) {
    // A single point takes the start time itself, since dividing by points - 1 would divide by
    // zero. With 5 points over 0.5 s the samples fall at 0, 0.125, 0.25, 0.375 and 0.5 s after the
    // start.
    const float t = points > 1 ? start + seconds * static_cast<float>(i) / static_cast<float>(points - 1) : start;
    const StylusData d = Pen(at + Vector2(5.0f * static_cast<float>(i), 0), 0.5f, t);
    if (i == 0)
      c.HandleStylusDown(d);
    else
      c.HandleStylusUpdate(d);
  }
  c.HandleStylusUp(Pen(at, 0.5f, start + seconds));
}

TEST(NoteSignatureTest, PressuresSummariseToTheirMeanAndSpread) {
  Scene scene("NoteSignature");
  auto& c = scene.Find<SignatureCaptureSystem>();
  // The stroke below has three samples, so the minimum is lowered to let it count.
  c._minPointsPerStroke = 3;
  const Vector2 at = scene.Run().Context().ScreenCentre();
  c.HandleStylusDown(Pen(at, 0.2f, 1.0f));
  c.HandleStylusUpdate(Pen(at + Vector2(30, 40), 0.4f, 1.2f));
  c.HandleStylusUpdate(Pen(at + Vector2(60, 0), 0.6f, 1.6f));
  EXPECT_TRUE(c.IsCapturing());
  // The up event repeats the last time and pressure but sits back at the start. It adds no sample:
  // the totals below still show 3 points and a length without the way back.
  c.HandleStylusUp(Pen(at, 0.6f, 1.6f));
  const auto g = c.FinalizeAndGetSignature();
  ASSERT_TRUE(g.has_value());
  EXPECT_NEAR(g->AveragePressure, 0.4f, 1e-6f);
  // This is the population standard deviation: the samples lie -0.2, 0 and 0.2 from the mean, so
  // it is sqrt(0.08 / 3) = 0.1633.
  EXPECT_NEAR(g->PressureVariation, 0.1633f, 1e-4f);
  EXPECT_EQ(g->TotalPoints, 3);
  EXPECT_NEAR(g->TotalDuration, 0.6f, 1e-5f);
  // Both legs, (0, 0) to (30, 40) and on to (60, 0), are 50 long, 100 in all.
  EXPECT_NEAR(g->Strokes[0].Length, 50.0f + std::sqrt(30.0f * 30.0f + 40.0f * 40.0f), 1e-3f);
  EXPECT_EQ(g->BoundingBoxMax.x - g->BoundingBoxMin.x, 60.0f);
  EXPECT_FALSE(c.IsCapturing());
  EXPECT_EQ(c.LinesContainer()->Transform().Children().size(), 1u) << "the line stays on screen";
  c.ClearSignature();
  scene.Step();
  EXPECT_TRUE(c.LinesContainer()->Transform().Children().empty());
}

TEST(NoteSignatureTest, WhereStrokesMayBeginAndWhatMakesASignatureValid) {
  struct Case {
    std::vector<std::pair<int, float>> strokes;  // points, seconds; 0.3 s apart
    bool valid;
  };
  // Five points and exactly 0.5 s pass, so both limits are inclusive. Four points fail however
  // long the stroke lasts, and one short stroke spoils a signature whose other stroke is good.
  const std::vector<Case> cases = {
      {{{5, 0.5f}}, true},           {{{4, 1.0f}}, false}, {{{5, 0.5f}, {4, 0.5f}}, false},
      {{{5, 0.2f}, {5, 0.2f}}, true},  // 0.2 + 0.3 pause + 0.2 = 0.7 s
      {{{5, 0.4f}}, false},
  };
  for (const Case& c : cases) {
    Scene scene("NoteSignature");
    auto& s = scene.Find<SignatureCaptureSystem>();
    s._minDuration = 0.5f;
    float t = 0.0f;
    for (auto [points, seconds] : c.strokes) {
      Draw(s, ScreenOf(0, 0), points, t, seconds);
      // The pause between strokes counts towards the total duration, which is how two 0.2 s
      // strokes get past the 0.5 s minimum.
      t += seconds + 0.3f;
    }
    EXPECT_EQ(s.FinalizeAndGetSignature().has_value(), c.valid) << c.strokes.size() << " " << c.strokes[0].first;
    EXPECT_EQ(s.IsCapturing(), !c.valid) << "a failed check keeps capturing";
  }
  Scene scene("NoteSignature");
  auto& s = scene.Find<SignatureCaptureSystem>();
  s.HandleStylusDown(Pen(ScreenOf(5.0f, 0.0f), 1, 0));  // the right edge is outside
  EXPECT_FALSE(s.IsCapturing());
  StylusData finger = Pen(ScreenOf(0, 0), 1, 0);
  finger.IsStylus = false;
  s.HandleStylusDown(finger);
  EXPECT_FALSE(s.IsCapturing());
  // Just inside the left edge, with a real stylus, the same call does begin a capture.
  s.HandleStylusDown(Pen(ScreenOf(-4.99f, 0.0f), 1, 0));
  EXPECT_TRUE(s.IsCapturing());
  EXPECT_FALSE(s.FinalizeAndGetSignature().has_value()) << "down only: no finished stroke";
  EXPECT_FALSE(Scene("NoteSignature").Find<SignatureCaptureSystem>().FinalizeAndGetSignature().has_value());
}

TEST(NoteSignatureTest, PenTouchesReachTheCaptureThroughTheTouchRouter) {
  Scene scene("NoteSignature");
  ASSERT_GT(scene.Find<CoreModules::InputManagerSystem::TouchRouter>().FeedCount(), 0);
  scene.Play(PenStroke());
  auto& c = scene.Find<SignatureCaptureSystem>();
  // Lifting the pen finishes the stroke but not the signature, which stays open for further
  // strokes.
  ASSERT_NE(c.Current(), nullptr);
  ASSERT_EQ(c.Current()->Strokes.size(), 1u);
  EXPECT_EQ(c.Current()->Strokes[0].Pressures, (std::vector<float>{0.2f, 0.4f, 0.6f}));
}

}  // namespace
