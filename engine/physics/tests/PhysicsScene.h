/*
 * Gives physics tests a scene to build in and a way to see what the world reports. PhysicsScene
 * owns the runtime; a test places objects through the builders, attaches a NoticeLog where
 * contacts matter, calls Steps, and then reads the log or queries the world. NoticeLog copies the
 * facts out of each notice as it arrives, so its entries can still be read after the objects
 * involved are gone. The runtime must be constructed before the world reference is taken.
 */
#pragma once
// A headless runtime with a 3D world and small builders for test scenes. Frames are 0.02 s,
// the fixed step's length, so each Steps(n) runs exactly n physics steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Records every contact and trigger notice its object receives.
class NoticeLog : public Component, public ICollisionHandler, public ITriggerHandler {
 public:
  // One notice, copied by value. Trigger notices fill in kind and other alone, leaving zero points
  // and the vectors at their defaults.
  struct Entry {
    std::string kind;
    std::string other;
    Vector3 relativeVelocity;
    Vector3 impulse;
    Vector3 normal;
    std::size_t points = 0;
  };
  std::vector<Entry> entries;

  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider& other) override { AddTrigger("trigger-enter", other); }
  void OnTriggerStay(Collider& other) override { AddTrigger("trigger-stay", other); }
  void OnTriggerExit(Collider& other) override { AddTrigger("trigger-exit", other); }

  std::size_t Count(const std::string& kind) const {
    std::size_t n = 0;
    for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
  // The pointer leads into entries, so it is good until the next notice is appended or the log
  // goes away. Null means no notice of that kind came.
  const Entry* First(const std::string& kind) const {
    for (const Entry& e : entries)
      if (e.kind == kind) return &e;
    return nullptr;
  }
  // Kinds in order with repeats folded: "enter stay exit".
  std::string Sequence() const {
    std::string out;
    std::string last;
    for (const Entry& e : entries) {
      if (e.kind == last) continue;
      if (!out.empty()) out += ' ';
      out += e.kind;
      last = e.kind;
    }
    return out;
  }

 private:
  void Add(const char* kind, const Collision& c) {
    Entry e;
    e.kind = kind;
    e.other = c.object ? c.object->Name() : std::string("<gone>");
    e.relativeVelocity = c.relativeVelocity;
    e.impulse = c.impulse;
    e.points = c.contacts.size();
    // Front may not be called on an empty list, so a notice without contact points keeps the
    // default normal. With several points, the first one's normal is taken.
    if (!c.contacts.empty()) e.normal = c.contacts.front().normal;
    entries.push_back(e);
  }
  void AddTrigger(const char* kind, Collider& other) {
    Entry e;
    e.kind = kind;
    e.other = other.Owner().Name();
    entries.push_back(e);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  Runtime rt;
  // Taken from the runtime declared above it; swapping the two would ask for the world before a
  // runtime exists.
  PhysicsWorld& world = PhysicsWorld::Current();

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }

  // A static box whose top face is at y = top.
  Object& Ground(float top = 0.0f, int layer = 0, const std::string& name = "Ground") {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    // The box is one unit high, so its centre goes half a unit below the wanted top: top = 2 gives
    // a box from y = 1 to 2.
    o.Transform().SetPosition(Vector3(0.0f, top - 0.5f, 0.0f));
    o.AddComponent<BoxCollider>().SetSize(Vector3(40.0f, 1.0f, 40.0f));
    return o;
  }

  Object& Box(const Vector3& position, const Vector3& size = Vector3(1.0f, 1.0f, 1.0f), float mass = 1.0f,
              const std::string& name = "Box") {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    o.AddComponent<RigidBody>().SetMass(mass);
    return o;
  }

  Object& Ball(const Vector3& position, float radius = 0.5f, const std::string& name = "Ball") {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<RigidBody>();
    return o;
  }

  // Dereferences without a check, so the object must carry a RigidBody, as those from Box and Ball
  // do.
  static RigidBody& Body(Object& o) { return *o.GetComponent<RigidBody>(); }
};

}  // namespace physics_test
