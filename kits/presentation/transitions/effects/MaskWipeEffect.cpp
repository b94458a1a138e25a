/*
 * Drives a transition overlay by writing shader properties onto cached materials. Prepare has to
 * come first: it sets the colour and tuning values and hands the material and texture to the
 * overlay. Apply then writes only what changes with progress, and Cleanup undoes any change to the
 * overlay's rect. Effects that use the same shader share one material, so a value written by one
 * play stays there until a later Prepare overwrites it.
 */
#include "kits/presentation/transitions/effects/MaskWipeEffect.h"

#include <algorithm>

#include "engine/devices/Screen.h"
#include "engine/ui/UiRect.h"
#include "kits/presentation/transitions/TransitionOverlay.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"

namespace CoreModules::TransitionSystem::Effects {

// Writes all three outputs on every path, the false one included, so a caller may pass
// uninitialised variables. False means the type is not drawn by the mask shader and needs another
// effect.
bool MaskWipeCatalog::TryDescribe(TransitionType type, MaskKind& kind, bool& fade, TransformMode& transform) {
  fade = false;
  transform = TransformMode::None;
  switch (type) {
    case TransitionType::Fade: kind = MaskKind::Linear; fade = true; return true;
    case TransitionType::Wipe: kind = MaskKind::Linear; return true;
    case TransitionType::DiagonalWipe: kind = MaskKind::Diagonal; return true;
    case TransitionType::Iris: kind = MaskKind::Radial; return true;
    case TransitionType::Radial: kind = MaskKind::Angular; return true;
    case TransitionType::Diamond: kind = MaskKind::Diamond; return true;
    case TransitionType::CustomGradient: kind = MaskKind::Linear; return true;
    // Slide and Zoom ask for a fade as well as a transform. Prepare then gives them the white
    // texture, so the kind listed for them never builds a mask.
    case TransitionType::Slide: kind = MaskKind::Linear; fade = true; transform = TransformMode::Slide; return true;
    case TransitionType::Zoom: kind = MaskKind::Radial; fade = true; transform = TransformMode::Zoom; return true;
    case TransitionType::RectangleWipe: kind = MaskKind::Rectangle; return true;
    case TransitionType::RectangleGrid: kind = MaskKind::Grid; return true;
    case TransitionType::DiagonalGrid: kind = MaskKind::DiagonalGrid; return true;
    case TransitionType::DoubleWipe: kind = MaskKind::DoubleWipe; return true;
    case TransitionType::CurtainVertical: kind = MaskKind::CurtainVertical; return true;
    case TransitionType::CurtainHorizontal: kind = MaskKind::CurtainHorizontal; return true;
    case TransitionType::Brush: kind = MaskKind::Brush; return true;
    case TransitionType::PaintSplash: kind = MaskKind::Splash; return true;
    case TransitionType::Noise: kind = MaskKind::Noise; return true;
    default: kind = MaskKind::Linear; return false;
  }
}

void MaskWipeEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& material = TransitionMaterials::MaskWipe();
  const bool plain = fade_ || transform_ != TransformMode::None;
  // Written even when false, because the shared material may still carry the keyword from an
  // earlier fade, slide or zoom.
  TransitionProps::SetKeyword(material.get(), TransitionProps::FadeKeyword, plain);
  std::shared_ptr<engine::Texture> texture;
  // A custom gradient without a mask in the request falls through to the generated linear one,
  // since its catalog entry sets neither fade nor transform.
  if (type_ == TransitionType::CustomGradient && request.CustomMask) {
    texture = request.CustomMask;
  } else if (!plain) {
    texture = MaskFactory::Get(kind_, request.Direction, MaskFactory::ScreenAspect(), MaskFactory::DefaultResolution);
  } else {
    texture = TransitionOverlay::WhiteTexture();
  }
  material->SetColor(TransitionProps::Color, request.Color);
  material->SetFloat(TransitionProps::Softness, request.Softness);
  material->SetFloat(TransitionProps::Invert, request.Invert ? 1.0f : 0.0f);
  overlay.SetMaterial(material);
  overlay.SetTexture(texture);
}

