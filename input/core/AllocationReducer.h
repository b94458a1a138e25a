#pragma once
// Services that trade memory for fewer allocations: a per-thread text builder, one shared
// array per element type (it only grows), preset vectors, a string intern table and a cache
// of callables. Everything lives for the whole process; the array cache and the intern
// table are locked, the callable cache is main-thread only.

#include <any>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/format/Format.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

class AllocationReducer {
 public:
  // This thread's builder, emptied (room for 256 characters from its first use).
  static std::string& GetStringBuilder();
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    std::string& builder = GetStringBuilder();
    const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
    engine::FormatTo(builder, format, list);
    return builder;
  }

  // The cached array of T when it holds at least minSize elements; otherwise a new one of
  // exactly minSize replaces it. Shared between callers and never cleared.
  template <class T>
  static std::shared_ptr<std::vector<T>> GetArray(int minSize) {
    std::lock_guard lock(ArrayLock());
    auto& slot = ArrayCache()[std::type_index(typeid(T))];
    auto cached = std::static_pointer_cast<std::vector<T>>(slot);
    if (cached && static_cast<int>(cached->size()) >= minSize) return cached;
    auto created = std::make_shared<std::vector<T>>(static_cast<std::size_t>(minSize > 0 ? minSize : 0));
    slot = created;
    return created;
  }
  static void ClearArrayCache();

  // The smallest power of two not below n (1 gives 1, 10 gives 16, 17 gives 32; 0 gives 0).
  static int NextPowerOfTwo(int n);
  template <class K, class V>
  static std::unordered_map<K, V> CreateDictionary(int expectedSize = 16) {
    std::unordered_map<K, V> map;
    map.reserve(static_cast<std::size_t>(NextPowerOfTwo(expectedSize)));
    return map;
  }
  template <class T>
  static std::vector<T> CreateList(int expectedSize = 16) {
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(expectedSize > 0 ? expectedSize : 0));
    return list;
  }

  static constexpr engine::Vector2 Zero2() { return {0.0f, 0.0f}; }
  static constexpr engine::Vector3 Zero3() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr engine::Vector2 One2() { return {1.0f, 1.0f}; }
  static constexpr engine::Vector3 One3() { return {1.0f, 1.0f, 1.0f}; }

  // The stored text equal to str (str itself is stored the first time); an empty text is
  // answered as given and not stored. Stored texts live until ClearInternedStrings.
  static std::string_view Intern(std::string_view str);
  static void ClearInternedStrings();

  // Callables by any key object (its address).
  template <class T>
  static const T& CacheDelegate(const void* key, const T& del) {
    if (key) DelegateCache()[key] = del;
    return del;
  }
  template <class T>
  static std::optional<T> GetCachedDelegate(const void* key) {
    if (!key) return std::nullopt;
    const auto it = DelegateCache().find(key);
    if (it == DelegateCache().end()) return std::nullopt;
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    return std::nullopt;
  }
  static void ClearDelegateCache();
  static void ClearAllCaches();

 private:
  static std::mutex& ArrayLock();
  static std::map<std::type_index, std::shared_ptr<void>>& ArrayCache();
  static std::map<const void*, std::any>& DelegateCache();
};

// Collection and vector operations that allocate nothing.
class AllocationOptimizationExtensions {
 public:
  template <class... Values>
  static std::string& AppendValues(std::string& builder, const Values&... values) {
    bool first = true;
    const auto one = [&](const auto& v) {
      if (!first) builder += ", ";
      first = false;
      const engine::FormatArg arg(v);
      arg.Append(builder, {});
    };
    (one(values), ...);
    return builder;
  }
  template <class T>
  static void ClearKeepCapacity(std::vector<T>& list) {
    list.clear();
  }
  template <class K, class V>
  static void ClearKeepCapacity(std::unordered_map<K, V>& map) {
    map.clear();
  }
  template <class Map, class K, class V>
  static bool TryGetValueSafe(const Map* map, const K& key, V& value) {
    value = V{};
    if (!map) return false;
    const auto it = map->find(key);
    if (it == map->end()) return false;
    value = it->second;
    return true;
  }
  static float SqrDistance(const engine::Vector2& a, const engine::Vector2& b) { return engine::Vector2(a - b).sqrMagnitude(); }
  static float SqrDistance(const engine::Vector3& a, const engine::Vector3& b) { return engine::Vector3(a - b).sqrMagnitude(); }
};

// A switchable logger: only errors ever reach the log.
class OptimizedLogger {
 public:
  static void SetLoggingEnabled(bool enabled);
  static bool IsLoggingEnabled();
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  // Formats into the shared builder while logging is on; writes nothing.
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    if (IsLoggingEnabled()) AllocationReducer::Format(format, args...);
  }
  // Always reaches the library log's error output.
  static void LogError(std::string_view message);
};

}  // namespace CoreModules::InputManagerSystem
