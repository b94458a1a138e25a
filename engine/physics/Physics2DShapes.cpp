// The 2D world's fixtures: built from the colliders' descriptions, in meters.

#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

// Finds this collider's fixtures by their record instead of by c.fixture, which names just one of
// them; fixtures of other colliders on the host stay. c.fixture is cleared even without a host,
// since the edge case in CreateFixtures tests it for null.
void PhysicsWorld2D::Impl::DestroyFixtures(Collider2DRec& c) {
  b2Body* host = HostBody(c);
  if (host) {
    for (b2Fixture* f = host->GetFixtureList(); f;) {
      // DestroyFixture frees f, so the link is read first.
      b2Fixture* next = f->GetNext();
      if (RecOf(f) == &c) host->DestroyFixture(f);
      f = next;
    }
  }
  c.fixture = nullptr;
}

// The collider's pose seen from its body. A collider at (3, 2) on a body at (1, 2) turned a
// quarter counterclockwise has the offset (2, 0), which turned back gives (0, -2).
void PhysicsWorld2D::Impl::ComputeLocalPose(Collider2DRec& c) {
  if (!c.body) {
    c.localPosition = Vector2();
    c.localAngle = 0;
    return;
  }
  Vector2 cp, bp;
  float ca, ba;
  PlanarPose(c.comp->Owner().Transform(), cp, ca);
  PlanarPose(c.body->comp->Owner().Transform(), bp, ba);
  c.localPosition = Rotate(Vector2(cp - bp), -ba);
  c.localAngle = ca - ba;
}

void PhysicsWorld2D::Impl::CreateFixtures(Collider2DRec& c) {
  b2Body* host = HostBody(c);
  if (!host || !c.comp) return;
  const Collider2D::Shape s = c.comp->Describe();
  const Vector2 scale(c.scale.x, c.scale.y);
  // Scale comes before rotation, so it stretches the shape along its own axes; localPosition is a
  // difference of world positions and is not scaled.
  auto place = [&](const Vector2& p) {
    const Vector2 scaled(p.x * scale.x, p.y * scale.y);
    return ToB2(Vector2(c.localPosition + Rotate(scaled, c.localAngle)));
  };
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = c.comp->Friction();
  def.restitution = c.comp->Bounciness();
  def.isSensor = c.trigger;
  // A fixture leads back to its record through this address, so the record must not move while it
  // has fixtures.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  const std::string& name = c.comp->Owner().Name();
  switch (s.kind) {
    case Collider2D::Shape::Kind::Circle: {
      b2CircleShape circle;
      circle.m_p = place(s.offset);
      // A circle cannot turn into an ellipse, so the larger scale wins: radius 0.5 under scale (2,
      // -3) becomes 1.5 before the conversion.
      circle.m_radius = std::max(std::fabs(s.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)) * ToMeters(),
                                 0.5f * b2_linearSlop);
      def.shape = &circle;
      c.fixture = host->CreateFixture(&def);
      break;
    }
    case Collider2D::Shape::Kind::Box:
    case Collider2D::Shape::Kind::Polygon: {
      std::vector<Vector2> local;
      if (s.kind == Collider2D::Shape::Kind::Box) {
        const Vector2 h(std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f);
        local = {Vector2(s.offset.x - h.x, s.offset.y - h.y), Vector2(s.offset.x + h.x, s.offset.y - h.y),
                 Vector2(s.offset.x + h.x, s.offset.y + h.y), Vector2(s.offset.x - h.x, s.offset.y + h.y)};
      } else {
        for (const Vector2& p : s.points) local.push_back(Vector2(p + s.offset));
      }
      if (local.size() < 3 || local.size() > b2_maxPolygonVertices) {
        Log::Warning("[Physics2D] Polygon collider '" + name + "' needs 3 to 8 points; it has no shape.", c.comp);
        return;
      }
      std::array<b2Vec2, b2_maxPolygonVertices> pts{};
      std::vector<Vector2> meters;
      for (std::size_t i = 0; i < local.size(); ++i) {
        pts[i] = place(local[i]);
        meters.push_back(Vector2(pts[i].x, pts[i].y));
      }
      // Points on one line pass the count test but give Box2D no hull. The placed points are
      // measured, so a zero scale on one axis ends here too.
      if (HullArea(meters) <= b2_linearSlop * b2_linearSlop) {
        Log::Warning("[Physics2D] Collider '" + name + "' encloses no area; it has no shape.", c.comp);
        return;
      }
      b2PolygonShape poly;
      poly.Set(pts.data(), static_cast<int32>(local.size()));
      def.shape = &poly;
      c.fixture = host->CreateFixture(&def);
      break;
    }
    case Collider2D::Shape::Kind::Edge: {
      std::vector<b2Vec2> pts;
      for (const Vector2& p : s.points) {
        const b2Vec2 v = place(Vector2(p + s.offset));
        // Compared with the last point kept, so a run of tiny steps still adds a point once it has
        // gone far enough.
        if (!pts.empty() && b2DistanceSquared(pts.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
        pts.push_back(v);
      }
      if (pts.size() < 2) {
        Log::Warning("[Physics2D] Edge collider '" + name + "' needs two distinct points; it has no shape.", c.comp);
        return;
      }
      // Two-sided segments, one fixture each.
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(pts[i], pts[i + 1]);
        def.shape = &edge;
        b2Fixture* f = host->CreateFixture(&def);
        // Four points make three fixtures; the record keeps the first and DestroyFixtures finds
        // the rest.
        if (!c.fixture) c.fixture = f;
      }
      break;
    }
  }
}

// Box2D recomputes the body's mass as fixtures come and go, so ApplyMass has to run last.
void PhysicsWorld2D::Impl::Rebuild(Collider2DRec& c) {
  DestroyFixtures(c);
  ComputeLocalPose(c);
  CreateFixtures(c);
  if (c.body) ApplyMass(*c.body);
}

}  // namespace engine
