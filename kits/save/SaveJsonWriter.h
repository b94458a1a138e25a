#pragma once
// Compact JSON text of a value written straight from its fields, without building a
// document tree first. The bytes are exactly those of engine::Dump(engine::ToJson(value))
// (the same escaping, numbers and member order), so stored slots read and compare the
// same whichever path wrote them. Types the writer does not know go through their
// JsonCodec and the tree, as before.

#include <bit>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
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
// The bytes of that literal, quotes included; `firstEscaped` is FirstEscaped(text, 0).
std::size_t StringSize(std::string_view text, std::size_t firstEscaped);
// Writes the literal at `p` (StringSize bytes); returns its end.
char* PutString(char* p, std::string_view text, std::size_t firstEscaped);

// Room enough for any number's text below.
inline constexpr std::size_t NumberRoom = 64;

inline char* PutDouble(char* p, double v) {
  if (!std::isfinite(v)) {
    std::memcpy(p, "null", 4);
    return p + 4;
  }
  return nlohmann::detail::to_chars(p, p + NumberRoom, v);
}

inline void AppendDouble(std::string& out, double v) {
  char buffer[NumberRoom];
  out.append(buffer, PutDouble(buffer, v));
}

namespace detail {
// The powers of ten a double holds exactly.
inline constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// digits x 10^exponent with one rounding, for digits an exact double (below 2^53) and a power
// within those: false outside them.
inline bool ExactlyScaled(std::uint64_t digits, int exponent, double& out) {
  if (exponent < -22 || exponent > 22) return false;
  const double m = static_cast<double>(digits);
  out = exponent >= 0 ? m * kExactPow10[exponent] : m / kExactPow10[-exponent];
  return true;
}

// The double nearest a short decimal text ("-1.25", "7e-10"), exactly as a full reader
// gives it, when digits and exponent allow it in one rounding: at most 15 digits, so the
// digits are an exact double, and a power of ten up to 10^22, which is exact too; one
// multiplication or division then rounds once, correctly. False for any other text.
inline bool ShortDecimalToDouble(const char* p, const char* end, double& out) {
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
  double r = 0.0;
  if (!ExactlyScaled(digits, exponent, r)) return false;
  out = negative ? -r : r;
  return true;
}

// The tree's text of the float whose shortest scientific text is `text`: the double
// nearest those digits (as ShortDecimalToDouble gives it) printed as the tree prints
// doubles, without searching its digits again. The float's digits are the only ones that
// short anywhere near that double, and the tree's digit search finds them whenever they
// lie well inside its rounding interval (here: within 0.49 of an ulp, measured exactly
// with a fused multiply-add; the search loses far less than 0.01 ulp at each end). Null
// when that is not certain: the caller then formats the double in full.
inline char* FloatDigitsAsDouble(const char* text, const char* end, char* buffer) {
  char* out = buffer;
  const char* p = text;
  if (p < end && *p == '-') {
    *out++ = '-';
    ++p;
  }
  char* const digits = out;
  std::uint64_t m = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (*p < '0' || *p > '9') return nullptr;
    *out++ = *p;
    m = m * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  const int count = static_cast<int>(out - digits);
  if (end - p < 3 || count == 0 || count > 9) return nullptr;
  int scientific = 0;
  const auto [stop, ec] = std::from_chars(p + (p[1] == '+' ? 2 : 1), end, scientific);
  if (ec != std::errc() || stop != end) return nullptr;
  const int exponent = scientific - (count - 1);  // the one ShortDecimalToDouble takes
  double a = 0.0;
  if (!ExactlyScaled(m, exponent, a)) return nullptr;
  const double digitsValue = static_cast<double>(m);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t biased = bits >> 52;
  // A power of two has its lower neighbour nearer: left to the full search.
  if ((bits & ((std::uint64_t{1} << 52) - 1)) == 0 || biased <= 53 || biased >= 0x7ff) return nullptr;
  const double ulp = std::bit_cast<double>((biased - 52) << 52);
  // The exact error of that one rounding.
  const double power = kExactPow10[exponent >= 0 ? exponent : -exponent];
  const bool inside = exponent >= 0 ? std::fabs(std::fma(digitsValue, power, -a)) <= 0.49 * ulp
                                    : std::fabs(std::fma(-a, power, digitsValue)) <= 0.49 * ulp * power;
  if (!inside) return nullptr;
  return nlohmann::detail::dtoa_impl::format_buffer(digits, count, exponent, -4,
                                                    std::numeric_limits<double>::digits10);
}
}  // namespace detail

