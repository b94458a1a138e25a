/*
 * Keeps the state of one parade run between the calls that LoadingLogoStoryMotion makes: Begin
 * with the tempo, BuildIntro, Tick on the ticker's updates, ApplyIdle once the intro has ended,
 * and BuildClimax when the overlay hides. Flying shots and rockets are plain records in two
 * vectors that point at items of the context's effect pool. The launch cadence draws from the
 * story's own random generator, so the order of draws decides how a seeded run looks.
 */
#pragma once
// The logo is spelled letter by letter; while loading runs the cannon fires glowing shots and
// rockets rise from the launchers on a cadence; at the climax a volley and a letter wave.

#include <optional>
#include <vector>

#include "engine/math/Random.h"
#include "ui/screens/stories/LaunchCadence.h"
#include "ui/screens/stories/LoadingStoryContext.h"
#include "ui/screens/stories/LoadingStoryTimelines.h"
#include "ui/screens/stories/StoryConfigs.h"

// Can't be copied, because LaunchCadence deletes its copy constructor; this also keeps the
// cadence's pointer to _rng within the same object.
class FireworksParadeStory : public ILoadingStory, public ILoadingStoryTicker {
 public:
  static constexpr float PopDuration = 0.2f;
  static constexpr float PopGrowth = 0.4f;

  struct Shot {
    // A plain pointer that owns nothing. The motion releases the whole pool before Begin, so an
    // item must not be carried from one run to the next.
    LoadingStoryFxPool::Item* Item = nullptr;
    engine::Vector2 Start, Vel0;
    float Age = 0, Life = 0;
  };
  struct Rocket {
    LoadingStoryFxPool::Item* Item = nullptr;
    engine::Vector2 Pos, Target;
    float Heading = 0, Age = 0, Life = 0, SpeedFrom = 0, SpeedTo = 0, WobbleAmp = 0, WobbleFreq = 0,
          WobblePhase = 0, Nose = 0, Pop = 0;
    bool Popping = false;
  };

  explicit FireworksParadeStory(const FireworksParadeStoryConfig& config) : _c(config) {}

  // Tests and previews fix the generator's seed; otherwise it follows the tick count.
  static void SetSeedOverride(std::optional<std::uint64_t> seed);

  LoadingStoryKind Kind() const override { return LoadingStoryKind::FireworksParade; }
  void Begin(LoadingStoryContext& ctx, float tempo) override;
  float MinShowDuration() const override { return _t.IntroEnd; }
  float FadeDelay() const override { return _t.FadeDelay; }
  void BuildIntro(LoadingStoryContext& ctx, engine::Sequence& sequence) override;
  // The phase runs from 0 to 2π and starts over, so motion built on it must match at both ends or
  // it jumps.
  void ApplyIdle(LoadingStoryContext& ctx, float phase) override;
  void BuildClimax(LoadingStoryContext& ctx, engine::Sequence& sequence) override;
  // Also runs during the intro and the climax, with dt in unscaled seconds capped at 0.05.
  void Tick(LoadingStoryContext& ctx, float dt) override;

  void FireShot(LoadingStoryContext& ctx);
  void LaunchRocket(LoadingStoryContext& ctx, int side, float speedScale, float fan);
  void UpdateShots(LoadingStoryContext& ctx, float dt);
  void UpdateRockets(LoadingStoryContext& ctx, float dt);
  void DriveCannon(LoadingStoryContext& ctx, float dt);
  void DriveLaunchers(LoadingStoryContext& ctx, float dt);
  int RocketsInFlight() const;
  int FreeShot() const;
  int FreeRocket() const;
  static engine::Vector2 NoseDir(float deg);

  const ParadeStoryTimeline& Timeline() const { return _t; }
  const std::vector<Shot>& Shots() const { return _shots; }
  const std::vector<Rocket>& Rockets() const { return _rockets; }
  bool CannonDriven() const { return _cannonDriven; }
  bool LaunchersDriven() const { return _launchersDriven; }
  float Clock() const { return _clock; }
  const FireworksParadeStoryConfig& Config() const { return _c; }
  static float LetterTilt(int i, float tilt);
  static float BackOut(float t, float s);
  static float SlamScale(float v, float from);

 private:
  float Jitter(float min, float max) { return Range(min, max); }
  float Range(float min, float max);
  float R();
  void HideLetters(const OptLayer& word);
  void InsertWord(engine::Sequence& seq, LoadingStoryContext& ctx, const OptLayer& word, int count,
                  const std::vector<int>& clusters, bool slam);
  void InsertLauncher(engine::Sequence& seq, const OptLayer& rocket, float at, float duration);
  int InsertWave(engine::Sequence& seq, const OptLayer& word, float at, int offsetIndex);
  void Bob(const OptLayer& word, float phase, float o);

  FireworksParadeStoryConfig _c;
  ParadeStoryTimeline _t;
  engine::Random _rng{1};
  float _clock = 0;
  bool _climax = false;
  std::vector<Shot> _shots;
  std::vector<Rocket> _rockets;
  float _shotTimer = 0;
  // Starts as if the last shot were long ago, so a clearance test against it passes at once.
  float _sinceShot = 999;
  LaunchCadence _cadence{&_rng};
  float _recoil = 0, _kickL = 0, _kickR = 0;
  float _flameAge = 999, _flameRot = 0;
  bool _flameLit = false;
  // Unit length: 0.64 + 0.36 = 1.
  engine::Vector2 _fireAxis{0.8f, 0.6f};
  bool _cannonDriven = false, _launchersDriven = false;
};
