#pragma once
// Records to and from JSON, fields in declaration order:
//
//   namespace game {
//   struct PlayerData { int level = 1; float volume = 0.8f; std::vector<std::string> items; };
//   QV_REFLECT(PlayerData, level, volume, items)
//   }
//   engine::Json j = engine::ToJson(data);        // {"level":1,"volume":0.8,"items":[]}
//   engine::FromJson(j, data);                     // overwrites the fields present in j
//
// The macro goes after the record, in its namespace, and lists public data members.
// Writing: bool, integers (64-bit exact), floats as their shortest round-trip text (0.2f
// is 0.2; NaN and infinities as null), doubles, strings, enums as their numbers, Vector2/3/4
// {"x","y"[,"z"[,"w"]]}, Quaternion {"x","y","z","w"}, Color {"r","g","b","a"}, nested
// records, std::vector as arrays, std::map<std::string, T> as objects, std::optional as
// its value or null, except that an absent optional list is written as [].
// Reading overwrites only what the JSON holds: a missing key keeps the field; a value of
// the wrong type (or out of range) is logged as a "[Reflect]" warning and the field keeps
// its value. Lists and maps are applied whole or not at all; nested records and vectors
// field by field. Other types join by defining engine::JsonCodec<T> for them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

using Json = nlohmann::ordered_json;

template <class T>
struct ReflectTag {};

template <class Owner, class Member>
struct ReflectField {
  std::string_view name;
  Member Owner::*member;
};

template <class Owner, class Member>
constexpr ReflectField<Owner, Member> MakeReflectField(std::string_view name, Member Owner::*member) {
  return {name, member};
}

template <class T>
concept Reflected = requires {
  QvReflectFields(ReflectTag<T>{});
  { QvReflectName(ReflectTag<T>{}) } -> std::convertible_to<std::string_view>;
};

template <Reflected T>
constexpr std::string_view ReflectName() {
  return QvReflectName(ReflectTag<T>{});
}

template <Reflected T>
constexpr auto ReflectFields() {
  return QvReflectFields(ReflectTag<T>{});
}

// Where a value sits, for log lines: "PlayerData.items[2].x". Built on the stack and
// only turned into text when something is reported.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view name;
  std::ptrdiff_t index = -1;  // a list element when >= 0
  std::string ToString() const;
  JsonPath Field(std::string_view field) const { return {this, field, -1}; }
  JsonPath Element(std::size_t i) const { return {this, {}, static_cast<std::ptrdiff_t>(i)}; }
};

namespace reflect_detail {
void ReportMismatch(const JsonPath& path, std::string_view expected, const Json& got);
void ReportOutOfRange(const JsonPath& path, const Json& got);
void ReportNotApplied(const JsonPath& path, std::string_view what);
Json FloatToJson(float value);
}  // namespace reflect_detail

// Defined for each type that can be written: static Json Write(const T&) and
// static bool Read(const Json&, T&, const JsonPath&) (log and return false to reject).
template <class T>
struct JsonCodec;

template <class T>
Json ToJson(const T& value) {
  return JsonCodec<T>::Write(value);
}

// Overwrites `value` from `json`; false when anything was rejected (and logged).
template <class T>
bool FromJson(const Json& json, T& value) {
  std::string_view root = "value";
  if constexpr (Reflected<T>) root = ReflectName<T>();
  return JsonCodec<T>::Read(json, value, JsonPath{nullptr, root, -1});
}

// Pretty output indents by two spaces; invalid UTF-8 in strings is written as U+FFFD.
std::string Dump(const Json& json, bool pretty = false);
// Logs a "[Reflect]" warning with the error position and answers false on bad text.
bool TryParseJson(std::string_view text, Json& out);

template <class T>
std::string ToJsonText(const T& value, bool pretty = false) {
  return Dump(ToJson(value), pretty);
}

// A text that does not parse leaves `value` untouched.
template <class T>
bool FromJsonText(std::string_view text, T& value) {
  Json json;
  if (!TryParseJson(text, json)) return false;
  return FromJson(json, value);
}

// ---- codecs -------------------------------------------------------------------------

template <>
struct JsonCodec<Json> {
  static Json Write(const Json& v) { return v; }
  static bool Read(const Json& j, Json& out, const JsonPath&) {
    out = j;
    return true;
  }
};

