/*
 * Runs one loading story from show to hide. PlayShow stops what is running, puts the layers back
 * to rest, picks a story and starts its intro sequence together with a per-frame ticker; when the
 * intro completes, an endless idle tween takes over. PlayHide finishes the intro if needed and
 * plays the climax in its place. Stories work through the shared context, whose sinks bring beats
 * and shakes back here. The rest poses captured once by Prepare are what RestAll returns to, so
 * Prepare must succeed before the layers are touched.
 */
#include "ui/screens/stories/LoadingLogoStoryMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "ui/screens/stories/LoadingStoryFactory.h"

using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float TwoPi = 6.2831855f;
}

std::optional<LoadingStoryKind> LoadingLogoStoryMotion::CurrentStory() const {
  if (!_storyActive || !_story) return std::nullopt;
  return _story->Kind();
}

// The hide lasts as long as the story's fade delay, the same value HideFadeDelay gives. Without an
// active story it is 0, so the overlay has nothing to wait for.
float LoadingLogoStoryMotion::HideDuration() const { return _storyActive && _story ? _story->FadeDelay() : 0.0f; }
float LoadingLogoStoryMotion::MinShowDuration() const {
  return _storyActive && _story ? _story->MinShowDuration() : 0.0f;
}
float LoadingLogoStoryMotion::HideFadeDelay() const { return _storyActive && _story ? _story->FadeDelay() : 0.0f; }
// Stored in the context only; the story reads it when it is next ticked or idled.
void LoadingLogoStoryMotion::OnLoadingProgress(float displayed01) { _ctx.Progress = std::clamp(displayed01, 0.0f, 1.0f); }

void LoadingLogoStoryMotion::OnDestroy() {
  // Tweens stop before the sinks are cleared, so no running sequence is left to send a beat into
  // an empty sink.
  KillAll();
  _beat.Clear();
  _ctx.BeatSink = nullptr;
  _ctx.ShakeSink = nullptr;
}

// Does its work once. A failed attempt is not remembered, so the next show tries again; after a
// success, handles changed later are not picked up, while the config is refreshed by PlayShow.
bool LoadingLogoStoryMotion::Prepare() {
  if (_prepared) return true;
  if (!board || !tovar || !cannon) {
    engine::Log::Warning("[LoadingStory] Thiếu Board/Tovar/Cannon — chạy Quorvel ▸ Setup ▸ Setup Loading Story.", this);
    return false;
  }
  // Comes before the positions below are read, because they are captured a single time and reused
  // on each return to rest.
  UiRect::ForceUpdate();
  _ctx.Config = config;
  _ctx.Link = Owner().GetHandle();
  _ctx.Stage = stage;
  _ctx.Muzzle = muzzle;
  _ctx.AmmoSource = ammoSource;
  _ctx.Backdrop = backdrop;
  _ctx.RocketLaunchAngle = rocketLaunchAngle;
  _ctx.Board = LoadingStoryLayer::Of(board.Get());
  _ctx.Tovar = LoadingStoryLayer::Of(tovar.Get());
  _ctx.Cannon = LoadingStoryLayer::Of(cannon.Get());
  _ctx.Vardle = LoadingStoryLayer::Of(vardle.Get());
  _ctx.Flame = LoadingStoryLayer::Of(flame.Get());
  _ctx.Ball = LoadingStoryLayer::Of(ball.Get());
  _ctx.RocketL = LoadingStoryLayer::Of(rocketLeft.Get());
  _ctx.RocketR = LoadingStoryLayer::Of(rocketRight.Get());
  _ctx.Confetti = LoadingStoryLayer::Of(confetti.Get());
  _ctx.Ammo = LoadingStoryLayer::Of(ammo.Get());
  _ctx.Flash = LoadingStoryLayer::Of(flash.Get());
  // Ammo and flash get full alpha whatever the scene holds; RestAll keeps them out of sight by
  // hiding them instead.
  if (_ctx.Ammo) _ctx.Ammo->Alpha = 1.0f;
  if (_ctx.Flash) _ctx.Flash->Alpha = 1.0f;
  _ctx.Shatterable.clear();
  // Layers that are absent or have no Shatter are left out. Flame, ball, ammo and flash are never
  // candidates.
  for (const OptLayer* l : {&_ctx.RocketL, &_ctx.RocketR, &_ctx.Confetti, &_ctx.Cannon, &_ctx.Board, &_ctx.Vardle, &_ctx.Tovar})
    if (*l && (*l)->Shatter) _ctx.Shatterable.push_back(**l);
  if (UiRect* s = stage.Get()) _ctx.StageRest = s->anchoredPosition();
  UiRect* s = stage.Get();
  UiRect* m = muzzle.Get();
  if (s && m) {
    // Aiming by the artwork needs the stage, the muzzle and the ball. Both points are converted to
    // the stage's local space so that a direction can be taken between them.
    _ctx.HasArtAim = static_cast<bool>(ball);
    if (_ctx.HasArtAim) {
      _ctx.MuzzleRestStage = StoryUi::ToLocal(*s, m->Transform().position());
      _ctx.BallRestStage = StoryUi::ToLocal(*s, ball->Transform().position());
    }
  } else {
    _ctx.HasArtAim = false;
  }
  if (UiRect* b = backdrop.Get()) _ctx.BackdropRest = b->localScale();
  // The sinks hold a handle rather than this, so a call that arrives after the component is gone
  // finds null and does nothing.
  engine::Handle<LoadingLogoStoryMotion> self = HandleAs<LoadingLogoStoryMotion>();
  _ctx.BeatSink = [self](LoadingStoryBeat beat) {
    if (LoadingLogoStoryMotion* mo = self.Get()) mo->OnBeat(beat);
  };
  _ctx.ShakeSink = [self](float d, float st, int v) {
    if (LoadingLogoStoryMotion* mo = self.Get()) mo->Shake(d, st, v);
  };
  _prepared = true;
  return true;
}

