#pragma once
// The shared vocabulary of the loading-logo stories: what a story is, the per-story definition
// base and the configuration asset the logo motion reads.

#include <memory>
#include <string>
#include <vector>

enum class LoadingStoryKind { CannonShot = 0, ShatterRewind = 1, FireworksParade = 2 };
enum class LoadingStoryPick { Fixed = 0, AlternateEachBoot = 1, Random = 2 };
enum class LoadingStoryBeat {
  AmmoLoaded = 0,
  CannonFired = 1,
  TitleSlammed = 2,
  RewindSurge = 3,
  LogoReassembled = 4,
  LetterPopped = 5,
  LetterSlammed = 6,
  CannonPuff = 7,
  RocketLaunched = 8,
  FireworksVolley = 9,
  LauncherRaised = 10,
};
enum class ShotAim { ThroughLogoBall = 0, MuzzleToBall = 1, FixedAngle = 2, MuzzleRotation = 3 };

const char* KindName(LoadingStoryKind kind);

namespace engine {
class Sequence;
}
class LoadingStoryContext;

class ILoadingStory {
 public:
  virtual ~ILoadingStory() = default;
  virtual LoadingStoryKind Kind() const = 0;
  virtual void Begin(LoadingStoryContext& ctx, float tempo) = 0;
  virtual float MinShowDuration() const = 0;
  virtual float FadeDelay() const = 0;
  virtual void BuildIntro(LoadingStoryContext& ctx, engine::Sequence& sequence) = 0;
  virtual void ApplyIdle(LoadingStoryContext& ctx, float phase) = 0;
  virtual void BuildClimax(LoadingStoryContext& ctx, engine::Sequence& sequence) = 0;
};

class ILoadingStoryTicker {
 public:
  virtual ~ILoadingStoryTicker() = default;
  virtual void Tick(LoadingStoryContext& ctx, float dt) = 0;
};

class LoadingStoryDefinition : public std::enable_shared_from_this<LoadingStoryDefinition> {
 public:
  virtual ~LoadingStoryDefinition() = default;
  bool includeInRotation = true;
  float tempoScale = 1.0f;
  bool loopSfx = true;
  // Asset bookkeeping: the code-default definitions are never written back.
  std::string name;
  bool dontSave = false;

  virtual LoadingStoryKind Kind() const = 0;
  virtual std::unique_ptr<ILoadingStory> CreateStory() const = 0;
};

class LoadingStoryConfig {
 public:
  bool storyEnabled = true;
  float firstBootTempo = 1.0f;
  float repeatBootTempo = 1.35f;
  float idlePeriod = 1.6f;
  LoadingStoryKind story = LoadingStoryKind::CannonShot;
  LoadingStoryPick pick = LoadingStoryPick::Fixed;
  std::vector<std::shared_ptr<LoadingStoryDefinition>> stories;
  float flameDuration = 0.22f;
  float ballFlightDuration = 0.13f;
  float recoilDistance = 24.0f;
  float recoilDuration = 0.3f;
  float shakeStrength = 16.0f;
  float shakeDuration = 0.32f;
  int shakeVibrato = 18;
  float flashAlpha = 0.45f;
  float flashDuration = 0.22f;
  float backdropPunch = 0.025f;
  float rocketDuration = 0.32f;
  float rocketDistance = 150.0f;
  float confettiDuration = 0.4f;
  bool playSfx = true;
  bool playHaptics = true;

  const LoadingStoryDefinition* Find(LoadingStoryKind kind) const;
  bool InRotation(LoadingStoryKind kind) const;
  float TempoFor(bool seenBefore, const LoadingStoryDefinition* definition) const;
};
