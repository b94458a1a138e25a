/*
 * Declares one query interface with three overloads, for objects, 3D colliders and 2D colliders,
 * so that callers can hold a rule without knowing its kind. An intermediate base answers the two
 * collider overloads by asking about the owner, which leaves its subclasses only the object rule
 * to write. Filters are held through shared pointers, so one instance can serve several
 * composites, and a change to it shows in all of them at the next query. Composites are filters
 * themselves and can be nested.
 */
#pragma once
// Plain filters that decide whether the user may interact with a scene object or a 3D or 2D
// collider: by layer, tag, collider kind, the components present, or a combination of
// other filters under all / any / none logic; a builder, presets and a layer-mask helper.
// A null or destroyed argument is refused by every filter but allow-all. Asking allocates
// nothing.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace CoreModules::InputManagerSystem::Filters {

class iInteractionFilter {
 public:
  virtual ~iInteractionFilter() = default;
  virtual bool CanInteract(const engine::Object* object) const = 0;
  virtual bool CanInteract(const engine::Collider* collider) const = 0;
  virtual bool CanInteract(const engine::Collider2D* collider) const = 0;
  virtual std::string FilterName() const = 0;
  // Does nothing by default, so a filter without state to clear need not override it.
  virtual void Reset() {}
};

using FilterPtr = std::shared_ptr<iInteractionFilter>;

// The collider tests of most filters ask the collider's object.
class ObjectInteractionFilter : public iInteractionFilter {
 public:
  // Declared again because the two collider overrides below would otherwise hide the inherited
  // object overload, and their own calls to it would not compile.
  bool CanInteract(const engine::Object* object) const override = 0;
  bool CanInteract(const engine::Collider* collider) const override;
  bool CanInteract(const engine::Collider2D* collider) const override;
};

// The argument is never looked at, so even null is accepted. Inside a composite a null is still
// refused, because the composite checks before asking its children.
class AllowAllInteractionFilter : public iInteractionFilter {
 public:
  bool CanInteract(const engine::Object*) const override { return true; }
  bool CanInteract(const engine::Collider*) const override { return true; }
  bool CanInteract(const engine::Collider2D*) const override { return true; }
  std::string FilterName() const override { return "AllowAll"; }
};

class DenyAllInteractionFilter : public iInteractionFilter {
 public:
  bool CanInteract(const engine::Object*) const override { return false; }
  bool CanInteract(const engine::Collider*) const override { return false; }
  bool CanInteract(const engine::Collider2D*) const override { return false; }
  std::string FilterName() const override { return "DenyAll"; }
};

class LayerMaskUtility {
 public:
  // Names that are not defined layers are skipped.
  static std::uint32_t CreateLayerMask(std::initializer_list<std::string> layerNames);
};

// Overriding only the object overload hides the collider ones, so the using declaration brings
// them back for callers who hold the concrete type. The tag, component and composite filters do
// the same.
class LayerInteractionFilter : public ObjectInteractionFilter {
 public:
  // Bit i of the mask stands for layer i, so layer 5 alone is the value 32.
  explicit LayerInteractionFilter(std::uint32_t allowedLayers, bool useWhitelist = true)
      : _allowedLayers(allowedLayers), _useWhitelist(useWhitelist) {}
  // Names are turned into a mask once, here. The names themselves are not kept.
  LayerInteractionFilter(std::initializer_list<std::string> layerNames, bool useWhitelist = true)
      : _allowedLayers(LayerMaskUtility::CreateLayerMask(layerNames)), _useWhitelist(useWhitelist) {}
  using ObjectInteractionFilter::CanInteract;
  bool CanInteract(const engine::Object* object) const override;
  std::string FilterName() const override;

 private:
  std::uint32_t _allowedLayers;
  bool _useWhitelist;
};

