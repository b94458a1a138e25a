/*
 * Plays a loading screen as a fireworks parade: words arrive letter by letter, a cannon and two
 * launchers fire while loading runs, and a last shot sets off a volley. Begin must come first, as
 * it builds the timeline, seeds the random numbers and sizes the projectile slots. The intro's
 * callbacks set flags that hand the cannon and launchers over from the tweens to Tick. BuildClimax
 * stops that barrage and takes the layers back, while Tick goes on moving what is already in the
 * air. A slot holds its rented item until the projectile's end, then gives it back and becomes
 * free.
 */
#include "ui/screens/stories/FireworksParadeStory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/Ballistics.h"
#include "ui/framework/effects/UILetterRevealMeshEffect.h"
#include "ui/framework/effects/UITrailGraphic.h"

using engine::UiRect;
using engine::Vector2;
using engine::Vector3;
using PT = ParadeStoryTimeline;

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg = Pi / 180.0f;
// Shared by all instances of the story and read only in Begin, so a change has no effect on a run
// already started.
std::optional<std::uint64_t> g_seedOverride;

// The colour is forced to white with the given alpha, so a tint set elsewhere is lost. The
// comparison avoids a write when nothing changes.
void SetColorAlpha(engine::Graphic& g, float a) {
  const engine::Color c{1.0f, 1.0f, 1.0f, a};
  if (g.color != c) g.color = c;
}
}  // namespace

std::unique_ptr<ILoadingStory> FireworksParadeStoryConfig::CreateStory() const {
  return std::make_unique<FireworksParadeStory>(*this);
}

void FireworksParadeStory::SetSeedOverride(std::optional<std::uint64_t> seed) { g_seedOverride = seed; }

// Degrees run from the positive x axis towards positive y: 0 gives (1, 0) and 90 gives (0, 1).
Vector2 FireworksParadeStory::NoseDir(float deg) { return {std::cos(deg * Deg), std::sin(deg * Deg)}; }

// The cap is the largest float below 1, so a generator value of exactly 1 can't get through. Each
// call uses up a random number, so adding or reordering calls changes what a fixed seed plays.
float FireworksParadeStory::R() {
  // Uniform in [0, 1).
  return std::min(_rng.Value(), 0.99999994f);
}

float FireworksParadeStory::Range(float min, float max) { return min + (max - min) * R(); }

// Gives neighbouring letters differing tilts without using a random number. Letters 0, 1, 2 and 3
// get -1, -1/3, 1/3 and 1 times the tilt, and the pattern repeats after seven letters.
float FireworksParadeStory::LetterTilt(int i, float tilt) {
  return static_cast<float>((i * 37) % 7 - 3) / 3.0f * tilt;
}

