/*
 * Turns the built-in value types into short invariant text and back, and registers one converter
 * for each of them. Composite values are comma-separated numbers: Join writes them, Parts splits
 * them, and PF, PI or ParseInteger reads each piece. Empty text, or too few pieces, reads as a
 * default value, while a piece that is present but malformed throws std::invalid_argument and an
 * integer outside its range throws std::overflow_error. Local times depend on the running engine's
 * clock, so the same text can read as a different wall time elsewhere.
 */
#include "kits/save/DefaultSaveTypes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "kits/save/Base64.h"

namespace CoreModules::SaveLoadSystem {

namespace {

const char* const kBadFormat = "malformed number";

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// Puts commas only between parts, so Parts finds as many pieces as were written. The order of the
// parts is the stored format, and each Read must take them in the same order.
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& p : parts) {
    if (!first) out += ',';
    out += p;
    first = false;
  }
  return out;
}

std::string I(std::int64_t v) { return std::to_string(v); }

// Checks the Int32 range before narrowing, so the cast cannot change the value.
int PI(std::string_view s) {
  return static_cast<int>(DefaultSaveTypes::ParseInteger(s, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max(), "an Int32"));
}

// A stored date is one 64-bit number: the low 62 bits hold ticks, bit 63 marks local time and bit
// 62 marks UTC. With neither bit set the kind is unspecified. The ceiling, 2^62, is one more than
// the mask and serves to wrap negative ticks into the 62 bits.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::uint64_t kLocalBit = 0x8000000000000000ull;
constexpr std::uint64_t kUtcBit = 0x4000000000000000ull;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;

}  // namespace

std::string DefaultSaveTypes::F(float v) { return engine::ToString(v); }

float DefaultSaveTypes::PF(std::string_view s) {
  s = Trim(s);
  // These exact spellings are matched before the number parser sees the text.
  if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<float>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') throw std::invalid_argument(kBadFormat);
  float v = 0.0f;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, v, std::chars_format::general);
  // Out-of-range text is infinity, as the invariant culture reads it.
  if (ec == std::errc::result_out_of_range && ptr == end) {
    // std::from_chars leaves v unchanged when the number is out of range, so the result is chosen
    // here. "1e60" becomes infinity and "1e-60" becomes 0, with the text's sign kept in both
    // cases.
    const bool negative = s.front() == '-';
    if (s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos) return negative ? -0.0f : 0.0f;
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  // The whole piece must be consumed: "1.5x" stops before the x and is refused.
  if (ec != std::errc() || ptr != end) throw std::invalid_argument(kBadFormat);
  return v;
}

// Here n is a minimum: surplus pieces are returned too, and the readers ignore them. The pieces
// are views into s, so its characters must outlive the result.
std::optional<std::vector<std::string_view>> DefaultSaveTypes::Parts(std::string_view s, std::size_t n) {
  if (s.empty()) return std::nullopt;
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = s.find(',', start);
    // Empty pieces count. "1," gives two, so a two-part reader goes on to parse the empty second
    // one and throws instead of returning its default.
    pieces.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() < n) return std::nullopt;
  return pieces;
}

std::int64_t DefaultSaveTypes::ParseInteger(std::string_view s, std::int64_t min, std::int64_t max,
                                            const char* typeName) {
  // The number is gathered as an unsigned magnitude and gets its sign at the end. The range is
  // expected to contain 0, since only the bound on the number's own side is tested.
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw std::invalid_argument(kBadFormat);
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (const char c : s) {
    if (c < '0' || c > '9') throw std::invalid_argument(kBadFormat);
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests whether magnitude * 10 + d would still fit before computing it. After an overflow the
    // loop goes on, so that a stray character later in the text is still reported as malformed.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
      overflow = true;
    } else {
      magnitude = magnitude * 10 + d;
    }
  }
  // The magnitude of min is formed as -(min + 1) + 1, because negating the smallest Int64 directly
  // would overflow. With min = -2147483648 this gives 2147483647 + 1 = 2147483648. With min = 0
  // the limit is 0, so "-0" is accepted and "-1" is out of range.
  const std::uint64_t limit = negative ? (min < 0 ? static_cast<std::uint64_t>(-(min + 1)) + 1 : 0)
                                      : static_cast<std::uint64_t>(max < 0 ? 0 : max);
  if (overflow || magnitude > limit) {
    throw std::overflow_error(std::string("number out of range for ") + typeName);
  }
  // Subtracting 1 before the cast keeps a magnitude of 2^63 within Int64; the final - 1 then
  // reaches the smallest value.
  if (negative) return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
  return static_cast<std::int64_t>(magnitude);
}

