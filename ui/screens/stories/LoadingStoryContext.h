#pragma once
// What every loading-logo story works on: the logo layers with their rest poses, the stage
// and its helpers, the shared sequence steps, the aiming functions and the small pool of
// projectile images with trails.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/stories/LoadingStoryConfig.h"

namespace engine {
class Object;
class Graphic;
class UiRect;
class UiImage;
}  // namespace engine
class UIShatterMeshEffect;
class UILetterRevealMeshEffect;
class UITrailGraphic;

// Local positions of UI nodes read and written through their anchored positions, so a move
// never waits for, or fights, the layout pass.
namespace StoryUi {
engine::Vector2 LocalXY(const engine::UiRect& rect);
void SetLocalXY(engine::UiRect& rect, engine::Vector2 local);
// A world point in the rect's own local space.
engine::Vector2 ToLocal(const engine::UiRect& space, engine::Vector3 world);
}  // namespace StoryUi

class LoadingStoryLayer {
 public:
  engine::Handle<engine::Graphic> G;
  engine::Handle<engine::UiRect> Rt;
  engine::Vector2 Pos;
  engine::Vector3 Scale{1, 1, 1};
  float RotZ = 0;
  float Alpha = 1;
  engine::Handle<UIShatterMeshEffect> Shatter;
  engine::Handle<UILetterRevealMeshEffect> Letters;

  explicit LoadingStoryLayer(engine::Graphic& graphic);
  static std::optional<LoadingStoryLayer> Of(engine::Graphic* graphic);

  void Rest() const;
  void SetAlpha(float a) const;
  void SetAlphaKeepEnabled(float a) const;
  engine::Graphic* graphic() const;
  engine::UiRect* rect() const;
};

using OptLayer = std::optional<LoadingStoryLayer>;

class LoadingStoryFxPool {
 public:
  struct Item {
    engine::Handle<engine::UiImage> Image;
    engine::Handle<UITrailGraphic> Trail;
    bool Busy = false;
    engine::UiRect* Rt() const;
  };

  LoadingStoryFxPool(engine::UiRect& stage, engine::UiRect* drawBefore, int capacity);
  Item* Rent(const LoadingStoryLayer& templateLayer, float scale);
  void Release(Item* item);
  void ReleaseAll();
  int ActiveCount() const;
  int Capacity() const { return _capacity; }
  int Created() const { return static_cast<int>(_items.size()); }
  static engine::Vector2 SizeFor(engine::Vector2 rectSize, engine::Vector3 restScale, float scale);

 private:
  void EnsureContainers();
  void Create(int index);

  engine::Handle<engine::UiRect> _stage;
  engine::Handle<engine::UiRect> _before;
  int _capacity;
  std::vector<Item> _items;
  engine::Handle<engine::UiRect> _trails, _projectiles;
};

class LoadingStoryContext {
 public:
  std::shared_ptr<const LoadingStoryConfig> Config;
  engine::Handle<engine::Object> Link;
  engine::Handle<engine::UiRect> Stage, Muzzle, AmmoSource, Backdrop;
  OptLayer Board, Vardle, Tovar, Cannon, Flame, Ball, RocketL, RocketR, Confetti, Ammo, Flash;
  std::vector<LoadingStoryLayer> Shatterable;
  std::unique_ptr<LoadingStoryFxPool> Fx;
  engine::Vector2 StageRest, MuzzleRestStage, BallRestStage;
  bool HasArtAim = false;
  engine::Vector3 BackdropRest{1, 1, 1};
  float RocketLaunchAngle = 45;
  float Progress = 0;
  std::function<void(LoadingStoryBeat)> BeatSink;
  std::function<void(float, float, int)> ShakeSink;

  LoadingStoryContext() { Shatterable.reserve(8); }

  // The shared configuration, or the code defaults when there is none.
  const LoadingStoryConfig& Cfg() const;

