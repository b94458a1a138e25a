#pragma once
// The library's ready-made selectable: registers with the box selection while enabled and
// keeps selected and hovered states with an indicator object and an emission highlight drawn
// through the renderer's own property overrides (the shared material is never changed).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/selection/SelectionBoxInput.h"

namespace CoreModules::InputManagerSystem::Selection {

class SelectableObject : public engine::Component, public iSelectable {
 public:
  bool _canBeSelected = true;
  bool _showSelectionVisual = true;
  engine::Handle<engine::Object> _selectionIndicator;
  engine::Color _selectedColor{0.0f, 1.0f, 0.0f, 0.5f};
  engine::Color _hoveredColor{1.0f, 1.0f, 0.0f, 0.3f};

  engine::Transform* SelectableTransform() override { return &Transform(); }
  engine::Object* SelectableGameObject() override { return &Owner(); }
  bool CanBeSelected() const override;

  bool IsSelected() const { return _isSelected; }
  bool IsHovered() const { return _isHovered; }
  void SetSelected(bool selected);
  void SetHovered(bool hovered);
  void SetCanBeSelected(bool canBeSelected);

 protected:
  void OnCreate() override;
  void OnEnable() override { SelectionBoxInput::Register(this); }
  void OnDisable() override;

 private:
  void UpdateVisual();

  bool _isSelected = false;
  bool _isHovered = false;
  engine::Handle<engine::Renderer> _renderer;
  engine::Color _originalEmissionColor;
  bool _hasEmission = false;
};

}  // namespace CoreModules::InputManagerSystem::Selection
