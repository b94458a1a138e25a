/*
 * Shows, hides and animates a hand object through a skeleton found among its children. Show
 * activates the owner and passes the idle animation to Play; Play runs the subclass's
 * EnsureInitialized before GetAnimationState, because the first fills the handle that the second
 * reads.
 */
#include "tutorial/spotlight/TutorialHands.h"

#include "engine/core/Object.h"

namespace BaseUI::Tutorial {

void SkeletonAnimationStandIn::Initialize(bool) { _valid = !skeletonData.empty(); }

void SkeletonAnimationStandIn::SetAnimation(int track, const std::string& name, bool loop) {
  _history.push_back({track, name, loop});
}

void TutorialHandBase::Show() {
  Owner().SetActive(true);
  if (!_idleAnimation.empty()) Play(_idleAnimation, _loopIdle);
}

void TutorialHandBase::Play(const std::string& name, bool loop) {
  if (name.empty() || !EnsureInitialized()) return;
  if (SkeletonAnimationStandIn* state = GetAnimationState()) state->SetAnimation(0, name, loop);
}

void TutorialHandBase::Hide() { Owner().SetActive(false); }

bool TutorialHandBase::EnsureSkeleton(engine::Handle<SkeletonAnimationStandIn>& skeleton) {
  if (!skeleton.Get()) {
    if (auto* found = Owner().GetComponentInChildren<SkeletonAnimationStandIn>(true)) skeleton = engine::HandleOf(*found);
  }
  SkeletonAnimationStandIn* s = skeleton.Get();
  // Without skeleton data Initialize would leave the component invalid, so this stops early and
  // Play records nothing.
  if (!s || s->skeletonData.empty()) return false;
  if (!s->IsValid()) s->Initialize(false);
  return s->IsValid();
}

engine::UiCanvas* TutorialHandUI::Canvas() const { return Owner().GetComponentInChildren<engine::UiCanvas>(true); }

engine::Renderer* TutorialHandWorld::Renderer() const { return Owner().GetComponentInChildren<engine::Renderer>(true); }

}  // namespace BaseUI::Tutorial
