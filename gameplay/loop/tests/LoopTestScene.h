#pragma once
// The levels' test scene with the stage tracker as the objects' registry: objects rented
// through TrackedSpawn register with `tracker`. Frames are 0.02 s, the fixed step's length.

#include <memory>

#include "gameplay/levels/tests/LevelsTestScene.h"
#include "gameplay/loop/StageTracker.h"

namespace loop_test {

using namespace levels_test;

class LoopScene : public LevelsScene {
 protected:
  ~LoopScene() override { trackerFactory.reset(); }

  // A box of the type (its template made once) rented from a factory over the tracker.
  BaseObject* TrackedSpawn(ObjectType type, const Vector3& position) {
    const FloatTriplet size(1, 1, 1);
    engine::Object* prefab = nullptr;
    if (!database->TryGetPrefab(type, size, prefab)) Register(type, size, ObjectTemplate(type, size));
    if (!trackerFactory) {
      trackerFactory = std::make_unique<Quorvel::Objects::ObjectFactory>(
          database, profiles, pools.get(), &tracker, &bus, Quorvel::Objects::StageBounds(1.0f, -20.0f, 4.0f));
    }
    return trackerFactory->Create(type, size, position, Quaternion::identity(), nullptr);
  }

  Quorvel::Flow::StageTracker tracker;
  std::unique_ptr<Quorvel::Objects::ObjectFactory> trackerFactory;
};

}  // namespace loop_test
