/*
 * Provides the two results that carry no pieces as shared immutable instances, each built on its
 * first use, so handing one out later costs no allocation.
 */
#include "gameplay/levels/ObjectSubstitution.h"

namespace Quorvel::Theming {

const SubstitutionPtr& ObjectSubstitution::Unchanged() {
  static const SubstitutionPtr instance =
      std::make_shared<const ObjectSubstitution>(SubstitutionKind::Unchanged, 0, std::vector<SubstitutePiece>{});
  return instance;
}

const SubstitutionPtr& ObjectSubstitution::Unresolved() {
  static const SubstitutionPtr instance =
      std::make_shared<const ObjectSubstitution>(SubstitutionKind::Unresolved, 0, std::vector<SubstitutePiece>{});
  return instance;
}

}  // namespace Quorvel::Theming