template <>
struct JsonCodec<bool> {
  static Json Write(bool v) { return v; }
  static bool Read(const Json& j, bool& out, const JsonPath& path) {
    if (!j.is_boolean()) {
      reflect_detail::ReportMismatch(path, "a boolean", j);
      return false;
    }
    out = j.get<bool>();
    return true;
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonCodec<T> {
  static Json Write(T v) {
    if constexpr (std::is_signed_v<T>)
      return static_cast<std::int64_t>(v);
    else
      return static_cast<std::uint64_t>(v);
  }
  static bool Read(const Json& j, T& out, const JsonPath& path) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (!std::in_range<T>(u)) return OutOfRange(j, path);
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto s = j.get<std::int64_t>();
      if (!std::in_range<T>(s)) return OutOfRange(j, path);
      out = static_cast<T>(s);
      return true;
    }
    if (j.is_number_float()) {
      // A whole number written with a point ("3.0") is accepted.
      const double d = j.get<double>();
      const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
      const double low = std::is_signed_v<T> ? -limit : 0.0;
      if (d != std::trunc(d) || !(d >= low && d < limit)) return OutOfRange(j, path);
      out = static_cast<T>(d);
      return true;
    }
    reflect_detail::ReportMismatch(path, "an integer", j);
    return false;
  }

 private:
  static bool OutOfRange(const Json& j, const JsonPath& path) {
    reflect_detail::ReportOutOfRange(path, j);
    return false;
  }
};

template <>
struct JsonCodec<float> {
  static Json Write(float v) { return reflect_detail::FloatToJson(v); }
  static bool Read(const Json& j, float& out, const JsonPath& path) {
    if (!j.is_number()) {
      reflect_detail::ReportMismatch(path, "a number", j);
      return false;
    }
    const double d = j.get<double>();
    // The largest float is written as its shortest text (3.4028235e+38), a little above it:
    // what rounds to it reads as it, only what lies beyond is out of range.
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    const double roundsDown = largest + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - std::numeric_limits<float>::digits - 1);
    if (!(std::fabs(d) < roundsDown)) {
      reflect_detail::ReportOutOfRange(path, j);
      return false;
    }
    out = std::fabs(d) > largest ? static_cast<float>(std::copysign(largest, d)) : static_cast<float>(d);
    return true;
  }
};

template <>
struct JsonCodec<double> {
  static Json Write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
  static bool Read(const Json& j, double& out, const JsonPath& path) {
    if (!j.is_number()) {
      reflect_detail::ReportMismatch(path, "a number", j);
      return false;
    }
    out = j.get<double>();
    return true;
  }
};

