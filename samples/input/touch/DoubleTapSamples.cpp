/*
 * Runs three animated reactions to a double-tap handler on the same object: a card that zooms to
 * the middle of the screen, a gem that blows up together with its neighbours, and a heart that
 * toggles a like. Each component subscribes in OnCreate and unsubscribes in OnDestroy, and keeps
 * its current sequence in a member so the next one can stop it first. State flags flip before the
 * animation starts, so a call arriving halfway sees the new state. Completion callbacks hold
 * handles instead of raw pointers, because the object may be gone by the time they run.
 */
#include "samples/input/touch/DoubleTapSamples.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/touch/TouchSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

// ---- DoubleTapCardZoom ----

void DoubleTapCardZoom::OnCreate() {
  // Every component here is optional: a missing one leaves its handle empty, and the code using it
  // is skipped.
  if (auto* h = GetComponent<UI::UIDoubleTapHandler>()) _handler = engine::HandleOf(*h);
  if (auto* g = GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*g);
  if (auto* img = GetComponent<engine::UiImage>()) _cardImage = engine::HandleOf(*img);
  engine::UiRect::ForceUpdate();  // the laid-out place, not the one before layout
  _originalPosition = Transform().position();
  _originalScale = Transform().localScale();
  // Adds a source of its own even if the object already has one, so switching off play-on-awake
  // touches no other sound.
  engine::AudioSource& s = Owner().AddComponent<engine::AudioSource>();
  s.SetPlayOnAwake(false);
  _audioSource = engine::HandleOf(s);
  if (UI::UIDoubleTapHandler* h = _handler.Get()) h->Events.OnDoubleTap += engine::Action<>(this, &DoubleTapCardZoom::OnDoubleTap);
  if (engine::Object* panel = _detailPanel.Get()) panel->SetActive(false);
}

void DoubleTapCardZoom::OnDestroy() {
  Samples::Touch::StopTween(_sequence);
  // Removal has to name the same object and method as the subscription did.
  if (UI::UIDoubleTapHandler* h = _handler.Get()) h->Events.OnDoubleTap -= engine::Action<>(this, &DoubleTapCardZoom::OnDoubleTap);
}

// Changes the card only. The enlarged picture copies its sprite in ZoomIn, so a card already
// zoomed shows the new one the next time it opens.
void DoubleTapCardZoom::SetCardData(const std::string& cardSprite, const std::string& description) {
  if (engine::UiImage* img = _cardImage.Get()) img->sprite = cardSprite;
  if (engine::UiText* t = _descriptionText.Get()) t->text = description;
}

void DoubleTapCardZoom::OnDoubleTap() {
  if (_isZoomed) {
    ZoomOut();
  } else {
    ZoomIn();
  }
}

void DoubleTapCardZoom::ZoomIn() {
  _isZoomed = true;
  Block(true);
  engine::Object* panel = _detailPanel.Get();
  if (panel) panel->SetActive(true);
  if (engine::UiImage* detail = _detailCardImage.Get())
    if (engine::UiImage* card = _cardImage.Get()) detail->sprite = card->sprite;
  // Two sequences running at once would both write the card's scale and position.
  Samples::Touch::StopTween(_sequence);
  engine::Transform& t = Transform();
  // Screen pixels used directly as a position: 1280 by 720 gives (640, 360).
  const engine::Vector3 centre{static_cast<float>(engine::Screen::Width()) / 2.0f,
                               static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f};
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Then(engine::Tweens::ScaleTo(t, _originalScale * _zoomScale, _zoomDuration).WithEase(engine::Ease::OutBack));
  // With runs the move alongside the scaling, where Then would make it wait for the scaling to
  // end.
  seq.With(engine::Tweens::Move(t, centre, _zoomDuration).WithEase(engine::Ease::OutQuad));
  if (panel)
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) {
      // Starts from clear on every opening, as the previous one left the group at full alpha.
      group->alpha = 0.0f;
      seq.With(engine::UiTweens::Fade(*group, 1.0f, _zoomDuration).WithEase(engine::Ease::Linear));
    }
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<DoubleTapCardZoom>()] {
    if (DoubleTapCardZoom* z = h.Get()) z->_sequence->Reset();
  });
  _sequence = seq;
  Samples::PlaySound(_audioSource, _zoomInSound);
}

