/*
 * Writes a container as JSON and reads it back. Both directions try a fast path first, a direct
 * writer and a flat scan, and fall back to the JSON tree for what that path does not take. The two
 * paths must agree on member names, defaults and number ranges, so a new member has to be added to
 * all four places.
 */
#include "kits/save/SaveContainer.h"

#include <cstdint>

#include "kits/save/SaveJsonScan.h"
#include "kits/save/SaveJsonText.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem {

using jsontext::Json;

engine::DateTime SaveContainer::SavedAtUtc() const {
  // Ticks come from stored text and can hold any 64-bit value, so 0, negative numbers and those
  // past MaxTicks are caught before the conversion.
  if (savedAtUtcTicks < 1 || savedAtUtcTicks > engine::DateTime::MaxTicks) return engine::DateTime();
  return engine::DateTime::FromUtcTicks(savedAtUtcTicks);
}

std::string SaveContainer::ToJson() const {
  // Written directly (the texts escaped as the tree's writer escapes them); a text that is
  // not UTF-8 goes through the tree, which refuses it as before.
  if (jsonwriter::IsValidUtf8(magic) && jsonwriter::IsValidUtf8(format) && jsonwriter::IsValidUtf8(label) &&
      jsonwriter::IsValidUtf8(payload)) {
    std::string out;
    // The 128 covers member names, punctuation, magic and numbers of usual length; a sixteenth of
    // the payload is set aside for escapes.
    out.reserve(payload.size() + payload.size() / 16 + 128 + format.size() + label.size());
    out += "{\"magic\":";
    jsonwriter::AppendString(out, magic);
    out += ",\"version\":";
    jsonwriter::Write(out, version);
    out += ",\"format\":";
    jsonwriter::AppendString(out, format);
    out += ",\"savedAtUtcTicks\":";
    jsonwriter::Write(out, savedAtUtcTicks);
    out += ",\"writeCount\":";
    jsonwriter::Write(out, writeCount);
    out += ",\"label\":";
    jsonwriter::AppendString(out, label);
    out += ",\"payload\":";
    jsonwriter::AppendString(out, payload);
    out.push_back('}');
    return out;
  }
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
  SaveContainer c;
  c.magic.clear();  // a container must say what it is
  // The scan fills 64-bit integers, so the two 32-bit members go through these locals. They start
  // at the defaults, which a missing member keeps, and the INT32 bounds below make the casts back
  // lossless.
  std::int64_t version = c.version, writeCount = c.writeCount;
  switch (jsonscan::ReadFlatObject(json, jsontext::MaxEnvelopeBytes,
                                   {{"magic", &c.magic},
                                    {"version", nullptr, &version, INT32_MIN, INT32_MAX},
                                    {"format", &c.format},
                                    {"savedAtUtcTicks", nullptr, &c.savedAtUtcTicks, INT64_MIN, INT64_MAX},
                                    {"writeCount", nullptr, &writeCount, INT32_MIN, INT32_MAX},
                                    {"label", &c.label},
                                    {"payload", &c.payload}},
                                   error)) {
    case jsonscan::Outcome::Read:
      c.version = static_cast<std::int32_t>(version);
      c.writeCount = static_cast<std::int32_t>(writeCount);
      out = std::move(c);
      return ParseOutcome::Parsed;
    case jsonscan::Outcome::WrongType: error = "Container " + error + "."; return ParseOutcome::Malformed;
    // Leaves the switch, not the function: the tree reader below gets the same text.
    case jsonscan::Outcome::Refused: break;
  }
  // Not read above: the engine's limited reader decides, with its own message.
  Json j;
  if (!jsontext::Parse(json, j, error, jsontext::MaxEnvelopeBytes)) return ParseOutcome::Malformed;
  // Valid JSON such as [1] or 42 ends here. No reason is put in `error`, so the caller supplies
  // its own message.
  if (!j.is_object()) return ParseOutcome::NotAnObject;
  // Starts from a fresh container, since the scan may have filled part of `c`.
  SaveContainer t;
  t.magic.clear();
  // The chain stops at the first member that fails, so `error` speaks of that one alone.
  if (!jsontext::TakeString(j, "magic", t.magic, error) || !jsontext::ReadInteger(j, "version", t.version, error) ||
      !jsontext::TakeString(j, "format", t.format, error) ||
      !jsontext::ReadInteger(j, "savedAtUtcTicks", t.savedAtUtcTicks, error) ||
      !jsontext::ReadInteger(j, "writeCount", t.writeCount, error) ||
      !jsontext::TakeString(j, "label", t.label, error) || !jsontext::TakeString(j, "payload", t.payload, error)) {
    error = "Container " + error + ".";
    return ParseOutcome::Malformed;
  }
  out = std::move(t);
  return ParseOutcome::Parsed;
}

}  // namespace CoreModules::SaveLoadSystem
