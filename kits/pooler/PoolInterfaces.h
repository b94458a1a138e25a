#pragma once
// The pool's small interfaces: a typed pool, an instance that can hand itself back, and the
// callbacks a component on a pooled instance receives after each rent and before each return.

namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces {

template <class T>
class IPool {
 public:
  virtual ~IPool() = default;
  virtual int CountInactive() const = 0;
  virtual int CountActive() const = 0;
  virtual T* Spawn() = 0;
  virtual void Despawn(T* item) = 0;
  virtual void Clear() = 0;
};

// The kit's own: an instance that returns itself. (The game has another interface of this
// short name in Quorvel::Core::Pooling.)
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void ReturnToPool() = 0;
};

// Any component on a pooled instance or its descendants that implements this is called
// after the instance is rented and before it is returned.
class IPooledListener {
 public:
  virtual ~IPooledListener() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces
