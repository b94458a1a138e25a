#pragma once
// The logo starts in shards and gathers with the loading progress; at the climax the shards
// surge together while the ammunition flies to the ball's place, the logo snaps whole with an
// impact and the cannon fires.

#include "ui/screens/stories/LoadingStoryContext.h"
#include "ui/screens/stories/LoadingStoryTimelines.h"
#include "ui/screens/stories/StoryConfigs.h"

class ShatterRewindStory : public ILoadingStory {
 public:
  explicit ShatterRewindStory(const ShatterRewindStoryConfig& config) : _c(config) {}

  LoadingStoryKind Kind() const override { return LoadingStoryKind::ShatterRewind; }
  void Begin(LoadingStoryContext& ctx, float tempo) override;
  float MinShowDuration() const override { return _t.IntroEnd; }
  float FadeDelay() const override { return _t.FadeDelay; }
  void BuildIntro(LoadingStoryContext& ctx, engine::Sequence& sequence) override;
  void ApplyIdle(LoadingStoryContext& ctx, float phase) override;
  void BuildClimax(LoadingStoryContext& ctx, engine::Sequence& sequence) override;

  static float LoadingAssembly(float introAssembly, float loadAssembly, float progress01);
  static float MatchScale(const engine::UiRect* source, const engine::UiRect* target);
  const RewindStoryTimeline& Timeline() const { return _t; }
  float Assembly() const { return _assembly; }

 private:
  void SetAssembly(LoadingStoryContext& ctx, float value, bool keepSmoothed);
  engine::Tween AssemblyTween(LoadingStoryContext& ctx, float from, float to, float duration, engine::Ease ease);

  ShatterRewindStoryConfig _c;
  RewindStoryTimeline _t;
  float _assembly = 0;
  float _surgeFrom = 0;
};
