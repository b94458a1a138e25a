/*
 * Keeps a selected and a hovered flag that exclude each other and redraws when either changes.
 * Creation caches the renderer and its starting emission color, which UpdateVisual restores once
 * both flags are off.
 */
#include "input/manipulation/selection/SelectableObject.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/PropertySet.h"

namespace CoreModules::InputManagerSystem::Selection {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

bool SelectableObject::CanBeSelected() const { return _canBeSelected && Enabled() && Owner().ActiveInHierarchy(); }

void SelectableObject::OnCreate() {
  if (auto* r = Owner().GetComponentInChildren<engine::Renderer>()) {
    _renderer = engine::HandleOf(*r);
    if (auto m = r->SharedMaterial(); m && m->HasProperty(kEmission)) {
      _hasEmission = true;
      // Read once from the shared material; this is the color an idle object returns to.
      _originalEmissionColor = m->GetColor(kEmission);
    }
  }
  if (engine::Object* indicator = _selectionIndicator.Get()) indicator->SetActive(false);
}

void SelectableObject::OnDisable() {
  SelectionBoxInput::Unregister(this);
  if (_isSelected) {
    _isSelected = false;
    UpdateVisual();
  }
  if (_isHovered) {
    _isHovered = false;
    UpdateVisual();
  }
}

void SelectableObject::SetSelected(bool selected) {
  if (selected == _isSelected) return;
  _isSelected = selected;
  if (selected) _isHovered = false;
  UpdateVisual();
}

void SelectableObject::SetHovered(bool hovered) {
  // Turning hover off is accepted in either state; turning it on is refused while selected.
  if (hovered == _isHovered || (hovered && _isSelected)) return;
  _isHovered = hovered;
  UpdateVisual();
}

void SelectableObject::SetCanBeSelected(bool canBeSelected) {
  _canBeSelected = canBeSelected;
  if (canBeSelected) return;
  SetSelected(false);
  SetHovered(false);
}

void SelectableObject::UpdateVisual() {
  if (!_showSelectionVisual) return;
  if (engine::Object* indicator = _selectionIndicator.Get()) indicator->SetActive(_isSelected);
  engine::Renderer* r = _renderer.Get();
  if (!r || !_hasEmission) return;
  engine::PropertyOverrides overrides;
  // Starts from the overrides already on the renderer, so values set there for other properties
  // are carried through the write below.
  r->GetPropertyOverrides(overrides);
  // Selected wins over hovered, and hovered over the original color.
  overrides.SetColor(kEmission, _isSelected ? _selectedColor : _isHovered ? _hoveredColor : _originalEmissionColor);
  r->SetPropertyOverrides(overrides);
}

}  // namespace CoreModules::InputManagerSystem::Selection
