/*
 * Checks the object hierarchy's transforms, activity flags, change stamps and watched epoch, along
 * with the matrix inverse and the layer table. Tests that create objects first make a Runtime,
 * then build a small tree, write to one node and read the results at another. The larger tests
 * compare those reads with a reference worked out separately: a walk up the parent chain, a model
 * held in plain arrays, or the glm expression itself. Values are read before a write as well as
 * after it, because a stale kept value can only show if something was kept beforehand.
 * Table-driven cases run in order on the same objects, so each one starts from the state its
 * predecessor left.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/InverseMatrix.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Absolute tolerance on the length of the difference, so it suits coordinates of modest size. A
// NaN in either vector makes the comparison false, and the check fails instead of passing
// unnoticed.
bool Near(const Vector3& a, const Vector3& b) { return glm::length(glm::vec3(a - b)) < 1e-4f; }

TEST(Transforms, LeftHandedPositiveTurnAboutUpTakesForwardToRight) {
  Runtime rt;
  Object& o = Object::Create("o");
  // The turn takes +Z to +X and +X to -Z. Both axes are checked because a turn of the opposite
  // sense would give (-1, 0, 0) and (0, 0, 1) instead.
  o.Transform().SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Near(o.Transform().forward(), Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(o.Transform().right(), Vector3(0, 0, -1)));
}

TEST(Transforms, WorldValuesFollowTheParentChainAndRoundTrip) {
  Runtime rt;
  Object& p = Object::Create("p");
  p.Transform().SetPosition({1, 2, 3});
  p.Transform().SetRotation(Quaternion::Euler(0, 90, 0));
  p.Transform().SetLocalScale({2, 2, 2});
  Object& c = Object::Create("c", p.Transform());
  c.Transform().SetLocalPosition({0, 0, 1});
  // The local offset passes through scale, turn and move in that order: (0, 0, 1) doubles to (0,
  // 0, 2), the 90 degree turn makes it (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
  EXPECT_TRUE(Near(c.Transform().position(), Vector3(3, 2, 3)));
  EXPECT_TRUE(Near(c.Transform().lossyScale(), Vector3(2, 2, 2)));
  const Vector3 w(7, -1, 4);
  EXPECT_TRUE(Near(p.Transform().TransformPoint(p.Transform().InverseTransformPoint(w)), w));
  // Directions ignore position and scale: undoing the turn takes +X back to +Z at unit length,
  // although the parent is scaled by 2.
  EXPECT_TRUE(Near(p.Transform().InverseTransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, 1)));
}

TEST(Transforms, SetParentKeepsWorldValuesOrLocalValues) {
  Runtime rt;
  Object& p = Object::Create("p");
  p.Transform().SetPosition({10, 0, 0});
  Object& a = Object::Create("a");
  a.Transform().SetPosition({1, 0, 0});
  // With true the world position stays and the local one is recomputed: 1 - 10 = -9. With false,
  // used for b below, the local position stays and the world one shifts: 1 + 10 = 11.
  a.Transform().SetParent(&p.Transform(), true);
  EXPECT_TRUE(Near(a.Transform().position(), Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(a.Transform().localPosition(), Vector3(-9, 0, 0)));
  Object& b = Object::Create("b");
  b.Transform().SetPosition({1, 0, 0});
  b.Transform().SetParent(&p.Transform(), false);
  EXPECT_TRUE(Near(b.Transform().position(), Vector3(11, 0, 0)));
  EXPECT_EQ(p.Transform().childCount(), 2);
  // b joined after a, so it starts at index 1 and this call has a real move to make.
  b.Transform().SetAsFirstSibling();
  EXPECT_EQ(b.Transform().GetSiblingIndex(), 0);
  EXPECT_EQ(p.Transform().Find("a"), &a.Transform());
  // a is already a child of p, so this would close a loop in the parent chain; the call has to
  // refuse it by throwing.
  EXPECT_THROW(p.Transform().SetParent(&a.Transform()), std::invalid_argument);
}

// World values are kept between reads; every write that moves them, on the transform or any
// ancestor, and every change of parent, is seen at the next read of every kind.
TEST(Transforms, KeptWorldValuesFollowEveryEditUpTheChain) {
  Runtime rt;
  Object& g = Object::Create("g");
  Object& p = Object::Create("p", g.Transform());
  Object& c = Object::Create("c", p.Transform());
  // Placed in the world through its parent's kept inverse values.
  Object& placed = Object::Create("placed", p.Transform());
  // The same world pose is written before and after each edit. Reaching it again afterwards needs
  // the parent's new inverse, so an inverse kept from before the edit would put the object in the
  // wrong place.
  const Vector3 target(4, -2, 6);
  const Quaternion targetTurn = Quaternion::Euler(30, 60, 10);
  Object& other = Object::Create("other");
  other.Transform().SetPosition({0, 5, 0});
  c.Transform().SetLocalPosition({0, 0, 1});
  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  // The edits build on each other and their order matters: the later ones rely on c having moved
  // under other, left it, and come back.
  const Edit edits[] = {
      {"grandparent moved", [&] { g.Transform().SetPosition({1, 2, 3}); }},
      {"grandparent turned", [&] { g.Transform().SetRotation(Quaternion::Euler(0, 90, 0)); }},
      {"parent scaled", [&] { p.Transform().SetLocalScale({2, 3, 4}); }},
      {"grandparent scaled", [&] { g.Transform().SetLocalScale({3, 1, 0.5f}); }},
      {"itself moved", [&] { c.Transform().SetLocalPosition({1, 0, 1}); }},
      {"re-parented", [&] { c.Transform().SetParent(&other.Transform(), false); }},
      {"new parent turned", [&] { other.Transform().SetLocalRotation(Quaternion::Euler(90, 0, 0)); }},
      {"new parent scaled", [&] { other.Transform().SetLocalScale({0.5f, 2, 1.5f}); }},
      {"made a root", [&] { c.Transform().SetParent(nullptr, false); }},
      {"back under the emptied parent, which moves",
       [&] {
         // other lost its only child in the edit before, so this checks that a parent which had
         // become empty passes its moves on again once a child returns.
         c.Transform().SetParent(&other.Transform(), false);
         other.Transform().SetPosition({2, 0, 0});
       }},
      {"moved among siblings, then the parent turns",
       [&] {
         Object::Create("sibling", other.Transform());
         // The new sibling is appended behind c, so c goes from index 0 to 1. The turn that
         // follows must still reach it at its new place in the list.
         c.Transform().SetSiblingIndex(1);
         other.Transform().SetRotation(Quaternion::Euler(0, 0, 45));
       }},
      {"the parent goes under a scaled object",
       [&] {
         Object& scaled = Object::Create("scaled");
         scaled.Transform().SetLocalScale({3, 3, 3});
         // Local values are kept here, so the whole branch takes on the factor of 3 and c's world
         // values change through an ancestor that was not there before.
         other.Transform().SetParent(&scaled.Transform(), false);
       }},
  };
  for (const Edit& e : edits) {
    (void)c.Transform().localToWorldMatrix();  // kept before the edit
    (void)c.Transform().worldToLocalMatrix();
    (void)c.Transform().rotation();
    (void)c.Transform().lossyScale();
    (void)c.Transform().position();
    (void)c.Transform().InverseTransformDirection(Vector3::forward());
    placed.Transform().SetPositionAndRotation(target, targetTurn);
    e.apply();
    // The expected values, built from the local values up the chain.
    glm::mat4 m(1.0f);
    // Goes from c up to the root and multiplies each parent's matrix on the left, so a point meets
    // the innermost transform first.
    for (const Transform* t = &c.Transform(); t; t = t->parent()) {
      glm::mat4 local = glm::mat4_cast(static_cast<glm::quat>(t->localRotation()));
      // Scaling the first three columns of the rotation matrix and then setting the fourth to the
      // position gives move * turn * scale without multiplying three matrices.
      local[0] *= t->localScale().x;
      local[1] *= t->localScale().y;
      local[2] *= t->localScale().z;
      local[3] = glm::vec4(t->localPosition().x, t->localPosition().y, t->localPosition().z, 1.0f);
      m = local * m;
    }
    const glm::vec3 expected(m[3]);
    EXPECT_TRUE(Near(c.Transform().position(), Vector3(expected.x, expected.y, expected.z))) << e.name;
    EXPECT_TRUE(Near(c.Transform().InverseTransformPoint(c.Transform().position()), Vector3())) << e.name;
    // The third column is the image of the local Z axis and carries the scale along it, so it is
    // normalised before being compared with a direction.
    const glm::vec3 forward = glm::normalize(glm::vec3(m[2]));
    EXPECT_TRUE(Near(c.Transform().forward(), Vector3(forward.x, forward.y, forward.z))) << e.name;
    // The column length equals the product of the local scales here only because none of the edits
    // leaves a turned node beneath an unevenly scaled one on c's chain. An edit that did so would
    // skew the axes, and this check would no longer agree with the product below.
    EXPECT_NEAR(c.Transform().lossyScale().y, glm::length(glm::vec3(m[1])), 1e-4f) << e.name;
    Vector3 scale = Vector3::one();
    for (const Transform* t = &c.Transform(); t; t = t->parent()) {
      scale = Vector3(scale.x * t->localScale().x, scale.y * t->localScale().y, scale.z * t->localScale().z);
    }
    EXPECT_TRUE(Near(c.Transform().lossyScale(), scale)) << e.name;
    EXPECT_TRUE(Near(c.Transform().InverseTransformDirection(c.Transform().forward()), Vector3::forward()))
        << e.name;
    placed.Transform().SetPositionAndRotation(target, targetTurn);
    EXPECT_TRUE(Near(placed.Transform().position(), target)) << e.name;
    EXPECT_TRUE(Near(placed.Transform().forward(), targetTurn * Vector3::forward())) << e.name;
    EXPECT_TRUE(Near(placed.Transform().up(), targetTurn * Vector3::up())) << e.name;
  }
}

// A write reaches every descendant however deep and wide the tree below it: each one's stamp
// moves and its kept position follows. The chain is deeper than the walk keeps levels for.
TEST(Transforms, AWriteReachesEveryDescendantOfADeepWideTree) {
  Runtime rt;
  Object& root = Object::Create("root");
  std::vector<Object*> all;
  Transform* parent = &root.Transform();
  // Each level adds one chain node and level % 3 side leaves, so 1, 2, 0, 1 and so on. Forty
  // levels give 40 chain nodes and 40 leaves, at depths from 1 to 40.
  for (int level = 1; level <= 40; ++level) {
    Object& node = Object::Create("node", *parent);
    node.Transform().SetLocalPosition({0, 1, 0});
    all.push_back(&node);
    for (int leaf = 0; leaf < level % 3; ++leaf) {
      // Leaves hang from the same parent as the chain node, so a walk has to come back for them
      // after going down the chain, or the other way round.
      Object& side = Object::Create("side", *parent);
      side.Transform().SetLocalPosition({1, 0, 0});
      all.push_back(&side);
    }
    parent = &node.Transform();
  }
  const auto depthOf = [&](const Object& o) {
    int depth = 0;
    for (const Transform* t = o.Transform().parent(); t; t = t->parent()) ++depth;
    return depth;
  };
  // Two rounds, so the second write meets a tree that was already walked once and then read again.
  for (const float x : {5.0f, -3.0f}) {
    std::vector<std::uint64_t> stamps;
    for (const Object* o : all) {
      (void)o->Transform().position();  // kept before the write
      stamps.push_back(o->Transform().ChangeStamp());
    }
    root.Transform().SetPosition({x, 0, 0});
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Object& o = *all[i];
      EXPECT_GT(o.Transform().ChangeStamp(), stamps[i]) << i;
      // Only the leaves have a local x of 1. The leaf itself adds no height, so its y is one less
      // than its depth: a leaf at depth 5 sits at y = 4, the chain node beside it at y = 5.
      const bool side = o.Transform().localPosition().x != 0.0f;
      const float up = static_cast<float>(depthOf(o) - (side ? 1 : 0));
      // Exact equality is sound because the positions are sums of small whole numbers, which
      // floats hold without rounding.
      EXPECT_EQ(o.Transform().position(), Vector3(x + (side ? 1.0f : 0.0f), up, 0)) << i;
    }
  }
}

// Touches of a subtree nobody read since the last walk are merged, so the stamps must still
// tell every reader the truth: a node's stamp differs from the one last read exactly when the
// node or an ancestor was written (or re-parented) since, and its kept position follows. A
// random run over a small tree against a model that walks everything: writes, world-space
// writes (which read the parent's kept inverse), stamp and position reads, compares that note
// no read, re-parenting.
TEST(Transforms, MergedTouchesStillShowEveryChangeToEveryReader) {
  for (const std::uint32_t start : {12345u, 7u, 424242u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << start);
    Runtime rt;
    constexpr int Nodes = 12;
    std::vector<Object*> nodes;
    std::vector<int> parentOf(Nodes, -1);
    for (int i = 0; i < Nodes; ++i) {
      // Node 1 and node 2 go under 0, 3 and 4 under 1, and 11 under 5. Parents have lower numbers
      // than their children, so they already exist when a child is created.
      parentOf[i] = i == 0 ? -1 : (i - 1) / 2;  // a balanced tree under node 0
      nodes.push_back(parentOf[i] < 0
                          ? &Object::Create("n")
                          : &Object::Create("n", nodes[static_cast<std::size_t>(parentOf[i])]->Transform()));
    }
    // The model keeps only positions. No operation turns or scales a node, so a world position is
    // the plain sum of the locals up the chain.
    std::vector<Vector3> local(Nodes, Vector3::zero());
    // Zero with changed set to true stands for a node whose stamp has not been read yet, so the
    // first read expects a stamp other than 0.
    std::vector<std::uint64_t> lastRead(Nodes, 0);
    std::vector<bool> changed(Nodes, true);  // since the last stamp read
    const auto inSubtree = [&](int node, int top) {
      for (int t = node; t >= 0; t = parentOf[static_cast<std::size_t>(t)]) {
        if (t == top) return true;
      }
      return false;
    };
    const auto world = [&](int node) {
      Vector3 p = Vector3::zero();
      for (int t = node; t >= 0; t = parentOf[static_cast<std::size_t>(t)]) p = p + local[static_cast<std::size_t>(t)];
      return p;
    };
    const auto wrote = [&](int top) {
      for (int i = 0; i < Nodes; ++i) {
        if (inSubtree(i, top)) changed[static_cast<std::size_t>(i)] = true;
      }
    };
    std::uint32_t seed = start;
    // A small generator whose unsigned arithmetic wraps, so each seed replays the same run of
    // operations. The low 8 bits are dropped because they repeat with short periods in this kind
    // of generator.
    const auto next = [&](std::uint32_t n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % n);
    };
    for (int op = 0; op < 4000; ++op) {
      const int n = next(Nodes);
      const auto un = static_cast<std::size_t>(n);
      Transform& t = nodes[un]->Transform();
      SCOPED_TRACE(::testing::Message() << "op " << op << " on node " << n);
      switch (next(5)) {
        case 0: {  // a local write, small whole numbers so sums stay exact
          local[un] = Vector3(static_cast<float>(next(7)), static_cast<float>(next(7)), 0);
          t.SetLocalPosition(local[un]);
          wrote(n);
          break;
        }
        case 1: {  // a world write
          const Vector3 target(static_cast<float>(next(9)), 0, static_cast<float>(next(9)));
          t.SetPosition(target);
          const int p = parentOf[un];
          // The expected local value comes from the model's own parent position, not from the
          // transform, so an outdated inverse shows up as a difference in later reads.
          local[un] = target - (p < 0 ? Vector3::zero() : world(p));
          wrote(n);
          ASSERT_EQ(t.position(), target);
          break;
        }
        case 2: {  // a stamp read
          const std::uint64_t stamp = t.ChangeStamp();
          // Both directions matter: a stamp that stays after a change hides it from the reader,
          // and one that moves without a change would make readers redo their work.
          if (changed[un]) {
            ASSERT_NE(stamp, lastRead[un]);
          } else {
            ASSERT_EQ(stamp, lastRead[un]);
          }
          lastRead[un] = stamp;
          changed[un] = false;
          break;
        }
        case 3:  // a kept position read, with a compare against the last stamp read that notes nothing
          // changed is left as it is here, since neither call counts as a stamp read in the model.
          // If the comparison did mark the stamp as read, a later change could be merged away and
          // the next stamp read would fail.
          ASSERT_EQ(t.StampIs(lastRead[un]), !changed[un]);
          ASSERT_EQ(t.position(), world(n));
          break;
        case 4: {  // a new parent (none of its own subtree), local pose kept
          // Gives -1 to 11, where -1 means no parent.
          const int p = next(Nodes + 1) - 1;
          // A node counts as part of its own subtree, so this also rules out making it its own
          // parent.
          if (p == parentOf[un] || (p >= 0 && inSubtree(p, n))) break;  // the same parent changes nothing
          t.SetParent(p < 0 ? nullptr : &nodes[static_cast<std::size_t>(p)]->Transform(), false);
          parentOf[un] = p;
          // Keeping the local pose still moves the node in the world, so its whole subtree counts
          // as changed, even if the new parent happens to stand at the same position.
          wrote(n);
          break;
        }
      }
    }
  }
}

// Activity is kept between reads: every switch and re-parenting above an object must show.
TEST(Transforms, ActivityInTheHierarchyFollowsEverySwitchAndReparenting) {
  Runtime rt;
  Object& root = Object::Create("root");
  Object& mid = Object::Create("mid", root.Transform());
  Object& leaf = Object::Create("leaf", mid.Transform());
  Object& off = Object::Create("off");
  off.SetActive(false);
  Object& other = Object::Create("other");
  Object& templ = Object::CreateTemplate("templ");
  // Besides checking the start state, this read gives the leaf a kept answer for the first switch
  // to overturn.
  ASSERT_TRUE(leaf.ActiveInHierarchy());

  struct Step {
    const char* name;
    std::function<void()> change;
    bool leafActive;
  };
  // Steps share state: "that root off" leaves off inactive, and the later step that puts the leaf
  // under it depends on that.
  const Step steps[] = {
      {"root off", [&] { root.SetActive(false); }, false},
      {"root on", [&] { root.SetActive(true); }, true},
      {"leaf off", [&] { leaf.SetActive(false); }, false},
      {"leaf on", [&] { leaf.SetActive(true); }, true},
      {"mid under an inactive root", [&] { mid.Transform().SetParent(&off.Transform()); }, false},
      {"that root on", [&] { off.SetActive(true); }, true},
      {"that root off", [&] { off.SetActive(false); }, false},
      {"mid under an active root", [&] { mid.Transform().SetParent(&other.Transform()); }, true},
      {"mid under a template", [&] { mid.Transform().SetParent(&templ.Transform()); }, false},
      {"mid a root of its own", [&] { mid.Transform().SetParent(nullptr); }, true},
      {"leaf under the inactive root", [&] { leaf.Transform().SetParent(&off.Transform()); }, false},
      {"leaf back under mid", [&] { leaf.Transform().SetParent(&mid.Transform()); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    EXPECT_EQ(leaf.ActiveInHierarchy(), s.leafActive);
    // Neither object is switched in any step, so their answers must hold while mid and its leaf
    // come and go beneath them. The template reads as inactive throughout, and that is why mid's
    // leaf does too while it is there.
    EXPECT_TRUE(other.ActiveInHierarchy());
    EXPECT_FALSE(templ.ActiveInHierarchy());
  }
}

// Has no behaviour of its own, so the epoch can only move because of adding, disabling or
// destroying it.
class Plain : public Component {};

// A watched tree's cache relies on both halves: every change there moves the epoch, and changes
// elsewhere (the game's moving objects) leave it alone, or the cache would never hold.
TEST(Transforms, TheWatchedEpochMovesForChangesInAWatchedTreeAndAboveItOnly) {
  Runtime rt;
  Object& above = Object::Create("above");
  Object& top = Object::Create("top", above.Transform());
  Object& child = Object::Create("child", top.Transform());
  Object& beside = Object::Create("beside", above.Transform());  // under a marked ancestor, not watched
  Object& loose = Object::Create("loose");
  // Watching reaches down to the child and marks the ancestor above, since a move there shifts the
  // tree too. The mark on the ancestor must not spread to its other children, which is what beside
  // checks.
  top.Transform().Watch();
  ASSERT_TRUE(above.Transform().Watched());
  ASSERT_TRUE(child.Transform().Watched());
  ASSERT_FALSE(beside.Transform().Watched());

  struct Step {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  // Order matters: the component must be added before it is disabled and destroyed, and the loose
  // object is edited once outside the tree and once after joining it, with opposite results. The
  // sibling step is an edge case: child is already the only child at index 0, and the epoch is
  // still expected to move.
  const Step steps[] = {
      {"a child moved", [&] { child.Transform().SetLocalPosition({1, 0, 0}); }, true},
      {"the node above turned", [&] { above.Transform().SetLocalEulerAngles({0, 30, 0}); }, true},
      {"a child switched off", [&] { child.SetActive(false); }, true},
      {"a child's tag", [&] { child.SetTag("Panel"); }, true},
      {"a child's layer", [&] { child.SetLayer(3); }, true},
      {"a component added", [&] { child.AddComponent<Plain>(); }, true},
      {"that component disabled", [&] { child.GetComponent<Plain>()->SetEnabled(false); }, true},
      {"that component destroyed", [&] { Object::Destroy(*child.GetComponent<Plain>()); }, true},
      {"a component added above", [&] { above.AddComponent<Plain>(); }, true},
      {"a sibling order", [&] { child.Transform().SetSiblingIndex(0); }, true},
      {"a loose object moved", [&] { loose.Transform().SetLocalPosition({2, 0, 0}); }, false},
      {"a loose object's component", [&] { loose.AddComponent<Plain>(); }, false},
      {"a loose object switched off", [&] { loose.SetActive(false); }, false},
      {"an object beside the tree moved", [&] { beside.Transform().SetLocalPosition({0, 1, 0}); }, false},
      {"the loose object joins the tree", [&] { loose.Transform().SetParent(&child.Transform()); }, true},
      {"and moves there", [&] { loose.Transform().SetLocalPosition({3, 0, 0}); }, true},
      {"a child destroyed", [&] { Object::Destroy(child); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const std::uint64_t before = Transform::WatchedEpoch();
    s.change();
    // No frame is stepped in between, so a destroy has to move the epoch during the call itself,
    // not when the object is finally removed.
    EXPECT_EQ(Transform::WatchedEpoch() != before, s.moves);
  }
}

TEST(Transforms, RotationsAreNormalisedWhenAssigned) {
  Runtime rt;
  Object& o = Object::Create("o");
  // The length is the square root of 8, about 2.83, so the stored value is (0, 0.707, 0, 0.707), a
  // 90 degree turn about the up axis.
  o.Transform().SetLocalRotation(Quaternion::FromXYZW(0, 2, 0, 2));
  const Quaternion q = o.Transform().localRotation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
  EXPECT_NEAR(o.Transform().eulerAngles().y, 90.0f, 1e-3f);
}

// Simulations replay bit for bit only if a pose write or take gives exactly the bits of the
// plain glm expression it stands for: the same products and sums in the same order. Random
// poses and the edge cases of normalising (zero, below the length threshold, negative zeros,
// large and tiny parts), under a turned, moved and scaled parent.
TEST(Transforms, PoseWritesAndTakesGiveTheBitsOfTheirGlmExpressions) {
  // Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal.
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  const auto sameQ = [&](const Quaternion& a, const Quaternion& b) {
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) && bits(a.w) == bits(b.w);
  };
  const auto sameV = [&](const Vector3& a, const Vector3& b) {
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
  };
  const auto point = [](const glm::mat4& m, const Vector3& v) {
    const glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 1.0f);
    return Vector3(r.x, r.y, r.z);
  };
  std::mt19937 rng(20240611u);
  // Maps a 32-bit draw to the range from -range to range. The generator's fixed seed makes each
  // run see the same cases.
  const auto any = [&](float range) {
    return (static_cast<float>(rng()) / 4294967296.0f * 2.0f - 1.0f) * range;
  };
  std::vector<Quaternion> turns = {
      Quaternion::FromXYZW(0, 0, 0, 0),          Quaternion::FromXYZW(1e-4f, 0, 0, 0),
      Quaternion::FromXYZW(-0.0f, -0.0f, -0.0f, 1), Quaternion::FromXYZW(0, -0.0f, 0, -1),
      Quaternion::FromXYZW(3e18f, -1e18f, 2e18f, 1), Quaternion::FromXYZW(1e-30f, 2e-30f, 0, 1e-30f),
      Quaternion::FromXYZW(0.5f, 0.5f, 0.5f, 0.5f), Quaternion::FromXYZW(0, 2, 0, 2),
  };
  std::vector<Vector3> places = {Vector3(), Vector3(-0.0f, 0, -0.0f), Vector3(1e6f, -3e5f, 7e-6f)};
  for (int i = 0; i < 200; ++i) {
    turns.push_back(Quaternion::FromXYZW(any(2), any(2), any(2), any(2)));
    places.push_back(Vector3(any(50), any(50), any(50)));
  }
  Runtime rt;
  Object& parent = Object::Create("parent");
  Object& child = Object::Create("child", parent.Transform());
  Transform& p = parent.Transform();
  Transform& c = child.Transform();
  c.SetLocalScale({1.25f, 0.75f, 3.0f});
  for (std::size_t i = 0; i < turns.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const Quaternion& q = turns[i];
    const Vector3& v = places[i % places.size()];
    // 7 shares no factor with the 208 turns, so each of them serves once as the parent's rotation,
    // paired with a different one for the child. Case 0 pairs turn 3 with turn 0.
    p.SetLocalRotation(turns[(i * 7 + 3) % turns.size()]);
    EXPECT_TRUE(sameQ(p.localRotation(), turns[(i * 7 + 3) % turns.size()].normalized()));
    p.SetLocalPosition(places[(i * 5 + 1) % places.size()]);
    // Every third case has unit scale. In the others the factors stay positive, x from 0.25 to
    // 0.75 and z from 0.5 to 2.5, so the parent's matrix can be inverted.
    p.SetLocalScale(i % 3 == 0 ? Vector3::one() : Vector3(0.5f + any(0.25f), 2.0f, 1.5f + any(1.0f)));
    const Quaternion inverse = p.rotation().inverse();
    const glm::mat4 toLocal = p.worldToLocalMatrix();
    const glm::mat4 toWorld = p.localToWorldMatrix();

    c.SetPositionAndRotation(v, q);
    // The turn is normalised before the product and the product once more after it. Leaving out
    // either step, or regrouping them, could change the last bits.
    EXPECT_TRUE(sameQ(c.localRotation(), Quaternion(inverse * q.normalized()).normalized()));
    EXPECT_TRUE(sameV(c.localPosition(), point(toLocal, v)));
    EXPECT_TRUE(sameQ(c.rotation(), Quaternion(p.rotation() * c.localRotation()).normalized()));
    EXPECT_TRUE(sameV(c.position(), point(toWorld, c.localPosition())));
    glm::mat4 local = glm::mat4_cast(static_cast<glm::quat>(c.localRotation()));
    local[0] *= c.localScale().x;
    local[1] *= c.localScale().y;
    local[2] *= c.localScale().z;
    local[3] = glm::vec4(c.localPosition().x, c.localPosition().y, c.localPosition().z, 1.0f);
    // The expected matrix is built from the local values just read back, so this checks the
    // composition alone, apart from how the world pose was turned into local values.
    const glm::mat4 world = toWorld * local;
    const glm::mat4 kept = c.localToWorldMatrix();
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) EXPECT_EQ(bits(kept[col][row]), bits(world[col][row])) << col << row;
    }
    EXPECT_TRUE(sameV(p.TransformPoint(v), point(toWorld, v)));
    EXPECT_TRUE(sameV(p.InverseTransformPoint(v), point(toLocal, v)));
    const glm::mat4 glmToLocal = glm::inverse(toWorld);
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) EXPECT_EQ(bits(toLocal[col][row]), bits(glmToLocal[col][row])) << col << row;
    }

    // Setting the rotation alone has to give the same bits as the combined write above.
    c.SetRotation(q);
    EXPECT_TRUE(sameQ(c.localRotation(), Quaternion(inverse * q.normalized()).normalized()));
    c.SetLocalRotation(q);
    EXPECT_TRUE(sameQ(c.localRotation(), q.normalized()));
    EXPECT_TRUE(sameQ(c.rotation(), Quaternion(p.rotation() * q.normalized()).normalized()));
  }
}

// The kept inverse matrix stands for glm::inverse: the same bits for any matrix, not only the
// transforms' own (projective rows, singular, huge, tiny and non-finite entries). A NaN's
// payload is left to the compiler's choice of operand order, so NaNs compare as NaNs.
TEST(Transforms, TheInverseMatrixGivesTheBitsOfGlmsInverse) {
  const auto same = [](float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  };
  std::mt19937 rng(20261230u);
  const auto any = [&](float range) {
    return (static_cast<float>(rng()) / 4294967296.0f * 2.0f - 1.0f) * range;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The extremes push the determinant out of float range: with 1e-20 on the diagonal it underflows
  // to 0, with 1e20 it overflows to infinity. Both inverses must then agree on which entries
  // become infinite or NaN.
  std::vector<glm::mat4> cases = {
      glm::mat4(1.0f), glm::mat4(0.0f), glm::mat4(-0.0f), glm::mat4(2.0f), glm::mat4(1e-20f), glm::mat4(1e20f),
      glm::mat4(tiny), glm::mat4(inf), glm::mat4(std::numeric_limits<float>::quiet_NaN()),
  };
  // Each of the sixteen places alone, so a lane taken from the wrong place shows.
  for (int at = 0; at < 16; ++at) {
    // Place 6, for instance, is column 1, row 2 and gets the value 9. The differing values show
    // which place an entry came from. The second matrix has a single non-zero entry, so it is
    // singular as well.
    glm::mat4 m(1.0f);
    m[at / 4][at % 4] = 3.0f + static_cast<float>(at);
    cases.push_back(m);
    glm::mat4 lone(0.0f);
    lone[at / 4][at % 4] = 1.0f;
    cases.push_back(lone);
  }
  for (int i = 0; i < 400; ++i) {
    glm::mat4 m;
    const float range = i % 4 == 0 ? 1e6f : (i % 4 == 1 ? 1e-6f : 10.0f);
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) m[col][row] = any(range);
    // Two equal columns make the matrix singular. The changes below may land on one of those
    // columns, so some cases mix singular input with a negative zero or an infinity.
    if (i % 5 == 0) m[i % 4] = m[(i + 1) % 4];  // singular
    if (i % 7 == 0) m[i % 4][(i / 4) % 4] = -0.0f;
    if (i % 11 == 0) m[(i / 3) % 4][i % 4] = i % 2 ? inf : -inf;
    cases.push_back(m);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const glm::mat4 ours = detail::InverseMatrix(cases[i]);
    const glm::mat4 theirs = glm::inverse(cases[i]);
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(same(ours[col][row], theirs[col][row])) << "case " << i << " at " << col << row << ": "
                                                             << ours[col][row] << " vs " << theirs[col][row];
  }
}

TEST(Layers, GameLayersByNameAndNumber) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case c : {Case{"Default", 0}, Case{"ObjectCollider", 6}, Case{"Table", 7}, Case{"Ground", 8},
                       Case{"ParticleObject", 9}, Case{"Ball", 12}, Case{"Obstacle", 14}}) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
  }
  // An unknown name gives -1 and an unknown number an empty name, so callers can tell a miss from
  // layer 0, which is a real layer.
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::LayerToName(40), "");
  // The unknown name adds no bit, so the mask is 4096 + 128 = 4224. Its -1 must not be used as a
  // shift count.
  EXPECT_EQ(Layers::Mask({"Ball", "Table", "Nope"}), (1u << 12) | (1u << 7));
}

}  // namespace
}  // namespace engine
