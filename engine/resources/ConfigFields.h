#pragma once
// Reading configuration assets field by field into plain structs whose member
// initialisers are the defaults. A type opts in with a `void FromJson(const
// nlohmann::json&, T&)` found by argument-dependent lookup, usually written with
//
//   QV_CONFIG_FIELDS(PerformanceConfig, targetFrameRate, tiers, slowMotionScale)
//
// placed in the struct's namespace. A missing field keeps its default silently (the
// caller logs what it must); a field of the wrong type keeps its default and logs a
// warning naming the asset and the field path.
//
// Field types: bool, integers, floats, std::string, enums (as their number), types with
// a FromJson, and std::vector / std::map<std::string, ...> of those. A list whose element
// is wrong keeps its whole default.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace config_detail {

// The asset and field path named in warnings; main thread only.
class AssetScope {
 public:
  explicit AssetScope(std::string_view assetName);
  ~AssetScope();
  AssetScope(const AssetScope&) = delete;
  AssetScope& operator=(const AssetScope&) = delete;

 private:
  std::string previous_;
};

class FieldScope {
 public:
  explicit FieldScope(std::string part);  // "name" or "[3]"
  ~FieldScope();
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;
};

// Logs "[Resources] Config '<asset>': field '<path>' is not <expected>; the default is kept".
bool WrongType(std::string_view expected);

template <class T>
concept HasFromJson = requires(const nlohmann::json& j, T& t) { FromJson(j, t); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

template <class U>
bool ReadValue(const nlohmann::json& j, U& out);

template <class U>
bool ReadInteger(const nlohmann::json& j, U& out) {
  using Limits = std::numeric_limits<U>;
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return WrongType("an integer in range");
    out = static_cast<U>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<U>) {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
        return WrongType("an integer in range");
      }
    } else {
      if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max())) {
        return WrongType("an integer in range");
      }
    }
    out = static_cast<U>(v);
    return true;
  }
  if (j.is_number_float()) {
    // 3.0 written by a tool is still the integer 3.
    const double d = j.get<double>();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e18) {
      nlohmann::json asInteger = static_cast<std::int64_t>(d);
      return ReadInteger(asInteger, out);
    }
  }
  return WrongType("an integer");
}

template <class U>
bool ReadValue(const nlohmann::json& j, U& out) {
  if constexpr (std::is_same_v<U, bool>) {
    if (!j.is_boolean()) return WrongType("a boolean");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<U>) {
    return ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<U>) {
    if (!j.is_number()) return WrongType("a number");
    const double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<U>::max())) {
      return WrongType("a number in range");
    }
    out = static_cast<U>(d);
    return true;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (!j.is_string()) return WrongType("a string");
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<U>) {
    std::underlying_type_t<U> raw{};
    if (!ReadValue(j, raw)) return false;
    out = static_cast<U>(raw);
    return true;
  } else if constexpr (HasFromJson<U>) {
    if (!j.is_object()) return WrongType("an object");
    FromJson(j, out);  // field by field: what the object lacks keeps its default
    return true;
  } else if constexpr (IsVector<U>::value) {
    if (!j.is_array()) return WrongType("a list");
    U result;
    result.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Appended, not "[" + ...: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
      std::string name = "[";
      name += std::to_string(i);
      name += ']';
      FieldScope scope(std::move(name));
      typename U::value_type element{};
      if (!ReadValue(j[i], element)) return false;
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsStringMap<U>::value) {
    if (!j.is_object()) return WrongType("an object");
    U result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldScope scope(it.key());
      typename U::mapped_type element{};
      if (!ReadValue(it.value(), element)) return false;
      result.emplace(it.key(), std::move(element));
    }
    out = std::move(result);
    return true;
  } else {
    static_assert(kUnsupported<U>, "no config reader for this field type: give it a FromJson (QV_CONFIG_FIELDS)");
    return false;
  }
}

template <class T>
void Apply(const nlohmann::json& j, T& value) {
  FromJson(j, value);
}

}  // namespace config_detail

// Reads `object[key]` into `field` when present; see the header comment for the rules.
template <class U>
void ReadConfigField(const nlohmann::json& object, const char* key, U& field) {
  if (!object.is_object()) return;
  const auto it = object.find(key);
  if (it == object.end()) return;
  config_detail::FieldScope scope(key);
  U value = field;
  if (config_detail::ReadValue(*it, value)) field = std::move(value);
}

}  // namespace engine

#define QV_CONFIG_FIELD_READ_(field) ::engine::ReadConfigField(qvJson_, #field, qvValue_.field);

// Defines FromJson for a configuration struct from the list of its fields (up to 63).
// Written at namespace scope in the struct's namespace and ended with a semicolon.
#define QV_CONFIG_FIELDS(Type, ...)                                               \
  inline void FromJson(const ::nlohmann::json& qvJson_, Type& qvValue_) {         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QV_CONFIG_FIELD_READ_, __VA_ARGS__)) \
  }                                                                               \
  static_assert(true, "")
