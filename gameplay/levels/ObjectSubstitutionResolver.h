#pragma once
// Finds what to put in place of one object of a given type and size: a substitute of the
// same size, one of the turned footprint, or a row of smaller pieces along the longest
// axis (the fewest pieces, then the largest smallest piece). Results are cached per
// (type, size, variant slot) for the resolver's life. Not for two callers at once: the
// work arrays are shared between calls.

#include <array>
#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gameplay/levels/IObjectCatalog.h"
#include "gameplay/levels/IObjectThemeRules.h"

namespace Quorvel::Theming {

class ObjectSubstitutionResolver {
 public:
  static constexpr int MaxSplitLength = 16;
  static constexpr float Epsilon = 0.001f;
  static constexpr int Unreachable = INT_MAX;

  // Both are required: a null catalogue or rule set throws std::invalid_argument naming it.
  // The catalogue must outlive the resolver.
  ObjectSubstitutionResolver(const Objects::IObjectCatalog* catalog, std::shared_ptr<const IObjectThemeRules> rules);

  // Never null.
  SubstitutionPtr Resolve(Objects::ObjectType type, const Util::FloatTriplet& size, int levelIndex);

  const std::shared_ptr<const IObjectThemeRules>& Rules() const { return rules_; }
  int CachedCount() const { return static_cast<int>(cache_.size()); }

 private:
  struct Key {
    Objects::ObjectType type;
    Util::FloatTriplet size;
    int slot;
    bool operator==(const Key& o) const { return type == o.type && size == o.size && slot == o.slot; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  SubstitutionPtr Compute(const ThemeRule& rule, const Util::FloatTriplet& size, int slot);
  void AddCandidate(Objects::ObjectType type);
  // Fits unturned or, when allowed and the footprint is not square, turned.
  bool Fits(Objects::ObjectType candidate, const Util::FloatTriplet& size, bool& turned) const;
  SubstitutionPtr Whole(const Util::FloatTriplet& size, std::size_t from, std::size_t to) const;
  SubstitutionPtr TrySplit(const Util::FloatTriplet& size, std::size_t from, std::size_t to, int maxPieces);
  // The fewest pieces of whole lengths 1..n-1 adding up to n for one candidate; 0 when
  // the length cannot be made.
  int Partition(Objects::ObjectType candidate, const Util::FloatTriplet& size, int axis, int n);

  const Objects::IObjectCatalog* catalog_;
  std::shared_ptr<const IObjectThemeRules> rules_;
  std::unordered_map<Key, SubstitutionPtr, KeyHash> cache_;
  std::vector<Objects::ObjectType> candidates_;
  std::size_t ownCount_ = 0;
  ThemeRule scratchRule_;
  std::array<bool, MaxSplitLength + 1> fits_{};
  std::array<bool, MaxSplitLength + 1> turned_{};
  std::array<int, MaxSplitLength + 1> pieceCount_{};
  std::array<int, MaxSplitLength + 1> smallest_{};
  std::array<int, MaxSplitLength + 1> chosen_{};
};

}  // namespace Quorvel::Theming
