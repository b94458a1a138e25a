#pragma once
// Five samples on the multi-finger tap component: a message with the finger count, a
// four-finger accessibility switch, two- and three-finger jumps, an effect under each finger,
// and a three-finger screenshot.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiTapInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// Listens to the scene's multi-tap component exactly while enabled.
class MultiTapSampleBase : public engine::Component {
 public:
  engine::Handle<MultiTapInput> _multiTapInput;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnTap(int /*fingers*/) {}
  virtual void OnTapWithPositions(int /*fingers*/, const std::vector<engine::Vector2>& /*positions*/) {}

 private:
  engine::Fresh<std::vector<engine::Subscription>> _subs;
};

class BasicMultiTapExample : public MultiTapSampleBase {
 public:
  engine::Handle<engine::UiText> _infoText;

 protected:
  void OnStart() override;
  void OnTap(int fingers) override;

 private:
  void ShowReady();
};

class AccessibilityToggle : public MultiTapSampleBase {
 public:
  engine::Handle<engine::Object> _highContrastOverlay;
  engine::Handle<engine::UiText> _statusText;
  bool IsOn() const { return _isEnabled; }

 protected:
  void OnTap(int fingers) override;

 private:
  bool _isEnabled = false;
};

class ActionGameJump : public MultiTapSampleBase {
 public:
  engine::Handle<engine::RigidBody> _playerRb;
  float _jumpForce = 5.0f;
  float _superJumpForce = 10.0f;
  engine::Handle<engine::ParticleSystem> _jumpEffect, _superJumpEffect;

 protected:
  void OnTap(int fingers) override;
};

class MultiTapVisualizer : public MultiTapSampleBase {
 public:
  engine::Handle<engine::Object> _tapEffectTemplate;
  engine::Handle<engine::UiCanvas> _canvas;

 protected:
  void OnTapWithPositions(int fingers, const std::vector<engine::Vector2>& positions) override;
};

class ScreenshotController : public MultiTapSampleBase {
 public:
  engine::Handle<engine::UiCanvas> _flashCanvas;
  engine::Handle<engine::AudioSource> _shutterSound;
  // The local clock (100 ns ticks) the file name is stamped with; the wall clock when empty.
  std::function<std::int64_t()> _localTicks;

  static constexpr const char* kFolder = "Screenshots";
  // The file name of the last capture (inside kFolder), empty before the first.
  const std::string& LastCapture() const { return _lastCapture; }

 protected:
  void OnTap(int fingers) override;

 private:
  std::string _lastCapture;
};

}  // namespace CoreModules::InputManagerSystem::Examples
