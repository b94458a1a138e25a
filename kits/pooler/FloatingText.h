#pragma once
// A pooled text that floats away, shrinks along a curve and fades out, then returns. The text
// target is the first present of a world text and a UI text on the object.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiText.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

class FloatingText final : public engine::Component, public Interfaces::IPooledListener {
 public:
  float _lifetime = 1.0f;
  float _moveSpeed = 2.0f;
  engine::Vector3 _moveDirection = engine::Vector3::up();
  float _directionRandomness = 0.2f;
  engine::Curve _scaleCurve = engine::Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.5f);
  float _fadeStartPercent = 0.6f;
  bool _useGravity = false;
  float _gravity = -5.0f;

  // With a colour, it becomes the saved colour the fade keeps the hue of.
  void Setup(std::string_view text, std::optional<engine::Color> color = std::nullopt);
  // prefix (when not empty) followed by the decimal digits.
  void Setup(int value, std::string_view prefix, std::optional<engine::Color> color = std::nullopt);
  // prefix followed by the value in the given number format.
  void Setup(float value, std::string_view numberFormat, std::string_view prefix,
             std::optional<engine::Color> color = std::nullopt);

  const std::string& Text() const;
  engine::Color CurrentColor() const;
  engine::Vector3 Velocity() const { return *_velocity; }
  bool IsActive() const { return *_isActive; }

  void OnSpawn() override;
  void OnDespawn() override { *_isActive = false; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetText(std::string_view text);
  void ApplyColor(const engine::Color& color);
  void ApplySavedColor(std::optional<engine::Color> color);
  void Return();

  engine::Fresh<engine::Handle<engine::WorldText>> _tmpWorld;
  engine::Fresh<engine::Handle<engine::UiText>> _tmpUI;
  engine::Fresh<engine::Handle<Pools::PooledObject>> _pooledObject;
  engine::Fresh<engine::Color> _originalColor;
  engine::Fresh<engine::Vector3> _originalScale;
  engine::Fresh<engine::Vector3> _velocity;
  engine::Fresh<float> _timer;
  engine::Fresh<bool> _isActive;

  static std::string& NumberBuilder();
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
