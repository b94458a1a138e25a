#pragma once
// Reading a value straight from the compact JSON text the kit writes, without a parsed
// tree in between. It takes only the plainest form of each value: no whitespace, the
// record's members all there and in their declared order, texts without escapes, numbers
// that read exactly in one rounding, no repeated keys. Such a text reads the same here as
// through jsonnode::Read, which logs nothing for it. Anything else makes it give up (false,
// the value untouched, nothing logged) and the caller reads the text the long way, whose
// verdict and messages stand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/reflect/Reflect.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem::jsondirect {

class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _at == _text.size(); }
  std::size_t Left() const { return _text.size() - _at; }
  bool Take(char c) {
    if (_at < _text.size() && _text[_at] == c) {
      ++_at;
      return true;
    }
    return false;
  }
  bool Peek(char c) const { return _at < _text.size() && _text[_at] == c; }
  bool TakeWord(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) return false;
    _at += word.size();
    return true;
  }
  // `"name":`
  bool TakeKey(std::string_view name) {
    if (_text.size() - _at < name.size() + 3 || _text[_at] != '"' ||
        std::memcmp(_text.data() + _at + 1, name.data(), name.size()) != 0 || _text[_at + 1 + name.size()] != '"' ||
        _text[_at + 2 + name.size()] != ':') {
      return false;
    }
    _at += name.size() + 3;
    return true;
  }
  // A string literal without escapes (the whole text is known to be UTF-8).
  bool TakeString(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t stop = jsonwriter::FirstEscaped(_text, _at);
    if (stop == _text.size() || _text[stop] != '"') return false;
    out = _text.substr(_at, stop - _at);
    _at = stop + 1;
    return true;
  }
  // A JSON integer of at most 18 digits, not followed by a fraction or an exponent.
  bool TakeInteger(std::int64_t& out) {
    const bool negative = Take('-');
    const std::size_t from = _at;
    std::uint64_t v = 0;
    while (_at < _text.size() && IsDigit(_text[_at])) v = v * 10 + static_cast<std::uint64_t>(_text[_at++] - '0');
    const std::size_t count = _at - from;
    if (count == 0 || count > 18 || (count > 1 && _text[from] == '0') || (negative && v == 0)) return false;
    if (_at < _text.size() && (_text[_at] == '.' || _text[_at] == 'e' || _text[_at] == 'E')) return false;
    out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
  }
  // A JSON number that reads exactly with one rounding: at most 15 significant digits
  // and a power of ten within 10^22, so digits and power are exact doubles.
  bool TakeNumber(double& out) {
    const bool negative = Take('-');
    std::uint64_t digits = 0;
    int count = 0, exponent = 0;
    const auto digit = [&](char c) {
      if (digits != 0 || c != '0') ++count;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    };
    if (Take('0')) {
    } else if (_at < _text.size() && _text[_at] >= '1' && _text[_at] <= '9') {
      while (_at < _text.size() && IsDigit(_text[_at]) && count <= 15) digit(_text[_at++]);
    } else {
      return false;
    }
    if (Take('.')) {
      if (_at == _text.size() || !IsDigit(_text[_at])) return false;
      while (_at < _text.size() && IsDigit(_text[_at]) && count <= 15) {
        digit(_text[_at++]);
        --exponent;
      }
    }
    if (count > 15 || (_at < _text.size() && IsDigit(_text[_at]))) return false;
    if (Take('e') || Take('E')) {
      const bool down = Take('-');
      if (!down) Take('+');
      if (_at == _text.size() || !IsDigit(_text[_at])) return false;
      int e = 0;
      while (_at < _text.size() && IsDigit(_text[_at])) {
        if (e > 1000) return false;
        e = e * 10 + (_text[_at++] - '0');
      }
      exponent += down ? -e : e;
    }
    if (digits == 0) {
      if (negative) return false;  // the sign of zero is left to the full reader
      out = 0.0;
      return true;
    }
    double r = 0.0;
    if (!jsonwriter::detail::ExactlyScaled(digits, exponent, r)) return false;
    out = negative ? -r : r;
    return true;
  }
  // Nesting as the engine's reader counts it.
  bool Enter() { return ++_depth <= engine::JsonLimits::DefaultMaxDepth; }
  void Leave() { --_depth; }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view _text;
  std::size_t _at = 0;
  std::size_t _depth = 0;
};

template <class T>
bool Read(Cursor& c, T& out);

namespace detail {
using jsonwriter::detail::IsOptional;
using jsonwriter::detail::IsStringMap;
using jsonwriter::detail::IsVector;

template <class T>
bool Float(Cursor& c, T& out) {
  double d = 0.0;
  if (!c.TakeNumber(d)) return false;
  if constexpr (std::is_same_v<T, float>) {
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  }
  out = static_cast<T>(d);
  return true;
}

template <class Owner, class... F>
bool Members(Cursor& c, Owner& out, const std::pair<const char*, F Owner::*>&... members) {
  if (!c.Enter() || !c.Take('{')) return false;
  bool first = true;
  const auto one = [&](const char* name, auto Owner::*member) {
    if (!first && !c.Take(',')) return false;
    first = false;
    return c.TakeKey(name) && Float(c, out.*member);
  };
  if (!(one(members.first, members.second) && ...)) return false;
  c.Leave();
  return c.Take('}');
}
}  // namespace detail

template <class T>
constexpr bool Supported();

