/*
 * Gives the sample components small calls on sounds, materials and numbers that tolerate a missing
 * handle, clip or renderer, and gives the scene builders their cameras, floors, UI boxes and
 * effects. One path links building to checking: WatchTexts registers labels with a single
 * TextWatch in the scene, its late update notes changed texts, and TextsShown reads those notes
 * back from the probes. The note name is the contract between the two ends, so both must build it
 * in the same way.
 */
#include "samples/input/handling/HandlingSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "input/core/InputManager.h"
#include "input/gestures/TouchRouter.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

void SampleError(std::string_view sample, std::string_view message, const engine::Component* context) {
  std::string line;
  // The 3 extra characters are the two brackets and the space, so the appends below never have to
  // grow the string.
  line.reserve(sample.size() + message.size() + 3);
  line.append("[").append(sample).append("] ").append(message);
  InputManagerSystemLog::Error(line, context);
}

void OneShot(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
             float volume) {
  Samples::PlaySound(source, clip, volume);
}

void PlayLooping(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* s = source.Get();
  if (!s || !clip) return;
  s->SetClip(clip);
  s->SetLoop(true);
  s->Play();
  // The sound is recorded only while probes are current; outside a probed run it just plays.
  if (auto* p = Samples::SampleProbes::Current()) p->RecordSound("loop " + clip->Name());
}

void StopSource(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) {
    s->SetLoop(false);
    s->Stop();
  }
}

bool SourcePlaying(const engine::Handle<engine::AudioSource>& source) {
  const engine::AudioSource* s = source.Get();
  return s && s->IsPlaying();
}

engine::Color GaugeColor(float t) {
  // Finite comes first because clamp would let a NaN through. A t of 0.25 gives red 0.25 and green
  // 0.75.
  t = std::clamp(Finite(t), 0.0f, 1.0f);
  return {t, 1.0f - t, 0.0f, 1.0f};
}

void TintOwnMaterial(engine::Renderer* renderer, const engine::Color& color, std::string_view property) {
  if (!renderer) return;
  if (auto m = renderer->GetMaterial()) m->SetColor(property, color);
}

engine::Color OwnMaterialColor(engine::Renderer* renderer, std::string_view property) {
  if (!renderer) return {};
  auto m = renderer->GetMaterial();
  return m ? m->GetColor(property) : engine::Color{};
}

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float SafeRatio(float a, float b, float fallback) {
  // Only an exact zero is caught here. A tiny b that overflows the quotient, or a NaN on either
  // side, is caught by Finite on the next line.
  if (b == 0.0f) return fallback;
  return Finite(a / b, fallback);
}

namespace Scenes {

// The present text is stored as the baseline, so a label's initial text is not noted, only what
// replaces it.
void TextWatch::Watch(engine::UiText& text) { _entries.push_back({engine::HandleOf(text), text.text}); }

// Compares once per late update: of several changes within one frame only the last is noted, and a
// text that returns to its old value in the same frame leaves no note.
void TextWatch::OnLateUpdate() {
  for (Entry& e : _entries) {
    const engine::UiText* t = e.text.Get();
    // A label that no longer exists is skipped; its entry stays in the list.
    if (!t || t->text == e.last) continue;
    e.last = t->text;
    // TextsShown looks up exactly this name, the object's name followed by " text".
    Samples::Note(t->Owner().Name() + " text", 0.0, e.last);
  }
}

void WatchTexts(Samples::SampleContext& ctx, std::initializer_list<engine::UiText*> texts) {
  // Reuses the watcher of an earlier call, so a second call adds labels instead of a second
  // component.
  TextWatch* watch = ctx.Runtime().FindFirst<TextWatch>();
  if (!watch) watch = &ctx.WorldObject("TextWatch").AddComponent<TextWatch>();
  for (engine::UiText* t : texts) {
    if (t) watch->Watch(*t);
  }
}

std::vector<std::string> TextsShown(Samples::SampleProbes& probes, const std::string& object) {
  std::vector<std::string> out;
  for (const auto& e : probes.All(object + " text")) out.push_back(e.text);
  return out;
}

void TopDownCamera(Samples::SampleContext& ctx, float halfHeight) {
  engine::Camera& camera = ctx.Camera();
  camera.orthographic = true;
  camera.orthographicSize = halfHeight;
  camera.Transform().SetPositionAndRotation({0.0f, 20.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

void KeepInView(engine::Object& o, const engine::Vector3& lo, const engine::Vector3& hi) {
  o.AddComponent<Samples::StayWithin>().area.SetMinMax(lo, hi);
}

engine::Vector2 ScreenOf(const engine::Vector3& world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

engine::Object& Ground(Samples::SampleContext& ctx, int layer, float size) {
  // The box is 1 high and centred at y = -0.5, which puts its top at y = 0.
  engine::Object& g = ctx.WorldObject("Ground", {0.0f, -0.5f, 0.0f});
  g.SetLayer(layer);
  g.AddComponent<engine::BoxCollider>().SetSize({size, 1.0f, size});
  Samples::Shape(g, Samples::Role::Ground, {size, 1.0f, size});
  Samples::Sun(ctx);
  return g;
}

engine::Object& FedObject(Samples::SampleContext& ctx, const std::string& name) {
  engine::Object& o = ctx.WorldObject(name);
  o.AddComponent<TouchRouter>()._inputManager = engine::HandleOf(ctx.InputManager());
  return o;
}

engine::UiImage& ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h) {
  return ctx.Box(name, x, y, w, h, nullptr, false).Owner().AddComponent<engine::UiImage>();
}

engine::ParticleSystem& Effect(Samples::SampleContext& ctx, const std::string& name) {
  auto& p = ctx.WorldObject(name).AddComponent<engine::ParticleSystem>();
  p.main.playOnAwake = false;
  return p;
}

engine::AudioSource& QuietSource(engine::Object& owner) {
  auto& a = owner.AddComponent<engine::AudioSource>();
  a.SetPlayOnAwake(false);
  return a;
}

bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& prefix) {
  for (const auto& t : texts) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the whole text.
    if (t.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::shared_ptr<engine::Material> Colored(const engine::Color& color) {
  auto m = engine::Material::Create("Default/Unlit");
  if (m) m->SetColor("_Color", color);
  return m;
}

}  // namespace Scenes

}  // namespace CoreModules::InputManagerSystem::Examples
