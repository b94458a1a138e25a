#pragma once
// Single values as texts: a string is its own text, numbers, booleans, characters and
// decimals their invariant text (booleans "True"/"False"), enumerations their number;
// everything else goes to the serializer. Reading a malformed number or boolean logs
// "ValueBox parse failed: ..." and gives the type's default.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "kits/save/Decimal.h"
#include "kits/save/iSaveSerializer.h"

namespace CoreModules::SaveLoadSystem {

namespace valuebox_detail {
std::string Text(bool v);
std::string Text(char v);
std::string Text(std::int64_t v);
std::string Text(std::uint64_t v);
std::string Text(float v);
std::string Text(double v);
std::string Text(const Decimal& v);

// Throw std::invalid_argument / std::overflow_error for malformed text.
bool ParseBool(std::string_view s);
char ParseChar(std::string_view s);
std::int64_t ParseSigned(std::string_view s, std::int64_t min, std::int64_t max, const char* typeName);
std::uint64_t ParseUnsigned(std::string_view s, std::uint64_t max, const char* typeName);
float ParseFloat(std::string_view s);
double ParseDouble(std::string_view s);
void ReportParseFailure(const std::exception& e);

template <class T>
concept Primitive = std::is_arithmetic_v<T> || std::is_same_v<T, Decimal>;
}  // namespace valuebox_detail

class ValueBox {
 public:
  template <class T>
  static std::string Serialize(iSaveSerializer& serializer, const T& value) {
    if constexpr (std::is_same_v<T, std::string> || valuebox_detail::Primitive<T> || std::is_enum_v<T>) {
      return PrimitiveText(value);
    } else {
      return serializer.Serialize(value);
    }
  }

  // The invariant text of a text, number, boolean, character, decimal or enumeration.
  template <class T>
  static std::string PrimitiveText(const T& value) {
    using namespace valuebox_detail;
    if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return Text(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_floating_point_v<T> ||
                         std::is_same_v<T, Decimal>) {
      return Text(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return Text(static_cast<std::int64_t>(value));
    } else {
      static_assert(std::is_integral_v<T>, "not a primitive value");
      return Text(static_cast<std::uint64_t>(value));
    }
  }

  template <class T>
  static T Deserialize(iSaveSerializer& serializer, std::string_view data) {
    using namespace valuebox_detail;
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(data);
    } else if constexpr (Primitive<T> || std::is_enum_v<T>) {
      if (data.empty()) return T{};
      try {
        return ParsePrimitive<T>(data);
      } catch (const std::exception& e) {
        ReportParseFailure(e);
        return T{};
      }
    } else {
      return serializer.Deserialize<T>(data);
    }
  }

  // Like Deserialize, but malformed text (a primitive that does not parse, a value its
  // serializer or converter refuses) answers false with the reason instead of a default
  // or an exception.
  template <class T>
  static bool TryDeserialize(iSaveSerializer& serializer, std::string_view data, T& out, std::string& error) {
    using namespace valuebox_detail;
    try {
      if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(data);
      } else if constexpr (Primitive<T> || std::is_enum_v<T>) {
        out = data.empty() ? T{} : ParsePrimitive<T>(data);
      } else {
        out = serializer.Deserialize<T>(data);
      }
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

  // Throws std::invalid_argument / std::overflow_error for malformed text.
  template <class T>
  static T ParsePrimitive(std::string_view data) {
    using namespace valuebox_detail;
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(ParseSigned(data, INT64_MIN, INT64_MAX, "an Int64"));
    } else if constexpr (std::is_same_v<T, bool>) {
      return ParseBool(data);
    } else if constexpr (std::is_same_v<T, char>) {
      return ParseChar(data);
    } else if constexpr (std::is_same_v<T, float>) {
      return ParseFloat(data);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(ParseDouble(data));
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return Decimal::Parse(data);
    } else if constexpr (std::is_signed_v<T>) {
      return static_cast<T>(ParseSigned(data, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), "the type"));
    } else {
      return static_cast<T>(ParseUnsigned(data, std::numeric_limits<T>::max(), "the type"));
    }
  }
};

}  // namespace CoreModules::SaveLoadSystem