// The tree stores a float as the double nearest its shortest text (0.2f is 0.2): the
// same shortest digits, read back as a double, printed as the tree prints doubles.
inline char* PutFloat(char* p, float v) {
  if (!std::isfinite(v)) return PutDouble(p, v);
  if (v == 0.0f) {  // the sign of zero as the engine's formatter keeps it
    return PutDouble(p, engine::reflect_detail::FloatToJson(v).get<double>());
  }
  // The shortest digits in scientific form, as the engine's formatter takes them: the plain
  // form would spell a large float's exact integer (1151051235328, not 1.1510512e+12).
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
  if (char* stop = detail::FloatDigitsAsDouble(buffer, end, p)) return stop;
  double d = 0.0;
  if (!detail::ShortDecimalToDouble(buffer, end, d)) std::from_chars(buffer, end, d);
  return PutDouble(p, d);
}

inline void AppendFloat(std::string& out, float v) {
  char buffer[NumberRoom];
  out.append(buffer, PutFloat(buffer, v));
}

// Writes into a text through a pointer, growing it by doubling, and cuts it to what was
// written when done: a character or a word at a time through the text's own appends costs
// more than the writing.
class Sink {
 public:
  explicit Sink(std::string& out) : _out(out) {
    const std::size_t at = out.size();
    _out.resize(std::max(at + 256, _out.capacity()));
    _p = _out.data() + at;
    _end = _out.data() + _out.size();
  }
  ~Sink() { _out.resize(static_cast<std::size_t>(_p - _out.data())); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Room for n more bytes at the returned place; Commit says where the writing ended.
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(_end - _p) < n) [[unlikely]] Grow(n);
    return _p;
  }
  void Commit(char* end) { _p = end; }
  void Put(char c) { *Room(1) = c, ++_p; }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    _p += text.size();
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t at = static_cast<std::size_t>(_p - _out.data());
    _out.resize(std::max(2 * _out.size(), at + n));
    _p = _out.data() + at;
    _end = _out.data() + _out.size();
  }

  std::string& _out;
  char* _p;
  char* _end;
};

template <class T>
void Write(Sink& out, const T& value);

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

inline void String(Sink& out, std::string_view text) {
  const std::size_t first = FirstEscaped(text, 0);
  char* p = out.Room(StringSize(text, first));
  out.Commit(PutString(p, text, first));
}

// `"name":`, for names that need no escaping.
inline void Key(Sink& out, std::string_view name) {
  char* p = out.Room(name.size() + 3);
  *p++ = '"';
  std::memcpy(p, name.data(), name.size());
  p += name.size();
  *p++ = '"';
  *p++ = ':';
  out.Commit(p);
}

template <class... F>
void Members(Sink& out, const std::pair<const char*, F>&... members) {
  out.Put('{');
  bool first = true;
  const auto one = [&](const char* name, float v) {
    if (!first) out.Put(',');
    first = false;
    Key(out, name);
    out.Commit(PutFloat(out.Room(NumberRoom), v));
  };
  (one(members.first, members.second), ...);
  out.Put('}');
}
}  // namespace detail

template <class T>
void Write(Sink& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Put(value ? std::string_view("true") : std::string_view("false"));
  } else if constexpr (std::is_integral_v<T>) {
    char* p = out.Room(24);
    out.Commit(std::to_chars(p, p + 24, value).ptr);
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    out.Commit(PutFloat(out.Room(NumberRoom), value));
  } else if constexpr (std::is_same_v<T, double>) {
    out.Commit(PutDouble(out.Room(NumberRoom), value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (IsValidUtf8(value)) {
      detail::String(out, value);
    } else {
      out.Put(engine::Dump(engine::Json(value)));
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
    out.Put('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.Put(',');
      first = false;
      Write(out, item);
    }
    out.Put(']');
  } else if constexpr (detail::IsStringMap<T>) {
    out.Put('{');
    bool first = true;
    for (const auto& [key, item] : value) {
      if (!first) out.Put(',');
      first = false;
      Write(out, key);
      out.Put(':');
      Write(out, item);
    }
    out.Put('}');
  } else if constexpr (detail::IsOptional<T>) {
    if (value) {
      Write(out, *value);
    } else if constexpr (detail::IsVector<typename T::value_type>) {
      out.Put("[]");
    } else {
      out.Put("null");
    }
  } else if constexpr (engine::Reflected<T>) {
    out.Put('{');
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          const auto one = [&](const auto& f) {
            // Member names are identifiers: nothing in them needs escaping.
            if (!first) out.Put(',');
            first = false;
            detail::Key(out, f.name);
            Write(out, value.*(f.member));
          };
          (one(field), ...);
        },
        engine::ReflectFields<T>());
    out.Put('}');
  } else {
    out.Put(engine::Dump(engine::JsonCodec<T>::Write(value)));
  }
}

// Appends the compact text of `value` to `out`.
template <class T>
void Write(std::string& out, const T& value) {
  Sink sink(out);
  Write(sink, value);
}

}  // namespace CoreModules::SaveLoadSystem::jsonwriter
