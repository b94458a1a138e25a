#include "engine/tweens/TweenSystem.h"

#include <algorithm>

#include "engine/tweens/TweenCore.h"

namespace engine {

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
  updateHook_ = runtime_.AddHook(FramePhase::Tweens, 0, [this] {
    const Runtime::TimeState& t = runtime_.TimeData();
    Update(t.deltaTime, t.unscaledDeltaTime);
  });
  // Draw runs after the deferred destroys, while destroyed objects are still in memory:
  // bound tweens end there, in the frame their object went.
  sweepHook_ = runtime_.AddHook(FramePhase::Draw, -1000, [this] { SweepBindings(); });
}

TweenSystem::~TweenSystem() {
  runtime_.RemoveHook(updateHook_);
  runtime_.RemoveHook(sweepHook_);
  // The runtime is going: what is left ends without callbacks.
  for (auto& t : tweens_) {
    t->killed = true;
    t->ReleaseResources();
  }
}

TweenSystem* TweenSystem::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<TweenSystem>() : nullptr;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::Update(double scaledDelta, double unscaledDelta) {
  updating_ = true;
  // Tweens created during the pass wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (!t->BindingHolds()) {
      t->Kill();
      continue;
    }
    const double dt = (t->unscaled ? unscaledDelta : scaledDelta) * static_cast<double>(t->timeScale);
    t->Advance(dt);
  }
  updating_ = false;
  Compact();
}

void TweenSystem::SweepBindings() {
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (!t->killed && !t->parent && !t->BindingHolds()) t->Kill();
  }
  Compact();
}

void TweenSystem::Compact() {
  if (updating_) return;
  // Only from the hooks: never while a callback of a released tween could be running.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->parent) return true;  // its sequence owns it now
    if (!t->killed) return false;
    t->ReleaseResources();
    return true;
  });
}

int TweenSystem::Kill(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent || t->target != target) continue;
    ++n;
    if (complete) {
      t->Complete();
    } else {
      t->Kill();
    }
  }
  return n;
}

int TweenSystem::KillAll(bool complete) {
  int n = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    ++n;
    if (complete) {
      t->Complete();
    } else {
      t->Kill();
    }
  }
  return n;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->killed && !t->parent;
  }));
}

std::uint32_t TweenSystem::NextSeed() {
  // xorshift32: cheap and repeatable.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return seed_;
}

}  // namespace engine
