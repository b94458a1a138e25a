#include "kits/save/SaveContainer.h"

#include "kits/save/SaveJsonText.h"

namespace CoreModules::SaveLoadSystem {

using jsontext::Json;

engine::DateTime SaveContainer::SavedAtUtc() const {
  if (savedAtUtcTicks < 1 || savedAtUtcTicks > engine::DateTime::MaxTicks) return engine::DateTime();
  return engine::DateTime::FromUtcTicks(savedAtUtcTicks);
}

std::string SaveContainer::ToJson() const {
  Json j = Json::object();
  j["magic"] = magic;
  j["version"] = version;
  j["format"] = format;
  j["savedAtUtcTicks"] = savedAtUtcTicks;
  j["writeCount"] = writeCount;
  j["label"] = label;
  j["payload"] = payload;
  return jsontext::Dump(j);
}

SaveContainer::ParseOutcome SaveContainer::Parse(std::string_view json, SaveContainer& out, std::string& error) {
  Json j;
  if (!jsontext::Parse(json, j, error, jsontext::MaxEnvelopeBytes)) return ParseOutcome::Malformed;
  if (!j.is_object()) return ParseOutcome::NotAnObject;
  SaveContainer c;
  c.magic.clear();  // a container must say what it is
  if (!jsontext::ReadString(j, "magic", c.magic, error) || !jsontext::ReadInteger(j, "version", c.version, error) ||
      !jsontext::ReadString(j, "format", c.format, error) ||
      !jsontext::ReadInteger(j, "savedAtUtcTicks", c.savedAtUtcTicks, error) ||
      !jsontext::ReadInteger(j, "writeCount", c.writeCount, error) ||
      !jsontext::ReadString(j, "label", c.label, error) || !jsontext::ReadString(j, "payload", c.payload, error)) {
    error = "Container " + error + ".";
    return ParseOutcome::Malformed;
  }
  out = std::move(c);
  return ParseOutcome::Parsed;
}

}  // namespace CoreModules::SaveLoadSystem