void DoubleTapCardZoom::ZoomOut() {
  _isZoomed = false;
  Block(false);
  Samples::Touch::StopTween(_sequence);
  engine::Transform& t = Transform();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  // Aims at the scale and position stored in OnCreate and not at values read now, so a zoom cut
  // short cannot shift the card's resting place.
  seq.Then(engine::Tweens::ScaleTo(t, _originalScale, _zoomDuration).WithEase(engine::Ease::InBack));
  seq.With(engine::Tweens::Move(t, _originalPosition, _zoomDuration).WithEase(engine::Ease::InQuad));
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<DoubleTapCardZoom>()] {
    DoubleTapCardZoom* z = h.Get();
    if (!z) return;
    // Hidden in the callback, so the panel stays up until the card is back in its place.
    if (engine::Object* panel = z->_detailPanel.Get()) panel->SetActive(false);
    z->_sequence->Reset();
  });
  _sequence = seq;
  Samples::PlaySound(_audioSource, _zoomOutSound);
}

void DoubleTapCardZoom::Block(bool block) {
  if (block) {
    if (engine::UiCanvas* nearest = engine::UiCanvas::Nearest(Owner()))
      if (auto* raycaster = nearest->GetComponent<engine::UiCanvasRaycaster>()) {
        raycaster->SetEnabled(false);
        _blockedRaycaster = engine::HandleOf(*raycaster);
      }
  } else if (engine::UiCanvasRaycaster* raycaster = _blockedRaycaster.Get()) {
    // The canvas added below is now the nearest one; switch back the one that was switched off.
    raycaster->SetEnabled(true);
    // Forgotten once restored, so a further Block(false) leaves that raycaster alone.
    _blockedRaycaster = {};
  }
  // The card's own canvas is created on first use and kept afterwards; later calls only change its
  // sorting.
  engine::UiCanvas* own = GetComponent<engine::UiCanvas>();
  if (!own) own = &Owner().AddComponent<engine::UiCanvas>();
  // While zoomed, the card sorts by its own order of 999, above canvases with a lower one.
  // Afterwards the override is off and it sorts with its parent again.
  own->overrideSorting = block;
  own->sortingOrder = block ? 999 : 0;
}

void DoubleTapCardZoom::OnUpdate() {
  // A key press needs no raycaster, so this way out works whatever Block has switched off.
  if (_isZoomed && engine::Input::KeyDown(engine::Key::Escape)) ZoomOut();
}

// ---- DoubleTapGemExplosion ----

void DoubleTapGemExplosion::OnCreate() {
  if (auto* h = GetComponent<UI::UIDoubleTapHandler>()) _handler = engine::HandleOf(*h);
  if (auto* img = GetComponent<engine::UiImage>()) {
    _gemImage = engine::HandleOf(*img);
    _originalSprite = img->sprite;
  }
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  // Created when missing, because the charge effect fades the gem through it.
  if (!group) group = &Owner().AddComponent<engine::CanvasGroup>();
  _canvasGroup = engine::HandleOf(*group);
  engine::UiRect::ForceUpdate();
  // Local, so the gem returns to its place within the parent even if the parent has moved.
  _originalLocalPosition = Transform().localPosition();
  if (UI::UIDoubleTapHandler* h = _handler.Get()) {
    h->Events.OnFirstTap += engine::Action<>(this, &DoubleTapGemExplosion::OnCharge);
    h->Events.OnDoubleTap += engine::Action<>(this, &DoubleTapGemExplosion::OnExplode);
  }
}

void DoubleTapGemExplosion::OnDestroy() {
  Samples::Touch::StopTween(_sequence);
  // Catches the shrinking tween from ScaleDownAndDestroy, which runs on this transform and is not
  // kept in _sequence.
  engine::Tweens::Kill(&Transform());
  if (UI::UIDoubleTapHandler* h = _handler.Get()) {
    h->Events.OnFirstTap -= engine::Action<>(this, &DoubleTapGemExplosion::OnCharge);
    h->Events.OnDoubleTap -= engine::Action<>(this, &DoubleTapGemExplosion::OnExplode);
  }
}

void DoubleTapGemExplosion::PlayAtGem(const std::shared_ptr<engine::AudioClip>& clip) {
  Samples::Touch::PlayClipAt(clip, Transform().position());
}