template <>
struct JsonCodec<std::string> {
  static Json Write(const std::string& v) { return v; }
  static bool Read(const Json& j, std::string& out, const JsonPath& path) {
    if (!j.is_string()) {
      reflect_detail::ReportMismatch(path, "a string", j);
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
};

template <class E>
  requires std::is_enum_v<E>
struct JsonCodec<E> {
  using Underlying = std::underlying_type_t<E>;
  static Json Write(E v) { return JsonCodec<Underlying>::Write(static_cast<Underlying>(v)); }
  static bool Read(const Json& j, E& out, const JsonPath& path) {
    Underlying u{};
    if (!JsonCodec<Underlying>::Read(j, u, path)) return false;
    out = static_cast<E>(u);
    return true;
  }
};

namespace reflect_detail {

// Reads the named members that are present; false when any was rejected.
template <class T, class... Members>
bool ReadMembers(const Json& j, T& out, const JsonPath& path, std::string_view kind,
                 const std::pair<const char*, Members T::*>&... members) {
  if (!j.is_object()) {
    ReportMismatch(path, kind, j);
    return false;
  }
  bool ok = true;
  const auto one = [&](const char* name, auto T::*member) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    using M = std::remove_reference_t<decltype(out.*member)>;
    if (!JsonCodec<M>::Read(*it, out.*member, path.Field(name))) ok = false;
  };
  (one(members.first, members.second), ...);
  return ok;
}

}  // namespace reflect_detail

template <>
struct JsonCodec<Vector2> {
  static Json Write(const Vector2& v) { return {{"x", JsonCodec<float>::Write(v.x)}, {"y", JsonCodec<float>::Write(v.y)}}; }
  static bool Read(const Json& j, Vector2& out, const JsonPath& path) {
    glm::vec2& v = out;
    return reflect_detail::ReadMembers(j, v, path, "an object {x, y}", std::pair{"x", &glm::vec2::x},
                                       std::pair{"y", &glm::vec2::y});
  }
};

template <>
struct JsonCodec<Vector3> {
  static Json Write(const Vector3& v) {
    return {{"x", JsonCodec<float>::Write(v.x)}, {"y", JsonCodec<float>::Write(v.y)}, {"z", JsonCodec<float>::Write(v.z)}};
  }
  static bool Read(const Json& j, Vector3& out, const JsonPath& path) {
    glm::vec3& v = out;
    return reflect_detail::ReadMembers(j, v, path, "an object {x, y, z}", std::pair{"x", &glm::vec3::x},
                                       std::pair{"y", &glm::vec3::y}, std::pair{"z", &glm::vec3::z});
  }
};

template <>
struct JsonCodec<Vector4> {
  static Json Write(const Vector4& v) {
    return {{"x", JsonCodec<float>::Write(v.x)}, {"y", JsonCodec<float>::Write(v.y)},
            {"z", JsonCodec<float>::Write(v.z)}, {"w", JsonCodec<float>::Write(v.w)}};
  }
  static bool Read(const Json& j, Vector4& out, const JsonPath& path) {
    glm::vec4& v = out;
    return reflect_detail::ReadMembers(j, v, path, "an object {x, y, z, w}", std::pair{"x", &glm::vec4::x},
                                       std::pair{"y", &glm::vec4::y}, std::pair{"z", &glm::vec4::z},
                                       std::pair{"w", &glm::vec4::w});
  }
};

template <>
struct JsonCodec<Quaternion> {
  static Json Write(const Quaternion& q) {
    return {{"x", JsonCodec<float>::Write(q.x)}, {"y", JsonCodec<float>::Write(q.y)},
            {"z", JsonCodec<float>::Write(q.z)}, {"w", JsonCodec<float>::Write(q.w)}};
  }
  // Read as written: not normalised.
  static bool Read(const Json& j, Quaternion& out, const JsonPath& path) {
    glm::quat& q = out;
    return reflect_detail::ReadMembers(j, q, path, "an object {x, y, z, w}", std::pair{"x", &glm::quat::x},
                                       std::pair{"y", &glm::quat::y}, std::pair{"z", &glm::quat::z},
                                       std::pair{"w", &glm::quat::w});
  }
};

template <>
struct JsonCodec<Color> {
  static Json Write(const Color& c) {
    return {{"r", JsonCodec<float>::Write(c.r)}, {"g", JsonCodec<float>::Write(c.g)},
            {"b", JsonCodec<float>::Write(c.b)}, {"a", JsonCodec<float>::Write(c.a)}};
  }
  static bool Read(const Json& j, Color& out, const JsonPath& path) {
    return reflect_detail::ReadMembers(j, out, path, "an object {r, g, b, a}", std::pair{"r", &Color::r},
                                       std::pair{"g", &Color::g}, std::pair{"b", &Color::b},
                                       std::pair{"a", &Color::a});
  }
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static Json Write(const std::vector<T>& list) {
    Json j = Json::array();
    for (const T& item : list) j.push_back(JsonCodec<T>::Write(item));
    return j;
  }
  static bool Read(const Json& j, std::vector<T>& out, const JsonPath& path) {
    if (!j.is_array()) {
      reflect_detail::ReportMismatch(path, "an array", j);
      return false;
    }
    std::vector<T> read(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!JsonCodec<T>::Read(j[i], read[i], path.Element(i))) {
        reflect_detail::ReportNotApplied(path, "list");
        return false;
      }
    }
    out = std::move(read);
    return true;
  }
};

template <class T>
struct JsonCodec<std::map<std::string, T>> {
  static Json Write(const std::map<std::string, T>& map) {
    Json j = Json::object();
    for (const auto& [key, value] : map) j[key] = JsonCodec<T>::Write(value);
    return j;
  }
  static bool Read(const Json& j, std::map<std::string, T>& out, const JsonPath& path) {
    if (!j.is_object()) {
      reflect_detail::ReportMismatch(path, "an object", j);
      return false;
    }
    std::map<std::string, T> read;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!JsonCodec<T>::Read(it.value(), read[it.key()], path.Field(it.key()))) {
        reflect_detail::ReportNotApplied(path, "map");
        return false;
      }
    }
    out = std::move(read);
    return true;
  }
};

