#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNodeParts.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Main thread only, like every component.
std::vector<const CanvasGroup*>& LiveGroups() {
  static std::vector<const CanvasGroup*> groups;
  return groups;
}
std::uint64_t liveStamp = 1;
// Flags set true among the groups alive now (a flag lives and dies with its group).
std::size_t ignoringFlags = 0;

// For objects without a UiRect (their parts are not kept); Fold does not recurse.
UiNodeParts* Scratch() {
  static UiNodeParts parts;
  return &parts;
}

bool Counts(const CanvasGroup& g) { return !g.DestroyRequested() && g.Enabled(); }

// Visits the enabled groups from the object up, level by level, stopping after a level whose
// group ignores parent groups or when visit answers false. Walks the component lists
// directly: raycasts run every frame and must not allocate.
template <class Visit>
void EachGroupUp(const Object& object, Visit&& visit) {
  for (const Transform* t = &object.Transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->Owner().Components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !Counts(*g)) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

// The three answers over a walk of the groups (up the tree, or over a kept chain).
template <class Walk>
float AlphaOver(Walk&& walk) {
  float a = 1.0f;
  walk([&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

template <class Walk>
bool RaycastsOver(Walk&& walk) {
  bool reach = true;
  walk([&](const CanvasGroup& g) { return reach = g.blocksRaycasts; });
  return reach;
}

template <class Walk>
bool InteractableOver(Walk&& walk) {
  bool reach = true;
  walk([&](const CanvasGroup& g) { return reach = g.interactable; });
  return reach;
}

}  // namespace

CanvasGroup::IgnoreFlag::IgnoreFlag(bool value) : value_(value) {
  if (value) ++ignoringFlags;
}

CanvasGroup::IgnoreFlag::~IgnoreFlag() {
  if (value_) --ignoringFlags;
}

CanvasGroup::IgnoreFlag& CanvasGroup::IgnoreFlag::operator=(bool value) {
  if (value != static_cast<bool>(value_)) {
    if (value) {
      ++ignoringFlags;
    } else {
      --ignoringFlags;
    }
  }
  value_ = value;
  return *this;
}

CanvasGroup::CanvasGroup() {
  LiveGroups().push_back(this);
  ++liveStamp;
}

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other),
      alpha(other.alpha),
      interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts),
      ignoreParentGroups(other.ignoreParentGroups) {
  LiveGroups().push_back(this);
  ++liveStamp;
}

CanvasGroup::~CanvasGroup() {
  std::erase(LiveGroups(), this);
  ++liveStamp;
}

const std::vector<const CanvasGroup*>& CanvasGroup::Live() { return LiveGroups(); }
std::uint64_t CanvasGroup::LiveStamp() { return liveStamp; }

void CanvasGroup::CollectIgnoringPaths(std::vector<const Object*>& out) {
  out.clear();
  if (ignoringFlags == 0) return;
  for (const CanvasGroup* g : LiveGroups()) {
    if (!g->ignoreParentGroups || !Counts(*g)) continue;
    for (const engine::Transform* t = &g->Transform(); t; t = t->parent()) out.push_back(&t->Owner());
  }
}

bool CanvasGroup::RaycastsReach(const Object& object) {
  return RaycastsOver([&](auto&& visit) { EachGroupUp(object, visit); });
}

bool CanvasGroup::InteractableReach(const Object& object) {
  return InteractableOver([&](auto&& visit) { EachGroupUp(object, visit); });
}

float CanvasGroup::GroupAlpha(const Object& object) {
  return AlphaOver([&](auto&& visit) { EachGroupUp(object, visit); });
}

CanvasGroup::Inherited CanvasGroup::Fold(const Object& object, const Inherited& parent) {
  return Fold(UiNodeParts::Of(object, *Scratch()).groups, parent);
}

CanvasGroup::Inherited CanvasGroup::Fold(const std::vector<const CanvasGroup*>& groups, const Inherited& parent) {
  Inherited level;
  bool ignore = false;
  bool any = false;
  for (const CanvasGroup* g : groups) {
    if (!Counts(*g)) continue;
    any = true;
    level.alpha *= g->alpha;
    level.raycasts = level.raycasts && g->blocksRaycasts;
    level.interactable = level.interactable && g->interactable;
    ignore = ignore || g->ignoreParentGroups;
  }
  if (!any) return parent;
  if (ignore) return level;
  return Inherited{parent.alpha * level.alpha, parent.raycasts && level.raycasts,
                   parent.interactable && level.interactable};
}

void CanvasGroupChain::Refresh(const Object& object) {
  entries_.clear();
  int level = 0;
  for (const Transform* t = &object.Transform(); t; t = t->parent(), ++level) {
    for (const auto& c : t->Owner().Components()) {
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) entries_.push_back({g, level});
    }
  }
  transformStamp_ = object.Transform().ChangeStamp();
  liveStamp_ = liveStamp;
}

// As EachGroupUp, over the kept groups. A reparent above the object touches its transform
// and a group made or destroyed bumps the live stamp, so the list is looked up again then;
// enabled flags, pending destroys and the fields are read as they are now.
template <class Visit>
void CanvasGroupChain::Each(const Object& object, Visit&& visit) {
  if (transformStamp_ != object.Transform().ChangeStamp() || liveStamp_ != liveStamp) Refresh(object);
  int stopAfter = -1;
  for (const Entry& e : entries_) {
    if (stopAfter >= 0 && e.level > stopAfter) return;
    if (!Counts(*e.group)) continue;
    if (!visit(*e.group)) return;
    if (e.group->ignoreParentGroups && stopAfter < 0) stopAfter = e.level;
  }
}

float CanvasGroupChain::Alpha(const Object& object) {
  return AlphaOver([&](auto&& visit) { Each(object, visit); });
}

bool CanvasGroupChain::RaycastsReach(const Object& object) {
  return RaycastsOver([&](auto&& visit) { Each(object, visit); });
}

bool CanvasGroupChain::InteractableReach(const Object& object) {
  return InteractableOver([&](auto&& visit) { Each(object, visit); });
}

Color Graphic::DrawnColor() const {
  Color c = color * tint;
  c.a *= renderAlpha * groups_->Alpha(Owner());
  return c;
}

}  // namespace engine
