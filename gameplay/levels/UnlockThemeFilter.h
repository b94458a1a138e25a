#pragma once
// Keeps unlock announcements from naming objects the theme hides. Written over any
// milestone record with the fields `level`, `kind` and `item` (the unlock schedule's
// milestone lives with the meta services, which sit above this module); `kind` is an
// enumeration whose `Item` member marks an object unlock. The filter never changes a
// milestone.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "gameplay/levels/IObjectThemeRules.h"

namespace Quorvel::Theming {

class UnlockThemeFilter {
 public:
  template <class Milestone>
  static bool IsHiddenByTheme(const Milestone* milestone, const IObjectThemeRules* rules) {
    if (!milestone || !rules) return false;
    using Kind = std::remove_cvref_t<decltype(milestone->kind)>;
    if (milestone->kind != Kind::Item) return false;
    if (!rules->IsActiveFor(milestone->level)) return false;
    ThemeRule rule;
    return rules->TryGetRule(milestone->item, rule);
  }

  // The list itself when nothing is hidden (or without a list or rules), else a new list
  // of the others in order; hidden milestones are appended to `dropped` when given.
  template <class Milestone>
  static std::shared_ptr<const std::vector<Milestone>> Filter(std::shared_ptr<const std::vector<Milestone>> milestones,
                                                              const IObjectThemeRules* rules,
                                                              std::type_identity_t<std::vector<Milestone>>* dropped) {
    if (!milestones || !rules) return milestones;
    std::shared_ptr<std::vector<Milestone>> kept;
    for (std::size_t i = 0; i < milestones->size(); ++i) {
      const Milestone& m = (*milestones)[i];
      if (!IsHiddenByTheme(&m, rules)) {
        if (kept) kept->push_back(m);
        continue;
      }
      if (dropped) dropped->push_back(m);
      if (!kept) {
        kept = std::make_shared<std::vector<Milestone>>();
        kept->reserve(milestones->size());
        kept->insert(kept->end(), milestones->begin(), milestones->begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (!kept) return milestones;
    return kept;
  }
};

}  // namespace Quorvel::Theming