void DoubleTapGemExplosion::OnCharge() {
  if (!_canExplode || _isExploding) return;
  PlayAtGem(_chargeSound);
  Samples::Touch::StopTween(_sequence);
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  const float a = group->alpha;
  engine::Sequence seq = engine::Tweens::MakeSequence();
  // From full alpha the gem dips to 0.5 in 0.3 seconds and comes back in another 0.3.
  seq.Then(engine::UiTweens::Fade(*group, 0.5f, 0.3f).WithEase(engine::Ease::Linear));
  seq.Then(engine::UiTweens::Fade(*group, a, 0.3f).WithEase(engine::Ease::Linear));
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<DoubleTapGemExplosion>()] {
    if (DoubleTapGemExplosion* g = h.Get()) g->_sequence->Reset();
  });
  _sequence = seq;
}

void DoubleTapGemExplosion::OnExplode() {
  if (!_canExplode || _isExploding) return;
  // Set before the shake starts: from here on further taps, and a DestroyGem from a neighbour's
  // blast, return at once.
  _isExploding = true;
  Samples::Touch::StopTween(_sequence);
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Then(engine::Tweens::ShakePosition(Transform(), _shakeDuration, engine::Vector3::one() * _shakeIntensity, 20, 90.0f,
                                         false, true));
  seq.BindTo(*this);
  seq.WhenCompleted([h = HandleAs<DoubleTapGemExplosion>()] {
    DoubleTapGemExplosion* g = h.Get();
    if (!g) return;
    // Back to the exact resting place before Explosion runs, since the blast circle, the shockwave
    // and the sound all start from the gem's position.
    g->Transform().SetLocalPosition(g->_originalLocalPosition);
    g->_sequence->Reset();
    g->Explosion();
  });
  _sequence = seq;
}

void DoubleTapGemExplosion::Explosion() {
  // The flash picture is optional; with no name set the gem keeps its own.
  if (engine::UiImage* img = _gemImage.Get(); img && !_flashSprite.empty()) img->sprite = _flashSprite;
  if (engine::ParticleSystem* fx = _explosionParticles.Get()) {
    // Detached with its world place kept, so the particles neither shrink with the gem nor vanish
    // with it 0.3 seconds later. They get 3 seconds of their own instead.
    fx->Transform().SetParent(nullptr, true);
    Samples::PlayParticles(_explosionParticles);
    engine::Object::Destroy(fx->Owner(), 3.0f);
  }
  if (engine::Object* wave = _shockwavePrefab.Get()) {
    engine::Object& copy = engine::Object::Instantiate(*wave, Transform().position(), engine::Quaternion::identity());
    engine::Object::Destroy(copy, 2.0f);
  }
  PlayAtGem(_explosionSound);
  if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull()) {
    // Room for 64 colliders, which is the most one blast can take in.
    std::array<engine::Collider2D*, 64> hits{};
    const engine::Vector3 p = Transform().position();
    // The radius is set in hundreds of world units: 2 reaches 200.
    const int n = world->OverlapCircle({p.x, p.y}, static_cast<float>(_explosionRadius) * 100.0f, hits);
    // Gathered first and destroyed in a second loop, so the hit list is finished with before any
    // gem changes. A gem with two colliders is listed twice, and its second DestroyGem returns
    // early.
    std::vector<engine::Handle<DoubleTapGemExplosion>> neighbours;
    for (int i = 0; i < n; ++i) {
      engine::Object& o = hits[static_cast<std::size_t>(i)]->Owner();
      // The gem's own collider lies inside the circle as well.
      if (&o == &Owner()) continue;
      if (auto* gem = o.GetComponent<DoubleTapGemExplosion>()) neighbours.push_back(engine::HandleOf(*gem));
    }
    for (const auto& gem : neighbours)
      if (DoubleTapGemExplosion* g = gem.Get()) g->DestroyGem();
  }
  AddScore();
  Samples::Note("GemExploded", 0.0, Owner().Name());
  ScaleDownAndDestroy(0.3f);
}