// Goes from 0 at t = 0 to 1 at t = 1, passing 1 on the way when s is positive. With s = 1.7, t =
// 0.5 already gives about 1.09.
float FireworksParadeStory::BackOut(float t, float s) {
  const float u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float FireworksParadeStory::SlamScale(float v, float from) {
  if (v < 0.6f) {
    const float q = v / 0.6f;
    return from + (1.0f - from) * std::min(q * q, 1.0f);
  }
  const float b = (v - 0.6f) / 0.4f;
  return 1.0f + 0.14f * (1.0f - b) * std::sin(-2.0f * Pi * b);
}

void FireworksParadeStory::Begin(LoadingStoryContext& ctx, float tempo) {
  // A missing word, or one without the letter effect, counts as one letter, which gives the
  // whole-word animation in InsertWord a start time.
  auto letters = [](const OptLayer& w) {
    if (!w) return 1;
    UILetterRevealMeshEffect* l = w->Letters.Get();
    return l ? l->LetterCount() : 1;
  };
  _t = ParadeStoryTimeline(_c, ctx.Config.get(), tempo, letters(ctx.Vardle), letters(ctx.Tovar));
  // With an override the random numbers repeat from run to run; otherwise the timer makes them
  // differ.
  _rng.SetSeed(g_seedOverride ? *g_seedOverride
                              : static_cast<std::uint64_t>(engine::Time::TimerTicks()) * 31u + 7u);
  _clock = 0.0f;
  _climax = false;
  _flameLit = false;
  _recoil = _kickL = _kickR = 0.0f;
  // A large age stands for a flash long over, so no flame is shown before the first shot. The time
  // since the last shot below starts large for the same reason.
  _flameAge = 999.0f;
  // Both must be false until the intro's callbacks set them, or Tick would write the cannon and
  // launcher poses while the tweens still move them.
  _cannonDriven = _launchersDriven = false;
  _shotTimer = 0.0f;
  _sinceShot = 999.0f;
  _cadence.Reset(_c.rocketCadence, tempo, 0.0f, -1);
  // Leaves room for the loading projectiles and the volley together, since rockets launched before
  // the climax may still be flying. A limit of 6 and a volley of 8 give 14 slots in each list.
  const std::size_t n = static_cast<std::size_t>(std::max(2, _c.maxProjectiles + _c.volleyCount));
  if (_shots.size() == n && _rockets.size() == n) {
    std::fill(_shots.begin(), _shots.end(), Shot{});
    std::fill(_rockets.begin(), _rockets.end(), Rocket{});
  } else {
    _shots.assign(n, Shot{});
    _rockets.assign(n, Rocket{});
  }
  ctx.EnsureFx(static_cast<int>(n));
}

// ---- intro, idle, climax ----

void FireworksParadeStory::HideLetters(const OptLayer& word) {
  if (!word) return;
  UILetterRevealMeshEffect* l = word->Letters.Get();
  // Without letters to hide one by one, the layer as a whole is made transparent.
  if (!l) {
    word->SetAlpha(0.0f);
    return;
  }
  // The layer itself goes back to its rest alpha, and the letters are hidden by zero scale and
  // alpha. Were the layer left transparent, letters revealed later would not show.
  word->SetAlpha(word->Alpha);
  for (int i = 0; i < l->LetterCount(); ++i) l->SetLetter(i, {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f);
}

// Schedules one word's entrance. A slam shrinks letters onto their places and a pop drops them in;
// a word without letter effects is animated as one piece at the first letter's time.
void FireworksParadeStory::InsertWord(engine::Sequence& seq, LoadingStoryContext& ctx, const OptLayer& word, int count,
                                      const std::vector<int>& clusters, bool slam) {
  if (!word) return;
  const float duration = slam ? _t.TovarSlam : _t.LetterPop;
  auto startAt = [this, slam](int i) { return slam ? _t.TovarLetterAt(i) : _t.VardleLetterAt(i); };
  LoadingStoryContext* c = &ctx;
  UILetterRevealMeshEffect* letters = word->Letters.Get();
  if (!letters) {
    UiRect* r = word->rect();
    if (!r) return;
    const OptLayer w = word;
    const float from = slam ? _c.tovarFromScale : 0.4f;
    seq.CallAt(startAt(0), [w, from] { LoadingStoryContext::Show(w, 0.0f, from); });
    seq.At(startAt(0), StoryTweens::ScaleTo(*r, w->Scale, duration).WithEase(slam ? engine::Ease::InQuad : engine::Ease::OutBack));
    seq.At(startAt(0), LoadingStoryContext::FadeTo(*w, 1.0f, 0.4f * duration));
    const LoadingStoryBeat beat = slam ? LoadingStoryBeat::LetterSlammed : LoadingStoryBeat::LetterPopped;
    // The whole word raises its beat once, 60 percent of the way through, whether it pops or
    // slams.
    seq.CallAt(startAt(0) + 0.6f * duration, [c, beat] { c->Raise(beat); });
    return;
  }
  // The tweens keep the handle and look it up on each update, so they do nothing once the effect
  // is gone.
  engine::Handle<UILetterRevealMeshEffect> lh = word->Letters;
  const float T = _t.Tempo;
  for (int i = 0; i < count; ++i) {
    const float tilt = LetterTilt(i, _c.letterTilt);
    if (!slam) {
      const float drop = _c.letterDrop, bounce = _c.letterBounce;
      // The tween is linear because the curves are applied inside. The offset starts at the full
      // drop and overshoots its place, the scale grows from 0.6 to 1, the tilt dies away and the
      // alpha is full after a quarter of the time.
      seq.At(startAt(i), StoryTweens::Float(0.0f, 1.0f, duration, [lh, i, tilt, drop, bounce](float v) {
                           if (UILetterRevealMeshEffect* l = lh.Get())
                             l->SetLetter(i, {0.0f, drop * (1.0f - BackOut(v, bounce))},
                                          0.6f + 0.4f * (1.0f - (1.0f - v) * (1.0f - v)), (1.0f - v) * (1.0f - v) * tilt,
                                          std::clamp(4.0f * v, 0.0f, 1.0f));
                         }).WithEase(engine::Ease::Linear));
      // Only the first letter of a cluster raises the beat, so letters that arrive together don't
      // set off one each.
      if (PT::IsClusterHead(i, clusters)) seq.CallAt(startAt(i), [c] { c->Raise(LoadingStoryBeat::LetterPopped); });
    } else {
      const float from = _c.tovarFromScale;
      seq.At(startAt(i), StoryTweens::Float(0.0f, 1.0f, duration, [lh, i, tilt, from](float v) {
                           if (UILetterRevealMeshEffect* l = lh.Get())
                             l->SetLetter(i, {0.0f, 0.0f}, SlamScale(v, from),
                                          (1.0f - std::clamp(v / 0.6f, 0.0f, 1.0f)) * 0.3f * tilt,
                                          std::clamp(4.0f * v, 0.0f, 1.0f));
                         }).WithEase(engine::Ease::Linear));
      // A slam reports on the cluster's last letter, so the beat and the shake come once the whole
      // cluster has landed.
      if (PT::IsClusterTail(i, count, clusters)) {
        const float at = startAt(i) + 0.6f * duration;
        seq.CallAt(at, [c] { c->Raise(LoadingStoryBeat::LetterSlammed); });
        if (_c.tovarClusterShake > 0.0f) {
          const float strength = _c.tovarClusterShake;
          // Dividing by the tempo shortens the shake in a faster run, in step with the letters.
          seq.CallAt(at, [c, T, strength] { c->Shake(0.16f / T, strength, 14); });
        }
      }
    }
  }
}

void FireworksParadeStory::InsertLauncher(engine::Sequence& seq, const OptLayer& rocket, float at, float duration) {
  if (!rocket || !rocket->rect()) return;
  const OptLayer r = rocket;
  seq.CallAt(at, [r] { LoadingStoryContext::Show(r, 0.0f, 0.3f); });
  seq.At(at, StoryTweens::ScaleTo(*r->rect(), r->Scale, duration).WithEase(engine::Ease::OutBack, 2.0f));
  seq.At(at, LoadingStoryContext::FadeTo(*r, 1.0f, 0.4f * duration));
}

void FireworksParadeStory::BuildIntro(LoadingStoryContext& ctx, engine::Sequence& seq) {
  // Everything is hidden now, before any step is scheduled, so that no layer shows at rest before
  // its entrance.
  LoadingStoryContext::Hide(ctx.Board);
  HideLetters(ctx.Vardle);
  HideLetters(ctx.Tovar);
  LoadingStoryContext::Hide(ctx.Cannon);
  if (ctx.Cannon && ctx.Cannon->rect())
    ctx.Cannon->rect()->SetAnchoredPosition(ctx.Cannon->Pos - Vector2(0.0f, _c.cannonRiseDistance));
  for (const OptLayer* l : {&ctx.Flame, &ctx.Ball, &ctx.RocketL, &ctx.RocketR, &ctx.Confetti}) LoadingStoryContext::Hide(*l);

  if (ctx.Board && ctx.Board->rect()) {
    const OptLayer b = ctx.Board;
    const float d = _t.Scale(_c.boardPop);
    seq.CallAt(0.0f, [b] { LoadingStoryContext::Show(b, 0.0f, 0.85f); });
    seq.At(0.0f, StoryTweens::ScaleTo(*b->rect(), b->Scale, d).WithEase(engine::Ease::OutBack, 1.6f));
    seq.At(0.0f, LoadingStoryContext::FadeTo(*b, 1.0f, 0.6f * d));
  }
  InsertWord(seq, ctx, ctx.Vardle, _t.VardleLetters, _t.VardleClusters, false);
  InsertWord(seq, ctx, ctx.Tovar, _t.TovarLetters, _t.TovarClusters, true);
  // The board gives way when the last letter of the second word lands, 60 percent into that
  // letter's slam.
  if (ctx.Board && ctx.Board->rect())
    seq.At(_t.TovarLetterAt(_t.TovarLetters - 1) + 0.6f * _t.TovarSlam,
           StoryTweens::PunchScale(*ctx.Board->rect(), {0.03f, -0.04f, 0.0f}, _t.Scale(0.25f), 4, 0.6f));
  if (ctx.Cannon && ctx.Cannon->rect()) {
    const OptLayer c = ctx.Cannon;
    seq.CallAt(_t.CannonStart, [c] { LoadingStoryContext::Show(c, 1.0f, 1.0f); });
    seq.At(_t.CannonStart, StoryTweens::Move(*c->rect(), c->Pos, _t.CannonRise).WithEase(engine::Ease::OutBack, 1.2f));
    if (_c.cannonPeekDegrees > 0.0f)
      seq.At(_t.CannonPeekAt, StoryTweens::PunchRot(*c->rect(), _c.cannonPeekDegrees, _t.CannonPeek, 5, 0.5f));
  }
  // From this moment Tick sets the cannon's position, scale and rotation on each call, so any
  // tween on them must be over by then.
  seq.CallAt(_t.ShotsFrom, [this] { _cannonDriven = true; });
  if (_c.showLaunchersDuringLoading) {
    InsertLauncher(seq, ctx.RocketL, _t.RocketStart, _t.RocketPop);
    InsertLauncher(seq, ctx.RocketR, _t.RocketStart + _t.Scale(0.08f), _t.RocketPop);
  }
  // Set even when the launchers stay hidden, because Tick also needs it to launch rockets. The
  // extra 0.08 matches the later start of the right launcher.
  seq.CallAt(_t.RocketsFrom + _t.Scale(0.08f), [this] { _launchersDriven = true; });
  ctx.InsertConfettiBurst(seq, _t.ConfettiStart, 1.0f / _t.Tempo);
}

// Runs a wave along the word, each letter 0.7 radians behind the one before. It also writes full
// scale and alpha, so running it during the intro would reveal letters that are still hidden.
void FireworksParadeStory::Bob(const OptLayer& word, float phase, float o) {
  if (!word) return;
  UILetterRevealMeshEffect* l = word->Letters.Get();
  if (!l) return;
  for (int i = 0; i < l->LetterCount(); ++i)
    l->SetLetter(i, {0.0f, std::sin(2.0f * phase - 0.7f * static_cast<float>(i) - o) * _c.letterBob}, 1.0f, 0.0f, 1.0f);
}

void FireworksParadeStory::ApplyIdle(LoadingStoryContext& ctx, float phase) {
  if (_c.boardSwayDegrees > 0.0f && ctx.Board)
    if (UiRect* b = ctx.Board->rect()) b->SetZRotation(ctx.Board->RotZ + std::sin(phase) * _c.boardSwayDegrees);
  if (_c.letterBob > 0.0f) {
    Bob(ctx.Vardle, phase, 0.0f);
    // The offset keeps the two words from moving in step.
    Bob(ctx.Tovar, phase, 1.3f);
  }
}

// Returns the index after the last letter used, so the next word carries the wave on. If the first
// word has 6 letters, the second starts at index 6. A word that is skipped gives the index back
// unchanged.
int FireworksParadeStory::InsertWave(engine::Sequence& seq, const OptLayer& word, float at, int offsetIndex) {
  if (!word || !word->Letters || _c.waveHeight <= 0.0f) return offsetIndex;
  engine::Handle<UILetterRevealMeshEffect> lh = word->Letters;
  const int count = lh->LetterCount();
  const float h = _c.waveHeight;
  for (int i = 0; i < count; ++i) {
    seq.At(at + _t.Scale(_c.waveStagger) * static_cast<float>(offsetIndex + i),
           StoryTweens::Float(0.0f, 1.0f, _t.Scale(_c.waveDuration), [lh, i, h](float v) {
             if (UILetterRevealMeshEffect* l = lh.Get())
               l->SetLetter(i, {0.0f, std::sin(Pi * v) * h}, 1.0f + 0.08f * std::sin(Pi * v), 0.0f, 1.0f);
           }).WithEase(engine::Ease::Linear));
  }
  return offsetIndex + count;
}

void FireworksParadeStory::BuildClimax(LoadingStoryContext& ctx, engine::Sequence& seq) {
  const float k = 1.0f / _t.Tempo;
  // This stops Tick from driving the cannon and launchers. Without it the rest poses set below
  // would be overwritten on the next tick.
  _climax = true;
  _flameLit = false;
  _recoil = _kickL = _kickR = 0.0f;
  _flameAge = 999.0f;
  // The barrage may have left the cannon recoiled, squashed and turned. The loading and firing
  // steps start from the rest pose, so it is put back at once.
  if (ctx.Cannon)
    if (UiRect* c = ctx.Cannon->rect()) {
      c->SetAnchoredPosition(ctx.Cannon->Pos);
      c->SetLocalScale(ctx.Cannon->Scale);
      c->SetZRotation(ctx.Cannon->RotZ);
    }
  if (ctx.Flame) {
    ctx.Flame->SetAlpha(0.0f);
    if (UiRect* f = ctx.Flame->rect()) {
      f->SetLocalScale(ctx.Flame->Scale);
      f->SetZRotation(ctx.Flame->RotZ);
    }
  }
  for (const OptLayer* l : {&ctx.RocketL, &ctx.RocketR})
    if (*l && (*l)->rect()) (*l)->rect()->SetAnchoredPosition((*l)->Pos);
  // Clears any bob offset before the wave takes over the letters.
  for (const OptLayer* l : {&ctx.Vardle, &ctx.Tovar})
    if (*l && (*l)->Letters) (*l)->Letters->ResetLetters();

  // Launchers kept out of sight while loading have to rise now; otherwise they are already in
  // place.
  if (!_c.showLaunchersDuringLoading) {
    ctx.InsertRocketRise(seq, ctx.RocketL, _c.rocketNoseLeft, _t.LaunchersRiseAt, _t.LauncherRise,
                         _c.launcherRiseDistance, _c.launcherRiseOvershoot);
    ctx.InsertRocketRise(seq, ctx.RocketR, _c.rocketNoseRight, _t.LaunchersRiseAt + _t.LauncherStagger,
                         _t.LauncherRise, _c.launcherRiseDistance, _c.launcherRiseOvershoot);
  }
  // The sway is brought to rest within 80 percent of the time the ammunition takes to land.
  if (_c.boardSwayDegrees > 0.0f && ctx.Board && ctx.Board->rect())
    seq.At(0.0f, StoryTweens::RotateTo(*ctx.Board->rect(), ctx.Board->RotZ, 0.8f * _t.AmmoLand));
  ctx.InsertMuzzleLoad(seq, {_t.AmmoLand, _c.ammoArcHeight, _c.ammoSpinDegrees, _c.ammoApexScale, _c.ammoEndScale,
                            _t.Scale(_c.gulpDuration), _c.gulpSquash, k});
  LoadingStoryContext* c = &ctx;
  ctx.InsertCannonFire(seq, _t.FireAt, k);
  ctx.InsertBallShot(seq, _t.FireAt, k);
  // The callback uses this story and the context when it fires, so both must outlive the sequence.
  seq.CallAt(_t.FireAt, [this, c] {
    const int n = _c.volleyCount;
    for (int i = 0; i < n; ++i) {
      const int side = i % 2 == 0 ? -1 : 1;
      // Rockets alternate sides, and each pair moves on across the fan. Five rockets get 0, 0,
      // 0.5, 0.5 and 1; fewer than three all aim down the middle at 0.5.
      const float fan = n < 3 ? 0.5f
                              : std::clamp(static_cast<float>(i / 2) / std::max(1.0f, static_cast<float>(n - 1) * 0.5f),
                                           0.0f, 1.0f);
      LaunchRocket(*c, side, _c.volleySpeedScale, fan);
    }
    c->Raise(LoadingStoryBeat::FireworksVolley);
  });
  ctx.InsertImpact(seq, _t.FireAt, k);
  if (ctx.Confetti && ctx.Confetti->rect())
    seq.At(_t.FireAt, StoryTweens::PunchScale(*ctx.Confetti->rect(), Vector3::one() * 0.14f, _t.Scale(0.35f), 4, 0.5f));
  const float waveAt = _t.FireAt + _t.Scale(0.04f);
  // The second word takes its start index from the first, so a single wave crosses both.
  const int next = InsertWave(seq, ctx.Vardle, waveAt, 0);
  InsertWave(seq, ctx.Tovar, waveAt, next);
}

// ---- the loading barrage ----

void FireworksParadeStory::Tick(LoadingStoryContext& ctx, float dt) {
  const float p = ctx.Progress;
  const float T = _t.Tempo;
  _clock += dt;
  _sinceShot += dt;
  // Only new launches stop at the climax; the two updates at the end still run, so projectiles in
  // the air finish their flight.
  if (!_climax) {
    if (_cannonDriven) {
      _shotTimer -= dt;
      // The timer starts at zero, so the first shot comes on the first driven tick. Firing before
      // DriveCannon lets the recoil and flame show in that same tick.
      if (_shotTimer <= 0.0f) {
        FireShot(ctx);
        // The wait shortens or lengthens with progress and varies from 0.85 to 1.15 times that
        // value. It restarts even if no shot could be made, so a full pool isn't tried again on
        // each tick.
        _shotTimer = PT::Interval(_c.shotIntervalStart, _c.shotIntervalEnd, p) * (0.85f + 0.3f * R()) / T;
      }
      DriveCannon(ctx, dt);
    }
    if (_launchersDriven) {
      int side = 0;
      // A fan of -1 asks LaunchRocket for a random direction. The cadence picks the side and is
      // told how many rockets are flying.
      if (_cadence.Tick(dt, p, RocketsInFlight(), _sinceShot, side)) LaunchRocket(ctx, side, 1.0f, -1.0f);
      if (_c.showLaunchersDuringLoading) DriveLaunchers(ctx, dt);
    }
  }
  UpdateShots(ctx, dt);
  UpdateRockets(ctx, dt);
}

// A slot without an item is free. With none left the result is -1, and the caller drops the shot
// without disturbing those in flight.
int FireworksParadeStory::FreeShot() const {
  for (std::size_t i = 0; i < _shots.size(); ++i)
    if (!_shots[i].Item) return static_cast<int>(i);
  return -1;
}

int FireworksParadeStory::FreeRocket() const {
  for (std::size_t i = 0; i < _rockets.size(); ++i)
    if (!_rockets[i].Item) return static_cast<int>(i);
  return -1;
}

int FireworksParadeStory::RocketsInFlight() const {
  int n = 0;
  // Rockets already popping don't count, so they don't hold back the next launch.
  for (const Rocket& r : _rockets) n += (r.Item && !r.Popping) ? 1 : 0;
  return n;
}

void FireworksParadeStory::FireShot(LoadingStoryContext& ctx) {
  // The early returns come before any state changes, so a shot that can't be made leaves no
  // recoil, flame or beat behind.
  if (!ctx.Ball || !ctx.Muzzle || !ctx.Stage || !ctx.Fx) return;
  const int slot = FreeShot();
  if (slot < 0) return;
  LoadingStoryFxPool::Item* item = ctx.Fx->Rent(*ctx.Ball, _c.shotScale);
  if (!item) return;
  const float speed = _c.shotSpeedJitter > 0.0f ? _c.shotSpeed * Jitter(1.0f - _c.shotSpeedJitter, 1.0f + _c.shotSpeedJitter)
                                                : _c.shotSpeed;
  Vector2 d = ctx.ShotDirection(_c.shotAim, _c.shotAngle, _c.shotAngleOffset, speed, _c.shotGravity);
  // The random factor runs from -1 to 1, so the spread falls evenly on both sides of the aim.
  if (_c.shotSpread > 0.0f) d = LoadingStoryContext::Rotate(d, _c.shotSpread * (2.0f * R() - 1.0f));
  // Kept for DriveCannon, which pushes the cannon back along the line of the latest shot.
  _fireAxis = d;
  const Vector2 start = ctx.MuzzleStage();
  if (UITrailGraphic* t = item->Trail.Get()) {
    t->Configure(_c.shotTrailPoints, _c.shotTrailWidth, _c.shotTrailTailWidth, _c.shotTrailHead, _c.shotTrailMid,
                 _c.shotTrailMidAt, _c.shotTrailTail, 5.0f, _c.shotTrailFlicker);
    // Pooled items also serve as rockets, and LaunchRocket clears this material, so it is set
    // again for a shot.
    if (t->material != _c.shotTrailMaterial) t->material = _c.shotTrailMaterial;
  }
  if (UiRect* r = item->Rt()) r->SetAnchoredPosition(start);
  Shot& s = _shots[static_cast<std::size_t>(slot)];
  s.Item = item;
  s.Start = start;
  s.Vel0 = d * speed;
  s.Age = 0.0f;
  s.Life = _c.shotLife * (0.9f + 0.2f * R());
  _flameAge = 0.0f;
  _recoil = _c.shotRecoil;
  float rot = 0.0f;
  // The cannon's present tilt and the angle the flame is drawn at are taken off the shot's
  // direction. A shot at 80 degrees with 5 of tilt and art drawn at 90 gives -15; the limit of 60
  // either way stops large turns.
  if (_c.flameFollowsShot) {
    float tilt = 0.0f;
    if (ctx.Cannon && ctx.Cannon->rect()) tilt = LoadingStoryContext::Wrap180(ctx.Cannon->rect()->zRotation() - ctx.Cannon->RotZ);
    rot = std::clamp(LoadingStoryContext::Wrap180(LoadingStoryContext::Angle(d) - tilt - _c.flameArtAngle), -60.0f, 60.0f);
  }
  if (_c.flameJitterDegrees > 0.0f) rot += Range(-_c.flameJitterDegrees, _c.flameJitterDegrees);
  _flameRot = rot;
  _sinceShot = 0.0f;
  ctx.Raise(LoadingStoryBeat::CannonPuff);
}

void FireworksParadeStory::UpdateShots(LoadingStoryContext& ctx, float dt) {
  for (Shot& s : _shots) {
    if (!s.Item) continue;
    s.Age += dt;
    // The position comes from the start, velocity and age, not from the last position, so frame
    // length doesn't bend the path.
    const Vector2 pos = Ballistics::PositionAt(s.Start, s.Vel0, _c.shotGravity, s.Age);
    const float u = std::clamp(s.Age / s.Life, 0.0f, 1.0f);
    // Opaque for the first 65 percent of its life, then fading evenly to nothing; at 82.5 percent
    // it is half gone.
    const float fade = u <= 0.65f ? 1.0f : 1.0f - (u - 0.65f) / 0.35f;
    if (UiRect* r = s.Item->Rt()) {
      r->SetAnchoredPosition(pos);
      const float sc = 1.0f + (_c.shotEndScale - 1.0f) * u;
      r->SetLocalScale({sc, sc, sc});
    }
    if (engine::UiImage* img = s.Item->Image.Get()) SetColorAlpha(*img, fade);
    if (UITrailGraphic* t = s.Item->Trail.Get()) {
      t->Push(pos);
      t->SetFlickerPhase(s.Age * 38.0f);
      t->SetFade(fade);
    }
    if (s.Age >= s.Life) {
      // The item goes back before the slot is cleared, since clearing first would lose the only
      // pointer kept here.
      if (ctx.Fx) ctx.Fx->Release(s.Item);
      s = Shot{};
    }
  }
}

void FireworksParadeStory::DriveCannon(LoadingStoryContext& ctx, float dt) {
  // The decay depends on elapsed time, so two short frames give the same result as one long one.
  // After 0.1 seconds about a fifth of the recoil is left.
  _recoil *= std::exp(-16.0f * dt);
  if (ctx.Cannon)
    if (UiRect* c = ctx.Cannon->rect()) {
      const Vector3 rs = ctx.Cannon->Scale;
      // Runs from 1 at the shot towards 0 and scales the squash and the kick. The floor of 0.01
      // avoids dividing by zero when no recoil is configured.
      const float q = _recoil / std::max(0.01f, _c.shotRecoil);
      // The offset is taken from the rest position, so shots in quick succession don't walk the
      // cannon away.
      c->SetAnchoredPosition(ctx.Cannon->Pos - _fireAxis * _recoil);
      c->SetLocalScale({rs.x * (1.0f + 0.08f * q), rs.y * (1.0f - 0.08f * q), rs.z});
      c->SetZRotation(ctx.Cannon->RotZ + q * _c.shotKickDegrees);
    }
  if (!ctx.Flame) return;
  _flameAge += dt;
  float scale = 0.0f, alpha = 0.0f;
  UiRect* f = ctx.Flame->rect();
  if (PT::FlameEnvelope(_flameAge, _c.flameRise / _t.Tempo, _c.flameFade / _t.Tempo, _c.flameStartScale,
                        _c.flamePeakScale, scale, alpha)) {
    // The alpha is set without touching the enabled state, so the next line has to switch the
    // graphic on for the flash.
    ctx.Flame->SetAlphaKeepEnabled(ctx.Flame->Alpha * alpha);
    if (engine::Graphic* g = ctx.Flame->graphic(); g && !g->Enabled()) g->SetEnabled(true);
    if (f) {
      f->SetLocalScale(ctx.Flame->Scale * scale);
      f->SetZRotation(ctx.Flame->RotZ + _flameRot);
    }
    _flameLit = true;
  } else if (_flameLit) {
    // The flame is put out and returned to rest once, on the first tick after the flash; the flag
    // skips this work until another shot lights it.
    ctx.Flame->SetAlpha(0.0f);
    if (f) {
      f->SetLocalScale(ctx.Flame->Scale);
      f->SetZRotation(ctx.Flame->RotZ);
    }
    _flameLit = false;
  }
}

void FireworksParadeStory::DriveLaunchers(LoadingStoryContext& ctx, float dt) {
  // Each launcher has its own kick, set to 10 by a launch from its side. About a quarter is left
  // after 0.1 seconds.
  _kickL *= std::exp(-14.0f * dt);
  _kickR *= std::exp(-14.0f * dt);
  if (ctx.RocketL && ctx.RocketL->rect())
    ctx.RocketL->rect()->SetAnchoredPosition(ctx.RocketL->Pos - NoseDir(_c.rocketNoseLeft) * _kickL);
  if (ctx.RocketR && ctx.RocketR->rect())
    ctx.RocketR->rect()->SetAnchoredPosition(ctx.RocketR->Pos - NoseDir(_c.rocketNoseRight) * _kickR);
}

// Launches a rocket from the left for a negative side, otherwise from the right. A fan of 0 to 1
// picks a fixed place in the cone and a negative one picks at random. Nothing happens without a
// launcher layer, a free slot or a pooled item.
void FireworksParadeStory::LaunchRocket(LoadingStoryContext& ctx, int side, float speedScale, float fan) {
  const OptLayer& launcher = side < 0 ? ctx.RocketL : ctx.RocketR;
  const float nose = side < 0 ? _c.rocketNoseLeft : _c.rocketNoseRight;
  if (!launcher || !ctx.Fx) return;
  const int slot = FreeRocket();
  if (slot < 0) return;
  LoadingStoryFxPool::Item* item = ctx.Fx->Rent(*launcher, _c.rocketScale);
  if (!item) return;
  Vector2 origin;
  engine::Graphic* g = launcher->graphic();
  UiRect* lr = launcher->rect();
  // A visible launcher fires from where it stands now, including any kick or rise under way. A
  // hidden one uses a point worked out from its rest position and nose angle.
  if (g && g->Enabled() && lr)
    origin = StoryUi::LocalXY(*lr);
  else
    origin = PT::HiddenLaunchPoint(launcher->Pos, nose, _c.hiddenLaunchOffset);
  const float jitter = _c.launchJitterDegrees > 0.0f ? _c.launchJitterDegrees * (2.0f * R() - 1.0f) : 0.0f;
  // Maps the fan onto -1 to 1 across the cone: 0 is one edge, 0.5 the middle and 1 the other edge.
  const float cone = fan < 0.0f ? 2.0f * R() - 1.0f : 2.0f * std::clamp(fan, 0.0f, 1.0f) - 1.0f;
  const float distance = _c.targetDistanceMin + (_c.targetDistanceMax - _c.targetDistanceMin) * R();
  const Vector2 target = PT::RocketTarget(origin, nose, cone, _c.targetConeDegrees, distance, _c.targetBoundsMin,
                                          _c.targetBoundsMax);
  if (UITrailGraphic* t = item->Trail.Get()) {
    t->Configure(_c.rocketTrailPoints, _c.rocketTrailWidth, 0.0f, _c.rocketTrailHead, _c.rocketTrailTail, 8.0f);
    // The item may have flown as a cannon shot before, so that trail's material is removed.
    if (t->material) t->material.reset();
  }
  if (UiRect* r = item->Rt()) r->SetAnchoredPosition(origin);
  // Starts transparent; UpdateRockets fades the rocket in over its first 0.08 seconds.
  if (engine::UiImage* img = item->Image.Get()) SetColorAlpha(*img, 0.0f);
  Rocket& rk = _rockets[static_cast<std::size_t>(slot)];
  rk = Rocket{};
  rk.Item = item;
  rk.Pos = origin;
  rk.Target = target;
  // The heading is kept in radians for the steering, while Nose below stays in degrees for the
  // sprite's rotation. The jitter turns only the start direction, not the target.
  rk.Heading = (nose + jitter) * Deg;
  rk.Life = _c.rocketLife * (0.85f + 0.3f * R());
  rk.SpeedFrom = _c.rocketSpeedStart * speedScale;
  rk.SpeedTo = _c.rocketSpeedEnd * speedScale;
  rk.WobbleAmp = _c.rocketWobbleDegrees * Deg * (0.6f + 0.4f * R());
  rk.WobbleFreq = _c.rocketWobbleFrequency * (0.8f + 0.4f * R());
  rk.WobblePhase = 2.0f * Pi * R();
  rk.Nose = nose;
  (side < 0 ? _kickL : _kickR) = 10.0f;
  ctx.Raise(LoadingStoryBeat::RocketLaunched);
}

void FireworksParadeStory::UpdateRockets(LoadingStoryContext& ctx, float dt) {
  for (Rocket& r : _rockets) {
    if (!r.Item) continue;
    UiRect* rt = r.Item->Rt();
    engine::UiImage* img = r.Item->Image.Get();
    UITrailGraphic* trail = r.Item->Trail.Get();
    // A popping rocket stays where it is, growing and fading for PopDuration. Its item is given
    // back at the end, before the slot is cleared.
    if (r.Popping) {
      r.Pop += dt / PopDuration;
      const float a = 1.0f - std::clamp(r.Pop, 0.0f, 1.0f);
      if (rt) {
        const float s = 1.0f + PopGrowth * r.Pop;
        rt->SetLocalScale({s, s, s});
      }
      if (img) SetColorAlpha(*img, a);
      if (trail) trail->SetFade(a);
      if (r.Pop >= 1.0f) {
        if (ctx.Fx) ctx.Fx->Release(r.Item);
        r = Rocket{};
      }
      continue;
    }
    r.Age += dt;
    const Vector2 toTarget = r.Target - r.Pos;
    // This weight scales both the turning and the wobble, so at 0 the rocket flies straight along
    // its launch heading.
    const float w = PT::SteerWeight(r.Age, _c.boostDuration, _c.steerRampDuration);
    // The turn is limited by time: a rate of 180 degrees a second at 60 frames allows 3 degrees a
    // frame at full weight.
    r.Heading = PT::SteerHeading(r.Heading, std::atan2(toTarget.y, toTarget.x), _c.rocketTurnRate * Deg * dt * w);
    // The wobble is added to the direction of travel only. Storing it in Heading would let it
    // build up and fight the steering.
    const float travel = r.Heading + w * r.WobbleAmp * std::sin(r.Age * r.WobbleFreq + r.WobblePhase);
    // Speed moves evenly from the first value to the second over 0.6 seconds, so at 0.3 it is
    // halfway between them.
    const float speed = r.SpeedFrom + (r.SpeedTo - r.SpeedFrom) * std::clamp(r.Age / 0.6f, 0.0f, 1.0f);
    r.Pos = r.Pos + Vector2(std::cos(travel), std::sin(travel)) * (speed * dt);
    if (rt) {
      rt->SetAnchoredPosition(r.Pos);
      // The sprite already points along the nose angle when unrotated, so only the difference is
      // applied: travelling at 100 degrees with a nose of 80 turns it by 20.
      rt->SetZRotation(travel / Deg - r.Nose);
    }
    if (img) SetColorAlpha(*img, std::clamp(r.Age / 0.08f, 0.0f, 1.0f));
    if (trail) trail->Push(r.Pos);
    // Compares squared distance, so 1225 means within 35 units, measured before this tick's move.
    // A positive weight is required so that a near target can't end the flight before steering
    // begins; the life limit ends rockets that never get there. The pop itself starts on the next
    // tick.
    if ((w > 0.0f && toTarget.sqrMagnitude() < 1225.0f) || r.Age >= r.Life) r.Popping = true;
  }
}
