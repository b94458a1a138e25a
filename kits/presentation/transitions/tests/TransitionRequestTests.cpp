/*
 * Checks the plain data side of transitions: requests and their builders, handles, easing curves,
 * presets and the preset library. No overlay or service is needed. Requests are values, and each
 * builder returns a changed copy, so tests branch several variants from one base. Presets turn
 * into requests through ToRequest, which applies limits that some builders leave out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kits/presentation/transitions/Easing.h"
#include "kits/presentation/transitions/TransitionHandle.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "kits/presentation/transitions/TransitionRequest.h"

namespace CoreModules::TransitionSystem {
namespace {

using engine::Vector4;

// Components here are stored, limited or defaulted values, so the comparison allows no more than
// float rounding.
void ExpectVec(const Vector4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

TEST(TransitionRequest, OfGivesTheDocumentedDefaultsAndBuildersLeaveTheOriginal) {
  const auto r = TransitionRequest::Of(TransitionType::CannonZoom);
  EXPECT_EQ(r.Type, TransitionType::CannonZoom);
  EXPECT_FLOAT_EQ(r.DurationOut, 0.35f);
  EXPECT_FLOAT_EQ(r.DurationIn, 0.35f);
  EXPECT_EQ(r.EasingOut, EasingType::InOutQuad);
  EXPECT_FLOAT_EQ(r.Color.a, 1.0f);
  EXPECT_FLOAT_EQ(r.Softness, 0.03f);
  EXPECT_FLOAT_EQ(r.MaxCoveredHold, 10.0f);
  EXPECT_EQ(r.Queue, QueuePolicy::Queue);
  for (const Vector4* v : {&r.EffectParams, &r.EffectParamsB, &r.EffectParamsC, &r.EffectParamsD, &r.EffectParamsE,
                           &r.EffectParamsF, &r.EffectParamsG, &r.EffectParamsH, &r.EffectParamsI})
    EXPECT_TRUE(IsZeroVector(*v));
  // Softness is limited to 0 to 0.5 by its builder. Durations and holds are stored as given, even
  // a negative duration or a minimum hold above the maximum, so whoever plays the request must
  // cope with them.
  const auto changed = r.WithDurations(-1, 0).WithSoftness(2).WithHold(3, 1);
  EXPECT_FLOAT_EQ(changed.DurationOut, -1);
  EXPECT_FLOAT_EQ(changed.DurationIn, 0);
  EXPECT_FLOAT_EQ(changed.Softness, 0.5f);
  EXPECT_FLOAT_EQ(changed.MinCoveredHold, 3);
  EXPECT_FLOAT_EQ(changed.MaxCoveredHold, 1);
  EXPECT_FLOAT_EQ(r.WithSoftness(-1).Softness, 0.0f);
  EXPECT_FLOAT_EQ(r.DurationOut, 0.35f);
}

TEST(TransitionRequest, CannonAndBubbleBuildersClampAtBuildTime) {
  // The 7 is a marker: the focus builder writes the other components of G and must leave this one
  // alone.
  auto r = TransitionRequest::Of(TransitionType::CannonZoom).WithEffectParamsG({0, 0, 7, 0});
  ExpectVec(r.WithCannonFocus(2, 10, -1).EffectParamsG, 1, 6, 7, 0);
  // Starts pass through unchanged, even -1, but a span of 0 is raised to 0.05.
  const auto s = r.WithCannonSchedule({-1, 0.2f, 0.3f, 0.4f}, {0, 1, 2, 3});
  ExpectVec(s.EffectParamsH, -1, 0.2f, 0.3f, 0.4f);
  ExpectVec(s.EffectParamsI, 0.05f, 1, 2, 3);
  // Each argument has its own limit: 9 becomes 4, 2 becomes 1, -1 becomes 0 and 1 becomes 0.35.
  ExpectVec(r.WithCannonStack(9, 2, -1, 1).EffectParamsF, 4, 1, 0, 0.35f);
  ExpectVec(r.WithBubbleDepth(2, -1, 0.5f).EffectParamsD, 1, 0, 0.5f, 0);
  const auto fresh = TransitionRequest::Of(TransitionType::Bubbles);
  // C is all zeros on a new request, which means unset. The builder fills in the defaults first,
  // so switching the swarm off does not also switch the background off.
  ExpectVec(fresh.WithBubbleSwarm(false).EffectParamsC, 1, 0.75f, 0.85f, 0);
  ExpectVec(fresh.WithBubbleBackground(false, 0.5f, 0.5f).EffectParamsC, 0, 0.5f, 0.5f, 1);
  // Switching one layer keeps the other once C is set.
  ExpectVec(fresh.WithBubbleBackground(false, 0.5f, 0.5f).WithBubbleSwarm(false).EffectParamsC, 0, 0.5f, 0.5f, 0);
  ExpectVec(fresh.WithBubbleSwarm(false).WithBubbleBackground(true, 0.2f, 0.3f).EffectParamsC, 1, 0.2f, 0.3f, 0);
}

TEST(TransitionRequest, WithCallbacksReplacesBothEvenWithEmptyOnes) {
  int calls = 0;
  const auto r = TransitionRequest::Of(TransitionType::Fade).WithCallbacks([&] { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(r.OnCovered && r.OnCompleted);
  // Null is not read as keep the old one: both callbacks are cleared.
  const auto cleared = r.WithCallbacks(nullptr, nullptr);
  EXPECT_FALSE(cleared.OnCovered);
  EXPECT_FALSE(cleared.OnCompleted);
}

TEST(TransitionHandle, OperationsSetTheirFlagsAndForceCompleteRaisesOnce) {
  TransitionHandle h;
  int completed = 0;
  h.ForceComplete();
  EXPECT_EQ(h.Phase(), TransitionPhase::Done);
  EXPECT_TRUE(h.Ready());
  TransitionHandle g;
  g.Completed().Add([&] { ++completed; });
  // Completing at once marks the handle ready and also asks for a skip, which stays set until it
  // is consumed.
  g.CompleteImmediate();
  EXPECT_TRUE(g.Ready());
  EXPECT_TRUE(g.SkipRequested());
  g.ConsumeSkip();
  EXPECT_FALSE(g.SkipRequested());
  // The handle was already asked to complete, yet across both calls the listener runs once.
  g.ForceComplete();
  EXPECT_EQ(completed, 1);
}

TEST(Easing, TableOfCurves) {
  struct Case {
    EasingType type;
    float t;
    float expected;
  };
  // Inputs outside 0 to 1 are limited first, so InQuad at -1 gives 0 and OutBack at 2 gives 1. An
  // unknown curve falls back to linear. The second bounce segment at 0.5 is 7.5625 × 0.04545² +
  // 0.75, about 0.7656.
  const Case cases[] = {
      {EasingType::Linear, 0.3f, 0.3f},       {EasingType::InQuad, 0.5f, 0.25f},     {EasingType::OutQuad, 0.5f, 0.75f},
      {EasingType::InOutQuad, 0.25f, 0.125f}, {EasingType::InOutQuad, 0.75f, 0.875f}, {EasingType::InCubic, 0.5f, 0.125f},
      {EasingType::OutCubic, 0.5f, 0.875f},   {EasingType::InOutCubic, 0.25f, 0.0625f}, {EasingType::InOutCubic, 0.75f, 0.9375f},
      {EasingType::OutBack, 0.5f, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},
      {EasingType::OutBounce, 0.2f, 7.5625f * 0.04f}, {EasingType::OutBounce, 0.5f, 7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f},
      {EasingType::OutBounce, 1.0f, 1.0f},   {static_cast<EasingType>(99), 0.4f, 0.4f}, {EasingType::InQuad, -1.0f, 0.0f},
      {EasingType::OutBack, 2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.type, c.t), c.expected, 1e-5f) << int(c.type) << " at " << c.t;
  // OutBack overshoots inside the range.
  EXPECT_GT(Easing::Evaluate(EasingType::OutBack, 0.8f), 1.0f);
}

TEST(TransitionPreset, ToRequestClampsAndTrimsAndAppliesMatchingSettingsOnly) {
  TransitionPreset p;
  p.Type = TransitionType::Iris;
  // The maximum is raised to meet the minimum, so a hold of 2 to 1 becomes 2 to 2 and the minimum
  // wins.
  p.MinCoveredHold = 2;
  p.MaxCoveredHold = 1;
  p.Softness = 0.9f;
  p.StartCue = "  BanThuong ";
  auto r = p.ToRequest();
  EXPECT_FLOAT_EQ(r.MinCoveredHold, 2);
  EXPECT_FLOAT_EQ(r.MaxCoveredHold, 2);
  EXPECT_FLOAT_EQ(r.Softness, 0.5f);
  ASSERT_TRUE(r.StartCue);
  EXPECT_EQ(*r.StartCue, "BanThuong");
  // A cue made of spaces is empty after trimming and is reported as no cue at all.
  p.StartCue = "   ";
  EXPECT_FALSE(p.ToRequest().StartCue);

  // Stands in for settings of one type: attached to an Iris preset it must be skipped, and after
  // the switch to Bubbles it must be applied.
  class Tag : public TransitionEffectSettings {
   public:
    bool AppliesTo(TransitionType t) const override { return t == TransitionType::Bubbles; }
    TransitionRequest Apply(const TransitionRequest& q) const override { return q.WithEffectParams({1, 2, 3, 4}); }
  };
  p.EffectSettings = std::make_shared<Tag>();
  EXPECT_TRUE(IsZeroVector(p.ToRequest().EffectParams));
  p.Type = TransitionType::Bubbles;
  EXPECT_FLOAT_EQ(p.ToRequest().EffectParams.w, 4);
}

TEST(TransitionLibrary, LaterEntryWinsAndEmptyKeysAreNeverFound) {
  TransitionLibrary lib;
  auto a = std::make_shared<TransitionPreset>();
  auto b = std::make_shared<TransitionPreset>();
  b->Type = TransitionType::Wipe;
  // The list holds a repeated key, an empty key and a key without a preset; the last two both
  // count as not found.
  lib.Entries() = {{"win", a}, {"win", b}, {"", a}, {"gone", nullptr}};
  EXPECT_EQ(lib.Get("win"), b.get());
  EXPECT_EQ(lib.Get(""), nullptr);
  const TransitionPreset* out = nullptr;
  EXPECT_FALSE(lib.TryGet("gone", out));
  EXPECT_TRUE(lib.TryGet("win", out));
  // Edits show once the map is dropped.
  lib.Entries().push_back({"new", a});
  // The lookups above came before the new entry, so finding it shows that the earlier key map was
  // not reused.
  EXPECT_EQ(lib.Get("new"), a.get());
}

}  // namespace
}  // namespace CoreModules::TransitionSystem
