/*
 * Runs a decal through two phases on one timer: shown for _displayTime, then faded over _fadeTime
 * and returned. OnCreate finds the colour target and saves its colour, OnSpawn restores that
 * colour and restarts the phases, and OnUpdate advances them while the active flag is set.
 */
#include "kits/pooler/DecalFader.h"

#include "engine/core/Time.h"
#include "kits/pooler/PoolReturn.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {
constexpr const char* ColorProperty = "_Color";
}

void DecalFader::OnCreate() {
  if (auto* r = GetComponent<engine::Renderer>()) *_renderer = engine::HandleOf(*r);
  if (auto* s = GetComponent<engine::SpriteRenderer>()) *_spriteRenderer = engine::HandleOf(*s);
  *_pooledObject = FindPooledObject(*this);
  // A sprite renderer wins over a plain one, the same order as in ApplyColor. The material is
  // fetched once here and kept for every later colour write.
  if (engine::SpriteRenderer* sprite = _spriteRenderer->Get()) {
    *_originalColor = sprite->color;
  } else if (engine::Renderer* renderer = _renderer->Get(); renderer && renderer->SharedMaterial()) {
    *_materialInstance = renderer->GetMaterial();
    if (*_materialInstance && (*_materialInstance)->HasProperty(ColorProperty)) {
      *_hasColorProperty = true;
      *_originalColor = (*_materialInstance)->GetColor(ColorProperty);
    }
  }
}

void DecalFader::ApplyColor(const engine::Color& color) {
  if (engine::SpriteRenderer* sprite = _spriteRenderer->Get()) {
    sprite->color = color;
  } else if (*_materialInstance && *_hasColorProperty) {
    (*_materialInstance)->SetColor(ColorProperty, color);
  }
}

void DecalFader::OnSpawn() {
  *_timer = 0.0f;
  *_isActive = true;
  *_isFading = false;
  // The previous fade left the target almost transparent, so a reused decal needs its colour back.
  ApplyColor(*_originalColor);
}

void DecalFader::OnUpdate() {
  if (!*_isActive) return;
  *_timer += engine::Time::DeltaTime();
  // The timer restarts for the fade, so time past the display end is dropped and the fade begins
  // at t = 0.
  if (!*_isFading && *_timer >= _displayTime) {
    *_timer = 0.0f;
    *_isFading = true;
  }
  if (!*_isFading) return;
  // A fade time of 0 or less ends the fade at once instead of dividing by it.
  const float t = _fadeTime > 0.0f ? *_timer / _fadeTime : 1.0f;
  if (t >= 1.0f) {
    Return();
    return;
  }
  engine::Color c = *_originalColor;
  // With a fade time of 2 and 0.5 s elapsed, t is 0.25 and the alpha 0.75.
  c.a = 1.0f - t;
  ApplyColor(c);
}

void DecalFader::Return() {
  *_isActive = false;
  ReturnToPoolOrDeactivate(*this, *_pooledObject);
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
