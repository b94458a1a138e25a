/*
 * Animates a text from spawn to return: it moves by a velocity chosen at spawn, scales along a
 * curve and, late in its life, fades. OnCreate saves the colour and scale that OnSpawn restores,
 * while Setup fills in the text and may replace the saved colour. Reads and writes of text and
 * colour try the world text first and the UI text second, and with neither present writes do
 * nothing.
 */
#include "kits/pooler/FloatingText.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Random.h"
#include "kits/pooler/PoolReturn.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {
constexpr float NearlyZero = 0.00001f;
// Text returns a reference, so the empty fallback has to outlive the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}
}  // namespace

// One buffer shared by all instances, so that number texts reuse its capacity. Its content lasts
// until the next numeric Setup, which is why SetText copies it into the target.
std::string& FloatingText::NumberBuilder() {
  static std::string builder = [] {
    std::string b;
    b.reserve(16);
    return b;
  }();
  return builder;
}

void FloatingText::OnCreate() {
  if (auto* w = GetComponent<engine::WorldText>()) *_tmpWorld = engine::HandleOf(*w);
  if (auto* u = GetComponent<engine::UiText>()) *_tmpUI = engine::HandleOf(*u);
  *_pooledObject = FindPooledObject(*this);
  if (engine::WorldText* w = _tmpWorld->Get()) {
    *_originalColor = w->color;
  } else if (engine::UiText* u = _tmpUI->Get()) {
    *_originalColor = u->color;
  } else {
    *_originalColor = engine::Color::white();
  }
  *_originalScale = Transform().localScale();
}

const std::string& FloatingText::Text() const {
  if (const engine::WorldText* w = _tmpWorld->Get()) return w->text;
  if (const engine::UiText* u = _tmpUI->Get()) return u->text;
  return EmptyText();
}

engine::Color FloatingText::CurrentColor() const {
  if (const engine::WorldText* w = _tmpWorld->Get()) return w->color;
  if (const engine::UiText* u = _tmpUI->Get()) return u->color;
  return *_originalColor;
}

void FloatingText::SetText(std::string_view text) {
  if (engine::WorldText* w = _tmpWorld->Get()) {
    w->text.assign(text);
  } else if (engine::UiText* u = _tmpUI->Get()) {
    u->text.assign(text);
  }
}

void FloatingText::ApplyColor(const engine::Color& color) {
  if (engine::WorldText* w = _tmpWorld->Get()) {
    w->color = color;
  } else if (engine::UiText* u = _tmpUI->Get()) {
    u->color = color;
  }
}

// The saved colour outlasts this use: later spawns start with it until another Setup passes a
// colour. Without one, the current colour stays.
void FloatingText::ApplySavedColor(std::optional<engine::Color> color) {
  if (!color) return;
  ApplyColor(*color);
  *_originalColor = *color;
}

void FloatingText::Setup(std::string_view text, std::optional<engine::Color> color) {
  SetText(text);
  ApplySavedColor(color);
}

void FloatingText::Setup(int value, std::string_view prefix, std::optional<engine::Color> color) {
  std::string& sb = NumberBuilder();
  sb.clear();
  if (!prefix.empty()) sb.append(prefix);
  sb.append(engine::ToString(value));
  SetText(sb);
  ApplySavedColor(color);
}

void FloatingText::Setup(float value, std::string_view numberFormat, std::string_view prefix,
                         std::optional<engine::Color> color) {
  std::string& sb = NumberBuilder();
  sb.clear();
  sb.append(prefix);
  sb.append(engine::ToString(value, numberFormat));
  SetText(sb);
  ApplySavedColor(color);
}

void FloatingText::OnSpawn() {
  *_timer = 0.0f;
  *_isActive = true;
  // The last flight left the object scaled and faded, so both are restored before it shows again.
  Transform().SetLocalScale(*_originalScale);
  ApplyColor(*_originalColor);
  const float length = glm::length(static_cast<const glm::vec3&>(_moveDirection));
  const engine::Vector3 direction = length < NearlyZero ? engine::Vector3::zero() : _moveDirection / length;
  *_velocity = direction * _moveSpeed;
  // The random part is added after the speed is applied, so it is in units of speed: with the
  // defaults, the speed ends up between 1.8 and 2.2.
  if (_directionRandomness > 0.0f) *_velocity += engine::Random::Default().InsideUnitSphere() * _directionRandomness;
}

void FloatingText::OnUpdate() {
  if (!*_isActive) return;
  const float dt = engine::Time::DeltaTime();
  *_timer += dt;
  // A lifetime of 0 or less ends the text on its first update and avoids the division.
  const float t = _lifetime > 0.0f ? *_timer / _lifetime : 1.0f;
  if (t >= 1.0f) {
    Return();
    return;
  }
  // Gravity changes the velocity before the move, so it already counts in this frame's step.
  if (_useGravity) _velocity->y += _gravity * dt;
  Transform().SetPosition(Transform().position() + *_velocity * dt);
  // Scaling starts from the saved scale each time; using the current one would compound the
  // shrinking frame by frame.
  Transform().SetLocalScale(*_originalScale * _scaleCurve.Evaluate(t));
  if (t >= _fadeStartPercent) {
    engine::Color c = *_originalColor;
    const float span = 1.0f - _fadeStartPercent;
    // With a fade start of 0.6 and t = 0.8, the span is 0.4 and the alpha 0.5.
    c.a = span > 0.0f ? 1.0f - (t - _fadeStartPercent) / span : 0.0f;
    ApplyColor(c);
  }
}

void FloatingText::Return() {
  *_isActive = false;
  ReturnToPoolOrDeactivate(*this, *_pooledObject);
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