  static void Show(const OptLayer& layer, float alpha01, float scale);
  static void Hide(const OptLayer& layer);
  static engine::Tween FadeTo(const LoadingStoryLayer& layer, float alpha01, float duration);
  void Raise(LoadingStoryBeat beat) const;
  void Shake(float duration, float strength, int vibrato) const;
  LoadingStoryFxPool* EnsureFx(int capacity);
  void SetSourceVisible(bool visible) const;
  engine::Vector2 MuzzleStage() const;
  engine::Vector2 FireAxis() const;
  static engine::Vector2 MuzzleAxisStage(const engine::UiRect& stage, const engine::UiRect& muzzle);
  engine::Vector2 ShotDirection(ShotAim aim, float fixedAngleDeg, float offsetDeg, float speed, float gravity) const;
  static engine::Vector2 BaseShotDirection(ShotAim aim, float fixedAngleDeg, bool hasArt, engine::Vector2 muzzleRest,
                                           engine::Vector2 ballRest, engine::Vector2 fallback, float speed,
                                           float gravity);
  static float EffectiveShotAngle(ShotAim aim, float fixedAngleDeg, bool hasArt, engine::Vector2 muzzleRest,
                                  engine::Vector2 ballRest, engine::Vector2 fallback, float speed, float gravity,
                                  float offsetDeg);
  engine::Vector2 ArtShotDirection(float speed, float gravity) const {
    return ShotDirection(ShotAim::ThroughLogoBall, 0, 0, speed, gravity);
  }
  static float Angle(engine::Vector2 v);
  static engine::Vector2 AngleDir(float deg);
  static engine::Vector2 Rotate(engine::Vector2 v, float deg);
  // Degrees wrapped into -180..180.
  static float Wrap180(float deg);

  // The shared sequence steps; `target` answers a world position and is read on every update.
  bool InsertAmmoFlight(engine::Sequence& seq, float at, float duration, std::function<engine::Vector3()> target,
                        float arc, float spin, float apexScale, float endScale);
  void InsertCannonFire(engine::Sequence& seq, float at, float k);
  void InsertBallShot(engine::Sequence& seq, float at, float k);
  void InsertImpact(engine::Sequence& seq, float at, float k);
  void InsertRocket(engine::Sequence& seq, const OptLayer& rocket, int side, float at, float k);
  void InsertRocketRise(engine::Sequence& seq, const OptLayer& rocket, float noseDeg, float at, float duration,
                        float distance, float overshoot);
  void InsertConfettiBurst(engine::Sequence& seq, float at, float k);
  // The ammunition flies into the muzzle over `duration` (fading out in its last 0.05 s × k),
  // then AmmoLoaded and the cannon's gulp (squash 0: none); times already scaled.
  struct MuzzleLoad {
    float duration, arc, spin, apexScale, endScale, gulpDuration, gulpSquash, k;
  };
  void InsertMuzzleLoad(engine::Sequence& seq, const MuzzleLoad& load);
};

// Tween helpers over UI nodes by handle (a missing node writes nothing). Each one carries its
// node as target, so Tweens::Kill(&rect) stops it.
namespace StoryTweens {
engine::Tween Move(engine::UiRect& rect, engine::Vector2 to, float duration);
engine::Tween LocalMove(engine::UiRect& rect, engine::Vector2 to, float duration);
engine::Tween ScaleTo(engine::UiRect& rect, engine::Vector3 to, float duration);
engine::Tween RotateTo(engine::UiRect& rect, float toDeg, float duration);
engine::Tween PunchPos(engine::UiRect& rect, engine::Vector2 by, float duration, int vibrato, float elasticity);
engine::Tween PunchScale(engine::UiRect& rect, engine::Vector3 by, float duration, int vibrato, float elasticity);
engine::Tween PunchRot(engine::UiRect& rect, float byDeg, float duration, int vibrato, float elasticity);
engine::Tween Float(float from, float to, float duration, std::function<void(float)> apply);
}  // namespace StoryTweens
