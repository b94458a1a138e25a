#pragma once
// Four samples that show a finger selection on a scene object: an indicator and material
// swap, a building with a range, an outline and an info panel, a card that rises and glows
// (up to three fingers for a combo), and RTS units on one shared list of selected units.
// Nothing in the library hit-tests for the selectable component, so the scenes use
// `SelectableTouchFeeder`: a finger down selects the selectable the main camera's ray
// through it hits, and its lift releases it where auto-deselect is on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiOutline.h"
#include "engine/ui/UiText.h"
#include "input/core/InputManager.h"
#include "input/manipulation/selection/FingerSelectable.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::Selection::FingerRecord;
using CoreModules::InputManagerSystem::Selection::FingerSelectable;

class SelectableTouchFeeder : public engine::Component {
 public:
  engine::Handle<CoreModules::InputManagerSystem::InputManager> _inputManager;  // the scene's first when empty

  // A finger record of the id at a screen position.
  static FingerRecord MakeFinger(int fingerID, engine::Vector2 position);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  using InputRecord = std::shared_ptr<CoreModules::InputManagerSystem::InputData>;
  void OnBegan(const InputRecord& data);
  void OnEnded(const InputRecord& data);
  void OnCanceled(const InputRecord& data);
  void Release(const InputRecord& data, bool always);
  void Subscribe(bool bind);
  std::map<int, engine::Handle<FingerSelectable>> _pressed;
  engine::Handle<CoreModules::InputManagerSystem::InputManager> _subscribed;
};

// What the selectable samples share: the selectable set in the scene, else the one on the
// sample's own object (taken at creation); configured and subscribed at start, the same
// handlers removed at destruction while the selectable still exists.
class SelectableSampleBase : public engine::Component {
 public:
  engine::Handle<FingerSelectable> _selectable;
  bool _showDebug = true;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  virtual void Configure(FingerSelectable&) {}
  virtual void Bind(FingerSelectable& selectable, bool bind) = 0;
};

class BasicSelectableExample : public SelectableSampleBase {
 public:
  engine::Handle<engine::Object> _selectionIndicator;
  std::shared_ptr<engine::Material> _selectedMaterial, _normalMaterial;

  void OnFingerSelected(const FingerRecord& finger);
  void OnFingerDeselected(const FingerRecord& finger);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Bind(FingerSelectable& selectable, bool bind) override;

 private:
  void SetSelectedState(bool selected);
  engine::Handle<engine::Renderer> _renderer;
};

class BuildingSelectable : public SelectableSampleBase {
 public:
  std::string _buildingName = "Archer Tower";
  int _level = 1;
  int _upgradeCost = 100;  // descriptive only
  engine::Handle<engine::Object> _rangeIndicator;
  engine::Handle<engine::UiOutline> _outline;
  engine::Color _outlineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Handle<engine::Object> _infoPanel;
  engine::Handle<engine::UiText> _nameText, _levelText;
  engine::Handle<engine::UiButton> _upgradeButton, _sellButton;

  void SelectBuilding();
  void DeselectBuilding();
  void UpgradeBuilding();
  void SellBuilding();
  int Level() const { return _level; }

  void OnBuildingSelected(const FingerRecord& finger);
  void OnBuildingDeselected(const FingerRecord& finger);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void Configure(FingerSelectable& selectable) override;
  void Bind(FingerSelectable& selectable, bool bind) override;

 private:
  void ShowInfoPanel();
  bool _claiming = false;  // inside our own self-selection
};

class CardSelectable : public SelectableSampleBase {
 public:
  std::string _cardName = "Fire Spell";  // descriptive only
  int _manaCost = 3;                     // descriptive only
  float _selectedOffsetY = 0.5f;
  engine::Color _highlightColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float _animationSpeed = 10.0f;
  int _maxComboCards = 3;

  void PlayCard();
  bool IsCardSelected() const { return _isSelected; }
  static void PlaySelectedCards();
  engine::Vector3 TargetPosition() const { return _targetPosition; }

  void OnFingerSelected(const FingerRecord& finger);
  void OnFingerDeselected(const FingerRecord& finger);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void Configure(FingerSelectable& selectable) override;
  void Bind(FingerSelectable& selectable, bool bind) override;

 private:
  engine::Vector3 _originalPosition, _targetPosition;
  engine::Color _originalColor = engine::Color::white();
  engine::Handle<engine::Renderer> _renderer;
  bool _isSelected = false;
};

class RTSUnitSelectable : public SelectableSampleBase {
 public:
  enum class UnitType { Infantry = 0, Cavalry = 1, Archer = 2, Mage = 3, Tank = 4 };
  using UnitList = std::vector<engine::Handle<RTSUnitSelectable>>;

  engine::Handle<engine::Object> _selectionRing;
  engine::Color _selectionColor{0.0f, 1.0f, 0.0f, 1.0f};
  std::string _unitName = "Soldier";  // descriptive only
  UnitType _unitType = UnitType::Infantry;

  void SelectUnit();
  void DeselectUnit();
  bool IsUnitSelected() const { return _isSelected; }
  // The shared list itself, in selection order; it lives for the whole program run.
  static UnitList& GetSelectedUnits();
  static void DeselectAllUnits();
  static void MoveSelectedUnitsTo(engine::Vector3 targetPosition);

  void OnFingerSelected(const FingerRecord& finger);
  void OnFingerDeselected(const FingerRecord& finger);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void Configure(FingerSelectable& selectable) override;
  void Bind(FingerSelectable& selectable, bool bind) override;

 private:
  void Leave();
  bool _isSelected = false;
};

}  // namespace Samples::Interaction