namespace detail {
template <class T, class... Owner, class... M>
constexpr bool AllFields(std::tuple<engine::ReflectField<Owner, M>...>*) {
  return (Supported<M>() && ...);
}
}  // namespace detail

// Whether Read can take the type at all (else it always gives up).
template <class T>
constexpr bool Supported() {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, float> ||
                std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, engine::Vector2> ||
                std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Vector4> ||
                std::is_same_v<T, engine::Quaternion> || std::is_same_v<T, engine::Color>) {
    return true;
  } else if constexpr ((detail::IsVector<T> && !std::is_same_v<T, std::vector<bool>>) || detail::IsOptional<T>) {
    return Supported<typename T::value_type>();
  } else if constexpr (detail::IsStringMap<T>) {
    return Supported<typename T::mapped_type>();
  } else if constexpr (engine::Reflected<T>) {
    return detail::AllFields<T>(static_cast<decltype(engine::ReflectFields<T>())*>(nullptr));
  } else {
    return false;
  }
}

template <class T>
bool Read(Cursor& c, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (c.TakeWord("true")) {
      out = true;
    } else if (c.TakeWord("false")) {
      out = false;
    } else {
      return false;
    }
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t v = 0;
    if (!c.TakeInteger(v) || !std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> u{};
    if (!Read(c, u)) return false;
    out = static_cast<T>(u);
    return true;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return detail::Float(c, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::string_view s;
    if (!c.TakeString(s)) return false;
    out.assign(s);
    return true;
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    glm::vec2& v = out;
    return detail::Members(c, v, std::pair{"x", &glm::vec2::x}, std::pair{"y", &glm::vec2::y});
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    glm::vec3& v = out;
    return detail::Members(c, v, std::pair{"x", &glm::vec3::x}, std::pair{"y", &glm::vec3::y},
                           std::pair{"z", &glm::vec3::z});
  } else if constexpr (std::is_same_v<T, engine::Vector4>) {
    glm::vec4& v = out;
    return detail::Members(c, v, std::pair{"x", &glm::vec4::x}, std::pair{"y", &glm::vec4::y},
                           std::pair{"z", &glm::vec4::z}, std::pair{"w", &glm::vec4::w});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    glm::quat& q = out;
    return detail::Members(c, q, std::pair{"x", &glm::quat::x}, std::pair{"y", &glm::quat::y},
                           std::pair{"z", &glm::quat::z}, std::pair{"w", &glm::quat::w});
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return detail::Members(c, out, std::pair{"r", &engine::Color::r}, std::pair{"g", &engine::Color::g},
                           std::pair{"b", &engine::Color::b}, std::pair{"a", &engine::Color::a});
  } else if constexpr (detail::IsVector<T> && !std::is_same_v<T, std::vector<bool>>) {
    if (!c.Enter() || !c.Take('[')) return false;
    // Sized as the last list of this type read on this thread (a slot read again holds
    // as many), no more than the text left could hold: no growing by copies. A list much
    // shorter than that gives the room back.
    static thread_local std::size_t lastCount = 0;
    T read;
    read.reserve(std::min(lastCount, c.Left() / 2));
    if (!c.Take(']')) {
      do {
        read.emplace_back();
        if (!Read(c, read.back())) return false;
      } while (c.Take(','));
      if (!c.Take(']')) return false;
    }
    c.Leave();
    lastCount = read.size();
    if (read.capacity() > 2 * read.size() + 16) read.shrink_to_fit();
    out = std::move(read);
    return true;
  } else if constexpr (detail::IsStringMap<T>) {
    if (!c.Enter() || !c.Take('{')) return false;
    T read;
    if (!c.Take('}')) {
      do {
        std::string_view key;
        if (!c.TakeString(key) || !c.Take(':')) return false;
        auto [at, fresh] = read.try_emplace(std::string(key));
        if (!fresh || !Read(c, at->second)) return false;  // a repeated key: the long way
      } while (c.Take(','));
      if (!c.Take('}')) return false;
    }
    c.Leave();
    out = std::move(read);
    return true;
  } else if constexpr (detail::IsOptional<T>) {
    if (c.TakeWord("null")) {
      out.reset();
      return true;
    }
    typename T::value_type value = out ? *out : typename T::value_type{};
    if (!Read(c, value)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (engine::Reflected<T>) {
    if (!c.Enter() || !c.Take('{')) return false;
    bool first = true;
    const bool ok = std::apply(
        [&](const auto&... field) {
          const auto one = [&](const auto& f) {
            if (!first && !c.Take(',')) return false;
            first = false;
            return c.TakeKey(f.name) && Read(c, out.*(f.member));
          };
          return (one(field) && ...);
        },
        engine::ReflectFields<T>());
    if (!ok) return false;
    c.Leave();
    return c.Take('}');
  } else {
    return false;
  }
}

// The whole text as one value into `out`, or false with `out` as it was.
template <class T>
bool FromText(std::string_view text, std::size_t maxBytes, T& out) {
  if constexpr (!Supported<T>()) {
    return false;
  } else {
    if (text.size() > maxBytes || !jsonwriter::IsValidUtf8(text)) return false;
    Cursor c(text);
    T value = out;
    if (!Read(c, value) || !c.AtEnd()) return false;
    out = std::move(value);
    return true;
  }
}

}  // namespace CoreModules::SaveLoadSystem::jsondirect
