#pragma once
// What a theme transform did, for reports.

#include <map>
#include <string>
#include <utility>

#include "gameplay/levels/TypeSizeKey.h"

namespace Quorvel::Theming {

class LevelThemeStats {
 public:
  int Levels = 0;        // levels passed to the transform
  int ThemedLevels = 0;  // of those, inside the theme's range and with stages
  int ObjectsBefore = 0;
  int ObjectsAfter = 0;
  int Unchanged = 0;
  int Direct = 0;
  int QuarterTurned = 0;
  int Split = 0;
  int SplitPieces = 0;
  int Unresolved = 0;
  std::map<Objects::TypeSizeKey, int> UnresolvedKinds;
  // (source, substitute) to replaced rows; a split counts under its first piece's type.
  std::map<std::pair<Objects::ObjectType, Objects::ObjectType>, int> Mapping;

  int Replaced() const { return Direct + QuarterTurned + Split; }
  void Reset();
  // "<direct> đổi thẳng · <turned> xoay 90° · <split> tách (→ <pieces> mảnh) · <unresolved> giữ nguyên"
  std::string Summary() const;
  void CountMapping(Objects::ObjectType from, Objects::ObjectType to) { ++Mapping[{from, to}]; }
  void CountUnresolved(Objects::ObjectType type, const Util::FloatTriplet& size) { ++UnresolvedKinds[{type, size}]; }
};

}  // namespace Quorvel::Theming
