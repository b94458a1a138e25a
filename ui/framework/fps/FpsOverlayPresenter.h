#pragma once
// The overlay's text and feel: the composed lines, the text colour gliding green -> yellow ->
// red with the rate, the hitch flash, and the fade that drives the reveal.

#include <string>

#include "engine/math/Color.h"
#include "ui/framework/fps/FpsOverlaySettings.h"
#include "ui/framework/fps/FpsSampler.h"

namespace Ultil::Fps {

class FpsOverlayPresenter {
 public:
  static constexpr float FlashDecaySeconds = 0.35f;
  static inline const engine::Color ColorGood{0.16f, 0.94f, 0.32f, 1.0f};
  static inline const engine::Color ColorWarn{1.0f, 0.84f, 0.1f, 1.0f};
  static inline const engine::Color ColorBad{1.0f, 0.26f, 0.24f, 1.0f};

  FpsOverlayPresenter() { _sb.reserve(96); }

  const std::string& Text() const { return _text; }
  engine::Color Color() const { return _color; }
  float Flash() const { return _flash; }
  float Reveal = 0.0f;
  bool IsHidden() const { return Reveal <= 0.001f; }

  void Tick(float dt, bool wantVisible, const FpsOverlaySettings& settings);
  void Push(const FpsStats& stats, const FpsOverlaySettings& settings);
  void PushPreview(const FpsOverlaySettings& settings);
  void ResetFeel(bool visible);

  static std::string Compose(const FpsStats& stats, const FpsOverlaySettings& settings);
  static engine::Color TargetColor(int fps, const FpsOverlaySettings& settings);
  static void AppendOneDecimal(std::string& out, float value);

 private:
  std::string _sb;
  std::string _text;
  float _fade = 0;
  float _flash = 0;
  engine::Color _color = ColorGood;
  engine::Color _targetColor = ColorGood;
  bool _colorPrimed = false;
};

}  // namespace Ultil::Fps
