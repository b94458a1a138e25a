#pragma once
// JSON helpers shared by the kit's sources.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/reflect/Reflect.h"

namespace CoreModules::SaveLoadSystem::jsontext {

using Json = engine::Json;

// Stored text is read only through the engine's limited reader. A payload may be as large
// as the inflate cap; the container and the envelope carry it escaped inside a string
// (twice at most), so they may be four times as large. Nesting stays at the reader's 256.
inline constexpr std::size_t MaxPayloadBytes = engine::JsonLimits::DefaultMaxBytes;
inline constexpr std::size_t MaxEnvelopeBytes = 4 * MaxPayloadBytes;

// False with the reader's one-line reason; never throws for bad text.
inline bool Parse(std::string_view text, Json& out, std::string& error, std::size_t maxBytes = MaxPayloadBytes) {
  return engine::JsonReader::TryParse(text, out, error, engine::JsonLimits{.maxBytes = maxBytes});
}

// Compact text; invalid UTF-8 in a string throws.
inline std::string Dump(const Json& j, int indent = -1) { return j.dump(indent); }

// Reads `object[key]` as a string when present; false when present with another type.
inline bool ReadString(const Json& object, const char* key, std::string& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("member '") + key + "' is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// As ReadString, moving the text out of the tree (which is about to be dropped).
inline bool TakeString(Json& object, const char* key, std::string& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("member '") + key + "' is not a string";
    return false;
  }
  out = std::move(it->get_ref<std::string&>());
  return true;
}

template <class Int>
bool ReadInteger(const Json& object, const char* key, Int& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
      out = static_cast<Int>(v);
      return true;
    }
  } else if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
        v <= static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
      out = static_cast<Int>(v);
      return true;
    }
  }
  error = std::string("member '") + key + "' is not an integer in range";
  return false;
}

}  // namespace CoreModules::SaveLoadSystem::jsontext
