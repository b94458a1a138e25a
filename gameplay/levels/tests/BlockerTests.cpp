/*
 * Checks moving blockers built from level rows: where they start, how they slide and spin, how
 * their panels take a width, and how their entrances play. Each blocker hangs under a displaced
 * stage root and is read back in the stage's local space. Motion is advanced by fixed physics
 * steps, while entrances run on runtime time and wait for the level-presented signal or a fallback
 * delay.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "gameplay/levels/Blocker.h"
#include "gameplay/levels/BlockerEntrance.h"
#include "gameplay/levels/MarketBlockerPanel.h"
#include "gameplay/levels/ResizableFrame.h"
#include "gameplay/levels/tests/LevelsTestScene.h"
#include "kits/audio/AudioHelper.h"

namespace {

using namespace levels_test;
using Quorvel::Gameplay::Blocker;
using Quorvel::Gameplay::BlockerEntrance;
using Quorvel::Level::LevelBlockerData;

class BlockerTest : public LevelsScene {
 protected:
  // A blocker under a stage root, with a pole, a panel part and a hub for the entrance.
  Blocker& MakeBlocker(const LevelBlockerData& row, int order = 0, bool withEntrance = true) {
    Object& o = Object::Create("Blocker", stage->Transform());
    o.SetLayer(GameLayers::Obstacle);
    Object& spinner = Object::Create("Spinner", o.Transform());
    auto& part = spinner.AddComponent<engine::BoxCollider>();
    part.SetSize(Vector3(1.0f, 1.0f, 0.2f));
    if (withEntrance) {
      auto& entrance = o.AddComponent<BlockerEntrance>();
      Object& pole = Object::Create("Pole", o.Transform());
      pole.Transform().SetLocalPosition(Vector3(0.0f, -1.0f, 0.0f));
      entrance.pole = pole.GetHandle();
      Object& face = Object::Create("Face", spinner.Transform());
      entrance.panel = face.GetHandle();
      Object& hub = Object::Create("Hub", spinner.Transform());
      entrance.hub = hub.GetHandle();
    }
    auto& blocker = o.AddComponent<Blocker>();
    blocker.rotatingPart = spinner.GetHandle();
    blocker.partCollider = engine::HandleOf(part);
    blocker.SetEntranceOrder(order);
    blocker.LoadDataFromLevel(&row);
    return blocker;
  }

  // The path runs from (-2, 1) to (2, 3), so y rises by half of what x does and one number places
  // the blocker along it. A half cycle of 0 means no sliding.
  static LevelBlockerData Row(float start, float half, float spin = 0.0f) {
    LevelBlockerData row;
    row.width = 2.0f;
    row.initZ = 3.0f;
    row.startNormalized = start;
    row.minPos = {-2.0f, 1.0f};
    row.maxPos = {2.0f, 3.0f};
    row.posHalfCycleDuration = half;
    row.initRotEuler = 10.0f;
    row.rotInSecEuler = spin;
    return row;
  }

  // The body's pose: the transform shows it interpolated between steps.
  Vector3 Local(const Blocker& b) const { return stage->Transform().InverseTransformPoint(b.Body()->Position()); }

  // The root is offset in y and z, so a blocker that treated its row as world coordinates would
  // fail the local checks.
  Object* stage = [] {
    Object& s = Object::Create("Stage");
    s.Transform().SetPosition(Vector3(0.0f, 0.5f, 4.0f));
    return &s;
  }();
};

// The start is wrapped into 0 to 1 and then applied along x from -2 to 2: 1.25 becomes 0.25 and
// gives -1, while -0.25 becomes 0.75 and gives 1. With a half cycle of 0 the start is ignored and
// the blocker stays at its minimum.
TEST_F(BlockerTest, TheStartIsTheFractionalPartOfTheFirstHalfCycle) {
  struct Case {
    float start;
    float half;
    float x;
  } cases[] = {{1.25f, 2.0f, -1.0f}, {-0.25f, 2.0f, 1.0f}, {0.0f, 2.0f, -2.0f}, {0.75f, 0.0f, -2.0f}};
  for (const Case& c : cases) {
    Blocker& b = MakeBlocker(Row(c.start, c.half));
    EXPECT_NEAR(Local(b).x, c.x, 1e-5f) << c.start << " " << c.half;
    EXPECT_NEAR(Local(b).z, 3.0f, 1e-5f);
    EXPECT_TRUE(b.Body()->IsKinematic());
    EXPECT_FALSE(b.Body()->UseGravity());
  }
}

// Four units in a 2 second half cycle make 2 units a second. At 0.02 seconds a step, 25 steps
// reach -1, 100 reach the far end at 2, and 200 are back at -2.
TEST_F(BlockerTest, ItSlidesAsATriangleWaveAndSpins) {
  Blocker& b = MakeBlocker(Row(0.0f, 2.0f, 90.0f));
  const struct {
    int steps;  // cumulative
    float x;
  } samples[] = {{25, -1.0f}, {100, 2.0f}, {150, 0.0f}, {175, -1.0f}, {200, -2.0f}};
  int done = 0;
  for (const auto& s : samples) {
    Steps(s.steps - done);
    done = s.steps;
    EXPECT_NEAR(Local(b).x, s.x, 1e-3f) << s.steps;
    EXPECT_NEAR(Local(b).y, 1.0f + (s.x + 2.0f) * 0.5f, 1e-3f) << s.steps;
  }
  // The angle isn't wrapped: 10 degrees plus 4 seconds at 90 a second is 370. The rotation is
  // therefore compared as a turn and not as a number.
  EXPECT_NEAR(b.Angle(), 10.0f + 90.0f * 4.0f, 1e-2f);
  const Quaternion turn = b.rotatingPart->Transform().localRotation();
  EXPECT_NEAR(engine::Angle(turn, Quaternion::AngleAxis(b.Angle(), Vector3::forward())), 0.0f, 0.01f);
}

// Sizes that are too small are raised to a minimum instead of collapsing: a width of 0.05 becomes
// 0.1, the frame's 0.3 becomes 0.5, and its background keeps a scale of 0.001.
TEST_F(BlockerTest, PanelsFollowTheRowWidth) {
  Blocker& plain = MakeBlocker([] {
    auto r = Row(0, 0);
    r.width = 0.05f;
    return r;
  }());
  EXPECT_NEAR(plain.partCollider->Size().x, 0.1f, 1e-6f);
  EXPECT_NEAR(plain.partCollider->Size().y, 0.6f, 1e-6f);

  auto& frame = Object::Create("Frame").AddComponent<Quorvel::Gameplay::ResizableFrame>();
  Object& background = Object::Create("Background", frame.Transform());
  Object& left = Object::Create("Left", frame.Transform());
  frame.background = background.GetHandle();
  frame.leftEdge = left.GetHandle();
  frame.SetSize(0.3f, 2.0f);
  EXPECT_FLOAT_EQ(frame.Size().x, 0.5f);
  EXPECT_FLOAT_EQ(background.Transform().localScale().x, 0.001f);
  EXPECT_FLOAT_EQ(left.Transform().localPosition().x, -0.125f);

  auto& panel = Object::Create("Panel").AddComponent<Quorvel::Gameplay::MarketBlockerPanel>();
  for (auto& part : panel.parts) part = Object::Create("Slice", panel.Transform()).GetHandle();
  panel.panelCollider = engine::HandleOf(panel.Owner().AddComponent<engine::BoxCollider>());
  // Part 4 sits at half the width, 1.5. The height of 0.02 is raised to 0.1, and half of that is
  // part 2's 0.05. The collider reaches from z 0 to 0.5.
  panel.SetSize(3.0f, 0.02f);
  EXPECT_EQ(panel.parts[4]->Transform().localPosition(), Vector3(1.5f, 0.0f, 0.0f));
  EXPECT_EQ(panel.parts[2]->Transform().localPosition(), Vector3(0.0f, 0.0f, 0.05f)) << "the height runs along z";
  EXPECT_EQ(panel.panelCollider->Size(), Vector3(3.0f, 0.1f, 0.5f));
  EXPECT_EQ(panel.panelCollider->Center(), Vector3(0.0f, 0.0f, 0.25f));
}

// The bus is registered before the blockers are made, so that their entrances can hear the signal.
// Pending ends for all three as soon as it arrives, even for those still waiting out their delay.
TEST_F(BlockerTest, EntrancesPlayInOrderAndOnlyTheFirstPops) {
  Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
  std::vector<Blocker*> blockers;
  for (int i = 0; i < 3; ++i) blockers.push_back(&MakeBlocker(Row(0, 0), i));
  auto* first = blockers[0]->entrance.Get();
  ASSERT_TRUE(first->IsPending());
  EXPECT_EQ(first->pole->Transform().localPosition(), Vector3(0.0f, 6.0f, 0.0f)) << "raised by the drop height";
  EXPECT_EQ(first->panel->Transform().localScale(), Vector3::zero());
  EXPECT_FLOAT_EQ(BlockerEntrance::DelayFor(2, 0.14f), 0.28f);
  EXPECT_FLOAT_EQ(BlockerEntrance::DelayFor(-1, 0.14f), 0.0f);

  const int sounds = AudioKit::AudioHelper::RequestStamp();
  bus.Publish(Quorvel::Signals::LevelPresentedSignal(1, Quorvel::Signals::PresentCause::Boot));
  for (Blocker* b : blockers) EXPECT_FALSE(b->entrance->IsPending());
  // 0.14 s apart: at 0.2 s only the first pole has begun to drop.
  rt.Step(0.2);
  EXPECT_LT(blockers[0]->entrance->pole->Transform().localPosition().y, 6.0f);
  // The third blocker's delay is 2 x 0.14 = 0.28 seconds, so at 0.2 its pole is still at the
  // raised height.
  EXPECT_FLOAT_EQ(blockers[2]->entrance->pole->Transform().localPosition().y, 6.0f);
  rt.StepSeconds(1.0);
  for (Blocker* b : blockers) {
    EXPECT_FALSE(b->entrance->IsPlaying());
    EXPECT_EQ(b->entrance->pole->Transform().localPosition(), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(b->entrance->panel->Transform().localScale(), Vector3::one());
  }
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), sounds + 1) << "one pop, for the first blocker";
}

// With the time scale at 0 the wait still runs out between 2.4 and 2.6 seconds and the drop
// completes, so neither depends on scaled time.
TEST_F(BlockerTest, WithoutTheSignalEntrancesPlayAfterTheFallbackOnUnscaledTime) {
  Blocker& b = MakeBlocker(Row(0, 0));
  engine::Time::SetTimeScale(0.0f);
  rt.StepSeconds(2.4);
  EXPECT_TRUE(b.entrance->IsPending());
  rt.StepSeconds(0.2);
  EXPECT_FALSE(b.entrance->IsPending());
  rt.StepSeconds(1.0);
  EXPECT_EQ(b.entrance->pole->Transform().localPosition(), Vector3(0.0f, -1.0f, 0.0f));
  engine::Time::SetTimeScale(1.0f);
  // Makes the entrance pending again, so that disabling the blocker has an unfinished entrance to
  // bring to rest.
  b.entrance->Prepare();
  b.Owner().SetActive(false);
  EXPECT_FALSE(b.entrance->IsPending()) << "disabling snaps to rest";
  EXPECT_EQ(b.entrance->pole->Transform().localPosition(), Vector3(0.0f, -1.0f, 0.0f));
}

}  // namespace
