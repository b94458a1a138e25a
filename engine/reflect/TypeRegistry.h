#pragma once
// Reflected record types by name: make a default instance, or one read from JSON,
// without knowing the type at the call site. Register explicitly (no static-init magic):
//   engine::TypeRegistry::Shared().Register<game::PlayerData>();
// Main thread only, like the other engine services.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace engine {

// One record instance behind a type-erased handle.
class RecordBox {
 public:
  virtual ~RecordBox() = default;
  virtual std::string_view TypeName() const = 0;
  virtual const std::type_info& Type() const = 0;
  virtual Json ToJson() const = 0;
  // Overwrites the fields present in the JSON; false when something was rejected.
  virtual bool FromJson(const Json& json) = 0;

  // The record itself, or null when it is not a T.
  template <class T>
  T* As() {
    return Type() == typeid(T) ? static_cast<T*>(Data()) : nullptr;
  }
  template <class T>
  const T* As() const {
    return Type() == typeid(T) ? static_cast<const T*>(Data()) : nullptr;
  }

 protected:
  virtual void* Data() = 0;
  virtual const void* Data() const = 0;
};

class TypeRegistry {
 public:
  static TypeRegistry& Shared();

  // A later registration under the same name replaces the earlier one.
  template <Reflected T>
  void Register(std::string_view name = ReflectName<T>()) {
    std::string key(name);
    Add(key, typeid(T), [key] { return std::unique_ptr<RecordBox>(std::make_unique<Box<T>>(key)); });
  }

  bool Contains(std::string_view name) const;
  // Registration order.
  std::vector<std::string> Names() const;
  template <class T>
  std::optional<std::string> NameOf() const {
    return NameOfType(typeid(T));
  }

  // A default instance; null (and a warning) for an unknown name.
  std::unique_ptr<RecordBox> Create(std::string_view name) const;
  // A default instance overwritten from the JSON; null (and a warning) for an unknown name.
  std::unique_ptr<RecordBox> FromJson(std::string_view name, const Json& json) const;
  // The code defaults as JSON; none for an unknown name.
  std::optional<Json> DefaultJson(std::string_view name) const;

 private:
  template <class T>
  class Box final : public RecordBox {
   public:
    explicit Box(std::string name) : name_(std::move(name)) {}
    std::string_view TypeName() const override { return name_; }
    const std::type_info& Type() const override { return typeid(T); }
    Json ToJson() const override { return engine::ToJson(value_); }
    bool FromJson(const Json& json) override { return engine::FromJson(json, value_); }

   protected:
    void* Data() override { return &value_; }
    const void* Data() const override { return &value_; }

   private:
    std::string name_;
    T value_{};
  };

  struct Entry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<RecordBox>()> create;
  };

  void Add(std::string name, std::type_index type, std::function<std::unique_ptr<RecordBox>()> create);
  const Entry* Find(std::string_view name) const;
  std::optional<std::string> NameOfType(std::type_index type) const;

  std::vector<Entry> entries_;
};

}  // namespace engine
