/*
 * Shows tooltips for hovered UI elements: an item card beside the pointer, and a skill card above
 * its icon, whose component also runs a key-driven cast with a cooldown. On creation both hover
 * components subscribe their show and hide methods to the hover handler on their own object, and
 * on destruction they unsubscribe them. Showing copies a prefab, places it, fills it through the
 * view component it carries and scales it up from zero. Hiding shrinks the copy and destroys it
 * when the tween ends. The copy is held by handle, so later calls that find it gone do nothing.
 */
#include "samples/input/touch/HoverSamples.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/touch/TouchSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// An unset label is skipped, so a tooltip prefab may leave out text fields.
void SetText(const engine::Handle<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* t = label.Get()) t->text = text;
}

// The table is indexed by the enumerator's number, so its order must match the enum in the header.
// A value past the end gives an empty string, and a negative one becomes a huge index in the cast
// and is caught by the same test.
const char* TypeName(HoverItemTooltip::ItemData::ItemType t) {
  static constexpr const char* kNames[] = {"Weapon", "Armor", "Consumable", "Material", "Quest"};
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(kNames) ? kNames[i] : "";
}

const char* RarityName(HoverItemTooltip::ItemData::Rarity r) {
  static constexpr const char* kNames[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
  const auto i = static_cast<std::size_t>(r);
  return i < std::size(kNames) ? kNames[i] : "";
}

const char* SkillTypeName(HoverSkillIcon::SkillData::SkillType t) {
  static constexpr const char* kNames[] = {"Active", "Passive", "Ultimate"};
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(kNames) ? kNames[i] : "";
}

// Shrinks a tooltip to nothing and removes it at the end; fades its group when it has one.
void AnimateOut(engine::Object& tooltip) {
  // The callback holds a handle and not the reference, because the tooltip may be destroyed by its
  // owner before the tween ends. The fade takes 0.1 s and the shrink 0.15 s, so the object is
  // invisible before it is removed.
  engine::Handle<engine::Object> h = tooltip.GetHandle();
  engine::Tweens::ScaleTo(tooltip.Transform(), 0.0f, 0.15f).WithEase(engine::Ease::InBack).WhenCompleted([h] {
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  });
  if (auto* group = tooltip.GetComponent<engine::CanvasGroup>()) engine::UiTweens::Fade(*group, 0.0f, 0.1f);
}

void KillAndDestroy(const engine::Handle<engine::Object>& h) {
  engine::Object* o = h.Get();
  if (!o) return;
  // Tweens on the transform and the group are stopped before the object goes, so that none keeps
  // running on a destroyed target.
  engine::Tweens::Kill(&o->Transform());
  if (auto* group = o->GetComponent<engine::CanvasGroup>()) engine::Tweens::Kill(group);
  engine::Object::Destroy(*o);
}

// A key's member name: letters as their capital, digits as AlphaN, others by number.
std::string KeyLabel(engine::Key key) {
  // For example 'q' gives "Q", '1' gives "Alpha1" and a space, code 32, gives "Key32".
  const int code = static_cast<int>(key);
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (code >= '0' && code <= '9') return "Alpha" + std::string(1, static_cast<char>(code));
  return "Key" + std::to_string(code);
}

// The scaling as a percentage, without the float product's last-digit noise (0.6 → 60).
double ApPercent(float scaling) { return std::round(static_cast<double>(scaling) * 1.0e6) / 1.0e4; }

// An object without a rect counts as having no height, which simply drops its term from the lift
// in HoverSkillIcon::ShowTooltip.
float RectHeight(const engine::Object& o) {
  const auto* r = o.GetComponent<engine::UiRect>();
  return r ? r->rect().height : 0.0f;
}
}  // namespace

// ---- the views ----

