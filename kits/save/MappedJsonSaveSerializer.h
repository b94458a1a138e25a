#pragma once
// JSON with a few writer settings: indentation, null members left out, and the record's
// registered type name written as "$type" and checked on reading. Format "mjson".
// Records are values here, so a reference loop cannot occur. Reading never throws.

#include "kits/save/iSaveSerializer.h"

namespace CoreModules::SaveLoadSystem {

struct MappedJsonSettings {
  bool indented = false;
  bool omitNulls = true;
  // Top-level records carry "$type" (their name in engine::TypeRegistry::Shared(), else
  // their reflected name); reading refuses a record whose "$type" names another type.
  bool typeNames = false;
};

class MappedJsonSaveSerializer final : public iSaveSerializer, public iOverwriteSerializer {
 public:
  explicit MappedJsonSaveSerializer(bool prettyPrint = false, bool supportPolymorphism = false);
  explicit MappedJsonSaveSerializer(const MappedJsonSettings& settings) : _settings(settings) {}

  std::string Format() const override { return "mjson"; }
  std::string SerializeValue(const SaveValueRef& value) override;
  bool TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) override;
  bool TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) override;

  const MappedJsonSettings& Settings() const { return _settings; }

 private:
  bool Read(std::string_view text, const SaveValueSlot& out, bool fresh, std::string& error) const;

  MappedJsonSettings _settings;
};

}  // namespace CoreModules::SaveLoadSystem
