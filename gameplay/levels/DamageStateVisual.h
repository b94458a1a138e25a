#pragma once
// Swaps an object's mesh for more and more damaged meshes as blows are survived.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/levels/IDamageStateVisual.h"

namespace Quorvel::Objects {

class DamageStateVisual : public engine::Component, public IDamageStateVisual {
 public:
  enum class DamageStagePolicy : int {
    Progressive = 0,  // the n-th survived blow shows stage n (the last for any later blow)
    RandomOnce = 1,   // the first blow picks a stage that stays until the visual is reset
  };

  engine::Handle<engine::MeshFilter> target;        // found on the object or below when not set
  std::vector<std::shared_ptr<engine::Mesh>> stages;  // lightest damage first; empty entries skipped
  DamageStagePolicy policy = DamageStagePolicy::Progressive;

  void ShowDamage(int blowsSurvived) override;
  void ResetVisual() override;
  int StageCount() const;
  // The stage shown, -1 for the intact mesh.
  int Shown() const { return *_shown; }

 protected:
  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Fresh<std::shared_ptr<engine::Mesh>> _intact;
  engine::Fresh<int> _shown{-1};
  engine::Fresh<int> _chosen{-1};
};

}  // namespace Quorvel::Objects
