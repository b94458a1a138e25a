/*
 * Lets callers pass plain C++ values as event parameters while keeping their kind for whoever
 * reads them. The constructors sort each value into one alternative of a variant, which Value
 * exposes for visiting, and AnalyticsParams collects such values under text keys in the order they
 * were first set.
 */
#pragma once
// A parameter value of an analytics event as callers hand it over (any of the kinds below)
// and the insertion-ordered parameter list, where setting an existing key replaces its
// value in place.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/format/EnumNames.h"

namespace Olvane::Sdk {

class AnalyticsValue {
 public:
  // An enumeration value or any other object: carried as its text form.
  struct OtherText {
    std::string text;
  };
  using Storage = std::variant<std::monostate, std::string, bool, double, float, long double, std::int64_t,
                               std::int32_t, std::int16_t, std::uint8_t, std::int8_t, std::uint32_t, std::uint16_t,
                               std::uint64_t, char, OtherText>;

  AnalyticsValue() = default;
  // Leaves the monostate alternative, meaning no value. A null const char* is different: it
  // becomes an empty string.
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(const char* text) : value_(std::string(text ? text : "")) {}
  AnalyticsValue(std::string text) : value_(std::move(text)) {}
  template <class T>
    requires std::is_arithmetic_v<T>
  AnalyticsValue(T v) : value_(Arithmetic(v)) {}
  template <class E>
    requires std::is_enum_v<E>
  AnalyticsValue(E e) : value_(OtherText{EnumText(e)}) {}
  static AnalyticsValue Other(std::string text) {
    AnalyticsValue v;
    v.value_ = OtherText{std::move(text)};
    return v;
  }

  const Storage& Value() const { return value_; }

 private:
  // Chooses the alternative by width and signedness, because types such as long and long long can
  // have the same size yet be distinct. With an 8-byte long, both end as std::int64_t.
  template <class T>
  static Storage Arithmetic(T v) {
    // bool and char must be tested before the integer branches, which would otherwise store them
    // as one-byte numbers.
    if constexpr (std::is_same_v<T, bool>) {
      return v;
    } else if constexpr (std::is_same_v<T, char>) {
      return v;
    } else if constexpr (std::is_floating_point_v<T>) {
      if constexpr (sizeof(T) == sizeof(float)) return static_cast<float>(v);
      else if constexpr (std::is_same_v<T, double>) return v;
      else return static_cast<long double>(v);
    } else if constexpr (std::is_signed_v<T>) {
      if constexpr (sizeof(T) == 8) return static_cast<std::int64_t>(v);
      else if constexpr (sizeof(T) == 4) return static_cast<std::int32_t>(v);
      else if constexpr (sizeof(T) == 2) return static_cast<std::int16_t>(v);
      else return static_cast<std::int8_t>(v);
    } else {
      if constexpr (sizeof(T) == 8) return static_cast<std::uint64_t>(v);
      else if constexpr (sizeof(T) == 4) return static_cast<std::uint32_t>(v);
      else if constexpr (sizeof(T) == 2) return static_cast<std::uint16_t>(v);
      else return static_cast<std::uint8_t>(v);
    }
  }
  template <class E>
  static std::string EnumText(E e) {
    // Uses the registered name if there is one; otherwise the number is written as text, so an
    // unnamed value 7 becomes "7".
    if constexpr (engine::NamedEnum<E>) {
      if (auto name = engine::EnumName(e)) return std::string(*name);
    }
    return std::to_string(static_cast<long long>(e));
  }

  Storage value_;
};

class AnalyticsParams {
 public:
  AnalyticsParams() = default;
  AnalyticsParams(std::initializer_list<std::pair<std::string, AnalyticsValue>> entries) {
    for (const auto& [k, v] : entries) Set(k, v);
  }
  void Set(const std::string& key, AnalyticsValue value) {
    // A linear search keeps the order of first insertion: after a=1, b=2, setting a to 3 gives
    // a=3, b=2. The initializer list constructor also goes through here, so the last of two equal
    // keys supplies the value.
    for (auto& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<std::string, AnalyticsValue>> entries_;
};

}  // namespace Olvane::Sdk
