#pragma once
// Three samples on the touch filter: fingers kept only on a board rectangle, fingers split at
// the middle of the screen into a movement and an action zone, and presses that skip UI and
// move a player to the ground point under them.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "input/manipulation/navigation/TouchFilter.h"

namespace CoreModules::InputManagerSystem::Examples {

class TouchFilterSample : public engine::Component {
 public:
  engine::Handle<Navigation::TouchFilter> _touchFilter;

 protected:
  void OnStart() override;
};

class RestrictedAreaInteraction : public TouchFilterSample {
 public:
  engine::Handle<engine::UiRect> _gameBoardRect;
  engine::Handle<engine::UiCanvas> _canvas;
  // The fingers found on the board in the last frame.
  int FingersOnBoard() const { return _fingersOnBoard; }

 protected:
  void OnUpdate() override;

 private:
  int _fingersOnBoard = 0;
};

class SplitScreenControl : public TouchFilterSample {
 public:
  bool _showDebugLines = true;
  // The first finger of each zone in the last frame.
  const std::optional<engine::Vector2>& MovementPoint() const { return _movementPoint; }
  const std::optional<engine::Vector2>& ActionPoint() const { return _actionPoint; }
  // Which zone a screen x belongs to, for a screen this wide.
  static bool IsMovementSide(float x, float screenWidth) { return x < screenWidth * 0.5f; }

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  std::optional<engine::Vector2> _movementPoint, _actionPoint;
};

class UIFilterExample : public TouchFilterSample {
 public:
  engine::Handle<engine::Object> _player;
  engine::Handle<engine::ParticleSystem> _clickEffect;

  void HandlePress(engine::Vector2 screenPosition);

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace CoreModules::InputManagerSystem::Examples
