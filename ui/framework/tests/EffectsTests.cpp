/*
 * Checks the mesh effects, the trail, the arc aiming, the sound adapters and the small view
 * helpers by their results. Most tests build a graphic of known size, set the effect to a fixed
 * state and read the vertices, so the expected positions follow from plain arithmetic. Sounds are
 * counted through the request stamp instead of being heard. Tests of moving parts step the runtime
 * by a chosen time and then look at the pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/audio/AudioHelper.h"
#include "ui/framework/effects/Ballistics.h"
#include "ui/framework/effects/CurvedText.h"
#include "ui/framework/effects/UILetterRevealMeshEffect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"
#include "ui/framework/effects/UIShineEffect.h"
#include "ui/framework/effects/UITrailGraphic.h"
#include "ui/framework/effects/UIWaveMeshEffect.h"
#include "ui/framework/flow/AudioKitCoinFlyAudio.h"
#include "ui/framework/flow/AudioKitTransitionAudio.h"
#include "ui/framework/views/AttentionCues.h"
#include "ui/framework/views/Utility.h"

namespace {

using engine::Object;
using engine::Vector2;

constexpr double Frame = 1.0 / 60.0;

class EffectsTest : public ::testing::Test {
 protected:
  // A 200 x 100 image, its mesh one quad.
  engine::UiImage& Image() {
    Object& o = Object::Create("Image");
    o.AddComponent<engine::UiRect>().SetSizeDelta({200, 100});
    return o.AddComponent<engine::UiImage>();
  }
  // Layout is brought up to date before the mesh is forced to rebuild, so the vertices match the
  // size just set. The result is a reference, so a test that compares two builds copies the first
  // one.
  const engine::UiMesh& Built(engine::Graphic& g) {
    engine::UiRect::ForceUpdate();
    g.UpdateMesh(true);
    return g.Mesh();
  }
  engine::Runtime rt;
};

TEST_F(EffectsTest, ShardsAreTheSameForTheSameSeedAndCoverTheQuadWhenAssembled) {
  // Each call builds a fresh image, so equal results can come only from the seed. At 0.3 the
  // shards are partly scattered, which lets their flight values show in the positions; the delays
  // are added to the list as well.
  auto layout = [&](int seed) {
    engine::UiImage& image = Image();
    auto& shatter = image.Owner().AddComponent<UIShatterMeshEffect>();
    shatter.seed = seed;
    shatter.SetAssembly(0.3f);
    std::vector<float> out;
    for (const engine::UiVertex& v : Built(image).vertices) {
      out.push_back(v.position.x);
      out.push_back(v.position.y);
    }
    for (const auto& s : shatter.Shards()) out.push_back(s.Delay);
    return out;
  };
  const std::vector<float> a = layout(17), b = layout(17), c = layout(18);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  engine::UiImage& image = Image();
  auto& shatter = image.Owner().AddComponent<UIShatterMeshEffect>();
  EXPECT_EQ(shatter.Shards().size(), 48u);  // 6 x 4 cells, two each
  // Edge points stay on their edges and the corners stay fixed.
  const auto& grid = shatter.Grid();
  EXPECT_EQ(grid.front(), Vector2(0, 0));
  EXPECT_EQ(grid.back(), Vector2(1, 1));
  // Six columns need seven grid points a row, so r * 7 gives 0, 7, 14, 21 and 28: the left edge of
  // each of the five rows.
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(grid[static_cast<std::size_t>(r * 7)].x, 0.0f);
  EXPECT_EQ(Built(image).vertices.size(), 4u);  // assembled: the plain quad
  // The step from 1 is 0.00005, so the assembly stays exactly 1.
  shatter.SetAssembly(0.99995f);                 // a change below 0.0001 is ignored
  EXPECT_EQ(shatter.Assembly(), 1.0f);
  // Zero columns count as one: 1 x 4 cells with two shards each make 8.
  shatter.columns = 0;
  EXPECT_EQ(shatter.Shards().size(), 8u);  // one column
}

TEST_F(EffectsTest, ConfigureRebuildsTheFlightValuesOfTheSameLayout) {
  engine::UiImage& image = Image();
  auto& shatter = image.Owner().AddComponent<UIShatterMeshEffect>();
  // A copy, because Configure changes the shards that the effect holds.
  const auto before = shatter.Shards();
  UIShatterMeshEffect::Settings fast;
  // Equal bounds leave no spread, so the speed of any shard is known exactly.
  fast.speedMin = fast.speedMax = 1000;
  shatter.Configure(fast);
  const auto& after = shatter.Shards();
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(after[0].A, before[0].A);
  EXPECT_EQ(after[3].Speed, 1000.0f);
  EXPECT_NE(before[3].Speed, 1000.0f);
  // Fully scattered, every shard moved away from where it belongs.
  shatter.SetAssembly(0.0f);
  const engine::UiMesh& mesh = Built(image);
  // Scattered shards share no corners: 48 triangles with three vertices of their own make 144.
  EXPECT_EQ(mesh.vertices.size(), 48u * 3u);
  EXPECT_EQ(mesh.indices.size(), 48u * 3u);
}

TEST_F(EffectsTest, LettersAreCutAlongSlantedLinesAndRestRestoresThePlainQuad) {
  engine::UiImage& image = Image();
  auto& letters = image.Owner().AddComponent<UILetterRevealMeshEffect>();
  // The values are read in pairs, top then bottom, as fractions of the width. Two cuts bound three
  // letters.
  letters.cuts = {0.55f, 0.45f, 0.8f, 0.7f, 0.9f};  // two cuts; the odd tail is ignored
  EXPECT_EQ(letters.LetterCount(), 3);
  // Valid letters are 0 to 2; the call for letter 5 is dropped and does not switch the effect on.
  letters.SetLetter(5, {10, 0}, 1, 0, 1);  // out of range
  EXPECT_FALSE(letters.Active());
  letters.SetLetter(0, {0, 20}, 1, 0, 1);
  letters.SetLetter(2, {0, 0}, 1, 0, 0.0005f);  // too faint to draw
  const engine::UiMesh& mesh = Built(image);
  // Letters 0 and 1 give four vertices each. Letter 1 was never set and is drawn at rest; letter 2
  // is left out for its faint alpha.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  // Letter 1 runs from the first cut (bottom 0.45, top 0.55) to the second.
  EXPECT_NEAR(mesh.vertices[4].position.x, -100 + 200 * 0.45f, 1e-3f);
  EXPECT_NEAR(mesh.vertices[5].position.x, -100 + 200 * 0.55f, 1e-3f);
  EXPECT_NEAR(mesh.vertices[0].position.y, -50 + 20, 1e-3f);
  letters.ResetLetters();
  EXPECT_EQ(Built(image).vertices.size(), 4u);
}

TEST_F(EffectsTest, TheTrailRingKeepsTheNewestPointsAndStretchesItsHead) {
  Object& o = Object::Create("Trail");
  o.AddComponent<engine::UiRect>();
  auto& trail = o.AddComponent<UITrailGraphic>();
  // The capacity is held between 2 and 48, as this call and the next one show from both sides.
  trail.Configure(60, 16, 0, engine::Color::white(), engine::Color(1, 0, 0, 0), 6);
  EXPECT_EQ(trail.capacity, 48);
  trail.Configure(1, 16, 0, engine::Color::white(), engine::Color(1, 0, 0, 0), 6);
  EXPECT_EQ(trail.capacity, 2);
  trail.Configure(3, 16, 0, engine::Color::white(), engine::Color(1, 0, 0, 0), 6);
  // Five points at 0 to 400 go into a ring of three, so 400, 300 and 200 remain, counted from the
  // head.
  for (int i = 0; i < 5; ++i) trail.Push({static_cast<float>(i * 100), 0});
  EXPECT_EQ(trail.Count(), 3);
  EXPECT_EQ(trail.PointFromHead(0), Vector2(400, 0));
  EXPECT_EQ(trail.PointFromHead(2), Vector2(200, 0));
  const engine::UiMesh& mesh = Built(trail);
  // Two vertices for each of the three points, starting with the pair at the head.
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_NEAR(mesh.vertices[0].position.y - mesh.vertices[1].position.y, 16, 1e-3f);  // full head width
  EXPECT_EQ(mesh.vertices[5].color.a, 0);                                            // the tail is clear
  trail.Clear();
  trail.Push({0, 0});
  trail.Push({2, 0});
  // The point at 4 lies only 4 from the one at 0, so it replaces the head at 2 and the count stays
  // 2.
  trail.Push({4, 0});  // closer than 6 to the second-newest: the head follows
  EXPECT_EQ(trail.Count(), 2);
  EXPECT_EQ(trail.PointFromHead(0), Vector2(4, 0));
  trail.SetFade(0);
  EXPECT_TRUE(Built(trail).vertices.empty());
}

TEST(BallisticsTest, AimsTheFlatterArcAndRefusesWhatItCannotReach) {
  Vector2 d;
  // At speed 5 the longest level shot reaches 25 / 9.8, about 2.55, far short of 10.
  EXPECT_FALSE(Ballistics::AimThrough({0, 0}, {10, 0}, 5, 9.8f, d));
  EXPECT_TRUE(Ballistics::AimThrough({0, 0}, {10, 0}, 5, 0, d));
  EXPECT_EQ(d, Vector2(1, 0));
  // Straight up is refused, although a speed of 20 would climb to 400 / 19.6, about 20.4.
  EXPECT_FALSE(Ballistics::AimThrough({0, 0}, {0, 5}, 20, 9.8f, d));
  ASSERT_TRUE(Ballistics::AimThrough({0, 0}, {-10, 2}, 20, 9.8f, d));
  EXPECT_LT(d.x, 0);
  // Flying along the answer passes through the point.
  const Vector2 v = d * 20.0f;
  // Gravity leaves the horizontal speed alone, so the distance of 10 divided by it is the time at
  // which the height must be 2.
  const float t = 10.0f / std::fabs(v.x);
  const Vector2 at = Ballistics::PositionAt({0, 0}, v, 9.8f, t);
  EXPECT_NEAR(at.x, -10, 1e-3f);
  EXPECT_NEAR(at.y, 2, 1e-2f);
}

TEST_F(EffectsTest, TheShineWritesItsSweepIntoTheSecondChannelAndEndsIdle) {
  Object& canvas = Object::Create("Canvas");
  auto& c = canvas.AddComponent<engine::UiCanvas>();
  Object& o = Object::Create("Shiny", canvas.Transform());
  o.AddComponent<engine::UiRect>().SetSizeDelta({100, 100});
  auto& image = o.AddComponent<engine::UiImage>();
  auto& shine = o.AddComponent<UIShineEffect>();
  // The sweep travels in uv1, so the canvas above the image must have that channel on once the
  // effect is added.
  EXPECT_TRUE((static_cast<int>(c.additionalShaderChannels) & static_cast<int>(engine::ShaderChannels::TexCoord1)) != 0);
  shine.Flash();
  rt.Step(0.3);
  ASSERT_TRUE(shine.IsSweeping());
  const engine::UiMesh& mesh = Built(image);
  // In uv1, y carries the progress and z the band's width, while x grows along the path of the
  // sweep.
  EXPECT_FLOAT_EQ(mesh.vertices[0].uv1.y, shine.Progress());
  EXPECT_FLOAT_EQ(mesh.vertices[0].uv1.z, 0.16f);
  EXPECT_LT(mesh.vertices[0].uv1.x, mesh.vertices[2].uv1.x);  // bottom left comes before top right
  shine.PlayCue();  // a second flash restarts from -width
  // The restart begins one band width, 0.16, before the start of the path.
  EXPECT_FLOAT_EQ(shine.Progress(), -0.16f);
  rt.Step(1.0);
  EXPECT_FALSE(shine.IsSweeping());
  EXPECT_EQ(shine.Progress(), UIShineEffect::Idle);
  EXPECT_EQ(Built(image).vertices[0].uv1.y, 0.0f);
}

TEST_F(EffectsTest, TheWaveSubdividesQuadsAndLeavesPinnedEdgesStill) {
  engine::UiImage& image = Image();
  auto& wave = image.Owner().AddComponent<UIWaveMeshEffect>();
  wave.SetPhase(0.25f, 0.0f);
  const engine::UiMesh& mesh = Built(image);
  // Ten segments have eleven borders, each with a bottom and a top vertex.
  ASSERT_EQ(mesh.vertices.size(), 22u);  // 11 pairs
  // Index 20 is the bottom vertex of the last border; vertex 0, on the free left edge, must have
  // moved.
  EXPECT_FLOAT_EQ(mesh.vertices[20].position.y, -50);  // the pinned right edge does not move
  EXPECT_NE(mesh.vertices[0].position.y, -50.0f);
  wave.segments = 0;
  // With no segments the quad is not kept as it was: nothing is drawn.
  EXPECT_TRUE(Built(image).vertices.empty());
}

TEST_F(EffectsTest, CurvedTextKeepsItsCentreAndClampsItsArc) {
  Object& o = Object::Create("Title");
  o.AddComponent<engine::UiRect>().SetSizeDelta({600, 100});
  auto& text = o.AddComponent<engine::UiText>();
  text.text = "QUORVEL";
  auto& curve = o.AddComponent<CurvedText::CurvedText>();
  // The arc is held between 0 and 180 degrees; 0 is the straight text used for comparison below.
  curve.SetArcDegrees(250);
  EXPECT_EQ(curve.ArcDegrees(), 180.0f);
  curve.SetArcDegrees(-10);
  EXPECT_EQ(curve.ArcDegrees(), 0.0f);
  text.ForceMeshUpdate();
  // Copied, because the arc set next reshapes the text's mesh.
  const std::vector<engine::UiVertex> straight = text.Mesh().vertices;
  curve.SetArcDegrees(90);
  const auto& bent = text.Mesh().vertices;
  ASSERT_EQ(bent.size(), straight.size());
  float mx = 0, my = 0;
  for (const auto& v : bent) {
    mx += v.position.x;
    my += v.position.y;
  }
  // The average of the bent vertices must fall on the centre of the text's bounds, so bending does
  // not shift the title.
  const engine::Bounds b = text.TextBounds();
  EXPECT_NEAR(mx / bent.size(), b.center.x, 1e-2f);
  EXPECT_NEAR(my / bent.size(), b.center.y, 1e-2f);
  // The ends are lower than the middle.
  EXPECT_LT(bent.front().position.y, bent[bent.size() / 2].position.y);
}

TEST_F(EffectsTest, TransitionCuesAreParsedOnceIgnoringCaseAndEmptyBurstsAreSilent) {
  Quorvel::Feel::AudioKitTransitionAudio audio;
  const int before = AudioKit::AudioHelper::RequestStamp();
  audio.PlayCue("");
  audio.PlayCue("NoSuchSound");
  // Neither an empty nor an unknown cue asks for a sound.
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before);
  audio.PlayCue("banthuong");
  audio.PlayCue("BanThuong");
  audio.PlayCue("NoSuchSound");
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before + 2);
  // Five calls leave three cached cues.
  EXPECT_EQ(audio.CachedCues(), 3u);
  Quorvel::UI::AudioKitCoinFlyAudio coins;
  // A burst of zero coins stays silent through its start, an arrival and its end; the burst of
  // three below asks for one sound at its start.
  coins.OnBurstStarted(0);
  coins.OnCoinArrived(0, 3);
  coins.OnBurstCompleted();
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before + 2);
  coins.OnBurstStarted(3);
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before + 3);
}

TEST(UtilityTest, RoundingTiesGoToTheEvenNeighbourAndLayerMasksWrap) {
  struct Case {
    double value;
    int digits;
    double expected;
  } cases[] = {{0.125, 2, 0.12}, {0.375, 2, 0.38}, {-1.5, 0, -2}, {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {1.26, 1, 1.3}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Utility::Round(c.value, c.digits), c.expected) << c.value;
  EXPECT_TRUE(Utility::IsLayerInMask(1 << 5, 5));
  // Layer 37 wraps to 37 - 32 = 5.
  EXPECT_TRUE(Utility::IsLayerInMask(1 << 5, 37));
  EXPECT_FALSE(Utility::IsLayerInMask(-1, 31));
}

TEST_F(EffectsTest, AttentionPulsesKeepTheirGapAndSquashBouncesClampTheirStrength) {
  Object& o = Object::Create("Pulse");
  auto& pulse = o.AddComponent<AttentionPulse>();
  pulse.interval = {0, 0};
  rt.Step(2.0);
  // A zero interval is raised to 0.2 s, so the pulse does not reschedule without a pause.
  EXPECT_FLOAT_EQ(pulse.LastWait(), 0.2f);  // no cue, but it keeps scheduling
  // The bounds are given in reverse; the wait must still fall between 2 and 6.
  pulse.interval = {6, 2};
  pulse.PlayNow();
  EXPECT_GE(pulse.LastWait(), 2.0f);
  EXPECT_LE(pulse.LastWait(), 6.0f);
  pulse.SetEnabled(false);
  pulse.PlayNow();  // disabled: nothing
  Object& b = Object::Create("Button");
  b.AddComponent<engine::UiRect>();
  auto& squash = b.AddComponent<SquashBounceMotion>();
  squash.neverShrink = true;
  // What the height lacks goes to the width: 1 - 0.4 = 0.6, so the pose is 1.6 + 0.6 = 2.2 wide
  // and 1 high.
  EXPECT_EQ(squash.Pose(1.6f, 0.4f), Vector2(2.2f, 1.0f));
  squash.neverShrink = false;
  squash.hop = 30;
  squash.Bounce(0.16f);
  float highest = 0;
  // Forty frames, about 0.67 s, cover the whole bounce. The peak is sampled once a frame, hence
  // the tolerance of 1 around 48, which is 1.6 times the hop.
  for (int i = 0; i < 40; ++i) {
    rt.Step(Frame);
    highest = std::max(highest, b.GetComponent<engine::UiRect>()->anchoredPosition().y);
  }
  EXPECT_NEAR(highest, 48, 1.0f);
  EXPECT_EQ(b.GetComponent<engine::UiRect>()->anchoredPosition().y, 0.0f);
  squash.Bounce(5);  // played as 0.6
  // After 0.09 s the width stands at 1 + 0.6, which shows that the strength of 5 was cut to 0.6.
  rt.Step(0.6 * 0.15);
  EXPECT_NEAR(b.Transform().localScale().x, 1.6f, 0.01f);
  // Disabling in the middle of a bounce puts the scale back at once, with no further step.
  squash.SetEnabled(false);
  EXPECT_EQ(b.Transform().localScale(), engine::Vector3::one());
}

}  // namespace
