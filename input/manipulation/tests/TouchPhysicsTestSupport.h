#pragma once
// Headless scenes for the touch physics: the input tests' 1000 x 1000 screen and
// orthographic camera (5 units = 500 pixels), with a 3D world seen from above or a 2D world
// seen from the front, and a log of a body's state changes with their times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "input/core/tests/InputTestSupport.h"
#include "input/manipulation/physics/BasePhysicsInteractable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::test {

using engine::Vector2;
using engine::Vector3;

struct StateChange {
  InteractionState from;
  InteractionState to;
  float time;
};

class TouchPhysicsTest : public InputManagerSystem::test::InputTest {
 protected:
  // The 3D scenes look straight down from y = 10: screen x is world x, screen y world z.
  void LookDown() {
    camera->Transform().SetPositionAndRotation(Vector3(0.0f, 10.0f, 0.0f), engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }
  // A body of type T (with a unit box and a body of the kind) at p, composed inactive so its
  // fields can be set first.
  template <class T>
  T& Body(PhysicsType type, const Vector3& p, const std::function<void(engine::Object&, T&)>& edit = {},
          const std::string& name = "Body") {
    engine::Object& o = engine::Object::Create(name);
    o.SetActive(false);
    o.Transform().SetPosition(p);
    if (type == PhysicsType::Physics2D) {
      o.AddComponent<engine::BoxCollider2D>().SetSize(Vector2(1.0f, 1.0f));
      o.AddComponent<engine::RigidBody2D>();
    } else {
      o.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 1.0f, 1.0f));
      o.AddComponent<engine::RigidBody>();
    }
    T& t = o.AddComponent<T>();
    t._physicsType = type;
    if (edit) edit(o, t);
    o.SetActive(true);
    return t;
  }
  void Watch(iPhysicsInteractable& body) {
    body.OnStateChanged() += [this](InteractionState from, InteractionState to) {
      changes.push_back({from, to, engine::Time::Now()});
    };
  }
  void Frames(int n) { Step(n); }

  std::vector<StateChange> changes;
};

inline const char* Name(InteractionState s) {
  switch (s) {
    case InteractionState::Idle: return "Idle";
    case InteractionState::Hovering: return "Hovering";
    case InteractionState::PickedUp: return "PickedUp";
    case InteractionState::Dragging: return "Dragging";
    case InteractionState::Throwing: return "Throwing";
    case InteractionState::Dropped: return "Dropped";
    case InteractionState::Colliding: return "Colliding";
  }
  return "?";
}

inline std::vector<std::string> Sequence(const std::vector<StateChange>& changes) {
  std::vector<std::string> out;
  for (const StateChange& c : changes) out.push_back(std::string(Name(c.from)) + ">" + Name(c.to));
  return out;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::test
