/*
 * Looks up the value's type in the registry on each read or write and hands the value to the
 * converter found there, or else to the inner serializer. The constructor leaves both pointers
 * non-null, which is why the methods use them unchecked.
 */
#include "kits/save/TypedSerializer.h"

#include <stdexcept>

namespace CoreModules::SaveLoadSystem {

TypedSerializer::TypedSerializer(std::shared_ptr<iSaveSerializer> inner, std::shared_ptr<SaveTypeRegistry> registry)
    : _inner(std::move(inner)), _registry(registry ? std::move(registry) : std::make_shared<SaveTypeRegistry>()) {
  if (!_inner) throw std::invalid_argument("inner");
}

std::string TypedSerializer::SerializeValue(const SaveValueRef& value) {
  if (iSaveTypeBase* converter = _registry->Find(value.Type())) return converter->WriteValue(value.Get());
  return _inner->SerializeValue(value);
}

bool TypedSerializer::TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) {
  if (iSaveTypeBase* converter = _registry->Find(out.Type())) {
    // A converter reports bad text only by throwing, so this path has no false result and leaves
    // error untouched.
    converter->ReadValue(text, out.Get());
    return true;
  }
  return _inner->TryDeserializeValue(text, out, error);
}

bool TypedSerializer::TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) {
  if (auto* overwrite = dynamic_cast<iOverwriteSerializer*>(_inner.get())) {
    return overwrite->TryDeserializeIntoValue(text, target, error);
  }
  return true;
}

}  // namespace CoreModules::SaveLoadSystem
