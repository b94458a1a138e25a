/*
 * Turns a type, size and level into a substitution. Resolve finds the rule and its variant slot
 * and answers from the cache if it can; otherwise Compute fills the candidate list, which Whole
 * and TrySplit read by index range, own candidates before fallbacks. TrySplit runs Partition per
 * candidate and must read its tables back before the next run overwrites them. Unresolved results
 * are cached as well, so the rules and the catalogue have to stay unchanged for the cached answers
 * to hold.
 */
#include "gameplay/levels/ObjectSubstitutionResolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorvel::Theming {

namespace {

using Objects::ObjectType;
using Util::FloatTriplet;

float& Component(FloatTriplet& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float Component(const FloatTriplet& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

FloatTriplet Swapped(const FloatTriplet& s) { return FloatTriplet(s.z, s.y, s.x); }

// Nearest whole number, exact halves to the even neighbour.
double RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  // Exactly halfway: 2.5 has the even floor 2 and stays there, while 3.5 goes up to 4.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

}  // namespace

std::size_t ObjectSubstitutionResolver::KeyHash::operator()(const Key& k) const {
  const auto sizeHash = static_cast<std::uint32_t>(k.size.GetHashCode());
  const auto type = static_cast<std::uint32_t>(static_cast<int>(k.type));
  return static_cast<std::size_t>(static_cast<std::uint32_t>(k.slot) + (sizeHash ^ (type * 397u)) * 31u);
}

ObjectSubstitutionResolver::ObjectSubstitutionResolver(const Objects::IObjectCatalog* catalog,
                                                       std::shared_ptr<const IObjectThemeRules> rules)
    : catalog_(catalog), rules_(std::move(rules)) {
  if (!catalog_) throw std::invalid_argument("catalog");
  if (!rules_) throw std::invalid_argument("rules");
  cache_.reserve(48);
  candidates_.reserve(16);
}

SubstitutionPtr ObjectSubstitutionResolver::Resolve(ObjectType type, const FloatTriplet& size, int levelIndex) {
  if (!rules_->TryGetRule(type, scratchRule_)) return ObjectSubstitution::Unchanged();
  const int n = static_cast<int>(scratchRule_.candidates.size());
  // Without variation the slot stays 0, so one cache entry serves all levels. Adding n before the
  // second modulo keeps negative levels in range: with n = 3, level 7 gives slot 1 and level -1
  // gives slot 2.
  int slot = 0;
  if (scratchRule_.varyPerLevel && n >= 2) slot = ((levelIndex % n) + n) % n;
  const Key key{type, size, slot};
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  const ThemeRule rule = scratchRule_;  // AddCandidate reuses the scratch rule
  SubstitutionPtr result = Compute(rule, size, slot);
  cache_.emplace(key, result);
  return result;
}

void ObjectSubstitutionResolver::AddCandidate(ObjectType type) {
  // A type that is itself replaced never stands in for another.
  if (rules_->TryGetRule(type, scratchRule_)) return;
  if (std::find(candidates_.begin(), candidates_.end(), type) != candidates_.end()) return;
  candidates_.push_back(type);
}

// Tries the options in falling preference: an own candidate whole, a short row of own pieces, a
// fallback whole, then a row of any candidate up to the full piece limit. The slot rotates the own
// candidates without dropping one: slot 1 of A, B, C gives B, C, A. With own and full limits of 2
// and 4, an own candidate needing 3 pieces is used only if no fallback fits whole.
SubstitutionPtr ObjectSubstitutionResolver::Compute(const ThemeRule& rule, const FloatTriplet& size, int slot) {
  candidates_.clear();
  const std::size_t n = rule.candidates.size();
  for (std::size_t i = 0; i < n; ++i) AddCandidate(rule.candidates[(static_cast<std::size_t>(slot) + i) % n]);
  ownCount_ = candidates_.size();
  for (const ObjectType fallback : rules_->FallbackCandidates()) AddCandidate(fallback);

  if (SubstitutionPtr whole = Whole(size, 0, ownCount_)) return whole;
  const bool split = rules_->LongPieces() == LongPiecePolicy::Split;
  const int preferOwn = std::min(rules_->PreferOwnSplitPieces(), rules_->MaxSplitPieces());
  if (split && preferOwn > 1) {
    if (SubstitutionPtr own = TrySplit(size, 0, ownCount_, preferOwn)) return own;
  }
  if (SubstitutionPtr whole = Whole(size, ownCount_, candidates_.size())) return whole;
  if (split) {
    if (SubstitutionPtr any = TrySplit(size, 0, candidates_.size(), rules_->MaxSplitPieces())) return any;
  }
  return ObjectSubstitution::Unresolved();
}

bool ObjectSubstitutionResolver::Fits(ObjectType candidate, const FloatTriplet& size, bool& turned) const {
  turned = false;
  if (catalog_->Supports(candidate, size)) return true;
  // Swapping x and z of a square footprint gives the same size again, so the second catalogue
  // query is skipped there.
  if (rules_->AllowQuarterTurn() && std::fabs(size.x - size.z) >= Epsilon && catalog_->Supports(candidate, Swapped(size))) {
    turned = true;
    return true;
  }
  return false;
}

SubstitutionPtr ObjectSubstitutionResolver::Whole(const FloatTriplet& size, std::size_t from, std::size_t to) const {
  for (std::size_t i = from; i < to; ++i) {
    bool turned = false;
    if (!Fits(candidates_[i], size, turned)) continue;
    if (turned) {
      return std::make_shared<const ObjectSubstitution>(
          SubstitutionKind::QuarterTurn, 0,
          std::vector<SubstitutePiece>{SubstitutePiece(candidates_[i], Swapped(size), true, 0.0f)});
    }
    return std::make_shared<const ObjectSubstitution>(
        SubstitutionKind::Direct, 0, std::vector<SubstitutePiece>{SubstitutePiece(candidates_[i], size, false, 0.0f)});
  }
  return nullptr;
}

// Solves every length t from 1 to n by trying each last piece p on top of the best answer for t -
// p. For n = 6 with lengths 1 to 5 fitting, 5+1, 4+2 and 3+3 all take two pieces, and 3+3 wins
// because its smallest piece is largest. Length n itself is left out, as Whole has already tried
// it.
int ObjectSubstitutionResolver::Partition(ObjectType candidate, const FloatTriplet& size, int axis, int n) {
  bool any = false;
  for (int p = 1; p <= n - 1; ++p) {
    FloatTriplet piece = size;
    Component(piece, axis) = static_cast<float>(p);
    bool turned = false;
    fits_[static_cast<std::size_t>(p)] = Fits(candidate, piece, turned);
    turned_[static_cast<std::size_t>(p)] = turned;
    any = any || fits_[static_cast<std::size_t>(p)];
  }
  if (!any) return 0;
  pieceCount_[0] = 0;
  // The largest int is neutral in the min below, so a single piece counts as its own smallest.
  smallest_[0] = Unreachable;
  for (int t = 1; t <= n; ++t) {
    int bestCount = Unreachable;
    int bestSmallest = 0;
    int bestPiece = 0;
    for (int p = std::min(t, n - 1); p >= 1; --p) {
      const auto up = static_cast<std::size_t>(p);
      const auto rest = static_cast<std::size_t>(t - p);
      // An unreachable rest must be skipped before the + 1 below, which would overflow INT_MAX.
      if (!fits_[up] || pieceCount_[rest] == Unreachable) continue;
      const int count = pieceCount_[rest] + 1;
      const int smallest = std::min(p, smallest_[rest]);
      if (count < bestCount || (count == bestCount && smallest > bestSmallest)) {
        bestCount = count;
        bestSmallest = smallest;
        bestPiece = p;
      }
    }
    const auto ut = static_cast<std::size_t>(t);
    pieceCount_[ut] = bestCount;
    smallest_[ut] = bestCount == Unreachable ? 0 : bestSmallest;
    chosen_[ut] = bestPiece;
  }
  const int count = pieceCount_[static_cast<std::size_t>(n)];
  return count == Unreachable ? 0 : count;
}

SubstitutionPtr ObjectSubstitutionResolver::TrySplit(const FloatTriplet& size, std::size_t from, std::size_t to,
                                                     int maxPieces) {
  // Equal lengths go to x first, then y.
  const int axis = (size.x >= size.y && size.x >= size.z) ? 0 : (size.y >= size.z ? 1 : 2);
  const float length = Component(size, axis);
  const double rounded = RoundHalfEven(static_cast<double>(length));
  // Written as a negated range so that NaN fails too. It must come before the cast to int and
  // keeps n within the work arrays.
  if (!(rounded >= 2.0 && rounded <= MaxSplitLength)) return nullptr;
  const int n = static_cast<int>(rounded);
  if (std::fabs(static_cast<double>(length) - rounded) > Epsilon || from >= to) return nullptr;

  int best = Unreachable;
  std::vector<SubstitutePiece> kept;
  for (std::size_t i = from; i < to; ++i) {
    const ObjectType candidate = candidates_[i];
    const int count = Partition(candidate, size, axis, n);
    // Only strictly fewer pieces displace an earlier candidate, so preference order settles ties.
    if (count == 0 || count > maxPieces || count >= best) continue;
    best = count;
    std::vector<int> lengths;
    lengths.reserve(static_cast<std::size_t>(count));
    // Walks the chosen pieces back from n: for 5 made of 3 and 2, chosen_[5] is 3 and chosen_[2]
    // is 2. A reachable length has a chosen piece of at least 1, so the walk ends.
    for (int t = n; t > 0; t -= chosen_[static_cast<std::size_t>(t)]) lengths.push_back(chosen_[static_cast<std::size_t>(t)]);
    std::sort(lengths.begin(), lengths.end(), std::greater<int>());
    kept.clear();
    // Pieces are laid end to end from the negative end, longest first. For length 5 as 3 and 2,
    // laid starts at -2.5, the centres fall at -1 and 1.5.
    float laid = -length / 2.0f;
    for (const int p : lengths) {
      FloatTriplet piece = size;
      Component(piece, axis) = static_cast<float>(p);
      const bool turned = turned_[static_cast<std::size_t>(p)];
      kept.emplace_back(candidate, turned ? Swapped(piece) : piece, turned, laid + static_cast<float>(p) / 2.0f);
      laid += static_cast<float>(p);
    }
  }
  if (kept.empty()) return nullptr;
  return std::make_shared<const ObjectSubstitution>(SubstitutionKind::Split, axis, std::move(kept));
}

}  // namespace Quorvel::Theming
