#pragma once
// Sample: a pooled puzzle gem that shows one of its skins by type.

#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "kits/pooler/PoolInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

class PuzzleGem final : public engine::Component, public Runtime::Interfaces::IPooledListener {
 public:
  engine::Handle<engine::SpriteRenderer> _renderer;
  std::vector<std::shared_ptr<engine::Sprite>> _gemSkins;

  int GemType() const { return gemType_; }
  // Skin = type modulo the skin count, wrapped into range for a negative type; without skins
  // nothing changes.
  void SetType(int type);

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void RemapReferences(const engine::CloneMap& map) override { _renderer = map.Remap(_renderer); }

 private:
  int gemType_ = 0;
};

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
