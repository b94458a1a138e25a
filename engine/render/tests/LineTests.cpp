/*
 * Checks the two line-drawing components without drawing: one holds points set by hand, the other
 * collects them from its object's movement. For the first, width, colour and bounds follow from
 * the points and the style. For the second, points come and go as frames are stepped, so each move
 * must be followed by a step before the count is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

TEST(LineRenderers, PointsWidthsColoursAndBounds) {
  Runtime rt;
  Object& o = Object::Create("line");
  o.Transform().SetPosition({10, 0, 0});
  auto& line = o.AddComponent<LineRenderer>();
  line.style.startWidth = 0.5f;
  line.style.endWidth = 0.1f;
  line.style.widthMultiplier = 2.0f;
  line.style.startColor = Color::red();
  line.style.endColor = Color::blue();
  EXPECT_EQ(line.WorldBounds().center, Vector3(10, 0, 0));  // no points yet

  const Vector3 pts[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  line.SetPositions(pts);
  EXPECT_EQ(line.PositionCount(), 3);
  // Halfway between 0.5 and 0.1 is 0.3, and the multiplier of 2 makes it 0.6.
  EXPECT_FLOAT_EQ(line.style.WidthAt(0.5f), 0.6f);
  EXPECT_EQ(line.style.ColorAt(0.5f), Color(0.5f, 0, 0.5f, 1));
  Bounds b = line.WorldBounds();
  // Bounds grow by half the widest width: 0.5 x 2 / 2 = 0.5 on each side. The points count as
  // world positions here, so the object's x of 10 is not added.
  EXPECT_EQ(b.min(), Vector3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(b.max(), Vector3(4.5f, 3.5f, 0.5f));

  line.style.widthCurve = Curve::Linear(0, 0, 1, 3);
  line.style.colorGradient = Gradient::Between(Color::green(), Color::green());
  // A set curve replaces the start and end widths but still takes the multiplier: 3 x 2 = 6.
  EXPECT_FLOAT_EQ(line.style.WidthAt(1.0f), 6.0f);
  EXPECT_EQ(line.style.ColorAt(0.2f), Color::green());

  line.useWorldSpace = false;
  // In local space the object's position is added: 10 + 4 = 14.
  EXPECT_EQ(line.WorldPositions()[1], Vector3(14, 0, 0));

  LogCapture log;
  // With three points the last index is 2; writing past it logs an error, and reading past it
  // gives zero.
  line.SetPosition(3, {1, 1, 1});
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(line.GetPosition(7), Vector3(0, 0, 0));
  line.SetPositionCount(0);
  EXPECT_EQ(line.PositionCount(), 0);
}

TEST(TrailRenderers, RecordMovementAndForgetOldPoints) {
  Runtime rt;
  Object& o = Object::Create("ball");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  rt.Step(0.1);
  EXPECT_EQ(trail.PositionCount(), 1);
  o.Transform().SetPosition({0.2f, 0, 0});  // closer than the minimum: no new point
  rt.Step(0.1);
  EXPECT_EQ(trail.PositionCount(), 1);
  for (int i = 1; i <= 4; ++i) {
    o.Transform().SetPosition({static_cast<float>(i), 0, 0});
    rt.Step(0.1);
  }
  // The starting point plus one for each of the four moves of 1 unit.
  EXPECT_EQ(trail.PositionCount(), 5);
  EXPECT_EQ(trail.GetPosition(4), Vector3(4, 0, 0));
  // Standing still: points older than half a second fall away.
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  // One point remains while the trail emits, and it goes only once emitting is off.
  EXPECT_EQ(trail.PositionCount(), 1);
  trail.emitting = false;
  for (int i = 0; i < 6; ++i) rt.Step(0.1);
  EXPECT_EQ(trail.PositionCount(), 0);
  trail.emitting = true;
  rt.Step(0.1);
  // An empty trail records a point on its next step without any movement.
  EXPECT_EQ(trail.PositionCount(), 1);
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0);
  // A disabled trail records nothing.
  trail.SetEnabled(false);
  o.Transform().SetPosition({9, 9, 9});
  rt.Step(0.1);
  EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
}  // namespace engine
