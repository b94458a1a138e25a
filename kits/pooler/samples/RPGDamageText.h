#pragma once
// Sample: a pooled damage number that rises and fades, then hands itself to its return
// callback. Critical hits are red and larger.

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/math/Color.h"
#include "engine/render/WorldText.h"
#include "kits/pooler/PoolInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

class RPGDamageText final : public engine::Component, public Runtime::Interfaces::IPooledListener {
 public:
  engine::Handle<engine::WorldText> _textMesh;  // its own when empty
  float _moveSpeed = 2.0f;
  float _fadeSpeed = 3.0f;  // alpha per second

  void Setup(engine::Action<RPGDamageText&> returnAction, int damage, bool critical);
  engine::WorldText* TextMesh() const { return _textMesh.Get(); }

  void OnSpawn() override {}
  void OnDespawn() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override { _textMesh = map.Remap(_textMesh); }

 private:
  engine::Fresh<engine::Color> _originalColor;
  engine::Fresh<engine::Action<RPGDamageText&>> _returnAction;
};

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
