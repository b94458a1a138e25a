/*
 * Joins the overlay's show and hide calls to interchangeable stories. Public handles name the
 * scene parts, and Prepare turns them into the context that the stories act on. Stories and their
 * definitions are cached by kind and stay owned here, while the active story and ticker are plain
 * pointers into that cache. Two flags guard the flow: one says the context is built, the other
 * that a story is running.
 */
#pragma once
// The loading overlay's logo motion: picks one of the stories, plays its intro when the
// overlay shows, its idle loop while loading runs and its climax when the overlay hides, and
// remembers which stories were seen and how many boots happened.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/loading/ILoadingPresentation.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/stories/LoadingStoryContext.h"

namespace engine {
class UiImage;
}

class LoadingLogoStoryMotion : public ViewMotion, public ILoadingPresentation {
 public:
  // Limits the step after a hitch: a frame of 0.3 s advances the story by 0.05 s, so projectiles
  // don't leap across the stage.
  static constexpr float MaxTickDt = 0.05f;

  std::shared_ptr<LoadingStoryConfig> config;
  engine::Handle<engine::UiRect> stage;
  engine::Handle<engine::UiImage> board, vardle, tovar, cannon, flame, ball, rocketLeft, rocketRight, confetti;
  engine::Handle<engine::UiRect> muzzle;
  engine::Handle<engine::UiImage> ammo;
  engine::Handle<engine::UiRect> ammoSource;
  engine::Handle<engine::UiImage> flash;
  engine::Handle<engine::UiRect> backdrop;
  float rocketLaunchAngle = 45.0f;
  // Base of the stored keys: per-kind seen flags and the ".Boot" counter. When empty, neither is
  // read or written.
  std::string seenPrefsKey = "Quorvel.LoadingStory.Seen";

  engine::Event<LoadingStoryBeat>& Beat() { return _beat; }

  const std::shared_ptr<LoadingStoryConfig>& Config() const { return config; }
  std::optional<LoadingStoryKind> CurrentStory() const;
  // Null while no story is active, even though the last definition is still held.
  const LoadingStoryDefinition* ActiveDefinition() const { return _storyActive ? _activeDef.get() : nullptr; }
  // The running story object (for tools and tests), null without one.
  ILoadingStory* Story() const { return _storyActive ? _story : nullptr; }
  LoadingStoryContext& Context() { return _ctx; }

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  float HideDuration() const override;
  float MinShowDuration() const override;
  float HideFadeDelay() const override;
  void OnLoadingProgress(float displayed01) override;

  // Editor entry points; the story ones need the application to be playing.
  void PreviewShow();
  void PreviewStory(LoadingStoryKind kind);
  void PreviewCannonShot() { PreviewStory(LoadingStoryKind::CannonShot); }
  void PreviewShatterRewind() { PreviewStory(LoadingStoryKind::ShatterRewind); }
  void PreviewFireworksParade() { PreviewStory(LoadingStoryKind::FireworksParade); }
  void PreviewHide();
  void PreviewResetSeen();

  std::optional<std::string> SeenKey(LoadingStoryKind kind) const;
  bool HasSeen(LoadingStoryKind kind) const;

 protected:
  // Disabling stops the tweens and restores the rest pose, so the component is not left frozen
  // halfway through a story.
  void OnDisable() override { CancelAndRest(); }
  void OnDestroy() override;

 private:
  bool Prepare();
  void KillAll();
  void RestAll();
  LoadingStoryKind PickStory();
  std::shared_ptr<LoadingStoryDefinition> DefinitionFor(LoadingStoryKind kind);
  ILoadingStory* StoryFor(LoadingStoryKind kind, const std::shared_ptr<LoadingStoryDefinition>& definition);
  void OnBeat(LoadingStoryBeat beat);
  void Shake(float duration, float strength, int vibrato);
  void StartIdle();
  void ApplyIdle(float phase);
  void StartTicker();

  LoadingStoryContext _ctx;
  // The three arrays share one index, LoadingStoryFactory::IndexOf, so a new story kind needs a
  // larger size in each of them.
  std::array<std::unique_ptr<ILoadingStory>, 3> _stories;
  std::array<std::shared_ptr<LoadingStoryDefinition>, 3> _storyDefs;
  std::array<std::shared_ptr<LoadingStoryDefinition>, 3> _fallbackDefs;
  // Owned by _stories. Check _storyActive before relying on it, since a failed show doesn't reset
  // it.
  ILoadingStory* _story = nullptr;
  std::shared_ptr<LoadingStoryDefinition> _activeDef;
  // Holds a value only between a preview request and the next pick.
  std::optional<LoadingStoryKind> _previewKind;
  bool _prepared = false;
  bool _storyActive = false;
  engine::Sequence _sequence;
  engine::Tween _idle, _shake, _ticker;
  // The same object as _story seen through its ticker interface, or null if it has none.
  ILoadingStoryTicker* _tickStory = nullptr;
  engine::Event<LoadingStoryBeat> _beat;
};