std::int64_t DefaultSaveTypes::LocalOffsetTicks() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  // Without a current runtime, local time is treated as UTC.
  return rt ? rt->Clock().LocalOffsetTicks() : 0;
}

std::shared_ptr<SaveTypeRegistry> DefaultSaveTypes::CreateRegistry(std::shared_ptr<SaveTypeRegistry> existing) {
  // A registry passed in is extended and handed back; a new one is made only when there is none.
  auto r = existing ? std::move(existing) : std::make_shared<SaveTypeRegistry>();
  r->Register<engine::DateTime>(std::make_shared<DateTimeType>())
      .Register<engine::TickSpan>(std::make_shared<TimeSpanType>())
      .Register<Guid>(std::make_shared<GuidType>())
      .Register<Decimal>(std::make_shared<DecimalType>())
      .Register<DateTimeOffset>(std::make_shared<DateTimeOffsetType>())
      .Register<ByteArray>(std::make_shared<ByteArrayType>())
      .Register<engine::Vector2>(std::make_shared<Vector2Type>())
      .Register<engine::Vector3>(std::make_shared<Vector3Type>())
      .Register<engine::Vector4>(std::make_shared<Vector4Type>())
      .Register<Vector2Int>(std::make_shared<Vector2IntType>())
      .Register<Vector3Int>(std::make_shared<Vector3IntType>())
      .Register<engine::Quaternion>(std::make_shared<QuaternionType>())
      .Register<engine::Color>(std::make_shared<ColorType>())
      .Register<engine::Color32>(std::make_shared<Color32Type>())
      .Register<engine::Rect>(std::make_shared<RectType>())
      .Register<engine::Bounds>(std::make_shared<BoundsType>());
  return r;
}

// ---- date and time ---------------------------------------------------------------------------

std::string DefaultSaveTypes::DateTimeType::Write(const engine::DateTime& value) {
  std::uint64_t bits = 0;
  switch (value.Kind()) {
    case engine::DateTimeKind::Unspecified: bits = static_cast<std::uint64_t>(value.Ticks()); break;
    case engine::DateTimeKind::Utc: bits = static_cast<std::uint64_t>(value.Ticks()) | kUtcBit; break;
    case engine::DateTimeKind::Local: {
      // Local time is stored as its UTC instant, not as wall time. Ticks 0 at an offset of 100
      // ticks give -100, which is wrapped to 2^62 - 100 so that it stays clear of the flag bits.
      std::int64_t utc = value.Ticks() - value.UtcOffsetTicks();
      if (utc < 0) utc += kTicksCeiling;
      bits = static_cast<std::uint64_t>(utc) | kLocalBit;
      break;
    }
  }
  // Local dates come out as negative numbers because bit 63 is the sign bit. Read therefore parses
  // the full Int64 range.
  return I(static_cast<std::int64_t>(bits));
}

engine::DateTime DefaultSaveTypes::DateTimeType::Read(std::string_view text) {
  if (text.empty()) return {};
  const auto bits = static_cast<std::uint64_t>(ParseInteger(text, std::numeric_limits<std::int64_t>::min(),
                                                             std::numeric_limits<std::int64_t>::max(), "an Int64"));
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalBit) != 0) {
    // A UTC instant shifted before year 1 was wrapped on writing.
    if (ticks > kTicksCeiling - engine::DateTime::TicksPerDay) ticks -= kTicksCeiling;
    // The offset is the one in force while reading, not the one at writing. The instant is kept
    // but the wall time may differ, and a result outside the calendar is clamped to its nearest
    // end.
    const std::int64_t offset = LocalOffsetTicks();
    std::int64_t local = ticks + offset;
    if (local < 0) local = 0;
    if (local > engine::DateTime::MaxTicks) local = engine::DateTime::MaxTicks;
    return engine::DateTime::FromLocalTicks(local, offset);
  }
  // Unspecified and UTC ticks are not shifted, so a value beyond the calendar is refused here
  // rather than clamped.
  if (ticks > engine::DateTime::MaxTicks) throw std::invalid_argument("ticks outside the calendar");
  return engine::DateTime::FromTicks(ticks, (bits & kUtcBit) != 0 ? engine::DateTimeKind::Utc
                                                                   : engine::DateTimeKind::Unspecified);
}

