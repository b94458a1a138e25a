/*
 * Declares two hover-driven components and the views that their tooltip prefabs carry. The hover
 * components own the data and the tooltip's life, while the views just hold label handles and
 * write finished strings into them. ItemData and SkillData are plain values with sample defaults,
 * copied in through SetItemData and SetSkillData, which also refresh what is on screen. Writing
 * the public data fields directly skips that refresh.
 */
#pragma once
// Samples on the UI hover handler: an item card beside the pointer and a skill button with
// a key binding, mana check, cooldown and a tooltip above it; the three small views that
// fill the tooltips.

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIHoverHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

// Sits on the tooltip prefab and is found with GetComponent on each copy. It formats nothing
// itself: colour tags and line breaks arrive in the strings.
class TooltipUI : public engine::Component {
 public:
  engine::Handle<engine::UiText> _titleText, _subtitleText, _statsText, _requirementsText, _descriptionText, _valueText;

  void SetTitle(const std::string& title, const engine::Color& color);
  void SetSubtitle(const std::string& text);
  void SetStats(const std::string& text);
  void SetRequirements(const std::string& text);
  void SetDescription(const std::string& text);
  void SetValue(const std::string& text);

 protected:
  // Called for cloning, so that a copied tooltip's handles can be switched to the copy's own
  // labels.
  void RemapReferences(const engine::CloneMap& map) override;
};

class SkillTooltipUI : public engine::Component {
 public:
  engine::Handle<engine::UiText> _titleText, _subtitleText, _costsText, _damageText, _descriptionText, _passiveText,
      _nextLevelText;
  // Parents of the optional parts, activated when SetPassive or SetNextLevel writes its text.
  engine::Handle<engine::Object> _passiveSection, _nextLevelSection;

  void SetTitle(const std::string& text);
  void SetSubtitle(const std::string& text);
  void SetCosts(const std::string& text);
  void SetDamage(const std::string& text);
  void SetDescription(const std::string& text);
  void SetPassive(const std::string& text);
  void SetNextLevel(const std::string& text);

 protected:
  void RemapReferences(const engine::CloneMap& map) override;
};

class HoverItemTooltip : public engine::Component {
 public:
  struct ItemData {
    // The numbers index the name table in TypeName. A new kind needs a name at the same position,
    // or the subtitle shows a blank.
    enum class ItemType { Weapon = 0, Armor = 1, Consumable = 2, Material = 3, Quest = 4 };
    // Indexes RarityName in the same way and also selects the colour in GetRarityColor, so a new
    // rarity needs an entry in both.
    enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
    std::string itemName = "Flaming Sword";
    ItemType type = ItemType::Weapon;
    Rarity rarity = Rarity::Epic;
    std::string icon;
    int damage = 50;
    int defense = 0;
    int strength = 10;
    int agility = 5;
    int intelligence = 0;
    // Compared with GetPlayerLevel to pick white or red; it does not stop the tooltip from
    // showing.
    int levelRequired = 30;
    int strengthRequired = 25;
    std::string description = "A legendary sword forged in dragon fire. Deals fire damage to enemies.";
    int sellPrice = 1000;
    int buyPrice = 5000;  // not read
  };

  ItemData _itemData;
  engine::Handle<engine::Object> _tooltipPrefab;  // carries a TooltipUI
  // Parent of the tooltip copy. Its scale factor also turns the card's size into screen pixels,
  // with 1 used when no canvas is set.
  engine::Handle<engine::UiCanvas> _tooltipCanvas;
  bool _enableComparison = true;
  engine::Handle<engine::Object> _comparisonPrefab;  // carries a ComparisonUI
  engine::Handle<engine::UiImage> _rarityBorder;

  void SetItemData(const ItemData& data);
  static engine::Color GetRarityColor(ItemData::Rarity rarity);
  static int GetPlayerLevel() { return 35; }
  static int GetPlayerStrength() { return 30; }
  bool GetEquippedItem(ItemData::ItemType, ItemData&) const { return false; }
  static std::string BuildStatsText(const ItemData& item);
  static std::string BuildRequirementsText(const ItemData& item);
  engine::Handle<engine::Object> TooltipInstance() const { return _tooltipInstance; }

