#pragma once
// How serializers see one value without knowing its type at compile time: its exact
// type, whether it is null, and its JSON conversions where the type has them.
//
// Values are reflected records (QV_REFLECT) and everything engine::JsonCodec knows
// (numbers, strings, lists, maps, vectors ...). A std::shared_ptr, std::unique_ptr or
// std::optional of such a type is a nullable value: null writes as the empty text and
// the empty text reads back as null.

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "kits/save/SaveJsonDirect.h"
#include "kits/save/SaveJsonNode.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem {

namespace save_detail {

template <class T>
concept JsonCapable = requires(const T& v, const engine::Json& j, T& out, const engine::JsonPath& p) {
  { engine::JsonCodec<T>::Write(v) } -> std::convertible_to<engine::Json>;
  { engine::JsonCodec<T>::Read(j, out, p) } -> std::convertible_to<bool>;
};

template <class T>
struct Nullable : std::false_type {};
template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {
  using Inner = T;
  static const T* Get(const std::shared_ptr<T>& p) { return p.get(); }
  static T& Make(std::shared_ptr<T>& p) {
    p = std::make_shared<T>();
    return *p;
  }
  static void Reset(std::shared_ptr<T>& p) { p.reset(); }
};
template <class T>
struct Nullable<std::unique_ptr<T>> : std::true_type {
  using Inner = T;
  static const T* Get(const std::unique_ptr<T>& p) { return p.get(); }
  static T& Make(std::unique_ptr<T>& p) {
    p = std::make_unique<T>();
    return *p;
  }
  static void Reset(std::unique_ptr<T>& p) { p.reset(); }
};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {
  using Inner = T;
  static const T* Get(const std::optional<T>& p) { return p ? &*p : nullptr; }
  static T& Make(std::optional<T>& p) { return p.emplace(); }
  static void Reset(std::optional<T>& p) { p.reset(); }
};

template <class T>
std::string_view NameOf() {
  if constexpr (engine::Reflected<T>) {
    return engine::ReflectName<T>();
  } else {
    return typeid(T).name();
  }
}

// The name a record is registered under in the shared type registry, else its own name.
template <class T>
std::string RecordName() {
  if (auto name = engine::TypeRegistry::Shared().NameOf<T>()) return *name;
  return std::string(NameOf<T>());
}

}  // namespace save_detail

struct SaveValueOps {
  const std::type_info* type;
  std::string_view (*typeName)();
  // For a nullable value, the name of the type it holds.
  std::string (*recordName)();
  bool (*isNull)(const void* value);
  // Null when the type has no JSON form.
  engine::Json (*toJson)(const void* value);
  // The compact JSON text of a non-null value, the same bytes as dumping toJson's tree,
  // written without the tree. Null when the type has no JSON form.
  void (*writeText)(const void* value, std::string& out);
  // Reads into *out; `fresh` first gives it its default (a new value), otherwise only the
  // members the JSON holds are overwritten. JSON null reads as null for a nullable type.
  // False when something was rejected (logged by the reader).
  bool (*fromJson)(const engine::Json& json, void* out, bool fresh);
  // The same read from a parsed node, without the engine's tree.
  bool (*fromNode)(const jsonnode::Node& json, void* out, bool fresh);
  // The same read straight from the compact text, for the plainest form only: false, with
  // *out as it was and nothing logged, for any other text (then read it the long way).
  // Null when the type has no JSON form.
  bool (*fromText)(std::string_view text, std::size_t maxBytes, void* out, bool fresh);
  // Sets *out to its default (null for a nullable type).
  void (*reset)(void* out);
};

