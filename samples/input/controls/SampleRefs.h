#pragma once
// Filling a sample's unset scene references from its own object, as the samples do when
// they are created.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace CoreModules::InputManagerSystem::Examples {

// The object's own T when `handle` is unset.
template <class T>
void TakeOwn(engine::Handle<T>& handle, const engine::Object& owner) {
  if (handle) return;
  if (T* t = owner.GetComponent<T>()) handle = engine::HandleOf(*t);
}

// The first T on the object or its children when `handle` is unset.
template <class T>
void TakeInChildren(engine::Handle<T>& handle, const engine::Object& owner) {
  if (handle) return;
  if (T* t = owner.GetComponentInChildren<T>()) handle = engine::HandleOf(*t);
}

}  // namespace CoreModules::InputManagerSystem::Examples
