/*
 * Answers whether an object or collider passes a rule, and assembles such rules into composites
 * and ready-made presets. Most collider questions are turned into a question about the owning
 * object, while the collider-kind filter looks at the collider itself. A composite asks its
 * children in the order they were added and stops as soon as the answer is settled. The builder
 * adds children to one shared composite, and the presets use either that or a single filter.
 */
#include "input/manipulation/filters/InteractionFilters.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/format/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SphereCollider.h"

namespace CoreModules::InputManagerSystem::Filters {

namespace {
// A destroyed object (its destroy requested) is refused like a missing one.
bool Usable(const engine::Object* o) { return o && !o->DestroyRequested(); }
// The owner is checked too, so a collider is refused once its object is being destroyed, even if
// the collider itself has no destroy request.
bool Usable(const engine::Component* c) { return c && !c->DestroyRequested() && Usable(&c->Owner()); }

const char* ListKind(bool whitelist) { return whitelist ? "Whitelist" : "Blacklist"; }

// Exact group values get the group's name, so 15 gives "All3D". Other values list their flags in
// table order: 17 gives "BoxCollider, BoxCollider2D". If no known bit is set, the number itself is
// returned, so 256 gives "256".
std::string FlagsText(ColliderTypeInteractionFilter::ColliderTypeFlags flags) {
  using F = ColliderTypeInteractionFilter::ColliderTypeFlags;
  switch (flags) {
    case F::None: return "None";
    case F::All3D: return "All3D";
    case F::All2D: return "All2D";
    case F::All: return "All";
    default: break;
  }
  static const std::pair<F, const char*> names[] = {{F::BoxCollider, "BoxCollider"},         {F::SphereCollider, "SphereCollider"},
                                                    {F::CapsuleCollider, "CapsuleCollider"}, {F::MeshCollider, "MeshCollider"},
                                                    {F::BoxCollider2D, "BoxCollider2D"},     {F::CircleCollider2D, "CircleCollider2D"},
                                                    {F::PolygonCollider2D, "PolygonCollider2D"}, {F::EdgeCollider2D, "EdgeCollider2D"}};
  std::string text;
  for (const auto& [flag, name] : names) {
    if ((static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text.empty() ? std::to_string(static_cast<std::uint32_t>(flags)) : text;
}
}  // namespace

// The check must come first, because Owner() is called through the pointer. The object overload is
// virtual, so the derived filter's own rule decides.
bool ObjectInteractionFilter::CanInteract(const engine::Collider* collider) const {
  return Usable(collider) && CanInteract(&collider->Owner());
}

bool ObjectInteractionFilter::CanInteract(const engine::Collider2D* collider) const {
  return Usable(collider) && CanInteract(&collider->Owner());
}

// Sets one bit per layer index: indices 5 and 8 give 32 + 256 = 288. The range test drops names
// without a valid index and keeps the shift inside 32 bits. Repeated names change nothing, and a
// list with no known name gives 0.
std::uint32_t LayerMaskUtility::CreateLayerMask(std::initializer_list<std::string> layerNames) {
  std::uint32_t mask = 0;
  for (const std::string& name : layerNames) {
    const int index = engine::Layers::NameToLayer(name);
    if (index >= 0 && index < 32) mask |= 1u << index;
  }
  return mask;
}

// The object's layer number selects one bit of the mask. With a mask of 0, a whitelist refuses
// every object and a blacklist accepts every usable one.
bool LayerInteractionFilter::CanInteract(const engine::Object* object) const {
  if (!Usable(object)) return false;
  const bool in = (_allowedLayers & (1u << object->Layer())) != 0;
  return _useWhitelist ? in : !in;
}

std::string LayerInteractionFilter::FilterName() const { return std::string("LayerFilter (") + ListKind(_useWhitelist) + ")"; }

// Both constructors go through AddTag, so repeated tags are stored once from the start.
TagInteractionFilter::TagInteractionFilter(std::string tag, bool useWhitelist) : _useWhitelist(useWhitelist) { AddTag(tag); }

TagInteractionFilter::TagInteractionFilter(std::vector<std::string> tags, bool useWhitelist) : _useWhitelist(useWhitelist) {
  for (const auto& t : tags) AddTag(t);
}

void TagInteractionFilter::AddTag(const std::string& tag) {
  if (std::find(_allowedTags.begin(), _allowedTags.end(), tag) == _allowedTags.end()) _allowedTags.push_back(tag);
}

void TagInteractionFilter::RemoveTag(const std::string& tag) { std::erase(_allowedTags, tag); }

// Tags are compared as whole, case-sensitive strings. With no tags stored, a whitelist refuses
// everything and a blacklist accepts every usable object.
bool TagInteractionFilter::CanInteract(const engine::Object* object) const {
  if (!Usable(object)) return false;
  const bool in = std::find(_allowedTags.begin(), _allowedTags.end(), object->Tag()) != _allowedTags.end();
  return _useWhitelist ? in : !in;
}

std::string TagInteractionFilter::FilterName() const { return std::string("TagFilter (") + ListKind(_useWhitelist) + ")"; }

// The casts also match classes derived from these colliders, and the first match wins. A collider
// of another kind gives None, which Passes refuses.
ColliderTypeInteractionFilter::ColliderTypeFlags ColliderTypeInteractionFilter::KindOf(const engine::Collider& c) {
  if (dynamic_cast<const engine::BoxCollider*>(&c)) return ColliderTypeFlags::BoxCollider;
  if (dynamic_cast<const engine::SphereCollider*>(&c)) return ColliderTypeFlags::SphereCollider;
  if (dynamic_cast<const engine::CapsuleCollider*>(&c)) return ColliderTypeFlags::CapsuleCollider;
  // The engine's mesh-shaped collider is the convex hull.
  if (dynamic_cast<const engine::ConvexHullCollider*>(&c)) return ColliderTypeFlags::MeshCollider;
  return ColliderTypeFlags::None;
}

// Compares the exact runtime type, unlike the 3D overload: a class derived from BoxCollider2D
// gives None here.
ColliderTypeInteractionFilter::ColliderTypeFlags ColliderTypeInteractionFilter::KindOf(const engine::Collider2D& c) {
  const std::type_index t = typeid(c);
  if (t == typeid(engine::BoxCollider2D)) return ColliderTypeFlags::BoxCollider2D;
  if (t == typeid(engine::CircleCollider2D)) return ColliderTypeFlags::CircleCollider2D;
  if (t == typeid(engine::PolygonCollider2D)) return ColliderTypeFlags::PolygonCollider2D;
  if (t == typeid(engine::EdgeCollider2D)) return ColliderTypeFlags::EdgeCollider2D;
  return ColliderTypeFlags::None;
}

bool ColliderTypeInteractionFilter::Passes(ColliderTypeFlags kind) const {
  // Without this early exit an unrecognised kind would match no bit, and a blacklist would let it
  // through.
  if (kind == ColliderTypeFlags::None) return false;
  const bool in = (static_cast<std::uint32_t>(_allowedTypes) & static_cast<std::uint32_t>(kind)) != 0;
  return _useWhitelist ? in : !in;
}

// The 3D collider takes precedence: an object with a box and a 2D circle is judged by the box
// alone. An object without a collider is refused in blacklist mode as well.
bool ColliderTypeInteractionFilter::CanInteract(const engine::Object* object) const {
  if (!Usable(object)) return false;
  if (const auto* c = object->GetComponent<engine::Collider>()) return Passes(KindOf(*c));
  if (const auto* c = object->GetComponent<engine::Collider2D>()) return Passes(KindOf(*c));
  return false;
}

// Judges the collider it is given, not the one found on the owner. Two colliders of different
// kinds on one object can therefore get different answers.
bool ColliderTypeInteractionFilter::CanInteract(const engine::Collider* collider) const {
  return Usable(collider) && Passes(KindOf(*collider));
}

bool ColliderTypeInteractionFilter::CanInteract(const engine::Collider2D* collider) const {
  return Usable(collider) && Passes(KindOf(*collider));
}

std::string ColliderTypeInteractionFilter::FilterName() const { return "ColliderTypeFilter (" + FlagsText(_allowedTypes) + ")"; }

// The list is stored as given; the duplicate and component checks apply only to kinds added later
// through AddComponentType.
ComponentInteractionFilter::ComponentInteractionFilter(std::vector<ComponentKind> kinds, bool requireAll)
    : _requiredComponentTypes(std::move(kinds)), _requireAll(requireAll) {}

void ComponentInteractionFilter::AddComponentType(const ComponentKind& kind) {
  if (!kind.isComponent) return;
  for (const auto& k : _requiredComponentTypes) {
    if (k.type == kind.type) return;
  }
  _requiredComponentTypes.push_back(kind);
}

void ComponentInteractionFilter::RemoveComponentType(std::type_index type) {
  std::erase_if(_requiredComponentTypes, [&](const ComponentKind& k) { return k.type == type; });
}

bool ComponentInteractionFilter::CanInteract(const engine::Object* object) const {
  if (!Usable(object)) return false;
  for (const auto& k : _requiredComponentTypes) {
    // An empty present function counts as a missing component and is not called.
    const bool present = k.present && k.present(*object);
    if (_requireAll && !present) return false;
    if (!_requireAll && present) return true;
  }
  // Reaching this point means nothing was missing under "all", or nothing was found under "any".
  // An empty list therefore accepts every usable object when all are required and refuses every
  // object otherwise.
  return _requireAll;
}

// Checking the argument first matters most for None: children that refuse null would otherwise
// make the composite accept it. An empty composite accepts under all three logics. Children
// receive the object even when the question was about a collider, so a collider-kind child then
// judges the collider found on that object.
bool CompositeInteractionFilter::CanInteract(const engine::Object* object) const {
  if (!Usable(object)) return false;
  if (_filters.empty()) return true;
  switch (_logic) {
    case CombineLogic::All:
      return std::all_of(_filters.begin(), _filters.end(), [&](const FilterPtr& f) { return f->CanInteract(object); });
    case CombineLogic::Any:
      return std::any_of(_filters.begin(), _filters.end(), [&](const FilterPtr& f) { return f->CanInteract(object); });
    case CombineLogic::None:
      return std::none_of(_filters.begin(), _filters.end(), [&](const FilterPtr& f) { return f->CanInteract(object); });
  }
  // Reached only when the logic holds a value outside the three enumerators.
  return false;
}

std::string CompositeInteractionFilter::FilterName() const {
  const char* logic = _logic == CombineLogic::All ? "All" : _logic == CombineLogic::Any ? "Any" : _logic == CombineLogic::None ? "None" : "?";
  return engine::Format("CompositeFilter ({0}, {1} filters)", logic, static_cast<int>(_filters.size()));
}

// Nested composites pass the call on to their own children.
void CompositeInteractionFilter::Reset() {
  for (const auto& f : _filters) f->Reset();
}

// Null and already present pointers are ignored, so the loops over the children can call through
// each pointer unchecked. Duplicates are found by pointer: two separate filters with equal
// settings are both kept.
CompositeInteractionFilter& CompositeInteractionFilter::AddFilter(const FilterPtr& filter) {
  if (filter && std::find(_filters.begin(), _filters.end(), filter) == _filters.end()) _filters.push_back(filter);
  return *this;
}

void CompositeInteractionFilter::RemoveFilter(const FilterPtr& filter) { std::erase(_filters, filter); }

using Builder = CompositeInteractionFilter::Builder;
// Each call adds a further filter and replaces none. Under All, two whitelists for different
// layers accept nothing, because an object has one layer.
Builder& Builder::WithLayer(std::uint32_t mask, bool whitelist) {
  _composite->AddFilter(std::make_shared<LayerInteractionFilter>(mask, whitelist));
  return *this;
}
Builder& Builder::WithTag(const std::string& tag, bool whitelist) {
  _composite->AddFilter(std::make_shared<TagInteractionFilter>(tag, whitelist));
  return *this;
}
// Makes one filter in which any of the tags is enough. Separate WithTag calls under All would
// demand every tag at once from an object that has only one.
Builder& Builder::WithTags(std::vector<std::string> tags, bool whitelist) {
  _composite->AddFilter(std::make_shared<TagInteractionFilter>(std::move(tags), whitelist));
  return *this;
}
Builder& Builder::WithColliderType(ColliderTypeInteractionFilter::ColliderTypeFlags flags, bool whitelist) {
  _composite->AddFilter(std::make_shared<ColliderTypeInteractionFilter>(flags, whitelist));
  return *this;
}
Builder& Builder::WithCustomFilter(const FilterPtr& filter) {
  _composite->AddFilter(filter);
  return *this;
}

namespace {
using Flags = ColliderTypeInteractionFilter::ColliderTypeFlags;
// The layer name is looked up when the preset is created, and the filter keeps the resulting
// number. If the layer is not defined the mask is 0, so the UI-only preset refuses everything and
// the exclude-UI preset accepts every usable object.
std::uint32_t Mask(const char* name) { return LayerMaskUtility::CreateLayerMask({name}); }
}  // namespace

FilterPtr InteractionFilterPresets::CreateAllowAll() { return std::make_shared<AllowAllInteractionFilter>(); }
FilterPtr InteractionFilterPresets::CreateDenyAll() { return std::make_shared<DenyAllInteractionFilter>(); }
FilterPtr InteractionFilterPresets::CreateUIOnly() { return std::make_shared<LayerInteractionFilter>(Mask("UI"), true); }
FilterPtr InteractionFilterPresets::CreateExcludeUI() { return std::make_shared<LayerInteractionFilter>(Mask("UI"), false); }
FilterPtr InteractionFilterPresets::CreateEnemyOnly() { return std::make_shared<TagInteractionFilter>(std::string("Enemy")); }
FilterPtr InteractionFilterPresets::CreatePlayerOnly() { return std::make_shared<TagInteractionFilter>(std::string("Player")); }
FilterPtr InteractionFilterPresets::CreateInteractableOnly() { return Builder().WithTag("Interactable").Build(); }
FilterPtr InteractionFilterPresets::CreatePickableOnly() { return Builder().WithTags({"Pickable", "Item"}).Build(); }
FilterPtr InteractionFilterPresets::Create3DCollidersOnly() { return std::make_shared<ColliderTypeInteractionFilter>(Flags::All3D); }
FilterPtr InteractionFilterPresets::Create2DCollidersOnly() { return std::make_shared<ColliderTypeInteractionFilter>(Flags::All2D); }
FilterPtr InteractionFilterPresets::CreateMeshCollidersOnly() { return std::make_shared<ColliderTypeInteractionFilter>(Flags::MeshCollider); }
// All three rules must hold: tagged Enemy, not on the UI layer, and carrying a recognised 3D
// collider. An enemy without a collider is refused.
FilterPtr InteractionFilterPresets::CreateCombatSystem() {
  return Builder().WithTag("Enemy").WithLayer(Mask("UI"), false).WithColliderType(Flags::All3D).Build();
}
// Needs both the tag and the layer. If the Puzzle layer is not defined, its mask is 0 and nothing
// passes.
FilterPtr InteractionFilterPresets::CreatePuzzleSystem() { return Builder().WithTag("PuzzlePiece").WithLayer(Mask("Puzzle")).Build(); }

}  // namespace CoreModules::InputManagerSystem::Filters