// The tag set can be changed after construction, while the choice of whitelist or blacklist is
// fixed.
class TagInteractionFilter : public ObjectInteractionFilter {
 public:
  explicit TagInteractionFilter(std::string tag, bool useWhitelist = true);
  TagInteractionFilter(std::vector<std::string> tags, bool useWhitelist = true);
  using ObjectInteractionFilter::CanInteract;
  bool CanInteract(const engine::Object* object) const override;
  std::string FilterName() const override;
  void AddTag(const std::string& tag);
  void RemoveTag(const std::string& tag);
  // Leaves a whitelist that refuses everything, or a blacklist that accepts every usable object.
  void ClearTags() { _allowedTags.clear(); }

 private:
  std::vector<std::string> _allowedTags;  // a small set, in insertion order
  bool _useWhitelist;
};

// Implements the interface directly instead of using the object-based shortcut, because its answer
// depends on the particular collider asked about.
class ColliderTypeInteractionFilter : public iInteractionFilter {
 public:
  // Each kind has its own bit, so kinds can be combined and tested with a bitwise and. All3D is 1
  // + 2 + 4 + 8 = 15, All2D is 16 + 32 + 64 + 128 = 240, and All is their sum. A new kind needs an
  // unused bit and must be added to its group value and to All.
  enum class ColliderTypeFlags : std::uint32_t {
    None = 0,
    BoxCollider = 1,
    SphereCollider = 2,
    CapsuleCollider = 4,
    MeshCollider = 8,
    BoxCollider2D = 16,
    CircleCollider2D = 32,
    PolygonCollider2D = 64,
    EdgeCollider2D = 128,
    All3D = 15,
    All2D = 240,
    All = 255,
  };
  explicit ColliderTypeInteractionFilter(ColliderTypeFlags allowedTypes, bool useWhitelist = true)
      : _allowedTypes(allowedTypes), _useWhitelist(useWhitelist) {}
  bool CanInteract(const engine::Object* object) const override;
  bool CanInteract(const engine::Collider* collider) const override;
  bool CanInteract(const engine::Collider2D* collider) const override;
  std::string FilterName() const override;

  // Returns exactly one kind bit, or None for a collider that is not recognised.
  static ColliderTypeFlags KindOf(const engine::Collider& collider);
  static ColliderTypeFlags KindOf(const engine::Collider2D& collider);

 private:
  bool Passes(ColliderTypeFlags kind) const;
  ColliderTypeFlags _allowedTypes;
  bool _useWhitelist;
};

// A scoped enum has no built-in bitwise or, so this allows BoxCollider | SphereCollider, which has
// the value 3.
constexpr ColliderTypeInteractionFilter::ColliderTypeFlags operator|(ColliderTypeInteractionFilter::ColliderTypeFlags a,
                                                                     ColliderTypeInteractionFilter::ColliderTypeFlags b) {
  return static_cast<ColliderTypeInteractionFilter::ColliderTypeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// A component kind: its type and how to find it on an object.
struct ComponentKind {
  // The default names no component type. Together with isComponent being false, it makes
  // AddComponentType ignore a default-made kind.
  std::type_index type = typeid(void);
  std::function<bool(const engine::Object&)> present;
  bool isComponent = false;

  template <class T>
  static ComponentKind Of() {
    ComponentKind k;
    k.type = typeid(T);
    // The compile-time branch keeps GetComponent<T> from being instantiated for a type that is not
    // a component. Such a type still yields a usable kind, one that is never present.
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      k.isComponent = true;
      k.present = [](const engine::Object& o) { return o.GetComponent<T>() != nullptr; };
    } else {
      k.present = [](const engine::Object&) { return false; };
    }
    return k;
  }
};

class ComponentInteractionFilter : public ObjectInteractionFilter {
 public:
  ComponentInteractionFilter(std::vector<ComponentKind> kinds, bool requireAll = false);
  // Lists the kinds as template arguments: Create<A, B>(true) accepts objects that carry both, and
  // Create<A, B>() those that carry at least one. With no types at all, the default form refuses
  // everything.
  template <class... T>
  static std::shared_ptr<ComponentInteractionFilter> Create(bool requireAll = false) {
    return std::make_shared<ComponentInteractionFilter>(std::vector<ComponentKind>{ComponentKind::Of<T>()...}, requireAll);
  }
  using ObjectInteractionFilter::CanInteract;
  bool CanInteract(const engine::Object* object) const override;
  std::string FilterName() const override { return _requireAll ? "ComponentFilter (AND)" : "ComponentFilter (OR)"; }
  // Ignored (silently) for a kind that is not a component.
  void AddComponentType(const ComponentKind& kind);
  void RemoveComponentType(std::type_index type);

