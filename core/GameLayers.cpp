/*
 * Compares the layer numbers compiled into the code with those the engine reports by name, and
 * logs each difference among the listed layers.
 */
#include "core/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace Quorvel::Core {

void GameLayers::VerifyAgainstProjectSettings() {
  struct Expected {
    const char* name;
    int layer;
  };
  static constexpr Expected kLayers[] = {
      {"ObjectCollider", ObjectCollider}, {"Table", Table}, {"Ground", Ground},
      {"ParticleObject", ParticleObject}, {"Ball", Ball},   {"Obstacle", Obstacle},
  };
  // The loop goes on after a mismatch, so one call reports all of them.
  for (const Expected& e : kLayers) {
    const int project = engine::Layers::NameToLayer(e.name);
    if (project != e.layer) {
      engine::Log::Error(engine::Format("[GameLayers] Layer '{0}' is {1} in project settings but {2} in code.", e.name,
                                        project, e.layer));
    }
  }
}

}  // namespace Quorvel::Core