std::string DefaultSaveTypes::TimeSpanType::Write(const engine::TickSpan& value) { return I(value.count()); }

engine::TickSpan DefaultSaveTypes::TimeSpanType::Read(std::string_view text) {
  if (text.empty()) return engine::TickSpan(0);
  return engine::TickSpan(ParseInteger(text, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max(), "an Int64"));
}

std::string DefaultSaveTypes::GuidType::Write(const Guid& value) { return value.ToString("N"); }

Guid DefaultSaveTypes::GuidType::Read(std::string_view text) {
  if (text.empty()) return {};
  Guid g;
  if (!Guid::TryParse(text, g)) throw std::invalid_argument("not a GUID");
  return g;
}

std::string DefaultSaveTypes::DecimalType::Write(const Decimal& value) { return value.ToString(); }

Decimal DefaultSaveTypes::DecimalType::Read(std::string_view text) {
  if (text.empty()) return {};
  // Malformed text throws std::invalid_argument and a number too large throws std::overflow_error,
  // both from Parse.
  return Decimal::Parse(text);
}

std::string DefaultSaveTypes::DateTimeOffsetType::Write(const DateTimeOffset& value) {
  return value.ToRoundTripString();
}

DateTimeOffset DefaultSaveTypes::DateTimeOffsetType::Read(std::string_view text) {
  if (text.empty()) return {};
  DateTimeOffset v;
  // The engine's current local offset is handed to the parser, so the clock can matter here as
  // well as for DateTime.
  if (!DateTimeOffset::TryParse(text, LocalOffsetTicks(), v)) {
    throw std::invalid_argument("not a date and time");
  }
  return v;
}

std::string DefaultSaveTypes::ByteArrayType::Write(const ByteArray& value) { return Base64::Encode(value); }

ByteArray DefaultSaveTypes::ByteArrayType::Read(std::string_view text) {
  if (text.empty()) return {};
  std::string error;
  auto bytes = Base64::Decode(text, &error);
  // The decoder's own reason becomes the exception's message.
  if (!bytes) throw std::invalid_argument(error);
  return std::move(*bytes);
}

// ---- vectors and shapes ----------------------------------------------------------------------

std::string DefaultSaveTypes::Vector2Type::Write(const engine::Vector2& v) { return Join({F(v.x), F(v.y)}); }
engine::Vector2 DefaultSaveTypes::Vector2Type::Read(std::string_view text) {
  const auto p = Parts(text, 2);
  // Missing data gives the default vector, but a bad number in either piece throws from PF. The
  // other float readers below follow the same split.
  if (!p) return {};
  return {PF((*p)[0]), PF((*p)[1])};
}

std::string DefaultSaveTypes::Vector3Type::Write(const engine::Vector3& v) {
  return Join({F(v.x), F(v.y), F(v.z)});
}
engine::Vector3 DefaultSaveTypes::Vector3Type::Read(std::string_view text) {
  const auto p = Parts(text, 3);
  if (!p) return {};
  return {PF((*p)[0]), PF((*p)[1]), PF((*p)[2])};
}

std::string DefaultSaveTypes::Vector4Type::Write(const engine::Vector4& v) {
  return Join({F(v.x), F(v.y), F(v.z), F(v.w)});
}
engine::Vector4 DefaultSaveTypes::Vector4Type::Read(std::string_view text) {
  const auto p = Parts(text, 4);
  if (!p) return {};
  return {PF((*p)[0]), PF((*p)[1]), PF((*p)[2]), PF((*p)[3])};
}

