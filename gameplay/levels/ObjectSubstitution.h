#pragma once
// The theme's rule rows and what substitution makes of one object: one substitute of the
// same size (Direct), one of the turned footprint (QuarterTurn), several smaller pieces
// in a row (Split), or nothing (Unchanged: no rule; Unresolved: no candidate fits).

#include <memory>
#include <vector>

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"
#include "engine/format/EnumNames.h"

namespace Quorvel::Theming {

enum class SubstitutionKind : int { Unchanged = 0, Direct = 1, QuarterTurn = 2, Split = 3, Unresolved = 4 };
QV_ENUM_NAMES(SubstitutionKind, Unchanged, Direct, QuarterTurn, Split, Unresolved)

enum class LongPiecePolicy : int { KeepSource = 0, Split = 1 };
QV_ENUM_NAMES(LongPiecePolicy, KeepSource, Split)

// One row of the theme asset.
struct ThemeRule {
  Objects::ObjectType source = Objects::ObjectType::BoxSquare;
  std::vector<Objects::ObjectType> candidates;  // in preference order
  bool varyPerLevel = false;  // with two or more candidates, the first one rotates with the level
};

struct SubstitutePiece {
  Objects::ObjectType Type{};
  Util::FloatTriplet Size;   // the size asked of the catalogue, already swapped when turned
  bool QuarterTurn = false;
  float Offset = 0.0f;       // along the split axis from the source's centre; 0 for a whole piece

  SubstitutePiece() = default;
  SubstitutePiece(Objects::ObjectType type, const Util::FloatTriplet& size, bool quarterTurn, float offset)
      : Type(type), Size(size), QuarterTurn(quarterTurn), Offset(offset) {}
};

class ObjectSubstitution {
 public:
  ObjectSubstitution(SubstitutionKind kind, int axis, std::vector<SubstitutePiece> pieces)
      : kind_(kind), axis_(axis), pieces_(std::move(pieces)) {}

  SubstitutionKind Kind() const { return kind_; }
  int Axis() const { return axis_; }  // 0 x, 1 y, 2 z
  const std::vector<SubstitutePiece>& Pieces() const { return pieces_; }
  bool Replaces() const {
    return kind_ == SubstitutionKind::Direct || kind_ == SubstitutionKind::QuarterTurn ||
           kind_ == SubstitutionKind::Split;
  }

  static const std::shared_ptr<const ObjectSubstitution>& Unchanged();
  static const std::shared_ptr<const ObjectSubstitution>& Unresolved();

 private:
  SubstitutionKind kind_;
  int axis_;
  std::vector<SubstitutePiece> pieces_;
};

using SubstitutionPtr = std::shared_ptr<const ObjectSubstitution>;

}  // namespace Quorvel::Theming
