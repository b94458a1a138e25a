#pragma once
// What the menu tests share over the panel test scene: a motion that counts its calls, and
// stored preferences in memory.

#include "engine/render/ParticleSystem.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace menutest {

class RecordingMotion final : public ViewMotion {
 public:
  float hide = 0.0f;
  int shows = 0, hides = 0, rests = 0, prepares = 0;
  void PlayShow() override { ++shows; }
  void PlayHide() override { ++hides; }
  void CancelAndRest() override { ++rests; }
  void PrepareShow() override { ++prepares; }
  float HideDuration() const override { return hide; }
};

class MenuScene : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    PanelScene::SetUp();
  }
  // A sparkle emitter over a UI-drawn particle system, built inactive under `parent`.
  static engine::Handle<Quorvel::UI::UiSparkleEmitter> Sparkles(engine::Object& parent) {
    engine::Object& o = Node("Sparkles", parent).Owner();
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 2.0f;
    ps.emission.rateOverTime = 0.0f;  // bursts only
    o.AddComponent<engine::UiParticles>();
    return engine::HandleOf(o.AddComponent<Quorvel::UI::UiSparkleEmitter>());
  }
  static int Particles(const engine::Handle<Quorvel::UI::UiSparkleEmitter>& e) {
    return e ? e->Owner().GetComponent<engine::ParticleSystem>()->ParticleCount() : -1;
  }
};

}  // namespace menutest