  void ShowTooltip();
  void HideTooltip();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PlaceTooltip(engine::Object& tooltip);
  void FillTooltip(engine::Object& tooltip);
  bool ShouldShowComparison() const;

  // Kept from OnCreate so that OnDestroy unsubscribes from the same handler.
  engine::Handle<UI::UIHoverHandler> _handler;
  engine::Handle<engine::Object> _tooltipInstance, _comparisonInstance;
};

// Writes one line for each compared stat into a single label; an unset label makes CompareItems do
// nothing.
class ComparisonUI : public engine::Component {
 public:
  engine::Handle<engine::UiText> _comparisonText;

  void CompareItems(const HoverItemTooltip::ItemData& equipped, const HoverItemTooltip::ItemData& newItem);
  static std::string CompareText(const std::string& statName, int difference);
  static float EaseOutBack(float t);
  static float EaseInBack(float t);

 protected:
  void RemapReferences(const engine::CloneMap& map) override;
};

class HoverSkillIcon : public engine::Component {
 public:
  struct SkillData {
    // Indexes the table in SkillTypeName, so order and numbers must agree with it.
    enum class SkillType { Active = 0, Passive = 1, Ultimate = 2 };
    enum class DamageType { Physical = 0, Magical = 1, True = 2 };
    std::string skillName = "Fireball";
    SkillType type = SkillType::Active;
    std::string icon;
    engine::Key keyBinding = engine::Key::Q;
    // Also the number of level pips lit. LevelUpSkill raises it by one and stops at maxLevel.
    int currentLevel = 1;
    int maxLevel = 5;
    int manaCost = 50;
    // In seconds. It is both the start value of the countdown and the divisor for the overlay's
    // fill.
    float cooldown = 8.0f;
    DamageType damageType = DamageType::Magical;  // not read
    int baseDamage = 100;
    // A fraction of ability power added to baseDamage: 0.6 adds 90 at a power of 150, and is shown
    // as 60%.
    float apScaling = 0.6f;
    float range = 10.0f;
    float castTime = 0.5f;
    float projectileSpeed = 20.0f;  // not read
    std::string description = "Launches a fireball that deals magic damage to the first enemy hit.";
    bool hasPassive = false;
    std::string passiveDescription;
  };

  SkillData _skillData;
  engine::Handle<engine::UiImage> _skillIcon;
  engine::Handle<engine::UiImage> _cooldownOverlay;
  engine::Handle<engine::UiText> _cooldownText;
  engine::Handle<engine::Object> _levelIndicator;
  engine::Handle<engine::UiText> _keyBindingText;
  engine::Handle<engine::Object> _tooltipPrefab;  // carries a SkillTooltipUI
  engine::Handle<engine::UiCanvas> _tooltipCanvas;

  void SetSkillData(const SkillData& data);
  void LevelUpSkill();
  void ConsumePlayerMana(int) {}
  void ExecuteSkill() {}
  static int GetPlayerAbilityPower() { return 150; }
  static int GetPlayerMana() { return 200; }
  int CalculatedDamage() const;
  std::string NextLevelText() const;
  bool IsOnCooldown() const { return _isOnCooldown; }
  float CurrentCooldown() const { return _currentCooldown; }
  engine::Handle<engine::Object> TooltipInstance() const { return _tooltipInstance; }
  // Does nothing while the cooldown runs or when the mana is too low. It is public, so a button
  // can cast as well as the key.
  void TryCastSkill();

  void ShowTooltip();
  void HideTooltip();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void StartCooldown();
  void UpdateCooldownDisplay();
  void OnCooldownComplete();
  void FillTooltip(engine::Object& tooltip);

  engine::Handle<UI::UIHoverHandler> _handler;
  engine::Handle<engine::Object> _tooltipInstance;
  // Seconds left. It starts at the skill's cooldown, falls in OnUpdate and is held at 0 once it
  // has run out.
  float _currentCooldown = 0.0f;
  // Gates both the countdown and casting. It is set in StartCooldown and cleared in OnUpdate, just
  // before OnCooldownComplete.
  bool _isOnCooldown = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