template <class T>
const SaveValueOps& SaveValueOpsOf() {
  using namespace save_detail;
  static const SaveValueOps ops = [] {
    SaveValueOps o{};
    o.type = &typeid(T);
    o.typeName = &NameOf<T>;
    o.reset = [](void* out) { *static_cast<T*>(out) = T{}; };
    if constexpr (Nullable<T>::value) {
      using N = Nullable<T>;
      using Inner = typename N::Inner;
      o.recordName = &RecordName<Inner>;
      o.isNull = [](const void* v) { return N::Get(*static_cast<const T*>(v)) == nullptr; };
      if constexpr (JsonCapable<Inner>) {
        o.toJson = [](const void* v) { return engine::JsonCodec<Inner>::Write(*N::Get(*static_cast<const T*>(v))); };
        o.writeText = [](const void* v, std::string& out) { jsonwriter::Write(out, *N::Get(*static_cast<const T*>(v))); };
        o.fromJson = [](const engine::Json& j, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (j.is_null()) {
            N::Reset(target);
            return true;
          }
          if (fresh || N::Get(target) == nullptr) {
            Inner value{};
            if (!engine::FromJson(j, value)) return false;
            N::Make(target) = std::move(value);
            return true;
          }
          Inner& existing = const_cast<Inner&>(*N::Get(target));
          return engine::FromJson(j, existing);
        };
        o.fromNode = [](const jsonnode::Node& j, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (j.GetKind() == jsonnode::Node::Kind::Null) {
            N::Reset(target);
            return true;
          }
          if (fresh || N::Get(target) == nullptr) {
            Inner value{};
            if (!jsonnode::FromNode(j, value)) return false;
            N::Make(target) = std::move(value);
            return true;
          }
          Inner& existing = const_cast<Inner&>(*N::Get(target));
          return jsonnode::FromNode(j, existing);
        };
        o.fromText = [](std::string_view text, std::size_t maxBytes, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (text == "null") {
            N::Reset(target);
            return true;
          }
          if (fresh || N::Get(target) == nullptr) {
            Inner value{};
            if (!jsondirect::FromText(text, maxBytes, value)) return false;
            N::Make(target) = std::move(value);
            return true;
          }
          return jsondirect::FromText(text, maxBytes, const_cast<Inner&>(*N::Get(target)));
        };
      }
    } else {
      o.recordName = &RecordName<T>;
      o.isNull = [](const void*) { return false; };
      if constexpr (JsonCapable<T>) {
        o.toJson = [](const void* v) { return engine::JsonCodec<T>::Write(*static_cast<const T*>(v)); };
        o.writeText = [](const void* v, std::string& out) { jsonwriter::Write(out, *static_cast<const T*>(v)); };
        o.fromJson = [](const engine::Json& j, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (!fresh) return engine::FromJson(j, target);
          T value{};
          if (!engine::FromJson(j, value)) return false;
          target = std::move(value);
          return true;
        };
        o.fromNode = [](const jsonnode::Node& j, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (!fresh) return jsonnode::FromNode(j, target);
          T value{};
          if (!jsonnode::FromNode(j, value)) return false;
          target = std::move(value);
          return true;
        };
        o.fromText = [](std::string_view text, std::size_t maxBytes, void* out, bool fresh) {
          T& target = *static_cast<T*>(out);
          if (!fresh) return jsondirect::FromText(text, maxBytes, target);
          T value{};
          if (!jsondirect::FromText(text, maxBytes, value)) return false;
          target = std::move(value);
          return true;
        };
      }
    }
    return o;
  }();
  return ops;
}

// A value to write.
class SaveValueRef {
 public:
  template <class T>
  static SaveValueRef Of(const T& value) {
    return SaveValueRef(&value, &SaveValueOpsOf<T>());
  }
  const void* Get() const { return value_; }
  const SaveValueOps& Ops() const { return *ops_; }
  std::type_index Type() const { return *ops_->type; }
  bool IsNull() const { return ops_->isNull(value_); }

 private:
  SaveValueRef(const void* value, const SaveValueOps* ops) : value_(value), ops_(ops) {}
  const void* value_;
  const SaveValueOps* ops_;
};

// A place to read into.
class SaveValueSlot {
 public:
  template <class T>
  static SaveValueSlot Of(T& value) {
    return SaveValueSlot(&value, &SaveValueOpsOf<T>());
  }
  void* Get() const { return value_; }
  const SaveValueOps& Ops() const { return *ops_; }
  std::type_index Type() const { return *ops_->type; }
  bool IsNull() const { return ops_->isNull(value_); }
  void Reset() const { ops_->reset(value_); }

 private:
  SaveValueSlot(void* value, const SaveValueOps* ops) : value_(value), ops_(ops) {}
  void* value_;
  const SaveValueOps* ops_;
};

}  // namespace CoreModules::SaveLoadSystem
