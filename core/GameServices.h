#pragma once
// The game's service locator: one service object per key type. The key is the type
// argument of the call, never the object's run-time type, so one object registered under
// two interfaces takes two entries. The locator does not own its services.
//
// A service that is an engine component (or any object deriving engine::LivenessSource)
// and is destroyed without unregistering reads as missing instead of dangling; the
// entry is dropped with a warning. Main thread only.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/TypeName.h"
#include "engine/delegates/Delegate.h"

namespace Quorvel::Core {

class GameServices {
 public:
  // Stores the service under T, replacing an earlier one. Null throws
  // std::invalid_argument("service") and changes nothing.
  template <class T>
  static void Register(T* service) {
    if (service == nullptr) throw std::invalid_argument("service");
    Entry entry;
    entry.service = const_cast<void*>(static_cast<const void*>(service));
    if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* source = dynamic_cast<const engine::LivenessSource*>(service)) {
        entry.liveness = source->Liveness();
        entry.tracked = true;
      }
    }
    Store(typeid(T), entry);
  }

  template <class T>
  static void Unregister() {
    Remove(typeid(T));
  }

  // Throws std::logic_error naming T when nothing is registered under it.
  template <class T>
  static T& Get() {
    void* found = Find(typeid(T), ShortTypeName<T>());
    if (found == nullptr) ThrowMissing(ShortTypeName<T>());
    return *static_cast<T*>(found);
  }

  template <class T>
  static bool TryGet(T*& service) {
    service = static_cast<T*>(Find(typeid(T), ShortTypeName<T>()));
    return service != nullptr;
  }

  template <class T>
  static bool IsRegistered() {
    return Find(typeid(T), ShortTypeName<T>()) != nullptr;
  }

  static void Clear();

 private:
  struct Entry {
    void* service = nullptr;
    engine::LivenessToken liveness;
    bool tracked = false;
  };

  static void Store(std::type_index key, const Entry& entry);
  static void Remove(std::type_index key);
  // The service under the key, or null; drops an entry whose target is gone.
  static void* Find(std::type_index key, const std::string& shortName);
  [[noreturn]] static void ThrowMissing(const std::string& shortName);
};

}  // namespace Quorvel::Core