void TooltipUI::SetTitle(const std::string& title, const engine::Color& color) {
  if (engine::UiText* t = _titleText.Get()) {
    t->text = title;
    t->color = color;
  }
}
void TooltipUI::SetSubtitle(const std::string& text) { SetText(_subtitleText, text); }
void TooltipUI::SetStats(const std::string& text) { SetText(_statsText, text); }
void TooltipUI::SetRequirements(const std::string& text) { SetText(_requirementsText, text); }
void TooltipUI::SetDescription(const std::string& text) { SetText(_descriptionText, text); }
void TooltipUI::SetValue(const std::string& text) { SetText(_valueText, text); }
void TooltipUI::RemapReferences(const engine::CloneMap& map) {
  // The list holds each text handle the class declares. A new handle field has to be added here
  // too, or it is not remapped when the tooltip is cloned.
  for (auto* h : {&_titleText, &_subtitleText, &_statsText, &_requirementsText, &_descriptionText, &_valueText})
    *h = map.Remap(*h);
}

void ComparisonUI::CompareItems(const HoverItemTooltip::ItemData& equipped, const HoverItemTooltip::ItemData& newItem) {
  engine::UiText* t = _comparisonText.Get();
  if (!t) return;
  // The differences are new minus equipped, so a positive number means the new item is better.
  // With 50 damage against 40 equipped, the line shows +10 in green.
  t->text = "Equipped vs New:\n\n" + CompareText("Damage", newItem.damage - equipped.damage) +
            CompareText("Defense", newItem.defense - equipped.defense) +
            CompareText("Strength", newItem.strength - equipped.strength);
}

std::string ComparisonUI::CompareText(const std::string& statName, int difference) {
  if (difference == 0) return statName + ": <color=gray>=</color>\n";
  // A negative number brings its own minus sign, while the gain below needs an explicit plus.
  if (difference < 0) return engine::Format("{0}: <color=red>{1}</color>\n", statName, difference);
  return engine::Format("{0}: <color=green>+{1}</color>\n", statName, difference);
}

// Runs from 0 to 1 but overshoots on the way: at t = 0.5, u is -0.5 and the result is 1 - 0.3377 +
// 0.4254, about 1.088. At t = 0 the terms cancel to 0, and at t = 1 both vanish and leave 1.
float ComparisonUI::EaseOutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

// The mirror of EaseOutBack: it first dips below zero, to about -0.088 at t = 0.5, and then rises
// to 1.
float ComparisonUI::EaseInBack(float t) { return 2.70158f * t * t * t - 1.70158f * t * t; }

void ComparisonUI::RemapReferences(const engine::CloneMap& map) { _comparisonText = map.Remap(_comparisonText); }

void SkillTooltipUI::SetTitle(const std::string& text) { SetText(_titleText, text); }
void SkillTooltipUI::SetSubtitle(const std::string& text) { SetText(_subtitleText, text); }
void SkillTooltipUI::SetCosts(const std::string& text) { SetText(_costsText, text); }
void SkillTooltipUI::SetDamage(const std::string& text) { SetText(_damageText, text); }
void SkillTooltipUI::SetDescription(const std::string& text) { SetText(_descriptionText, text); }
void SkillTooltipUI::SetPassive(const std::string& text) {
  if (engine::UiText* t = _passiveText.Get()) {
    t->text = text;
    // The section is switched on together with its text. Nothing in this class switches it off
    // again, so a section the prefab keeps inactive stays hidden for skills without a passive.
    if (engine::Object* s = _passiveSection.Get()) s->SetActive(true);
  }
}
void SkillTooltipUI::SetNextLevel(const std::string& text) {
  if (engine::UiText* t = _nextLevelText.Get()) {
    t->text = text;
    if (engine::Object* s = _nextLevelSection.Get()) s->SetActive(true);
  }
}
void SkillTooltipUI::RemapReferences(const engine::CloneMap& map) {
  for (auto* h : {&_titleText, &_subtitleText, &_costsText, &_damageText, &_descriptionText, &_passiveText, &_nextLevelText})
    *h = map.Remap(*h);
  _passiveSection = map.Remap(_passiveSection);
  _nextLevelSection = map.Remap(_nextLevelSection);
}

// ---- HoverItemTooltip ----