std::string DefaultSaveTypes::Vector2IntType::Write(const Vector2Int& v) { return Join({I(v.x), I(v.y)}); }
Vector2Int DefaultSaveTypes::Vector2IntType::Read(std::string_view text) {
  const auto p = Parts(text, 2);
  // Too few pieces give the zero vector; a fraction such as "1.5" is malformed, since PI takes
  // whole numbers only.
  if (!p) return Vector2Int(0, 0);
  return {PI((*p)[0]), PI((*p)[1])};
}

std::string DefaultSaveTypes::Vector3IntType::Write(const Vector3Int& v) {
  return Join({I(v.x), I(v.y), I(v.z)});
}
Vector3Int DefaultSaveTypes::Vector3IntType::Read(std::string_view text) {
  const auto p = Parts(text, 3);
  if (!p) return Vector3Int(0, 0, 0);
  return {PI((*p)[0]), PI((*p)[1]), PI((*p)[2])};
}

std::string DefaultSaveTypes::QuaternionType::Write(const engine::Quaternion& q) {
  return Join({F(q.x), F(q.y), F(q.z), F(q.w)});
}
engine::Quaternion DefaultSaveTypes::QuaternionType::Read(std::string_view text) {
  const auto p = Parts(text, 4);
  // The fallback is the identity rotation, named explicitly. The four numbers are otherwise passed
  // on as read, with no normalizing here.
  if (!p) return engine::Quaternion::identity();
  return engine::Quaternion::FromXYZW(PF((*p)[0]), PF((*p)[1]), PF((*p)[2]), PF((*p)[3]));
}

std::string DefaultSaveTypes::ColorType::Write(const engine::Color& c) {
  return Join({F(c.r), F(c.g), F(c.b), F(c.a)});
}
engine::Color DefaultSaveTypes::ColorType::Read(std::string_view text) {
  const auto p = Parts(text, 4);
  // The fallback has zero alpha as well, so a missing color is fully transparent.
  if (!p) return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  return {PF((*p)[0]), PF((*p)[1]), PF((*p)[2]), PF((*p)[3])};
}

std::string DefaultSaveTypes::Color32Type::Write(const engine::Color32& c) {
  return Join({I(c.r), I(c.g), I(c.b), I(c.a)});
}
engine::Color32 DefaultSaveTypes::Color32Type::Read(std::string_view text) {
  const auto p = Parts(text, 4);
  if (!p) return {};
  // Channels are whole numbers from 0 to 255. "256" and "-1" throw std::overflow_error instead of
  // wrapping into a byte.
  auto byte = [](std::string_view s) { return static_cast<std::uint8_t>(ParseInteger(s, 0, 255, "an unsigned byte")); };
  return {byte((*p)[0]), byte((*p)[1]), byte((*p)[2]), byte((*p)[3])};
}

std::string DefaultSaveTypes::RectType::Write(const engine::Rect& r) {
  return Join({F(r.x), F(r.y), F(r.width), F(r.height)});
}
engine::Rect DefaultSaveTypes::RectType::Read(std::string_view text) {
  const auto p = Parts(text, 4);
  if (!p) return {};
  return {PF((*p)[0]), PF((*p)[1]), PF((*p)[2]), PF((*p)[3])};
}

std::string DefaultSaveTypes::BoundsType::Write(const engine::Bounds& b) {
  // The text holds center and full size, whereas the object is rebuilt from center and extents.
  const engine::Vector3 size = b.size();
  return Join({F(b.center.x), F(b.center.y), F(b.center.z), F(size.x), F(size.y), F(size.z)});
}
engine::Bounds DefaultSaveTypes::BoundsType::Read(std::string_view text) {
  const auto p = Parts(text, 6);
  if (!p) return {};
  engine::Bounds b;
  b.center = engine::Vector3(PF((*p)[0]), PF((*p)[1]), PF((*p)[2]));
  // Extents are half the size: a stored size of 2,4,6 becomes extents of 1,2,3. Leaving out the
  // factor would double the box on each save and load.
  b.extents = engine::Vector3(PF((*p)[3]) * 0.5f, PF((*p)[4]) * 0.5f, PF((*p)[5]) * 0.5f);
  return b;
}

}  // namespace CoreModules::SaveLoadSystem
