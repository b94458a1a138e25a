/*
 * Displays single coin sprites and lends them out up to a fixed limit. A sprite looks up its image
 * and rect once and remembers the image's colour, which OnSpawn puts back before the next flight
 * poses it through SetState. The pool is fed from a prefab or from a template built in code. It
 * tracks rented sprites by id, to check a return, and by handle, to reach them when all are called
 * back.
 */
#include "kits/presentation/coins/ui/CoinFlyItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace CoreModules::CoinKit::UI {

// Runs from each public method that needs the image or rect, so these work even before OnCreate.
// The base colour is read only the first time, so a later fade is not mistaken for it.
void CoinFlyItem::EnsureInit() {
  if (*_initialized) return;
  *_initialized = true;
  if (auto* image = Owner().GetComponent<engine::UiImage>()) {
    *_image = engine::HandleOf(*image);
    image->raycastTarget = false;
    *_baseColor = image->color;
  }
  if (auto* rect = Owner().GetComponent<engine::UiRect>()) *_rt = engine::HandleOf(*rect);
}

engine::UiImage* CoinFlyItem::Image() { return EnsureInit(), _image->Get(); }
engine::UiRect* CoinFlyItem::Rect() { return EnsureInit(), _rt->Get(); }

void CoinFlyItem::Configure(const std::string& sprite, engine::Vector2 size) {
  EnsureInit();
  if (auto* image = _image->Get()) {
    if (!sprite.empty()) image->sprite = sprite;
    image->preserveAspect = true;
  }
  if (auto* rect = _rt->Get(); rect && size.x > 0 && size.y > 0) rect->SetSizeDelta(size);
}

void CoinFlyItem::SetState(engine::Vector2 anchoredPosition, engine::Vector2 scale, float rotationZ, float alpha) {
  EnsureInit();
  if (auto* rect = _rt->Get()) {
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetLocalScale({scale.x, scale.y, 1});
    rect->SetZRotation(rotationZ);
  }
  if (auto* image = _image->Get()) {
    const engine::Color base = *_baseColor;
    if (!engine::Approximately(alpha, base.a)) image->color = engine::Color(base.r, base.g, base.b, alpha);
  }
}

// Clears the scale, rotation and colour left by the last flight. The position is not reset;
// SetState supplies it.
void CoinFlyItem::OnSpawn() {
  EnsureInit();
  if (auto* rect = _rt->Get()) {
    rect->SetLocalScale({1, 1, 1});
    rect->SetZRotation(0);
  }
  if (auto* image = _image->Get()) image->color = *_baseColor;
}

CoinFlyItem& CoinFlyItem::CreateProcedural(engine::Transform& parent, const std::string& sprite, engine::Vector2 size,
                                           const std::string& name) {
  engine::Object& o = engine::Object::Create(name, parent);
  // Switched off before the image is added, so the template itself is not drawn. The object is
  // returned inactive.
  o.SetActive(false);
  auto& rect = o.AddComponent<engine::UiRect>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  auto& image = o.AddComponent<engine::UiImage>();
  image.sprite = sprite;
  // Without a sprite the image is a plain shape, so it gets a yellow tint; white leaves a real
  // sprite's colours unchanged.
  image.color = sprite.empty() ? engine::Color(1, 0.82f, 0.2f, 1) : engine::Color::white();
  image.raycastTarget = false;
  image.preserveAspect = true;
  return o.AddComponent<CoinFlyItem>();
}

CoinFlyItemPool::CoinFlyItemPool(CoinFlyItem* prefab, engine::Transform& parent, int prewarm, int maxConcurrent,
                                 const std::string& fallbackSprite, engine::Vector2 fallbackSize)
    : _maxConcurrent(std::max(maxConcurrent, 1)) {
  CoinFlyItem* source = prefab;
  if (!source) {
    // One bad part replaces the whole size: (0, 40) becomes 56 by 56.
    const engine::Vector2 size = fallbackSize.x <= 0 || fallbackSize.y <= 0 ? engine::Vector2(56, 56) : fallbackSize;
    source = &CoinFlyItem::CreateProcedural(parent, fallbackSprite, size, "CoinTemplate");
    // Only a template made here is remembered, so Dispose destroys that one and leaves a caller's
    // prefab alone.
    _template = engine::HandleOf(source->Owner());
  }
  _source = engine::HandleOf(*source);
  _pool = std::make_unique<ObjectPoolerSystem::Runtime::Pools::ComponentPool<CoinFlyItem>>(
      source, &parent, std::clamp(prewarm, 0, _maxConcurrent), _maxConcurrent);
}

CoinFlyItemPool::~CoinFlyItemPool() { Dispose(); }

CoinFlyItem* CoinFlyItemPool::Rent() {
  // Callers must expect null once the limit is reached or the pool is disposed.
  if (_disposed || static_cast<int>(_rented.size()) >= _maxConcurrent) return nullptr;
  CoinFlyItem* item = _pool->Spawn();
  if (!item) return nullptr;
  _rented.insert(item->InstanceId());
  _rentedHandles.push_back(engine::HandleOf(*item));
  return item;
}

void CoinFlyItemPool::Return(CoinFlyItem* item) {
  // The erase succeeds only for a sprite that is rented now, so a second return or a foreign
  // sprite is ignored and nothing is despawned twice.
  if (!item || !_rented.erase(item->InstanceId())) return;
  std::erase_if(_rentedHandles, [&](const engine::Handle<CoinFlyItem>& h) { return !h || h.Get() == item; });
  _pool->Despawn(item);
}

void CoinFlyItemPool::ReturnAll() {
  // The lists are emptied before despawning, so a Return made during the loop finds nothing rented
  // and cannot change the list being walked.
  auto handles = std::move(_rentedHandles);
  _rentedHandles.clear();
  _rented.clear();
  for (auto& h : handles)
    if (CoinFlyItem* item = h.Get()) _pool->Despawn(item);
}

void CoinFlyItemPool::Dispose() {
  // The destructor calls this again after an explicit Dispose, and that second call must do
  // nothing.
  if (_disposed) return;
  ReturnAll();
  _disposed = true;
  if (_pool) _pool->Dispose();
  if (engine::Object* t = _template.Get()) engine::Object::Destroy(*t);
}

}  // namespace CoreModules::CoinKit::UI