// A wipe or fade moves only the shader's progress. Slide and Zoom hold that at full and move the
// overlay's rect instead, which is why Cleanup has to reset it.
void MaskWipeEffect::Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) {
  const auto& material = TransitionMaterials::MaskWipe();
  if (transform_ == TransformMode::None) {
    material->SetFloat(TransitionProps::Progress, progress);
    return;
  }
  material->SetFloat(TransitionProps::Progress, 1.0f);
  engine::UiRect* rect = overlay.Rect();
  if (!rect) return;
  if (transform_ == TransformMode::Zoom) {
    // The clamp keeps the scale between 0 and 1.05 whatever progress comes in: 0.5 gives 0.525,
    // and full progress ends 5 percent larger than the rect's normal size.
    const float s = 1.05f * std::clamp(progress, 0.0f, 1.0f);
    rect->SetLocalScale({s, s, 1});
    return;
  }
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // The share of the way still to go; the rect arrives at zero offset when progress is 1. With
  // progress 0.25 on a 1080 by 1920 screen it is 0.75, so the default direction gives x = -810,
  // Right gives x = 810 and Up gives y = 1440.
  const float rest = 1 - progress;
  engine::Vector2 position(-rest * w, 0);
  switch (request.Direction) {
    case Direction::Right: position = {rest * w, 0}; break;
    case Direction::Up: position = {0, rest * h}; break;
    case Direction::Down: position = {0, -rest * h}; break;
    default: break;
  }
  rect->SetAnchoredPosition(position);
}

void MaskWipeEffect::Cleanup(TransitionOverlay& overlay) { overlay.ResetRect(); }

void PixelateEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::Pixelate();
  m->SetColor(TransitionProps::Color, request.Color);
  m->SetFloat(TransitionProps::Blocks, std::max(blocks_, 2.0f));
  overlay.SetMaterial(m);
  overlay.SetTexture(TransitionOverlay::WhiteTexture());
}
void PixelateEffect::Apply(TransitionOverlay&, float progress, const TransitionRequest&) {
  TransitionMaterials::Pixelate()->SetFloat(TransitionProps::Progress, progress);
}

void DissolveEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::Dissolve();
  m->SetColor(TransitionProps::Color, request.Color);
  m->SetColor(TransitionProps::EdgeColor, edgeColor_);
  // Floors for the constructor's values: the noise scale never drops below 1, and a negative edge
  // width counts as 0.
  m->SetFloat(TransitionProps::NoiseScale, std::max(noiseScale_, 1.0f));
  m->SetFloat(TransitionProps::EdgeWidth, std::max(edgeWidth_, 0.0f));
  overlay.SetMaterial(m);
  overlay.SetTexture(TransitionOverlay::WhiteTexture());
}
void DissolveEffect::Apply(TransitionOverlay&, float progress, const TransitionRequest&) {
  TransitionMaterials::Dissolve()->SetFloat(TransitionProps::Progress, progress);
}

void BlindsEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::Blinds();
  m->SetColor(TransitionProps::Color, request.Color);
  m->SetFloat(TransitionProps::Count, std::max(count_, 1.0f));
  // The shader takes the flag as a number, 1 for vertical and 0 otherwise.
  m->SetFloat(TransitionProps::Vertical, vertical_ ? 1.0f : 0.0f);
  overlay.SetMaterial(m);
  overlay.SetTexture(TransitionOverlay::WhiteTexture());
}
void BlindsEffect::Apply(TransitionOverlay&, float progress, const TransitionRequest&) {
  TransitionMaterials::Blinds()->SetFloat(TransitionProps::Progress, progress);
}

}  // namespace CoreModules::TransitionSystem::Effects
