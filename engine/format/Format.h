#pragma once
// The engine's text formatter: invariant-culture composite formatting.
//
//   engine::Format("[Perf] {0} took {1:F2} ms ({2:P1})", name, ms, share)
//
// Items are "{index[,alignment][:format]}"; "{{" and "}}" write braces. A positive
// alignment pads on the left, a negative one on the right (widths count UTF-16 units).
//
// Numbers: "F0".."F99" fixed, "N0".."N99" with "," groups, "P0".."P99" percent ("50.0 %",
// the invariant culture's own spacing), "D"/"Dn" and "X"/"x" for integers, "G"/"Gn"
// general, "R" shortest round trip, and custom patterns of 0 # . , % with quoted
// literals ("0.##", "00", "#,##0"). Without a format, integers print their digits and
// floats the shortest text that reads back to the same value (float precision for a
// float), switching to "1E+20" exponent form as the invariant culture does.
//
// Exact halves: numeric formats round the exact decimal value of the binary number, and
// a value exactly halfway goes away from zero (2.5 "F0" -> "3", 0.125f "F2" -> "0.13",
// -0.5 "F0" -> "-1"); 1.005 "F2" gives "1.00" because the double 1.005 lies below the
// half. This differs on purpose from engine::Round, which goes to the even neighbour.
// A result that rounds to zero drops the minus sign ("-0.001" "F2" -> "0.00").
//
// Others: booleans "True"/"False"; enums with QV_ENUM_NAMES by member name ("D" gives
// the number); Vector2/Vector3 "(x, y[, z])" with each component in the given format
// (default "F2"); DateTime with its own patterns; strings as they are (a format is
// ignored). Types of your own: declare, in the type's namespace,
//   bool AppendFormatted(std::string& out, const T& value, std::string_view format);
// returning false when the format does not apply.
//
// A malformed format string (unbalanced braces, a bad index or alignment, an index past
// the arguments, a format its argument does not support) never throws: it is logged
// once per distinct string as a warning and returned as written.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/format/DateTime.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

namespace engine {

namespace format_detail {

bool AppendBool(std::string& out, bool value, std::string_view fmt);
bool AppendChar(std::string& out, char value, std::string_view fmt);
// `bits` is the argument's width, so "X" shows a negative value in its own size.
bool AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view fmt);
bool AppendUnsigned(std::string& out, std::uint64_t value, std::string_view fmt);
bool AppendFloat(std::string& out, float value, std::string_view fmt);
bool AppendDouble(std::string& out, double value, std::string_view fmt);
bool AppendString(std::string& out, std::string_view value, std::string_view fmt);
bool AppendVector2(std::string& out, const Vector2& value, std::string_view fmt);
bool AppendVector3(std::string& out, const Vector3& value, std::string_view fmt);
// `name` is empty when the value names no member.
bool AppendEnum(std::string& out, std::int64_t value, std::string_view name, std::string_view fmt);

// Logs a malformed format string (once per distinct string).
void ReportMalformed(std::string_view format, std::string_view reason);

template <class T>
concept HasAppendFormatted = requires(std::string& out, const T& v, std::string_view fmt) {
  { AppendFormatted(out, v, fmt) } -> std::convertible_to<bool>;
};

template <class T>
bool AppendValue(std::string& out, const T& v, std::string_view fmt) {
  if constexpr (std::is_same_v<T, bool>) {
    return AppendBool(out, v, fmt);
  } else if constexpr (std::is_same_v<T, char>) {
    return AppendChar(out, v, fmt);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return AppendSigned(out, static_cast<std::int64_t>(v), static_cast<int>(sizeof(T) * 8), fmt);
  } else if constexpr (std::is_integral_v<T>) {
    return AppendUnsigned(out, static_cast<std::uint64_t>(v), fmt);
  } else if constexpr (std::is_same_v<T, float>) {
    return AppendFloat(out, v, fmt);
  } else if constexpr (std::is_floating_point_v<T>) {
    return AppendDouble(out, static_cast<double>(v), fmt);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      const auto name = EnumName(v);
      return AppendEnum(out, static_cast<std::int64_t>(v), name ? *name : std::string_view(), fmt);
    } else {
      return AppendEnum(out, static_cast<std::int64_t>(v), {}, fmt);
    }
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return AppendString(out, v ? std::string_view(v) : std::string_view(), fmt);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return AppendString(out, std::string_view(v), fmt);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return AppendDateTime(out, v, fmt);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return AppendVector2(out, v, fmt);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return AppendVector3(out, v, fmt);
  } else {
    static_assert(HasAppendFormatted<T>, "engine::Format: declare AppendFormatted for this type");
    return AppendFormatted(out, v, fmt);
  }
}

}  // namespace format_detail

// One argument of a composite format: a pointer to the value and how to append it.
class FormatArg {
 public:
  using AppendFn = bool (*)(std::string& out, const void* value, std::string_view fmt);

  // Holds a pointer: the value must outlive the argument, so temporaries are refused.
  template <class T>
  explicit FormatArg(const T& value) : value_(&value), append_(&Thunk<T>) {}
  template <class T>
  explicit FormatArg(const T&& value) = delete;

  bool Append(std::string& out, std::string_view fmt) const { return append_(out, value_, fmt); }

 private:
  template <class T>
  static bool Thunk(std::string& out, const void* p, std::string_view fmt) {
    if constexpr (std::is_array_v<T>) {
      // String literals; a char buffer prints up to its first NUL.
      return format_detail::AppendString(out, std::string_view(*static_cast<const T*>(p)), fmt);
    } else {
      return format_detail::AppendValue<T>(out, *static_cast<const T*>(p), fmt);
    }
  }

  const void* value_;
  AppendFn append_;
};

// Appends to `out`; on a malformed format string appends the string as written and
// returns false.
bool FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  std::string out;
  out.reserve(format.size() + 16 * sizeof...(Args));
  FormatTo(out, format, list);
  return out;
}

// One value with one format ("F2", "0.##", "HH:mm:ss", ...). A format the value does not
// support is logged once and returned as written.
template <class T>
std::string ToString(const T& value, std::string_view format = {}) {
  std::string out;
  if (!FormatArg(value).Append(out, format)) {
    format_detail::ReportMalformed(format, "the format does not apply to the value");
    return std::string(format);
  }
  return out;
}

// The shortest text that reads back as the same number ("0.2", "1E+20", "-0", "NaN",
// "Infinity"), the "R" form.
std::string FormatFloatShortest(float value);
std::string FormatFloatShortest(double value);

}  // namespace engine
