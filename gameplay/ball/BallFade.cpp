/*
 * Fades a ball out through tint, material and scale, and puts its authored look back afterwards.
 * BallDissolve passes one presence value, 1 for fully there and 0 for gone, to BallFade for
 * opacity and to BallShrinkFade for size. BallFade captures colours and materials at construction,
 * in lists that share one index per tracked renderer. Reset has to run before the ball is used
 * again, or it keeps its faded look.
 */
#include "gameplay/ball/BallFade.h"

#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "gameplay/ball/BallFadeMaterials.h"

namespace Quorvel::Gameplay {

// The order is a priority: the constructor takes the first of these properties that the material
// has.
std::span<const int> BallFade::TintProperties() {
  static const std::array<int, 3> ids{engine::PropertyToId("_BaseColor"), engine::PropertyToId("_Color"),
                                      engine::PropertyToId("_TintColor")};
  return ids;
}

BallFade::BallFade(std::span<engine::Renderer* const> renderers) {
  for (engine::Renderer* renderer : renderers) {
    if (!renderer) continue;
    const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
    if (!material) continue;
    int property = 0;
    bool found = false;
    for (int id : TintProperties()) {
      if (material->HasProperty(id)) {
        property = id;
        found = true;
        break;
      }
    }
    // A renderer without a tint property is left out of every list, so neither the tint nor the
    // material swap touches it.
    if (!found) continue;
    _renderers.push_back(engine::HandleOf(*renderer));
    _properties.push_back(property);
    _authoredColors.push_back(material->GetColor(property));
    _authoredMaterials.push_back(renderer->SharedMaterials());
    _fadeMaterials.push_back(BuildFadeSet(renderer->SharedMaterials()));
    // The first fade of a pooled ball comes in play, whenever its turn is: the lists it fills
    // get their room now, so that fade allocates nothing.
    _block.SetColor(property, _authoredColors.back());
    _block.Clear();
    // Setting and clearing once makes the renderer's own override storage ready too. A renderer
    // that already has overrides is skipped, since the clear would wipe them.
    if (!renderer->HasPropertyOverrides()) {
      renderer->EditPropertyOverrides().SetColor(property, _authoredColors.back());
      renderer->ClearPropertyOverrides();
    }
  }
}

// Returns null when no slot has a variant of its own, which tells SwapMaterials to leave that
// renderer alone. If just the second of three materials has one, the whole set is copied and that
// slot replaced, so slot order is kept.
std::shared_ptr<BallFade::MaterialSet> BallFade::BuildFadeSet(const MaterialSet& authored) {
  std::shared_ptr<MaterialSet> copy;
  for (std::size_t i = 0; i < authored.size(); ++i) {
    std::shared_ptr<engine::Material> variant = BallFadeMaterials::GetDissolveVariant(authored[i]);
    if (!variant || variant == authored[i]) continue;
    if (!copy) copy = std::make_shared<MaterialSet>(authored);
    (*copy)[i] = std::move(variant);
  }
  return copy;
}

bool BallFade::Tracks(const engine::Renderer* renderer) const {
  for (const auto& tracked : _renderers) {
    if (renderer && tracked.Get() == renderer) return true;
  }
  return false;
}

// One material that cannot dissolve makes the whole renderer fail. A null or untracked renderer
// gives false as well.
bool BallFade::CanDissolve(const engine::Renderer* renderer) const {
  for (std::size_t i = 0; i < _renderers.size(); ++i) {
    if (!renderer || _renderers[i].Get() != renderer) continue;
    const MaterialSet& set = _fadeMaterials[i] ? *_fadeMaterials[i] : _authoredMaterials[i];
    for (const auto& material : set) {
      if (!BallFadeMaterials::CanDissolve(material.get())) return false;
    }
    return true;
  }
  return false;
}

void BallFade::Apply(float opacity) {
  opacity = engine::Clamp01(opacity);
  // The comparison is with the last opacity applied, not the last requested, so small steps add up
  // until they show: after 0.5, 0.497 is skipped and 0.495 goes through.
  if (_applied && std::fabs(opacity - _lastOpacity) < 0.004f) return;
  _lastOpacity = opacity;
  _applied = true;
  if (!_swapped) SwapMaterials(true);
  for (std::size_t i = 0; i < _renderers.size(); ++i) {
    engine::Renderer* renderer = _renderers[i].Get();
    if (!renderer) continue;
    engine::Color color = _authoredColors[i];
    // Scales the authored alpha, so a material at 0.5 shows 0.25 at half opacity.
    color.a *= opacity;
    // One block serves all renderers, and their tint properties can differ; without the clear, one
    // renderer's colour would carry over to the next.
    _block.Clear();
    _block.SetColor(_properties[i], color);
    renderer->SetPropertyOverrides(_block);
  }
}

void BallFade::SwapMaterials(bool toFade) {
  _swapped = toFade;
  for (std::size_t i = 0; i < _renderers.size(); ++i) {
    engine::Renderer* renderer = _renderers[i].Get();
    if (!renderer || !_fadeMaterials[i]) continue;
    const MaterialSet& set = toFade ? *_fadeMaterials[i] : _authoredMaterials[i];
    // One slot is swapped in place, so a fade allocates nothing.
    if (set.size() == 1 && renderer->SharedMaterials().size() == 1) {
      renderer->SetSharedMaterial(set.front());
    } else {
      renderer->SetSharedMaterials(set);
    }
  }
}

// Does nothing unless Apply has run, so overrides set by other code survive a reset without a
// fade.
void BallFade::Reset() {
  if (!_applied) return;
  _applied = false;
  _lastOpacity = 1.0f;
  if (_swapped) SwapMaterials(false);
  for (const auto& handle : _renderers) {
    if (engine::Renderer* renderer = handle.Get()) renderer->ClearPropertyOverrides();
  }
}

void BallShrinkFade::Apply(float presence) {
  engine::Transform* target = _target.Get();
  if (!target || EndScale >= 0.999f) return;
  const float u = 1.0f - engine::Clamp01(presence);
  const float factor = 1.0f - u * u * (1.0f - EndScale);
  target->SetLocalScale(_baseScale * factor);
  _applied = true;
}

void BallShrinkFade::Reset() {
  if (!_applied) return;
  _applied = false;
  if (engine::Transform* target = _target.Get()) target->SetLocalScale(_baseScale);
}

// Squaring makes opacity fall ahead of size: at presence 0.5 the tint gets 0.25. Either part may
// be absent.
void BallDissolve::Apply(float presence) {
  if (_tint) _tint->Apply(presence * presence);
  if (_shrink) _shrink->Apply(presence);
}

void BallDissolve::Reset() {
  if (_tint) _tint->Reset();
  if (_shrink) _shrink->Reset();
}

}  // namespace Quorvel::Gameplay
