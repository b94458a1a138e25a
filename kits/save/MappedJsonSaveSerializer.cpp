/*
 * Turns records into JSON text and back in steps around jsoncore: writing prunes nulls and adds
 * the type name, reading checks that name and strips it before the members are filled. Both
 * deserialize entry points share Read and differ in what surrounds it: one resets the slot first,
 * the other starts from the target as it is. A failed read comes back as false with a text in
 * error and a log line.
 */
#include "kits/save/MappedJsonSaveSerializer.h"

#include "kits/save/DebugLogger.h"
#include "kits/save/SaveJsonCore.h"

namespace CoreModules::SaveLoadSystem {

namespace {

constexpr const char* kTypeKey = "$type";

// Nulls go from objects at any depth, but array elements stay so that positions hold:
// {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}.
void DropNulls(engine::Json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end();) {
      if (it->is_null()) {
        it = j.erase(it);
      } else {
        DropNulls(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    for (auto& element : j) DropNulls(element);
  }
}

}  // namespace

MappedJsonSaveSerializer::MappedJsonSaveSerializer(bool prettyPrint, bool supportPolymorphism) {
  _settings.indented = prettyPrint;
  _settings.omitNulls = true;
  _settings.typeNames = supportPolymorphism;
}

std::string MappedJsonSaveSerializer::SerializeValue(const SaveValueRef& value) {
  // A null value gives empty text, which TryDeserializeValue reads back as a reset slot and
  // success.
  if (value.IsNull()) return {};
  engine::Json j = jsoncore::ToJson(value);
  if (_settings.omitNulls) DropNulls(j);
  if (_settings.typeNames && j.is_object()) {
    engine::Json typed = engine::Json::object();
    typed[kTypeKey] = value.Ops().recordName();
    for (auto it = j.begin(); it != j.end(); ++it) typed[it.key()] = it.value();
    j = std::move(typed);
  }
  return jsoncore::Dump(j, _settings.indented);
}

bool MappedJsonSaveSerializer::Read(std::string_view text, const SaveValueSlot& out, bool fresh,
                                    std::string& error) const {
  if (!_settings.typeNames) return jsoncore::Read(text, out, fresh, error);
  engine::Json j;
  if (!jsoncore::Parse(text, j, error)) return false;
  if (j.is_object()) {
    const auto it = j.find(kTypeKey);
    // Text without "$type" passes unchecked, so data written with type names off stays readable.
    if (it != j.end()) {
      const std::string expected = out.Ops().recordName();
      if (!it->is_string() || it->get<std::string>() != expected) {
        error = "the text holds another type than " + expected + ".";
        return false;
      }
      j.erase(it);
    }
  }
  // Read from the parsed tree: printing it back out and parsing again would walk it twice.
  return jsoncore::ReadParsed(j, out, fresh, error);
}

bool MappedJsonSaveSerializer::TryDeserializeValue(std::string_view text, const SaveValueSlot& out,
                                                   std::string& error) {
  out.Reset();
  if (text.empty()) return true;
  if (Read(text, out, true, error)) return true;
  // Clears whatever the failed read may have stored.
  out.Reset();
  DebugLogger::Error("Mapped deserialize failed: " + error);
  return false;
}

bool MappedJsonSaveSerializer::TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target,
                                                       std::string& error) {
  if (text.empty() || target.IsNull()) return true;
  if (Read(text, target, false, error)) return true;
  DebugLogger::Error("Mapped populate failed: " + error);
  return false;
}

}  // namespace CoreModules::SaveLoadSystem