void LoadingLogoStoryMotion::KillAll() {
  KillTween(_sequence);
  KillTween(_idle);
  KillTween(_shake);
  KillTween(_ticker);
  // Cleared with the tweens because it points into a story that StoryFor may replace during the
  // next show.
  _tickStory = nullptr;
  if (!_prepared) return;
  // The four tween members don't cover tweens that target these rects directly, so those are
  // killed by target.
  for (const OptLayer* l : {&_ctx.Board, &_ctx.Cannon, &_ctx.Tovar})
    if (*l && (*l)->rect()) engine::Tweens::Kill((*l)->rect());
  if (UiRect* s = _ctx.Stage.Get()) engine::Tweens::Kill(s);
  if (UiRect* b = _ctx.Backdrop.Get()) engine::Tweens::Kill(b);
}

void LoadingLogoStoryMotion::RestAll() {
  for (const OptLayer* l : {&_ctx.Board, &_ctx.Cannon, &_ctx.Tovar, &_ctx.Vardle, &_ctx.Flame, &_ctx.Ball, &_ctx.RocketL,
                            &_ctx.RocketR, &_ctx.Confetti, &_ctx.Ammo, &_ctx.Flash})
    if (*l) (*l)->Rest();
  // Hiding must follow the Rest calls above, which also cover these two layers.
  LoadingStoryContext::Hide(_ctx.Ammo);
  LoadingStoryContext::Hide(_ctx.Flash);
  if (UiRect* s = _ctx.Stage.Get()) s->SetAnchoredPosition(_ctx.StageRest);
  if (UiRect* b = _ctx.Backdrop.Get()) b->SetLocalScale(_ctx.BackdropRest);
  if (_ctx.Fx) _ctx.Fx->ReleaseAll();
  _ctx.SetSourceVisible(true);
}

// The story counts as active only once one has been found. Until then each early return leaves a
// still logo and durations of 0.
void LoadingLogoStoryMotion::PlayShow() {
  KillAll();
  _storyActive = false;
  if (!Prepare()) return;
  // Comes before the config check, so a disabled story still shows the logo at rest.
  RestAll();
  if (!config || !config->storyEnabled) return;
  _ctx.Config = config;
  const LoadingStoryKind kind = PickStory();
  std::shared_ptr<LoadingStoryDefinition> def = DefinitionFor(kind);
  ILoadingStory* story = StoryFor(kind, def);
  if (!story) return;
  _story = story;
  _activeDef = def;
  _storyActive = true;
  _ctx.Progress = 0.0f;
  // Read before the story starts, because a beat during this run can set the flag and would change
  // the tempo choice.
  const bool seenBefore = HasSeen(kind);
  story->Begin(_ctx, config->TempoFor(seenBefore, def.get()));
  _sequence = NewSequence();
  story->BuildIntro(_ctx, _sequence);
  engine::Handle<LoadingLogoStoryMotion> self = HandleAs<LoadingLogoStoryMotion>();
  _sequence.WhenCompleted([self] {
    if (LoadingLogoStoryMotion* m = self.Get()) m->StartIdle();
  });
  // Starts beside the intro, not after it, so a ticking story gets time from the first frame.
  StartTicker();
}