engine::Color HoverItemTooltip::GetRarityColor(ItemData::Rarity rarity) {
  switch (rarity) {
    case ItemData::Rarity::Common:
      return {0.5f, 0.5f, 0.5f, 1.0f};
    case ItemData::Rarity::Uncommon:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case ItemData::Rarity::Rare:
      return {0.0f, 0.0f, 1.0f, 1.0f};
    case ItemData::Rarity::Epic:
      return {0.6f, 0.0f, 1.0f, 1.0f};
    case ItemData::Rarity::Legendary:
      return {1.0f, 0.5f, 0.0f, 1.0f};
  }
  // Reached for a number outside the enum, which gets white.
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Without a hover handler on the object no tooltip is ever triggered from here, but the border
// still takes its rarity colour.
void HoverItemTooltip::OnCreate() {
  if (auto* h = GetComponent<UI::UIHoverHandler>()) {
    _handler = engine::HandleOf(*h);
    h->Events.OnHoverTriggered += engine::Action<>(this, &HoverItemTooltip::ShowTooltip);
    h->Events.OnHoverExit += engine::Action<>(this, &HoverItemTooltip::HideTooltip);
  }
  if (engine::UiImage* border = _rarityBorder.Get()) border->color = GetRarityColor(_itemData.rarity);
}

void HoverItemTooltip::OnDestroy() {
  if (UI::UIHoverHandler* h = _handler.Get()) {
    // Removal builds an action from the same object and method as the one added in OnCreate, so
    // the two lists must be kept in step. The handler is looked up through its handle because it
    // may have been destroyed first.
    h->Events.OnHoverTriggered -= engine::Action<>(this, &HoverItemTooltip::ShowTooltip);
    h->Events.OnHoverExit -= engine::Action<>(this, &HoverItemTooltip::HideTooltip);
  }
  KillAndDestroy(_tooltipInstance);
  KillAndDestroy(_comparisonInstance);
}

// Recolours the border at once. A tooltip that is already open keeps its old texts, since they are
// written when it is shown.
void HoverItemTooltip::SetItemData(const ItemData& data) {
  _itemData = data;
  if (engine::UiImage* border = _rarityBorder.Get()) border->color = GetRarityColor(_itemData.rarity);
}

void HoverItemTooltip::ShowTooltip() {
  engine::Object* copy = Samples::Touch::InstantiateUnder(_tooltipPrefab, _tooltipCanvas);
  if (!copy) return;
  engine::Object& tooltip = *copy;
  _tooltipInstance = tooltip.GetHandle();
  PlaceTooltip(tooltip);
  FillTooltip(tooltip);
  engine::CanvasGroup* group = tooltip.GetComponent<engine::CanvasGroup>();
  // The fade needs a group, so one is added when the prefab has none. AnimateOut then finds it
  // too.
  if (!group) group = &tooltip.AddComponent<engine::CanvasGroup>();
  // Scale and alpha start at zero before the tweens begin, so the card does not appear at full
  // size for a frame.
  tooltip.Transform().SetLocalScale(engine::Vector3::zero());
  group->alpha = 0.0f;
  engine::Tweens::ScaleTo(tooltip.Transform(), 1.0f, 0.2f).WithEase(engine::Ease::OutBack);
  engine::UiTweens::Fade(*group, 1.0f, 0.15f);
  if (_enableComparison && ShouldShowComparison() && _comparisonPrefab) {
    // Never reached: the sample has no equipped items to compare with.
  }
}

bool HoverItemTooltip::ShouldShowComparison() const {
  ItemData equipped;
  return GetEquippedItem(_itemData.type, equipped);
}

void HoverItemTooltip::PlaceTooltip(engine::Object& tooltip) {
  // Layout is brought up to date first, because the size of the new copy is read just below.
  engine::UiRect::ForceUpdate();
  const engine::UiCanvas* canvas = _tooltipCanvas.Get();
  // The rect is measured in canvas units and the pointer in screen pixels, so the size is
  // multiplied by the canvas scale: 200 units at a factor of 1.5 take 300 pixels.
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const auto* r = tooltip.GetComponent<engine::UiRect>();
  const float w = r ? r->rect().width * scale : 0.0f;
  const float h = r ? r->rect().height * scale : 0.0f;
  const engine::Vector3 m = engine::Input::TouchCount() > 0
                                ? engine::Vector3(engine::Input::GetTouch(0).position.x, engine::Input::GetTouch(0).position.y, 0.0f)
                                : engine::Input::MousePosition();
  const float sw = static_cast<float>(engine::Screen::Width());
  // The card extends to the right of x. On a screen 1920 wide, a 300 pixel card with the pointer
  // at 1700 would end at 2020, so x becomes 1620.
  const float x = m.x + 20.0f + w > sw ? sw - w : m.x + 20.0f;
  // The card extends downwards from y, and y grows upwards. With a height of 200 and the pointer
  // at 100, the lower edge would be at -80, so y becomes 200.
  const float y = m.y + 20.0f - h < 0.0f ? h : m.y + 20.0f;
  tooltip.Transform().SetPosition({x, y, m.z});
}

// Zero stats get no line, and the last line break is trimmed. The default item gives three lines,
// Damage 50, Strength +10 and Agility +5, and an item without stats gives an empty string.
std::string HoverItemTooltip::BuildStatsText(const ItemData& item) {
  std::string s;
  if (item.damage >= 1) s += engine::Format("<color=red>Damage: {0}</color>\n", item.damage);
  if (item.defense > 0) s += engine::Format("<color=blue>Defense: {0}</color>\n", item.defense);
  if (item.strength > 0) s += engine::Format("Strength: +{0}\n", item.strength);
  if (item.agility > 0) s += engine::Format("Agility: +{0}\n", item.agility);
  if (item.intelligence > 0) s += engine::Format("Intelligence: +{0}\n", item.intelligence);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// Requirements the player meets are white and the others red: level 30 against the player's 35 is
// white, level 40 would be red. The level line is always written, the strength line from 1 up.
std::string HoverItemTooltip::BuildRequirementsText(const ItemData& item) {
  std::string s = engine::Format("Requirements:\n<color=#{0}>Level {1}</color>\n",
                                 item.levelRequired <= GetPlayerLevel() ? "FFFFFF" : "FF0000", item.levelRequired);
  if (item.strengthRequired >= 1)
    s.append(engine::Format("<color=#{0}>Strength {1}</color>",
                            item.strengthRequired <= GetPlayerStrength() ? "FFFFFF" : "FF0000", item.strengthRequired));
  return s;
}

void HoverItemTooltip::FillTooltip(engine::Object& tooltip) {
  TooltipUI* ui = tooltip.GetComponent<TooltipUI>();
  if (!ui) {
    // A prefab without the view is reported, but the copy stays and is still animated in with the
    // prefab's own texts.
    InputManagerSystemLog::Error("TooltipUI component not found!", this);
    return;
  }
  ui->SetTitle(_itemData.itemName, GetRarityColor(_itemData.rarity));
  ui->SetSubtitle(engine::Format("{0} - {1}", TypeName(_itemData.type), RarityName(_itemData.rarity)));
  ui->SetStats(BuildStatsText(_itemData));
  ui->SetRequirements(BuildRequirementsText(_itemData));
  ui->SetDescription(_itemData.description);
  ui->SetValue(engine::Format("Sell: {0} gold", _itemData.sellPrice));
}

void HoverItemTooltip::HideTooltip() {
  if (engine::Object* t = _tooltipInstance.Get()) AnimateOut(*t);
  if (engine::Object* c = _comparisonInstance.Get()) AnimateOut(*c);
}

// ---- HoverSkillIcon ----

void HoverSkillIcon::OnCreate() {
  if (auto* h = GetComponent<UI::UIHoverHandler>()) {
    _handler = engine::HandleOf(*h);
    // These calls replace whatever the handler was set to before, so its hover look and delays are
    // decided here.
    h->SetHoverDelay(0.0f);
    h->SetTooltipDelay(0.3f);
    h->SetEnableHoverScaleEffect(true);
    h->SetHoverScale(1.1f);
    h->SetEnableOutline(true);
    h->SetOutlineColor({0.0f, 1.0f, 1.0f, 1.0f});
    h->Events.OnHoverTriggered += engine::Action<>(this, &HoverSkillIcon::ShowTooltip);
    h->Events.OnHoverExit += engine::Action<>(this, &HoverSkillIcon::HideTooltip);
  }
  Refresh();
}

void HoverSkillIcon::OnDestroy() {
  if (UI::UIHoverHandler* h = _handler.Get()) {
    h->Events.OnHoverTriggered -= engine::Action<>(this, &HoverSkillIcon::ShowTooltip);
    h->Events.OnHoverExit -= engine::Action<>(this, &HoverSkillIcon::HideTooltip);
  }
  KillAndDestroy(_tooltipInstance);
  engine::Tweens::Kill(&Transform());
  // The flash from OnCooldownComplete has the icon image as its target, apart from the scale tween
  // on the transform, so both are stopped.
  if (engine::UiImage* icon = _skillIcon.Get()) engine::Tweens::Kill(icon);
}

void HoverSkillIcon::SetSkillData(const SkillData& data) {
  _skillData = data;
  Refresh();
}

void HoverSkillIcon::Refresh() {
  // An empty icon name leaves the present sprite in place.
  if (engine::UiImage* icon = _skillIcon.Get(); icon && !_skillData.icon.empty()) icon->sprite = _skillData.icon;
  if (engine::UiText* t = _keyBindingText.Get()) t->text = KeyLabel(_skillData.keyBinding);
  if (engine::Object* pips = _levelIndicator.Get()) {
    int i = 0;
    // Lights the first currentLevel children: at level 3 with five pips, indices 0 to 2 are active
    // and 3 and 4 are not.
    for (engine::Object* child : pips->Transform().Children()) child->SetActive(i++ < _skillData.currentLevel);
  }
}

void HoverSkillIcon::OnUpdate() {
  if (_isOnCooldown) {
    _currentCooldown -= engine::Time::DeltaTime();
    if (_currentCooldown <= 0.0f) {
      // The time is clamped before the display is updated, so the last values written are a fill
      // of 0 and the text "0".
      _currentCooldown = 0.0f;
      _isOnCooldown = false;
      OnCooldownComplete();
    }
    UpdateCooldownDisplay();
  }
  // The key is read after the cooldown step, so a press in the very frame the cooldown ends
  // already casts.
  if (engine::Input::KeyDown(_skillData.keyBinding)) TryCastSkill();
}

void HoverSkillIcon::TryCastSkill() {
  // A cost equal to the available mana is allowed: with 200 mana, 200 passes and 201 does not.
  if (_isOnCooldown || _skillData.manaCost > GetPlayerMana()) return;
  ConsumePlayerMana(_skillData.manaCost);
  ExecuteSkill();
  StartCooldown();
}

void HoverSkillIcon::StartCooldown() {
  // A cooldown of zero also sets the flag, and OnUpdate clears it on its next run.
  _isOnCooldown = true;
  _currentCooldown = _skillData.cooldown;
  if (engine::UiImage* overlay = _cooldownOverlay.Get()) {
    overlay->Owner().SetActive(true);
    overlay->fillAmount = 1.0f;
  }
  if (engine::UiText* t = _cooldownText.Get()) t->Owner().SetActive(true);
}

void HoverSkillIcon::UpdateCooldownDisplay() {
  // With 5.2 s left of 8, the fill is 0.65 and the text "6". Rounding up keeps "1" on screen until
  // the time has run out. The zero test avoids dividing by a cooldown of 0.
  if (engine::UiImage* overlay = _cooldownOverlay.Get())
    overlay->fillAmount = _skillData.cooldown > 0.0f ? _currentCooldown / _skillData.cooldown : 0.0f;
  if (engine::UiText* t = _cooldownText.Get()) t->text = std::to_string(static_cast<int>(std::ceil(_currentCooldown)));
}

void HoverSkillIcon::OnCooldownComplete() {
  if (engine::UiImage* overlay = _cooldownOverlay.Get()) overlay->Owner().SetActive(false);
  if (engine::UiText* t = _cooldownText.Get()) t->Owner().SetActive(false);
  engine::UiImage* icon = _skillIcon.Get();
  if (!icon) return;
  engine::Handle<engine::UiImage> h = _skillIcon;
  // Brightens the icon from 1 to 1.5 and back, 0.2 s each way. The value goes into all four
  // channels, so the icon ends plain white and opaque, whatever tint it had.
  engine::Tweens::To([] { return 1.0f; },
                     [h](float v) {
                       if (engine::UiImage* img = h.Get()) img->color = {v, v, v, v};
                     },
                     1.5f, 0.2f)
      .Repeat(2, engine::LoopMode::Yoyo)
      .WithTarget(icon)
      .BindTo(*icon);
}

// The ability power share is rounded before it is added. The defaults give 100 + 0.6 * 150 = 190.
int HoverSkillIcon::CalculatedDamage() const {
  return _skillData.baseDamage + UI::RoundHalfEvenToInt(_skillData.apScaling * static_cast<float>(GetPlayerAbilityPower()));
}

// The damage and cooldown steps are fixed figures, not computed from the skill data.
std::string HoverSkillIcon::NextLevelText() const {
  return engine::Format("<color=yellow>Level {0}:</color>\n", _skillData.currentLevel + 1) +
         engine::Format("+{0} Damage\n", 20) + engine::Format("-{0}s Cooldown", 0.5f);
}

void HoverSkillIcon::ShowTooltip() {
  engine::Object* copy = Samples::Touch::InstantiateUnder(_tooltipPrefab, _tooltipCanvas);
  if (!copy) return;
  engine::Object& tooltip = *copy;
  _tooltipInstance = tooltip.GetHandle();
  engine::UiRect::ForceUpdate();
  // Half the tooltip's height is added because it is placed by its middle. An icon 60 high and a
  // tooltip 200 high give 60 + 100 + 10 = 170.
  const float lift = RectHeight(Owner()) + RectHeight(tooltip) * 0.5f + 10.0f;
  tooltip.Transform().SetPosition(Transform().position() + engine::Vector3(0.0f, lift, 0.0f));
  FillTooltip(tooltip);
  tooltip.Transform().SetLocalScale(engine::Vector3::zero());
  engine::Tweens::ScaleTo(tooltip.Transform(), 1.0f, 0.2f).WithEase(engine::Ease::OutBack);
}

void HoverSkillIcon::FillTooltip(engine::Object& tooltip) {
  SkillTooltipUI* ui = tooltip.GetComponent<SkillTooltipUI>();
  if (!ui) return;
  const std::string key = KeyLabel(_skillData.keyBinding);
  ui->SetTitle(engine::Format("{0} [{1}]", _skillData.skillName, key));
  ui->SetSubtitle(engine::Format("{0} - Level {1}/{2}", SkillTypeName(_skillData.type), _skillData.currentLevel,
                                 _skillData.maxLevel));
  ui->SetCosts(engine::Format("<color=cyan>Mana: {0}</color>  ", _skillData.manaCost) +
               engine::Format("<color=yellow>Cooldown: {0}s</color>", _skillData.cooldown));
  // With the defaults this reads "Damage: 190" followed by "(100 + 60% AP)".
  ui->SetDamage(engine::Format("<color=red>Damage: {0}</color> ", CalculatedDamage()) +
                engine::Format("<color=gray>({0} + {1}% AP)</color>", _skillData.baseDamage, ApPercent(_skillData.apScaling)));
  ui->SetDescription(_skillData.description + engine::Format("\n\n<color=gray>Range: {0}m</color>", _skillData.range) +
                     engine::Format("\n<color=gray>Cast Time: {0}s</color>", _skillData.castTime));
  if (_skillData.hasPassive) ui->SetPassive("PASSIVE: " + _skillData.passiveDescription);
  // At the top level there is no next level to describe, so that section is left as the prefab has
  // it.
  if (_skillData.currentLevel < _skillData.maxLevel) ui->SetNextLevel(NextLevelText());
}

void HoverSkillIcon::HideTooltip() {
  if (engine::Object* t = _tooltipInstance.Get()) AnimateOut(*t);
}

void HoverSkillIcon::LevelUpSkill() {
  if (_skillData.currentLevel >= _skillData.maxLevel) return;
  ++_skillData.currentLevel;
  Refresh();
  // Two yoyo passes grow the icon to 1.2 and bring it back to its starting scale.
  engine::Tweens::ScaleTo(Transform(), 1.2f, 0.2f).WithEase(engine::Ease::OutBack).Repeat(2, engine::LoopMode::Yoyo);
}

}  // namespace CoreModules::InputManagerSystem::Examples
