#pragma once
// Compact JSON text of a value written straight from its fields, without building a
// document tree first. The bytes are exactly those of engine::Dump(engine::ToJson(value))
// (the same escaping, numbers and member order), so stored slots read and compare the
// same whichever path wrote them. Types the writer does not know go through their
// JsonCodec and the tree, as before.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/format/Format.h"
#include "engine/reflect/Reflect.h"

namespace CoreModules::SaveLoadSystem::jsonwriter {

// True when the text is well-formed UTF-8 (the tree's writer replaces bad bytes).
bool IsValidUtf8(std::string_view text);
// Where the first byte from `from` on is that a JSON string must escape (a quote, a
// backslash or a control character); the text's size when there is none.
std::size_t FirstEscaped(std::string_view text, std::size_t from);
// A JSON string literal, escaped as the engine's writer escapes it.
void AppendString(std::string& out, std::string_view text);

inline void AppendDouble(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buffer[64];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, end);
}

namespace detail {
// The double nearest a short decimal text ("-1.25", "7e-10"), exactly as a full reader
// gives it, when digits and exponent allow it in one rounding: at most 15 digits, so the
// digits are an exact double, and a power of ten up to 10^22, which is exact too; one
// multiplication or division then rounds once, correctly. False for any other text.
inline bool ShortDecimalToDouble(const char* p, const char* end, double& out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0, exponent = 0;
  bool point = false;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      if (point) return false;
      point = true;
      continue;
    }
    if (*p < '0' || *p > '9' || ++count > 15) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    if (point) --exponent;
  }
  if (count == 0) return false;
  if (p < end) {  // the exponent: e, a sign, digits
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end) return false;
    int e = 0;
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9' || e > 1000) return false;
      e = e * 10 + (*p - '0');
    }
    exponent += down ? -e : e;
  }
  if (exponent < -22 || exponent > 22) return false;
  const double m = static_cast<double>(digits);
  const double r = exponent >= 0 ? m * kPow10[exponent] : m / kPow10[-exponent];
  out = negative ? -r : r;
  return true;
}
}  // namespace detail

// The tree stores a float as the double nearest its shortest text (0.2f is 0.2): the
// same shortest digits, read back as a double, printed as the tree prints doubles.
inline void AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (v == 0.0f) {  // the sign of zero as the engine's formatter keeps it
    AppendDouble(out, engine::reflect_detail::FloatToJson(v).get<double>());
    return;
  }
  // The shortest digits in scientific form, as the engine's formatter takes them: the plain
  // form would spell a large float's exact integer (1151051235328, not 1.1510512e+12).
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
  double d = 0.0;
  if (!detail::ShortDecimalToDouble(buffer, end, d)) std::from_chars(buffer, end, d);
  AppendDouble(out, d);
}

template <class T>
void Write(std::string& out, const T& value);

namespace detail {
template <class T>
inline constexpr bool IsVector = false;
template <class T, class A>
inline constexpr bool IsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool IsStringMap = false;
template <class T>
inline constexpr bool IsStringMap<std::map<std::string, T>> = true;
template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class... F>
void Members(std::string& out, const std::pair<const char*, F>&... members) {
  out.push_back('{');
  bool first = true;
  const auto one = [&](const char* name, float v) {
    if (!first) out.push_back(',');
    first = false;
    out.push_back('"');
    out += name;
    out += "\":";
    AppendFloat(out, v);
  };
  (one(members.first, members.second), ...);
  out.push_back('}');
}
}  // namespace detail

template <class T>
void Write(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (IsValidUtf8(value)) {
      AppendString(out, value);
    } else {
      out += engine::Dump(engine::Json(value));
    }
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    detail::Members(out, std::pair{"x", value.x}, std::pair{"y", value.y});
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    detail::Members(out, std::pair{"x", value.x}, std::pair{"y", value.y}, std::pair{"z", value.z});
  } else if constexpr (std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion>) {
    detail::Members(out, std::pair{"x", value.x}, std::pair{"y", value.y}, std::pair{"z", value.z},
                    std::pair{"w", value.w});
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    detail::Members(out, std::pair{"r", value.r}, std::pair{"g", value.g}, std::pair{"b", value.b},
                    std::pair{"a", value.a});
  } else if constexpr (detail::IsVector<T> && !std::is_same_v<T, std::vector<bool>>) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.push_back(',');
      first = false;
      Write(out, item);
    }
    out.push_back(']');
  } else if constexpr (detail::IsStringMap<T>) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, item] : value) {
      if (!first) out.push_back(',');
      first = false;
      Write(out, key);
      out.push_back(':');
      Write(out, item);
    }
    out.push_back('}');
  } else if constexpr (detail::IsOptional<T>) {
    if (value) {
      Write(out, *value);
    } else if constexpr (detail::IsVector<typename T::value_type>) {
      out += "[]";
    } else {
      out += "null";
    }
  } else if constexpr (engine::Reflected<T>) {
    out.push_back('{');
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          const auto one = [&](const auto& f) {
            // Member names are identifiers: nothing in them needs escaping.
            if (!first) out.push_back(',');
            first = false;
            out.push_back('"');
            out.append(f.name);
            out.push_back('"');
            out.push_back(':');
            Write(out, value.*(f.member));
          };
          (one(field), ...);
        },
        engine::ReflectFields<T>());
    out.push_back('}');
  } else {
    out += engine::Dump(engine::JsonCodec<T>::Write(value));
  }
}

}  // namespace CoreModules::SaveLoadSystem::jsonwriter
