/*
 * Checks the boxes and geometry that the renderers rely on. The bounds tests pose an object, ask
 * its renderer for a world box and compare that with values worked out by hand, for meshes and for
 * sprites. The mesh tests look shapes up by name, then check their size, winding and normals, how
 * names are registered and how bad indices are refused. Tests that create objects hold a Runtime
 * for as long as those objects are used, while the mesh tests work without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Each axis is a non-fatal check, so one call can report up to three mismatches. A failure is
// reported at these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One row: a pose under a scaled parent, then the world box expected from it. The extents are half
// sizes, so an unscaled box has 0.5 on each axis.
struct BoundsCase {
  const char* name;
  Vector3 parentScale;
  Vector3 position;  // local, under the parent
  Vector3 euler;
  Vector3 scale;
  Vector3 center;
  Vector3 extents;
};

class RendererBounds : public ::testing::TestWithParam<BoundsCase> {
 protected:
  Runtime rt;
};

TEST_P(RendererBounds, FollowPositionRotationAndScale) {
  const BoundsCase& c = GetParam();
  Object& parent = Object::Create("parent");
  parent.Transform().SetLocalScale(c.parentScale);
  Object& obj = Object::Create("box", parent.Transform());
  obj.Transform().SetLocalPosition(c.position);
  obj.Transform().SetLocalEulerAngles(c.euler);
  obj.Transform().SetLocalScale(c.scale);
  obj.AddComponent<MeshFilter>(Mesh::Find("box"));
  const Bounds b = obj.AddComponent<MeshRenderer>().WorldBounds();
  ExpectNear(b.center, c.center);
  ExpectNear(b.extents, c.extents);
}

// Half the diagonal of a unit square: a corner at (0.5, 0.5) turned by 45 degrees lands about
// 0.707 along an axis.
const float S = std::sqrt(0.5f);

// Quarter turn: scale (2, 1, 1) gives half sizes (1, 0.5, 0.5), and 90 degrees about y brings the
// long one onto z. Parent scale: the child's x of 1 becomes 2 and its half size 0.5 becomes 1. The
// mirrored row demands positive extents despite the negative scale. Row names become test name
// suffixes, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererBounds,
    ::testing::Values(BoundsCase{"identity", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
                      BoundsCase{"moved_and_scaled", {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {1, 2, 3}, {1, 2, 3}},
                      BoundsCase{"quarter_turn_swaps_axes", {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {2, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 1}},
                      BoundsCase{"eighth_turn_grows", {1, 1, 1}, {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {S, S, 0.5f}},
                      BoundsCase{"parent_scale", {2, 2, 2}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {1, 1, 1}},
                      BoundsCase{"mirrored", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshRendererBounds, WithoutAMeshIsAZeroBoxAtThePosition) {
  Runtime rt;
  Object& obj = Object::Create("r");
  obj.Transform().SetPosition({3, 4, 5});
  auto& r = obj.AddComponent<MeshRenderer>();
  EXPECT_EQ(r.WorldBounds().center, Vector3(3, 4, 5));
  EXPECT_EQ(r.WorldBounds().extents, Vector3(0, 0, 0));
  // A filter that was given no mesh must act like no filter at all. The reference r is read again
  // afterwards, so adding a component must not move the existing ones.
  obj.AddComponent<MeshFilter>();
  EXPECT_EQ(r.WorldBounds().extents, Vector3(0, 0, 0));
}

// The name is both the key for the lookup and the test's suffix.
struct ShapeCase {
  const char* name;
  Vector3 min;
  Vector3 max;
  bool closedConvex;  // every face points away from the centre
};

class BuiltInMeshes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshes, HaveTheirSizeAndOutwardFaces) {
  const ShapeCase& c = GetParam();
  auto mesh = Mesh::Find(c.name);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Mesh::Find(c.name), mesh);  // one shared instance
  ExpectNear(mesh->LocalBounds().min(), c.min, 1e-5f);
  ExpectNear(mesh->LocalBounds().max(), c.max, 1e-5f);
  const auto& v = mesh->Vertices();
  const auto& t = mesh->Triangles();
  // These two checks are fatal because the loop reads three indices at a time and would run past
  // the end otherwise.
  ASSERT_FALSE(t.empty());
  ASSERT_EQ(t.size() % 3, 0u);
  EXPECT_EQ(mesh->Normals().size(), v.size());
  EXPECT_EQ(mesh->Uv().size(), v.size());
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(t[i])], b = v[static_cast<std::size_t>(t[i + 1])],
                  d = v[static_cast<std::size_t>(t[i + 2])];
    // The cross product's direction follows the winding, and its length is twice the triangle's
    // area, so zero means a degenerate triangle.
    const Vector3 n = Vector3::Cross(Vector3(b - a), Vector3(d - a));
    ASSERT_GT(n.sqrMagnitude(), 0.0f) << "degenerate triangle " << i / 3;
    const Vector3 centroid = Vector3((a + b + d) / 3.0f);
    // The closed shapes are centred on the origin, so the centroid itself points outwards. For a
    // flat shape at y = 0 it would lie in the surface and give a dot product of zero, hence up.
    const Vector3 outward = c.closedConvex ? centroid : Vector3::up();
    EXPECT_GT(Vector3::Dot(n, outward), 0.0f) << "triangle " << i / 3 << " faces inwards";
    // The vertex normals agree with the winding.
    EXPECT_GT(Vector3::Dot(n, mesh->Normals()[static_cast<std::size_t>(t[i])]), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltInMeshes,
                         ::testing::Values(ShapeCase{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{"plane", {-5, 0, -5}, {5, 0, 5}, false},
                                           ShapeCase{"disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Meshes, ShardsFitTheUnitCubeAndTheLibraryTakesNewNames) {
  auto shards = Mesh::Find("shards");
  ASSERT_NE(shards, nullptr);
  // Testing two opposite corners is enough: a box that holds both holds everything between them.
  EXPECT_TRUE(Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)).Contains(shards->LocalBounds().min()));
  EXPECT_TRUE(Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)).Contains(shards->LocalBounds().max()));
  EXPECT_EQ(shards->Triangles().size(), 6u * 8u * 3u);

  EXPECT_EQ(Mesh::Find("jar-lid"), nullptr);
  auto lid = std::make_shared<Mesh>(Mesh::Disc(8));
  Mesh::Register("jar-lid", lid);
  EXPECT_EQ(Mesh::Find("jar-lid"), lid);
  // Registering null takes the name out again. Without this, the first lookup above would find the
  // lid if the test were repeated in the same process.
  Mesh::Register("jar-lid", nullptr);
  EXPECT_EQ(Mesh::Find("jar-lid"), nullptr);
}

TEST(Meshes, BadTrianglesAreRefusedAndLogged) {
  LogCapture log;
  Mesh m;
  m.name = "bad";
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
  // With three vertices the valid indices are 0 to 2. The next call fails because two indices make
  // no whole triangle. Both refusals must leave the earlier triangle in place, and each logs one
  // error.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_EQ(m.Triangles().size(), 3u);
  // Index 2 has no vertex any more, so the triangles are dropped with a warning, while the new
  // vertices are kept and the bounds follow them.
  m.SetVertices({{0, 0, 0}, {2, 2, 2}});  // the old triangle no longer fits
  EXPECT_TRUE(m.Triangles().empty());
  ExpectNear(m.LocalBounds().max(), {2, 2, 2});
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(SpriteRenderers, BoundsFollowPivotFlipAndMode) {
  Runtime rt;
  auto texture = std::make_shared<Texture2D>(200, 100);
  // 200 by 100 pixels at 100 per unit make 2 by 1 units. The pivot (0, 0) puts the object's
  // position at the sprite's lower corner, so the centre is at 10 + 1 = 11.
  auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 200, 100), Vector2(0, 0), 100.0f);
  EXPECT_EQ(sprite->size(), Vector2(2, 1));
  Object& obj = Object::Create("s");
  obj.Transform().SetPosition({10, 0, 0});
  auto& r = obj.AddComponent<SpriteRenderer>();
  EXPECT_EQ(r.WorldBounds().extents, Vector3(0, 0, 0));  // no sprite yet
  r.sprite = sprite;
  ExpectNear(r.WorldBounds().center, {11, 0.5f, 0});
  ExpectNear(r.WorldBounds().extents, {1, 0.5f, 0});
  // Flipping mirrors the box about the pivot, not about its own centre: 10 - 1 = 9.
  r.flipX = true;
  ExpectNear(r.WorldBounds().center, {9, 0.5f, 0});
  // In this mode the renderer's own size replaces the sprite's. The flip still holds, so the
  // centre is at 10 - 2 = 8.
  r.drawMode = SpriteDrawMode::Sliced;
  r.size = {4, 4};
  ExpectNear(r.WorldBounds().center, {8, 2, 0});
  ExpectNear(r.WorldBounds().extents, {2, 2, 0});
}

}  // namespace
}  // namespace engine
