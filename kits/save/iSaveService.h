#pragma once
// The slot service: one value per named slot. An empty slot name means "default".

#include <string_view>
#include <vector>

#include "kits/save/SaveResult.h"
#include "kits/save/SaveSlotInfo.h"
#include "kits/save/SaveValue.h"

namespace CoreModules::SaveLoadSystem {

class iSaveService {
 public:
  virtual ~iSaveService() = default;

  template <class T>
  SaveResult Save(const T& data, std::string_view slot = {}) {
    return SaveBoxed(SaveValueRef::Of(data), slot);
  }
  // T's default unless the result is Ok. Load a std::optional or std::shared_ptr of a
  // record to tell "nothing stored" from a stored value.
  template <class T>
  T Load(std::string_view slot, SaveResult& result) {
    T value{};
    result = LoadBoxed(slot, SaveValueSlot::Of(value));
    return value;
  }
  template <class T>
  T Load(std::string_view slot = {}) {
    SaveResult ignored;
    return Load<T>(slot, ignored);
  }

  virtual bool Exists(std::string_view slot = {}) = 0;
  virtual void Delete(std::string_view slot = {}) = 0;
  virtual SaveResult SaveAll(std::string_view slot = {}) = 0;
  virtual SaveResult LoadAll(std::string_view slot = {}) = 0;
  virtual std::vector<SaveSlotInfo> ListSlots() = 0;

  // The untyped operations beneath Save and Load.
  virtual SaveResult SaveBoxed(const SaveValueRef& data, std::string_view slot) = 0;
  // `out` holds the type's default unless the result is Ok.
  virtual SaveResult LoadBoxed(std::string_view slot, const SaveValueSlot& out) = 0;
};

}  // namespace CoreModules::SaveLoadSystem
