/*
 * Checks the routes from request to finished transition: the built-in values, the table's say over
 * them, and the covered step that callers hang their work on. The first two tests only build
 * requests and compare fields, while the last plays routes and steps the runtime. The table is
 * installed through a static call, so a changed table is passed to SetInstance before the next
 * request is made.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "ui/framework/coordinator/tests/FlowTestSupport.h"

namespace Quorvel::UI {
namespace {

using Testing::Frame;

class TransitionRouteTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::LogCapture log;
  Testing::TransitionRig rig;
};

TEST_F(TransitionRouteTest, BuiltInRoutesCarryTheirTypesDurationsHoldsAndDrop) {
  struct Case {
    TransitionRoute route;
    Tx::TransitionType type;
    float out, in, minHold;
    bool cue;
  } cases[] = {{TransitionRoute::Play, Tx::TransitionType::CannonZoom, 0.28f, 0.4f, 0.02f, false},
               {TransitionRoute::WinToMenu, Tx::TransitionType::CannonZoom, 0.3f, 0.44f, 0.03f, true},
               {TransitionRoute::NextLevel, Tx::TransitionType::CannonZoom, 0.28f, 0.4f, 0.02f, true},
               {TransitionRoute::Replay, Tx::TransitionType::Wipe, 0.28f, 0.36f, 0.08f, false},
               {TransitionRoute::Home, Tx::TransitionType::Iris, 0.32f, 0.45f, 0.02f, false}};
  for (const Case& c : cases) {
    const Tx::TransitionRequest r = GameTransitions::BuildRequest(c.route, nullptr);
    EXPECT_EQ(r.Type, c.type) << engine::EnumName(c.route).value_or("?");
    EXPECT_FLOAT_EQ(r.DurationOut, c.out);
    EXPECT_FLOAT_EQ(r.DurationIn, c.in);
    EXPECT_FLOAT_EQ(r.MinCoveredHold, c.minHold);
    EXPECT_FLOAT_EQ(r.MaxCoveredHold, 6.0f);
    // Drop is what lets the covered-step test below see its second route refused at once instead
    // of queued.
    EXPECT_EQ(r.Queue, Tx::QueuePolicy::Drop);
    EXPECT_EQ(r.StartCue.has_value(), c.cue);
    if (c.cue) {
      EXPECT_EQ(*r.StartCue, "BanThuong");
    }
  }
  // The play route's zoom centres on the tapped button, presets too.
  Tx::TransitionPreset zoom;
  zoom.Type = Tx::TransitionType::CannonZoom;
  // The tap is the last argument; the preset has no centre of its own set, so x and y show that
  // the tap was written over it.
  const Tx::TransitionRequest p = GameTransitions::BuildRequest(TransitionRoute::Play, &zoom, {0.3f, 0.7f});
  EXPECT_FLOAT_EQ(p.EffectParamsD.x, 0.3f);
  EXPECT_FLOAT_EQ(p.EffectParamsD.y, 0.7f);
  EXPECT_FLOAT_EQ(p.EffectParamsD.w, 1.0f);
}

TEST_F(TransitionRouteTest, TheTableOverridesSwitchesOffAndScalesTheSpeed) {
  auto preset = std::make_shared<Tx::TransitionPreset>();
  preset->Type = Tx::TransitionType::Fade;
  preset->DurationOut = 1.0f;
  preset->DurationIn = 1.0f;
  Tx::TransitionPreset scenePreset;
  scenePreset.Type = Tx::TransitionType::Iris;

  TransitionRouteTable table;
  // The flag in the middle is the entry's switch. Both entries share one preset, so the different
  // results for NextLevel and Replay come from that flag.
  table._entries.push_back({TransitionRoute::NextLevel, true, preset});
  table._entries.push_back({TransitionRoute::Replay, false, preset});
  TransitionRouteTable::SetInstance(table);
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::NextLevel, &scenePreset).Type, Tx::TransitionType::Fade);
  const Tx::TransitionRequest off = GameTransitions::BuildRequest(TransitionRoute::Replay, &scenePreset);
  // Zero length and zero alpha make the route invisible, though it remains a request that can be
  // played.
  EXPECT_FLOAT_EQ(off.DurationOut, 0.0f);
  EXPECT_FLOAT_EQ(off.Color.a, 0.0f);
  EXPECT_EQ(GameTransitions::BuildRequest(TransitionRoute::Home, &scenePreset).Type, Tx::TransitionType::Iris);

  struct Speed {
    float scale, expectedOut;
  } speeds[] = {{5.0f, 2.0f}, {0.1f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.5f}};
  // The scale is held to 0.25..2 before it multiplies the duration of 1, so 5 gives 2 and 0.1
  // gives 0.25.
  for (const Speed& s : speeds) {
    table.SpeedScale = s.scale;
    TransitionRouteTable::SetInstance(table);
    const Tx::TransitionRequest r = GameTransitions::ApplySpeed(preset->ToRequest());
    EXPECT_FLOAT_EQ(r.DurationOut, s.expectedOut) << s.scale;
  }
}

TEST_F(TransitionRouteTest, TheCoveredStepRunsOnceWithTheHandleAndADroppedRouteNeverCovers) {
  int covered = 0;
  auto first = GameTransitions::NextLevel(nullptr, [&](const std::shared_ptr<Tx::TransitionHandle>& h) {
    ++covered;
    h->HoldCovered();
  });
  int droppedCovered = 0;
  auto dropped = GameTransitions::Replay(nullptr, [&](const auto&) { ++droppedCovered; });
  // Done is reached here without a single step, because the dropped route never starts.
  EXPECT_EQ(dropped->Phase(), Tx::TransitionPhase::Done);
  for (int i = 0; i < 60; ++i) runtime.Step(Frame);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(droppedCovered, 0);
  EXPECT_TRUE(GameTransitions::IsPlaying());  // held until ready
  // Ends the hold taken in the covered step; the 60 steps that follow give the route time to
  // uncover and finish.
  first->MarkReady();
  for (int i = 0; i < 60; ++i) runtime.Step(Frame);
  EXPECT_FALSE(GameTransitions::IsPlaying());
  EXPECT_EQ(first->Phase(), Tx::TransitionPhase::Done);
  // The sound hook went in with the first play: the kit's audio is now the audio kit's.
  EXPECT_NE(rig.service->Audio(), rig.audio);

  // With every route off, the covered step still runs, through the invisible request.
  TransitionRouteTable table;
  table.AllEnabled = false;
  TransitionRouteTable::SetInstance(table);
  int home = 0;
  // Counts the callback with the whole table switched off: work placed in the covered step must
  // happen exactly once even when no effect is shown.
  GameTransitions::HomeToMenu(nullptr, [&](const auto&) { ++home; });
  for (int i = 0; i < 5; ++i) runtime.Step(Frame);
  EXPECT_EQ(home, 1);
}

}  // namespace
}  // namespace Quorvel::UI