namespace reflect_detail {
template <class T>
inline constexpr bool kIsList = false;
template <class T, class A>
inline constexpr bool kIsList<std::vector<T, A>> = true;
}  // namespace reflect_detail

template <class T>
struct JsonCodec<std::optional<T>> {
  static Json Write(const std::optional<T>& v) {
    if (v) return JsonCodec<T>::Write(*v);
    if constexpr (reflect_detail::kIsList<T>) return Json::array();
    return nullptr;
  }
  static bool Read(const Json& j, std::optional<T>& out, const JsonPath& path) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    T value = out ? *out : T{};
    if (!JsonCodec<T>::Read(j, value, path)) return false;
    out = std::move(value);
    return true;
  }
};

template <Reflected T>
struct JsonCodec<T> {
  static Json Write(const T& record) {
    Json j = Json::object();
    std::apply([&](const auto&... field) { ((j[std::string(field.name)] = WriteField(record, field)), ...); },
               ReflectFields<T>());
    return j;
  }
  static bool Read(const Json& j, T& record, const JsonPath& path) {
    if (!j.is_object()) {
      reflect_detail::ReportMismatch(path, "an object", j);
      return false;
    }
    bool ok = true;
    std::apply([&](const auto&... field) { ((ok = ReadField(j, record, field, path) && ok), ...); },
               ReflectFields<T>());
    return ok;
  }

 private:
  template <class M>
  static Json WriteField(const T& record, const ReflectField<T, M>& field) {
    return JsonCodec<M>::Write(record.*(field.member));
  }
  template <class M>
  static bool ReadField(const Json& j, T& record, const ReflectField<T, M>& field, const JsonPath& path) {
    const auto it = j.find(field.name);
    if (it == j.end()) return true;
    return JsonCodec<M>::Read(*it, record.*(field.member), path.Field(field.name));
  }
};

}  // namespace engine

// ---- the registration macro -------------------------------------------------------------

#define QV_REFLECT_PARENS ()
#define QV_REFLECT_EXPAND(...) QV_REFLECT_EXPAND4(QV_REFLECT_EXPAND4(QV_REFLECT_EXPAND4(QV_REFLECT_EXPAND4(__VA_ARGS__))))
#define QV_REFLECT_EXPAND4(...) QV_REFLECT_EXPAND3(QV_REFLECT_EXPAND3(QV_REFLECT_EXPAND3(QV_REFLECT_EXPAND3(__VA_ARGS__))))
#define QV_REFLECT_EXPAND3(...) QV_REFLECT_EXPAND2(QV_REFLECT_EXPAND2(QV_REFLECT_EXPAND2(QV_REFLECT_EXPAND2(__VA_ARGS__))))
#define QV_REFLECT_EXPAND2(...) QV_REFLECT_EXPAND1(QV_REFLECT_EXPAND1(QV_REFLECT_EXPAND1(QV_REFLECT_EXPAND1(__VA_ARGS__))))
#define QV_REFLECT_EXPAND1(...) __VA_ARGS__
#define QV_REFLECT_FOR_EACH(macro, type, ...) \
  __VA_OPT__(QV_REFLECT_EXPAND(QV_REFLECT_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define QV_REFLECT_FOR_EACH_HELPER(macro, type, first, ...) \
  macro(type, first) __VA_OPT__(, QV_REFLECT_FOR_EACH_AGAIN QV_REFLECT_PARENS(macro, type, __VA_ARGS__))
#define QV_REFLECT_FOR_EACH_AGAIN() QV_REFLECT_FOR_EACH_HELPER
#define QV_REFLECT_FIELD(type, field) ::engine::MakeReflectField(#field, &type::field)

#define QV_REFLECT(Type, ...)                                                                   \
  [[maybe_unused]] inline constexpr std::string_view QvReflectName(::engine::ReflectTag<Type>) { \
    return #Type;                                                                               \
  }                                                                                             \
  [[maybe_unused]] inline constexpr auto QvReflectFields(::engine::ReflectTag<Type>) {          \
    return std::make_tuple(QV_REFLECT_FOR_EACH(QV_REFLECT_FIELD, Type, __VA_ARGS__));            \
  }