void LoadingLogoStoryMotion::PlayHide() {
  if (!_storyActive || !_prepared || !_story) return;
  if (_sequence && _sequence.IsPlaying()) {
    // The idle loop the completion starts is killed right below.
    _sequence.Complete();
  }
  KillTween(_idle);
  _sequence = NewSequence();
  _story->BuildClimax(_ctx, _sequence);
  const float fade = _story->FadeDelay();
  const float length = _sequence.Duration();
  // Pads a short climax up to the fade delay: with a delay of 1.5 s and a climax of 1.2 s, 0.3 s
  // of waiting is added. A longer climax is left as it is.
  if (fade > length) _sequence.Wait(fade - length);
}

void LoadingLogoStoryMotion::CancelAndRest() {
  KillAll();
  if (_prepared) RestAll();
}

LoadingStoryKind LoadingLogoStoryMotion::PickStory() {
  // A preview request is used up by one show and leaves the boot count alone.
  if (_previewKind) {
    const LoadingStoryKind k = *_previewKind;
    _previewKind.reset();
    return k;
  }
  int bootIndex = 0;
  if (!seenPrefsKey.empty()) {
    const std::string key = seenPrefsKey + ".Boot";
    bootIndex = engine::StoredPreferences::GetInt(key, 0);
    // An edited file may hold the largest int: the count stays there rather than overflow.
    engine::StoredPreferences::SetInt(key, bootIndex < std::numeric_limits<int>::max() ? bootIndex + 1 : bootIndex);
  }
  std::shared_ptr<const LoadingStoryConfig> cfg = config;
  return LoadingStoryFactory::Pick(config->story, config->pick, bootIndex, engine::Random::Default().Value(),
                                   [cfg](LoadingStoryKind k) { return cfg->InRotation(k); });
}

// The first configured definition of the kind wins. Otherwise a default is created once and kept,
// so the warning appears once per kind and StoryFor keeps seeing the same pointer.
std::shared_ptr<LoadingStoryDefinition> LoadingLogoStoryMotion::DefinitionFor(LoadingStoryKind kind) {
  if (config)
    for (const auto& d : config->stories)
      if (d && d->Kind() == kind) return d;
  auto& slot = _fallbackDefs[static_cast<std::size_t>(LoadingStoryFactory::IndexOf(kind))];
  if (!slot) {
    engine::Log::Warning(engine::Format("[LoadingStory] Chưa có config cho {0} trong LoadingStoryConfig.stories — dùng "
                                        "mặc định. Chạy Quorvel ▸ Setup ▸ Setup Loading Story để tạo asset.",
                                        KindName(kind)),
                         this);
    slot = LoadingStoryFactory::CreateDefaultDefinition(kind);
  }
  return slot;
}

ILoadingStory* LoadingLogoStoryMotion::StoryFor(LoadingStoryKind kind,
                                                const std::shared_ptr<LoadingStoryDefinition>& definition) {
  const std::size_t i = static_cast<std::size_t>(LoadingStoryFactory::IndexOf(kind));
  // A story is reused while its definition is the same object. A different definition builds a new
  // story and destroys the old one; a null definition empties the slot and PlayShow stops.
  if (_stories[i] && _storyDefs[i] == definition) return _stories[i].get();
  _stories[i] = definition ? definition->CreateStory() : nullptr;
  _storyDefs[i] = definition;
  return _stories[i].get();
}

std::optional<std::string> LoadingLogoStoryMotion::SeenKey(LoadingStoryKind kind) const {
  if (seenPrefsKey.empty()) return std::nullopt;
  // The cannon story uses the bare key and the others append their kind name, so the keys stay
  // distinct.
  if (kind == LoadingStoryKind::CannonShot) return seenPrefsKey;
  return seenPrefsKey + "." + KindName(kind);
}

bool LoadingLogoStoryMotion::HasSeen(LoadingStoryKind kind) const {
  const std::optional<std::string> key = SeenKey(kind);
  return key && engine::StoredPreferences::HasKey(*key) && engine::StoredPreferences::GetInt(*key, 0) == 1;
}

void LoadingLogoStoryMotion::OnBeat(LoadingStoryBeat beat) {
  // A story is marked seen when its logo is back together or its title lands, so a show cut short
  // before that still counts as unseen. Listeners get the beat either way.
  if ((beat == LoadingStoryBeat::LogoReassembled || beat == LoadingStoryBeat::TitleSlammed) && _story)
    if (const std::optional<std::string> key = SeenKey(_story->Kind())) engine::StoredPreferences::SetInt(*key, 1);
  _beat.Invoke(beat);
}

