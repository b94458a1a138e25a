/*
 * Shows a damage number that drifts along its up axis while its alpha falls, then calls the stored
 * action. Setup has to follow each rent, since it restores the alpha that the last fade used up.
 */
#include "kits/pooler/samples/RPGDamageText.h"

#include "engine/core/Time.h"
#include "engine/format/Format.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

void RPGDamageText::OnCreate() {
  if (!_textMesh.Get()) {
    if (auto* own = GetComponent<engine::WorldText>()) _textMesh = engine::HandleOf(*own);
  }
  // Saved once, before Setup recolours the text, so OnDespawn can put it back.
  if (engine::WorldText* mesh = _textMesh.Get()) *_originalColor = mesh->color;
}

void RPGDamageText::Setup(engine::Action<RPGDamageText&> returnAction, int damage, bool critical) {
  *_returnAction = std::move(returnAction);
  engine::WorldText* mesh = _textMesh.Get();
  if (!mesh) return;
  mesh->text = engine::ToString(damage);
  mesh->color = critical ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  mesh->characterSize = critical ? 0.8f : 0.5f;
}

void RPGDamageText::OnDespawn() {
  if (engine::WorldText* mesh = _textMesh.Get()) mesh->color = *_originalColor;
}

void RPGDamageText::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  Transform().Translate(Transform().up() * (_moveSpeed * dt));
  engine::WorldText* mesh = _textMesh.Get();
  if (!mesh) return;
  mesh->color.a -= _fadeSpeed * dt;
  // From alpha 1 at 3 per second this is reached after about a third of a second.
  if (mesh->color.a <= 0.0f && *_returnAction) (*_returnAction)(*this);
}

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
