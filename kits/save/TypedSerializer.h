#pragma once
// Writes values whose exact type has a converter in the registry as the converter's plain
// text, and everything else through the inner serializer. Reader and writer must name the
// same type: the text carries no type tag.

#include <memory>

#include "kits/save/SaveTypeRegistry.h"
#include "kits/save/iSaveSerializer.h"

namespace CoreModules::SaveLoadSystem {

class TypedSerializer final : public iSaveSerializer, public iOverwriteSerializer {
 public:
  // Throws std::invalid_argument("inner") without an inner serializer; no registry means a
  // new empty one (the default converters come from DefaultSaveTypes::CreateRegistry).
  explicit TypedSerializer(std::shared_ptr<iSaveSerializer> inner, std::shared_ptr<SaveTypeRegistry> registry = nullptr);

  std::string Format() const override { return _inner->Format(); }
  std::string SerializeValue(const SaveValueRef& value) override;
  // A converter's parse error is thrown, not caught.
  bool TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) override;
  // Goes to the inner serializer when it can overwrite; converters are not consulted.
  bool TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) override;

  const std::shared_ptr<SaveTypeRegistry>& Registry() const { return _registry; }

 private:
  std::shared_ptr<iSaveSerializer> _inner;
  std::shared_ptr<SaveTypeRegistry> _registry;
};

}  // namespace CoreModules::SaveLoadSystem
