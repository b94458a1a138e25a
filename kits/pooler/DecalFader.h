#pragma once
// A pooled decal that stays for a while, fades out and returns. The fade writes the alpha of
// the sprite renderer, or of the renderer's own material copy ("_Color").

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

class DecalFader final : public engine::Component, public Interfaces::IPooledListener {
 public:
  float _displayTime = 0.0f;  // set by Setup, the placer or the scene's author
  float _fadeTime = 0.0f;

  void Setup(float displayTime, float fadeTime) {
    _displayTime = displayTime;
    _fadeTime = fadeTime;
  }
  bool IsFading() const { return *_isFading; }
  bool IsActive() const { return *_isActive; }

  void OnSpawn() override;
  void OnDespawn() override { *_isActive = false; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ApplyColor(const engine::Color& color);
  void Return();

  engine::Fresh<float> _timer;
  engine::Fresh<engine::Handle<engine::Renderer>> _renderer;
  engine::Fresh<engine::Handle<engine::SpriteRenderer>> _spriteRenderer;
  engine::Fresh<engine::Handle<Pools::PooledObject>> _pooledObject;
  engine::Fresh<engine::Color> _originalColor;
  engine::Fresh<std::shared_ptr<engine::Material>> _materialInstance;
  engine::Fresh<bool> _hasColorProperty;
  engine::Fresh<bool> _isActive;
  engine::Fresh<bool> _isFading;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
