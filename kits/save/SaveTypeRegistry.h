#pragma once
// Value converters: a plain text for one exact value type (no type tag in the text), found
// by the type the caller names.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace CoreModules::SaveLoadSystem {

// The untyped face of a converter, used by the typed serializer.
class iSaveTypeBase {
 public:
  virtual ~iSaveTypeBase() = default;
  virtual std::type_index Type() const = 0;
  virtual std::string WriteValue(const void* value) = 0;
  // Throws the converter's parse error.
  virtual void ReadValue(std::string_view text, void* out) = 0;
};

template <class T>
class iSaveType : public iSaveTypeBase {
 public:
  virtual std::string Write(const T& value) = 0;
  // Null, empty or short text gives the type's default; malformed text throws.
  virtual T Read(std::string_view text) = 0;

  std::type_index Type() const final { return typeid(T); }
  std::string WriteValue(const void* value) final { return Write(*static_cast<const T*>(value)); }
  void ReadValue(std::string_view text, void* out) final { *static_cast<T*>(out) = Read(text); }
};

class SaveTypeRegistry {
 public:
  // Replaces an earlier converter for T; a null converter is ignored.
  template <class T>
  SaveTypeRegistry& Register(std::shared_ptr<iSaveType<T>> converter) {
    if (converter) _map[std::type_index(typeid(T))] = std::move(converter);
    return *this;
  }
  template <class T>
  bool TryGet(std::shared_ptr<iSaveType<T>>& out) const {
    const auto it = _map.find(std::type_index(typeid(T)));
    if (it == _map.end()) {
      out.reset();
      return false;
    }
    out = std::static_pointer_cast<iSaveType<T>>(it->second);
    return true;
  }
  bool Has(std::type_index type) const { return _map.count(type) != 0; }
  template <class T>
  bool Has() const {
    return Has(std::type_index(typeid(T)));
  }
  int Count() const { return static_cast<int>(_map.size()); }
  // The converter registered for exactly `type`, or null.
  iSaveTypeBase* Find(std::type_index type) const {
    const auto it = _map.find(type);
    return it == _map.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::type_index, std::shared_ptr<iSaveTypeBase>> _map;
};

}  // namespace CoreModules::SaveLoadSystem
