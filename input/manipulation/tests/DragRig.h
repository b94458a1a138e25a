/*
 * Builds a drag scene in its constructor, from camera and grid of bodies to one pick-up per body,
 * inside a runtime it owns. Frame() then turns one shared offset into a screen point per body,
 * feeds it to UpdateDrag and steps the runtime. bodies and homes run in parallel, index for index.
 * The screen size is set through a static call, and the destructor resets it.
 */
#pragma once
// A scene of N draggable bodies, each held by a finger and tied to its home by a spring
// joint, seen from above; Frame() moves every finger a little round its home and runs one
// 0.02 s frame (one physics step). Shared by the allocation test and bench/manipulation_drag.

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "input/manipulation/physics/PhysicsDraggable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::rig {

class DragRig {
 public:
  explicit DragRig(int count) {
    engine::Screen::SetSize(1000, 1000);
    engine::PhysicsWorld::Current().SetGravity(engine::Vector3());
    engine::Object& cam = engine::Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Transform().SetPositionAndRotation(engine::Vector3(0.0f, 30.0f, 0.0f), engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12.0f;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
      // With 20 bodies side is 5, so x runs from -4 to 4 and the four rows used lie at z = -4 to
      // 2. Boxes 0.8 wide, 2 apart, keep clear of each other on the 0.5 unit circle.
      const engine::Vector3 home((static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * 2.0f, 0.0f,
                                 (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * 2.0f);
      engine::Object& o = engine::Object::Create("Body");
      o.Transform().SetPosition(home);
      o.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.8f, 0.8f, 0.8f));
      o.AddComponent<engine::RigidBody>();
      engine::SpringJoint& spring = o.AddComponent<engine::SpringJoint>();
      spring.SetSpring(50.0f);
      spring.SetDamper(2.0f);
      bodies.push_back(&o.AddComponent<PhysicsDraggable>());
      homes.push_back(home);
    }
    rt.Step(0.02);
    // The results are dropped here; a caller checks Dragged() against its count before relying on
    // the scene.
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->TryPickup(Screen(homes[i]));
  }
  ~DragRig() { engine::Screen::Reset(); }
  DragRig(const DragRig&) = delete;
  DragRig& operator=(const DragRig&) = delete;

  engine::Vector2 Screen(const engine::Vector3& world) const {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return engine::Vector2(s.x, s.y);
  }

  void Frame() {
    const float a = static_cast<float>(frame_++) * 0.1f;
    const engine::Vector3 offset(std::cos(a) * 0.5f, 0.0f, std::sin(a) * 0.5f);
    for (std::size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->UpdateDrag(Screen(engine::Vector3(homes[i] + offset)));
    rt.Step(0.02);
  }

  int Dragged() const {
    int n = 0;
    for (const PhysicsDraggable* b : bodies) n += b->IsBeingDragged() ? 1 : 0;
    return n;
  }

  // Declared first, so it exists before the constructor body creates objects and is destroyed
  // after the other members.
  engine::Runtime rt;
  engine::Camera* camera = nullptr;
  std::vector<PhysicsDraggable*> bodies;
  std::vector<engine::Vector3> homes;

 private:
  int frame_ = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::rig