void LoadingLogoStoryMotion::Shake(float duration, float strength, int vibrato) {
  UiRect* s = stage.Get();
  if (strength <= 0.0f || !s) return;
  // A new shake replaces the running one and starts from rest; otherwise it would begin at the old
  // shake's offset and the stage would drift.
  KillTween(_shake);
  s->SetAnchoredPosition(_ctx.StageRest);
  engine::Handle<UiRect> h = stage;
  const Vector2 rest = _ctx.StageRest;
  _shake = engine::Tweens::Shake([h] { return h ? h->anchoredPosition() : Vector2{}; },
                                 [h](Vector2 v) {
                                   if (UiRect* r = h.Get()) r->SetAnchoredPosition(v);
                                 },
                               duration, Vector2(strength, strength), vibrato, 90.0f, false, true)
               .WithTarget(s)
               .Unscaled()
               .BindTo(Owner())
               .WhenCompleted([h, rest] {
                 if (UiRect* r = h.Get()) r->SetAnchoredPosition(rest);
               });
}

void LoadingLogoStoryMotion::StartIdle() {
  KillTween(_idle);
  const float period = std::max(0.2f, config ? config->idlePeriod : 1.6f);
  engine::Handle<LoadingLogoStoryMotion> self = HandleAs<LoadingLogoStoryMotion>();
  // A linear ramp over one period: at 1.6 s, the phase reaches π/2 after 0.4 s. Restarting at 0
  // goes unseen in sines and cosines, which agree at 0 and 2π.
  _idle = engine::Tweens::To([] { return 0.0f; },
                             [self](float phase) {
                               if (LoadingLogoStoryMotion* m = self.Get()) m->ApplyIdle(phase);
                             },
                             TwoPi, period)
              .WithEase(engine::Ease::Linear)
              .Repeat(engine::Tween::Forever, engine::LoopMode::Restart)
              .Unscaled()
              .BindTo(Owner());
}

void LoadingLogoStoryMotion::ApplyIdle(float phase) {
  if (_storyActive && _story) _story->ApplyIdle(_ctx, phase);
}

void LoadingLogoStoryMotion::StartTicker() {
  // Stories that don't implement the ticker interface give null here and get no ticker. The
  // tween's own value is ignored; it serves as an update callback in unscaled time.
  _tickStory = dynamic_cast<ILoadingStoryTicker*>(_story);
  if (!_tickStory) return;
  engine::Handle<LoadingLogoStoryMotion> self = HandleAs<LoadingLogoStoryMotion>();
  _ticker = engine::Tweens::To([] { return 0.0f; },
                               [self](float) {
                                 LoadingLogoStoryMotion* m = self.Get();
                                 if (!m || !m->_storyActive || !m->_tickStory) return;
                                 m->_tickStory->Tick(m->_ctx, std::min(engine::Time::UnscaledDeltaTime(), MaxTickDt));
                               },
                               1.0f, 1.0f)
                .WithEase(engine::Ease::Linear)
                .Repeat(engine::Tween::Forever, engine::LoopMode::Restart)
                .Unscaled()
                .BindTo(Owner());
}

void LoadingLogoStoryMotion::PreviewShow() {
  if (!engine::Runtime::CurrentOrNull()) return;
  OnLoadingProgress(0.0f);
  PlayShow();
}

void LoadingLogoStoryMotion::PreviewStory(LoadingStoryKind kind) {
  if (!engine::Runtime::CurrentOrNull()) return;
  // Set before PlayShow, where PickStory consumes it. If the show stops before picking, the
  // request waits for the next one.
  _previewKind = kind;
  OnLoadingProgress(0.0f);
  PlayShow();
}

void LoadingLogoStoryMotion::PreviewHide() {
  if (!engine::Runtime::CurrentOrNull()) return;
  OnLoadingProgress(1.0f);
  // PlayHide returns at once without an active story, so one is started first.
  if (!_storyActive) PlayShow();
  PlayHide();
}

void LoadingLogoStoryMotion::PreviewResetSeen() {
  if (seenPrefsKey.empty()) return;
  for (LoadingStoryKind k : LoadingStoryFactory::AllKinds)
    if (const std::optional<std::string> key = SeenKey(k)) engine::StoredPreferences::DeleteKey(*key);
  // The boot count goes too, so the next pick starts again from index 0.
  engine::StoredPreferences::DeleteKey(seenPrefsKey + ".Boot");
}
