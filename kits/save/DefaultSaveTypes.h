#pragma once
// The sixteen default value converters and their text helpers. Floats are written as the
// shortest text that reads back to the same float ("1.5", "1E+20"), joined by ","; a text
// with too few pieces reads as the type's default; a malformed piece throws
// std::invalid_argument (std::overflow_error for a number out of range).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/DateTime.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "kits/save/Decimal.h"
#include "kits/save/SaveTypeRegistry.h"
#include "kits/save/SaveValueTypes.h"

namespace CoreModules::SaveLoadSystem {

// Integer vectors: the engine has none, glm's serve.
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
// Byte arrays.
using ByteArray = std::vector<std::uint8_t>;

class DefaultSaveTypes {
 public:
  // Registers the sixteen converters on `existing` (a new registry when null), each
  // replacing a converter already there for its type, and returns the registry.
  static std::shared_ptr<SaveTypeRegistry> CreateRegistry(std::shared_ptr<SaveTypeRegistry> existing = nullptr);

  static std::string F(float v);
  // Throws std::invalid_argument for text that is not a float.
  static float PF(std::string_view s);
  // The pieces at every ","; nothing for empty text or fewer than n pieces.
  static std::optional<std::vector<std::string_view>> Parts(std::string_view s, std::size_t n);
  // Invariant integer parse: blanks around, an optional sign. Throws std::invalid_argument
  // or std::overflow_error.
  static std::int64_t ParseInteger(std::string_view s, std::int64_t min, std::int64_t max, const char* typeName);
  // The local offset (local minus UTC) of the running device, 0 without a runtime.
  static std::int64_t LocalOffsetTicks();

  class DateTimeType;
  class TimeSpanType;
  class GuidType;
  class DecimalType;
  class DateTimeOffsetType;
  class ByteArrayType;
  class Vector2Type;
  class Vector3Type;
  class Vector4Type;
  class Vector2IntType;
  class Vector3IntType;
  class QuaternionType;
  class ColorType;
  class Color32Type;
  class RectType;
  class BoundsType;
};

// Signed 64-bit binary form: ticks in the low 62 bits, the kind in the top two; a local
// time is stored as the UTC ticks of its instant and read back in this device's offset.
class DefaultSaveTypes::DateTimeType final : public iSaveType<engine::DateTime> {
 public:
  std::string Write(const engine::DateTime& value) override;
  engine::DateTime Read(std::string_view text) override;
};
class DefaultSaveTypes::TimeSpanType final : public iSaveType<engine::TickSpan> {
 public:
  std::string Write(const engine::TickSpan& value) override;
  engine::TickSpan Read(std::string_view text) override;
};
class DefaultSaveTypes::GuidType final : public iSaveType<Guid> {
 public:
  std::string Write(const Guid& value) override;
  Guid Read(std::string_view text) override;
};
class DefaultSaveTypes::DecimalType final : public iSaveType<Decimal> {
 public:
  std::string Write(const Decimal& value) override;
  Decimal Read(std::string_view text) override;
};
class DefaultSaveTypes::DateTimeOffsetType final : public iSaveType<DateTimeOffset> {
 public:
  std::string Write(const DateTimeOffset& value) override;
  DateTimeOffset Read(std::string_view text) override;
};
class DefaultSaveTypes::ByteArrayType final : public iSaveType<ByteArray> {
 public:
  std::string Write(const ByteArray& value) override;
  ByteArray Read(std::string_view text) override;
};
class DefaultSaveTypes::Vector2Type final : public iSaveType<engine::Vector2> {
 public:
  std::string Write(const engine::Vector2& value) override;
  engine::Vector2 Read(std::string_view text) override;
};
class DefaultSaveTypes::Vector3Type final : public iSaveType<engine::Vector3> {
 public:
  std::string Write(const engine::Vector3& value) override;
  engine::Vector3 Read(std::string_view text) override;
};
class DefaultSaveTypes::Vector4Type final : public iSaveType<engine::Vector4> {
 public:
  std::string Write(const engine::Vector4& value) override;
  engine::Vector4 Read(std::string_view text) override;
};
class DefaultSaveTypes::Vector2IntType final : public iSaveType<Vector2Int> {
 public:
  std::string Write(const Vector2Int& value) override;
  Vector2Int Read(std::string_view text) override;
};
class DefaultSaveTypes::Vector3IntType final : public iSaveType<Vector3Int> {
 public:
  std::string Write(const Vector3Int& value) override;
  Vector3Int Read(std::string_view text) override;
};
// x,y,z,w; empty text reads as the identity; read back as written (not normalised).
class DefaultSaveTypes::QuaternionType final : public iSaveType<engine::Quaternion> {
 public:
  std::string Write(const engine::Quaternion& value) override;
  engine::Quaternion Read(std::string_view text) override;
};
class DefaultSaveTypes::ColorType final : public iSaveType<engine::Color> {
 public:
  std::string Write(const engine::Color& value) override;
  engine::Color Read(std::string_view text) override;
};
class DefaultSaveTypes::Color32Type final : public iSaveType<engine::Color32> {
 public:
  std::string Write(const engine::Color32& value) override;
  engine::Color32 Read(std::string_view text) override;
};
class DefaultSaveTypes::RectType final : public iSaveType<engine::Rect> {
 public:
  std::string Write(const engine::Rect& value) override;
  engine::Rect Read(std::string_view text) override;
};
// Centre x,y,z then size x,y,z (twice the half-extents).
class DefaultSaveTypes::BoundsType final : public iSaveType<engine::Bounds> {
 public:
  std::string Write(const engine::Bounds& value) override;
  engine::Bounds Read(std::string_view text) override;
};

}  // namespace CoreModules::SaveLoadSystem
