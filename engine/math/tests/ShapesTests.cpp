/*
 * Checks the 3D box and the 2D rectangle, whose edge rules differ. Bounds counts its faces as
 * inside and touching boxes as intersecting; Rect includes its minimum edges, excludes its maximum
 * ones and does not count touching as overlap. Code moving between the two must allow for this.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace {

using engine::Bounds;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes) {
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  // Expand adds to the full size, not to each side: (4, 6.5, 2) becomes (6, 8.5, 4).
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
}

TEST(Bounds, QueriesTreatFacesAsInside) {
  const Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));  // spans 0..2
  struct Case {
    Vector3 p;
    bool inside;
    Vector3 closest;
    float sqrDistance;
  } cases[] = {
      {{1, 1, 1}, true, {1, 1, 1}, 0},
      {{2, 2, 2}, true, {2, 2, 2}, 0},
      {{3, 1, 1}, false, {2, 1, 1}, 1},
      {{-1, -2, 1}, false, {0, 0, 1}, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.Contains(c.p), c.inside);
    EXPECT_EQ(b.ClosestPoint(c.p), c.closest);
    EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance);
  }
  // The second box starts at 2.5 - 0.5 = 2, exactly on the first one's face.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.5f, 1, 1), Vector3(1, 1, 1))));  // touching faces
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.6f, 1, 1), Vector3(1, 1, 1))));
}

TEST(Rect, ContainsAndOverlaps) {
  const Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_EQ(r.max(), Vector2(110, 70));
  struct Case {
    Vector2 p;
    bool inside;
  } points[] = {{{10, 20}, true}, {{109.9f, 69.9f}, true}, {{110, 30}, false}, {{9.9f, 30}, false}};
  for (const Case& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  // Negative sizes must not swap the edge rule: (10, 20) stays inside and (110, 70) outside.
  const Rect flipped(110, 70, -100, -50);  // the same area given from its far corner
  EXPECT_TRUE(flipped.Contains({10, 20}));
  EXPECT_FALSE(flipped.Contains({110, 70}));
  EXPECT_TRUE(r.Overlaps(Rect(100, 60, 20, 20)));
  EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));  // edges touching only
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

}  // namespace
