/*
 * Declares a component that takes collision events and holds the templates, thresholds and debris
 * settings for the swap, with its progress in private fields that callers can read but not set.
 */
#pragma once
// Swaps a developer-sheet object for a damaged or a broken template when it is hit hard
// enough.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

class QuorvelDevSheetBreakable : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Handle<engine::Object> brokenPrefab;
  std::vector<engine::Handle<engine::Object>> damagedPrefabs;
  float impactThreshold = 3.5f;  // contact speeds, units per second
  // With these defaults a speed of 2 lies above this threshold and below the impact one.
  float damageThreshold = 1.5f;
  float burstImpulse = 1.8f;
  float fragmentSeparation = 0.015f;
  float spinImpulse = 0.8f;
  float debrisLifetime = 8.0f;  // seconds
  int randomSeed = 0;           // 0 draws a seed

  QuorvelDevSheetBreakable() = default;
  // Declaring this suppresses the implicit move constructor, so constructing from a temporary
  // copies as well; it is also why the default constructor has to be spelled out.
  QuorvelDevSheetBreakable(const QuorvelDevSheetBreakable& other);

  void Break();
  void Damage();
  float RandomRange(float a, float b);
  engine::Vector3 RandomDirection();
  void DisableOriginalCollisions();
  static engine::Vector3 Velocity(const engine::RigidBody* body);
  static void SetVelocity(engine::RigidBody* body, const engine::Vector3& velocity);

  bool Transitioned() const { return *transitioned_; }
  bool AlreadyDamaged() const { return *alreadyDamaged_; }
  float NextImpactTime() const { return *nextImpactTime_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;

 private:
  std::string Code() const;
  engine::RigidBody* OwnBody() const;

  engine::Fresh<bool> transitioned_{false};
  engine::Fresh<bool> alreadyDamaged_{false};
  engine::Fresh<float> nextImpactTime_{0.0f};
  // Copies of a shared_ptr point to one generator, so its holders would draw from a single
  // sequence.
  engine::Fresh<std::shared_ptr<engine::Random>> random_;
};
