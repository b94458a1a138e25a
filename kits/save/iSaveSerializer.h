#pragma once
// Serializers turn one value into the payload text of a slot and back. The typed calls
// (Serialize<T>, Deserialize<T>, DeserializeInto<T>) are the interface callers use; a
// serializer implements the untyped ones beneath them.

#include <string>
#include <string_view>

#include "kits/save/SaveValue.h"

namespace CoreModules::SaveLoadSystem {

class iSaveSerializer {
 public:
  virtual ~iSaveSerializer() = default;

  // The name written into the container's "format".
  virtual std::string Format() const = 0;

  // The value's text; errors of the JSON writer or a converter are thrown.
  virtual std::string SerializeValue(const SaveValueRef& value) = 0;
  // Reads a new value into `out`. False, with the reason in `error`, when the text could
  // not be read (the serializer has logged it); `out` then holds the type's default. An
  // empty text is no failure: it reads as the default. A converter's parse error is
  // thrown instead.
  virtual bool TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) = 0;

  template <class T>
  std::string Serialize(const T& value) {
    return SerializeValue(SaveValueRef::Of(value));
  }
  // T's default when there is nothing to read or the text is malformed.
  template <class T>
  T Deserialize(std::string_view text) {
    T value{};
    std::string error;
    if (!TryDeserializeValue(text, SaveValueSlot::Of(value), error)) return T{};
    return value;
  }
};

// Serializers that can overwrite an existing object's members in place.
class iOverwriteSerializer {
 public:
  virtual ~iOverwriteSerializer() = default;

  // False, with the reason, when the text could not be applied (logged); the target
  // keeps what was written before the failure. Nothing happens for an empty text.
  virtual bool TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) = 0;

  template <class T>
  void DeserializeInto(std::string_view text, T& target) {
    std::string error;
    TryDeserializeIntoValue(text, SaveValueSlot::Of(target), error);
  }
};

}  // namespace CoreModules::SaveLoadSystem
