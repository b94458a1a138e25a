/*
 * Turns frame statistics into overlay text and animates colour, hitch flash and reveal. Push sets
 * the text and the target colour when new statistics arrive, and Tick moves the visible values
 * towards their targets by elapsed time. ResetFeel restarts the animation, after which the first
 * Tick takes the target colour at once instead of gliding from an old one.
 */
#include "ui/framework/fps/FpsOverlayPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace Ultil::Fps {

void FpsOverlayPresenter::AppendOneDecimal(std::string& out, float value) {
  if (value < 0) out += '-';
  const float a = std::fabs(value);
  const float whole = std::trunc(a);
  // The clamp keeps tenths to one digit without carrying: 9.97 is written as 9.9, not 10.0.
  const int tenths = std::clamp(engine::RoundToInt((a - whole) * 10.0f), 0, 9);
  out += std::to_string(static_cast<long long>(whole));
  out += '.';
  out += static_cast<char>('0' + tenths);
}

std::string FpsOverlayPresenter::Compose(const FpsStats& stats, const FpsOverlaySettings& settings) {
  std::string s = "FPS  " + std::to_string(stats.Fps);
  if (settings.ShowFrameTimeMs()) {
    s += "  (";
    AppendOneDecimal(s, stats.FrameMs);
    s += " ms)";
  }
  if (settings.ShowMinMax()) s += "\nLo " + std::to_string(stats.MinFps) + "  Hi " + std::to_string(stats.MaxFps);
  return s;
}

// Blends in two ranges that meet at the warning rate. With 55 good and 30 warning, 15 fps is
// halfway from bad to warn and 35 fps is 5/25 = 0.2 of the way from warn to good.
engine::Color FpsOverlayPresenter::TargetColor(int fps, const FpsOverlaySettings& settings) {
  const int good = std::max(1, settings._goodFps);
  const int warn = std::max(1, std::min(settings._warningFps, settings._goodFps));
  if (fps >= good) return ColorGood;
  if (fps < warn) return engine::Lerp(ColorBad, ColorWarn, engine::Clamp01(static_cast<float>(fps) / static_cast<float>(warn)));
  const float t = warn == good ? 0.0f : engine::InverseLerp(static_cast<float>(warn), static_cast<float>(good), static_cast<float>(fps));
  return engine::Lerp(ColorWarn, ColorGood, t);
}

void FpsOverlayPresenter::Push(const FpsStats& stats, const FpsOverlaySettings& settings) {
  _sb = Compose(stats, settings);
  _text = _sb;
  _targetColor = TargetColor(stats.Fps, settings);
  if (settings.HitchFlash() && stats.WorstFrameMs > settings.HitchMs()) _flash = 1.0f;
}

// Sets colour and reveal directly, so sample text shows in full without a Tick.
void FpsOverlayPresenter::PushPreview(const FpsOverlaySettings& settings) {
  const FpsStats preview{60, 16.7f, 48, 61, 18.0f};
  _sb = Compose(preview, settings);
  _text = _sb;
  _targetColor = TargetColor(60, settings);
  _color = _targetColor;
  Reveal = 1.0f;
}

void FpsOverlayPresenter::ResetFeel(bool visible) {
  _flash = 0;
  _colorPrimed = false;
  _fade = visible ? 1.0f : 0.0f;
  Reveal = _fade;
}

void FpsOverlayPresenter::Tick(float dt, bool wantVisible, const FpsOverlaySettings& settings) {
  const float goal = wantVisible ? 1.0f : 0.0f;
  const float fadeDuration = settings.FadeDuration();
  _fade = fadeDuration <= 0.0001f ? goal : engine::MoveTowards(_fade, goal, dt / fadeDuration);
  // Cubic ease-out over the linear fade: a fade of 0.5 already reveals 0.875.
  const float f = 1.0f - engine::Clamp01(_fade);
  Reveal = 1.0f - f * f * f;
  if (_flash > 0) _flash = std::max(0.0f, _flash - dt / FlashDecaySeconds);
  if (!_colorPrimed) {
    _colorPrimed = true;
    _color = _targetColor;
  } else {
    // Exponential smoothing makes the glide nearly independent of frame rate; at speed 6 a 1/60 s
    // step covers about 9.5% of the remaining distance.
    const float k = engine::Clamp01(1.0f - std::exp(-std::max(0.01f, settings.ColorLerpSpeed()) * std::max(0.0f, dt)));
    _color = engine::Lerp(_color, _targetColor, k);
  }
}

}  // namespace Ultil::Fps
