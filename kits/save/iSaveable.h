#pragma once
// Anything SaveAll captures into one slot and LoadAll restores from it, and the registry
// of those objects. A saveable's state is a reflected record in an engine::RecordBox; its
// type must be registered in engine::TypeRegistry::Shared() for LoadAll to rebuild it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/delegates/Delegate.h"
#include "engine/reflect/TypeRegistry.h"

namespace CoreModules::SaveLoadSystem {

class iSaveable {
 public:
  virtual ~iSaveable() = default;
  // Identity inside the aggregate; never empty for a registered saveable.
  virtual std::string SaveKey() const = 0;
  // Null to be left out of the save.
  virtual std::unique_ptr<engine::RecordBox> CaptureState() = 0;
  // The record read back for this key, or null when the save holds none.
  virtual void RestoreState(const engine::RecordBox* state) = 0;
};

// A reflected record as a capture state, named as the shared type registry names it.
template <engine::Reflected T>
class SaveStateBox final : public engine::RecordBox {
 public:
  explicit SaveStateBox(T value) : value_(std::move(value)) {
    if (auto name = engine::TypeRegistry::Shared().NameOf<T>()) name_ = *name;
    else name_ = std::string(engine::ReflectName<T>());
  }
  std::string_view TypeName() const override { return name_; }
  const std::type_info& Type() const override { return typeid(T); }
  engine::Json ToJson() const override { return engine::ToJson(value_); }
  bool FromJson(const engine::Json& json) override { return engine::FromJson(json, value_); }

 protected:
  void* Data() override { return &value_; }
  const void* Data() const override { return &value_; }

 private:
  std::string name_;
  T value_;
};

template <engine::Reflected T>
std::unique_ptr<engine::RecordBox> MakeSaveState(T value) {
  return std::make_unique<SaveStateBox<T>>(std::move(value));
}

// One saveable per key, in the order of registration. It keeps pointers only: a
// saveable that is a scene component is skipped once it is destroyed.
class SaveableRegistry {
 public:
  // Null is ignored; an empty key is refused with an error; a saveable under the same
  // key is replaced.
  void Register(iSaveable* saveable);
  // Only when the entry under its key is this very saveable.
  void Unregister(iSaveable* saveable);
  bool Contains(const iSaveable* saveable) const;

  std::vector<iSaveable*> Items() const;
  int Count() const { return static_cast<int>(Items().size()); }
  void Clear() { _items.clear(); }

 private:
  struct Entry {
    std::string key;
    iSaveable* saveable;
    engine::LivenessToken liveness;
    bool tracked;
  };
  static bool Alive(const Entry& e) { return !e.tracked || !e.liveness.expired(); }

  std::vector<Entry> _items;
};

}  // namespace CoreModules::SaveLoadSystem
