/*
 * Turns multi-finger taps into five sample reactions. The base class subscribes while enabled and
 * forwards each tap to two virtual hooks, and a sample overrides the one it needs. A subclass with
 * its own OnEnable or OnDisable has to call the base version or it loses its taps or keeps them
 * too long. Scene objects are looked up through handles at the moment of use, and an empty handle
 * skips that part of the reaction.
 */
#include "samples/input/regions/MultiTapSamples.h"

#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/render/gl/Graphics.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/regions/UniqueDataName.h"

namespace CoreModules::InputManagerSystem::Examples {

// The handle is read only here, so one assigned later takes effect at the next enable. The
// listeners capture this, which is why the subscriptions are kept in a member and dropped on
// disable.
void MultiTapSampleBase::OnEnable() {
  MultiTapInput* m = _multiTapInput.Get();
  if (!m) return;
  _subs->push_back(m->OnMultiTap().Listen([this](int n) { OnTap(n); }));
  _subs->push_back(m->OnMultiTapWithPositions().Listen(
      [this](int n, const std::vector<engine::Vector2>& p) { OnTapWithPositions(n, p); }));
  _subs->push_back(m->OnFingerCountChanged().Listen([](int) {}));
}

// Dropping the subscriptions ends the listening. If they stayed, a second enable would add another
// set and every tap would be handled twice.
void MultiTapSampleBase::OnDisable() { _subs->clear(); }

// --- message ------------------------------------------------------------------------------

void BasicMultiTapExample::OnStart() { ShowReady(); }

void BasicMultiTapExample::ShowReady() {
  if (engine::UiText* t = _infoText.Get()) t->text = "Ready. Tap with 2 or more fingers.";
}

void BasicMultiTapExample::OnTap(int fingers) {
  const std::string message = engine::Format("Multi-Tap Detected!\nFingers: {0}", fingers);
  if (engine::UiText* t = _infoText.Get()) t->text = message;
  Samples::Note("TapMessage", fingers, message);
  // Restarts the countdown. With taps at 0 and 1 second, the first reset would otherwise wipe the
  // second message at 1.5; now it stays until 2.5.
  CancelInvoke("ResetMessage");
  Invoke("ResetMessage", 1.5f, [this] { ShowReady(); });
}

// --- accessibility ------------------------------------------------------------------------

void AccessibilityToggle::OnTap(int fingers) {
  if (fingers != 4) return;
  // The state flips before any handle is checked, so IsOn() is right even with no overlay or text
  // assigned.
  _isEnabled = !_isEnabled;
  if (engine::Object* o = _highContrastOverlay.Get()) o->SetActive(_isEnabled);
  if (engine::UiText* t = _statusText.Get()) {
    t->text = _isEnabled ? "Accessibility: ON" : "Accessibility: OFF";
    t->Owner().SetActive(true);
    CancelInvoke("HideStatus");
    Invoke("HideStatus", 2.0f, [h = engine::HandleOf(*t)] {
      if (auto* s = h.Get()) s->Owner().SetActive(false);
    });
  }
}

// --- jump ---------------------------------------------------------------------------------

void ActionGameJump::OnTap(int fingers) {
  engine::RigidBody* body = _playerRb.Get();
  if (!body || fingers < 2) return;
  // Two fingers give the normal jump, three or more the super jump: 5 against 10 with the default
  // forces.
  const bool super = fingers >= 3;
  body->AddForce(engine::Vector3(0, super ? _superJumpForce : _jumpForce, 0), engine::ForceMode::Impulse);
  const auto& effect = super ? _superJumpEffect : _jumpEffect;
  if (effect.Get()) Samples::PlayParticles(effect);
  Samples::Note(super ? "SuperJump" : "Jump");
}

// --- visualizer ---------------------------------------------------------------------------

void MultiTapVisualizer::OnTapWithPositions(int fingers, const std::vector<engine::Vector2>& positions) {
  engine::Object* tpl = _tapEffectTemplate.Get();
  if (!tpl) return;
  const engine::UiCanvas* canvas = _canvas.Get();
  const bool overlay = canvas && canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay;
  const engine::Camera* camera = engine::Camera::Main();
  // Bounded by both the list and the reported count, so 3 fingers with 2 positions give 2 effects
  // and no read past the end.
  for (std::size_t i = 0; i < positions.size() && static_cast<int>(i) < fingers; ++i) {
    const engine::Vector2 p = positions[i];
    engine::Vector3 at(p.x, p.y, 0);
    if (!overlay) {
      if (!camera) continue;
      // Outside an overlay canvas, screen pixels are not world units, so the point is projected 10
      // units in front of the camera. A missing canvas takes this path too.
      at = camera->ScreenToWorldPoint({p.x, p.y, 10});
    }
    engine::Object& clone = engine::Object::Instantiate(*tpl, &Transform());
    clone.SetActive(true);
    // The position is set after parenting, so the world position holds wherever this object
    // stands.
    clone.Transform().SetPosition(at);
    engine::Object::Destroy(clone, 1.0f);
  }
}

// --- screenshot ---------------------------------------------------------------------------

void ScreenshotController::OnTap(int fingers) {
  if (fingers != 3) return;
  const std::int64_t ticks = _localTicks ? _localTicks() : engine::Time::LocalNowTicks();
  // The engine writes the file after the frame is drawn, so the last name asked for counts
  // as taken even before its file exists.
  const std::optional<std::string> name = UniqueDataName(kFolder, "Screenshot_", ticks, ".png", {_lastCapture});
  std::filesystem::path path;
  // The order matters: the name is tested before it is dereferenced, and the folder is created
  // before the path is resolved. Any failure returns with no sound or flash, and LastCapture()
  // keeps the previous name.
  if (!name || !engine::PersistentData::CreateFolder(kFolder) ||
      !engine::PersistentData::TryResolve(std::string(kFolder) + "/" + *name, path)) {
    return;
  }
  _lastCapture = *name;
  engine::Graphics::CaptureScreenshot(path.string());
  // The source's own clip as a one-shot, so shutters overlap.
  if (engine::AudioSource* s = _shutterSound.Get()) Samples::PlaySound(_shutterSound, s->Clip());
  if (engine::UiCanvas* flash = _flashCanvas.Get()) {
    flash->Owner().SetActive(true);
    Invoke("HideFlash", 0.1f, [h = engine::HandleOf(*flash)] {
      if (auto* f = h.Get()) f->Owner().SetActive(false);
    });
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
