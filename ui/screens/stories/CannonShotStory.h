#pragma once
// The default story: the board drops in, the first word pops, the cannon rises; at the
// climax the ammunition flies into the muzzle, the cannon fires and the second word slams.

#include "ui/screens/stories/LoadingStoryContext.h"
#include "ui/screens/stories/LoadingStoryTimelines.h"
#include "ui/screens/stories/StoryConfigs.h"

class CannonShotStory : public ILoadingStory {
 public:
  explicit CannonShotStory(const CannonShotStoryConfig& config) : _c(config) {}

  LoadingStoryKind Kind() const override { return LoadingStoryKind::CannonShot; }
  void Begin(LoadingStoryContext& ctx, float tempo) override;
  float MinShowDuration() const override { return _t.IntroEnd; }
  float FadeDelay() const override { return _t.FadeDelay; }
  void BuildIntro(LoadingStoryContext& ctx, engine::Sequence& sequence) override;
  void ApplyIdle(LoadingStoryContext& ctx, float phase) override;
  void BuildClimax(LoadingStoryContext& ctx, engine::Sequence& sequence) override;

  const LoadingStoryTimeline& Timeline() const { return _t; }
  float Aim() const { return _aim; }

 private:
  CannonShotStoryConfig _c;
  LoadingStoryTimeline _t;
  float _aim = 0;
};