// What a neighbour's blast does to a gem: it shrinks and scores but never calls Explosion, so
// blasts do not chain. _canExplode is not asked, so a gem that cannot be set off by tapping can
// still be removed this way.
void DoubleTapGemExplosion::DestroyGem() {
  if (_isExploding) return;
  _isExploding = true;
  Samples::Note("GemDestroyed", 0.0, Owner().Name());
  ScaleDownAndDestroy(0.2f);
  AddScore();
}

void DoubleTapGemExplosion::ScaleDownAndDestroy(float duration) {
  engine::Handle<engine::Object> self = Owner().GetHandle();
  engine::Tweens::ScaleTo(Transform(), 0.0f, duration).WithEase(engine::Ease::InBack).WhenCompleted([self] {
    // Destroyed only once the shrinking has finished, and looked up by handle because something
    // else may have removed it in the meantime.
    if (engine::Object* o = self.Get()) engine::Object::Destroy(*o);
  });
}

// ---- DoubleTapLikeButton ----

void DoubleTapLikeButton::OnCreate() {
  if (auto* h = GetComponent<UI::UIDoubleTapHandler>()) _handler = engine::HandleOf(*h);
  // The resting size, read before any animation has touched it; both animations end on it.
  if (engine::UiImage* heart = _heartIcon.Get()) _heartScale = heart->Transform().localScale();
  if (UI::UIDoubleTapHandler* h = _handler.Get()) h->Events.OnDoubleTap += engine::Action<>(this, &DoubleTapLikeButton::OnDoubleTap);
}

void DoubleTapLikeButton::OnDestroy() {
  Samples::Touch::StopTween(_tween);
  if (UI::UIDoubleTapHandler* h = _handler.Get()) h->Events.OnDoubleTap -= engine::Action<>(this, &DoubleTapLikeButton::OnDoubleTap);
}

// Sets the state without animation, particles or vibration. The count is taken as given, so it
// should already include the user's own like when isLiked is true.
void DoubleTapLikeButton::SetLikeCount(int count, bool isLiked) {
  _likeCount = count;
  _isLiked = isLiked;
  Refresh();
}

void DoubleTapLikeButton::TriggerHaptic() { UI::DeviceVibration::Vibrate(); }

// After SetLikeCount(10, true) a double tap shows 9, and the next one 10 again. Particles and
// vibration belong to liking alone.
void DoubleTapLikeButton::OnDoubleTap() {
  if (_isLiked) {
    _isLiked = false;
    --_likeCount;
    Animate(false);
  } else {
    _isLiked = true;
    ++_likeCount;
    Animate(true);
    Samples::PlayParticles(_likeParticles);
    if (_enableHaptics) TriggerHaptic();
  }
  // Comes after both branches, so the number and colour are right at once, without waiting for the
  // animation.
  Refresh();
}

void DoubleTapLikeButton::Refresh() {
  if (engine::UiImage* heart = _heartIcon.Get()) heart->color = _isLiked ? _likedColor : _notLikedColor;
  if (engine::UiText* t = _likeCountText.Get()) t->text = std::to_string(_likeCount);
}

void DoubleTapLikeButton::Animate(bool like) {
  Samples::Touch::StopTween(_tween);
  engine::UiImage* heart = _heartIcon.Get();
  if (!heart) return;
  engine::Transform& t = heart->Transform();
  // Two halves, out and back: a duration of 0.4 gives 0.2 seconds each way.
  const float half = _animationDuration / 2.0f;
  engine::Sequence seq = engine::Tweens::MakeSequence();
  if (like) {
    // An interrupted animation may have left the heart at any size, so the pop starts again from
    // the resting one. The unlike branch shrinks from wherever the heart is.
    t.SetLocalScale(_heartScale);
    seq.Then(engine::Tweens::ScaleTo(t, _heartScale * _popScale, half).WithEase(engine::Ease::OutBack));
    seq.Then(engine::Tweens::ScaleTo(t, _heartScale, half).WithEase(engine::Ease::InBack));
  } else {
    seq.Then(engine::Tweens::ScaleTo(t, _heartScale * 0.8f, half).WithEase(engine::Ease::InBack));
    seq.Then(engine::Tweens::ScaleTo(t, _heartScale, half).WithEase(engine::Ease::OutBack));
  }
  seq.BindTo(*this);
  _tween = seq;
}

}  // namespace CoreModules::InputManagerSystem::Examples
