#pragma once
// One flying coin sprite (pooled: the pool calls OnSpawn when it hands the sprite out) and
// the pool of them with a hard limit on sprites in flight.

#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "kits/pooler/ComponentPool.h"
#include "kits/pooler/PoolInterfaces.h"

namespace engine {
class UiImage;
class UiRect;
}  // namespace engine

namespace CoreModules::CoinKit::UI {

class CoinFlyItem : public engine::Component, public ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
 public:
  // Sets the sprite when one is given, keeps its aspect, and sets the size when both parts are above 0.
  virtual void Configure(const std::string& sprite, engine::Vector2 size);
  virtual void SetState(engine::Vector2 anchoredPosition, engine::Vector2 scale, float rotationZ, float alpha);
  void OnSpawn() override;
  void OnDespawn() override {}

  engine::UiImage* Image();
  engine::UiRect* Rect();
  engine::Color BaseColor() { return EnsureInit(), *_baseColor; }

  static CoinFlyItem& CreateProcedural(engine::Transform& parent, const std::string& sprite, engine::Vector2 size,
                                       const std::string& name);

 protected:
  void OnCreate() override { EnsureInit(); }

 private:
  void EnsureInit();
  engine::Fresh<engine::Handle<engine::UiImage>> _image;
  engine::Fresh<engine::Handle<engine::UiRect>> _rt;
  engine::Fresh<engine::Color> _baseColor{engine::Color::white()};
  engine::Fresh<bool> _initialized;
};

class ICoinVisualPool {
 public:
  virtual ~ICoinVisualPool() = default;
  virtual int ActiveCount() const = 0;
  virtual CoinFlyItem* Rent() = 0;
  virtual void Return(CoinFlyItem* item) = 0;
  virtual void ReturnAll() = 0;
};

class CoinFlyItemPool final : public ICoinVisualPool {
 public:
  CoinFlyItemPool(CoinFlyItem* prefab, engine::Transform& parent, int prewarm, int maxConcurrent,
                  const std::string& fallbackSprite, engine::Vector2 fallbackSize);
  ~CoinFlyItemPool() override;
  int ActiveCount() const override { return static_cast<int>(_rented.size()); }
  CoinFlyItem* Rent() override;
  void Return(CoinFlyItem* item) override;
  void ReturnAll() override;
  void Dispose();
  CoinFlyItem* Source() const { return _source.Get(); }
  int MaxConcurrent() const { return _maxConcurrent; }

 private:
  std::unique_ptr<ObjectPoolerSystem::Runtime::Pools::ComponentPool<CoinFlyItem>> _pool;
  // Rented items by instance id (never by the address of one that may be gone).
  std::set<std::int64_t> _rented;
  std::vector<engine::Handle<CoinFlyItem>> _rentedHandles;
  int _maxConcurrent = 1;
  engine::Handle<engine::Object> _template;
  engine::Handle<CoinFlyItem> _source;
  bool _disposed = false;
};

}  // namespace CoreModules::CoinKit::UI