 private:
  std::vector<ComponentKind> _requiredComponentTypes;
  bool _requireAll;
};

// Shares ownership of its children. A composite must not end up inside itself, directly or through
// another, because queries and Reset go down into every nested level.
class CompositeInteractionFilter : public ObjectInteractionFilter {
 public:
  enum class CombineLogic { All = 0, Any = 1, None = 2 };
  explicit CompositeInteractionFilter(CombineLogic logic = CombineLogic::All) : _logic(logic) {}
  using ObjectInteractionFilter::CanInteract;
  bool CanInteract(const engine::Object* object) const override;
  std::string FilterName() const override;
  void Reset() override;
  CompositeInteractionFilter& AddFilter(const FilterPtr& filter);
  void RemoveFilter(const FilterPtr& filter);
  void ClearFilters() { _filters.clear(); }
  int GetFilterCount() const { return static_cast<int>(_filters.size()); }

  // The composite exists from the start and each With call changes it in place. Copies of a
  // builder share that same composite, because only the pointer is copied.
  class Builder {
   public:
    explicit Builder(CombineLogic logic = CombineLogic::All) : _composite(std::make_shared<CompositeInteractionFilter>(logic)) {}
    Builder& WithLayer(std::uint32_t mask, bool whitelist = true);
    Builder& WithTag(const std::string& tag, bool whitelist = true);
    Builder& WithTags(std::vector<std::string> tags, bool whitelist = true);
    Builder& WithColliderType(ColliderTypeInteractionFilter::ColliderTypeFlags flags, bool whitelist = true);
    // Each call adds its own filter for one component. Under All, two calls therefore require both
    // components; under Any, either one is enough.
    template <class T>
    Builder& WithComponent() {
      _composite->AddFilter(ComponentInteractionFilter::Create<T>());
      return *this;
    }
    Builder& WithCustomFilter(const FilterPtr& filter);
    // The same composite on every call: later additions change it.
    std::shared_ptr<CompositeInteractionFilter> Build() const { return _composite; }

   private:
    std::shared_ptr<CompositeInteractionFilter> _composite;
  };

 private:
  // Kept in the order of adding. The order does not change the answer for children without side
  // effects, only how many are asked before it is settled.
  std::vector<FilterPtr> _filters;
  CombineLogic _logic;
};

// Every call makes a new filter, so resetting or extending one result does not affect another.
class InteractionFilterPresets {
 public:
  static FilterPtr CreateAllowAll();
  static FilterPtr CreateDenyAll();
  static FilterPtr CreateUIOnly();
  static FilterPtr CreateExcludeUI();
  static FilterPtr CreateEnemyOnly();
  static FilterPtr CreatePlayerOnly();
  static FilterPtr CreateInteractableOnly();
  static FilterPtr CreatePickableOnly();
  static FilterPtr Create3DCollidersOnly();
  static FilterPtr Create2DCollidersOnly();
  static FilterPtr CreateMeshCollidersOnly();
  // Accepts usable objects that are not on the UI layer and carry T. If T is not a component,
  // nothing passes. The initializer_list type is written out because make_shared cannot deduce a
  // type from a bare braced list.
  template <class T>
  static FilterPtr CreateSelectionSystem() {
    return CompositeInteractionFilter::Builder()
        .WithCustomFilter(std::make_shared<LayerInteractionFilter>(std::initializer_list<std::string>{"UI"}, false))
        .WithComponent<T>()
        .Build();
  }
  static FilterPtr CreateCombatSystem();
  static FilterPtr CreatePuzzleSystem();
};

}  // namespace CoreModules::InputManagerSystem::Filters
