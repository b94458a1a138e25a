#pragma once
// Renderers: components that draw something. Headless they keep what the window needs to
// draw them (materials, overrides, shadow and sorting settings) and answer their world
// bounds. A renderer draws while it is enabled on an active object.
//
// Materials: SharedMaterials() are the assets as assigned; GetMaterial() gives this
// renderer its own copy of a slot on first use (named "<name> (Instance)") so that changes
// touch no other renderer. Assigning shared materials drops the copies. A clone made by
// Instantiate shares its source's materials and makes its own copies afresh.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/PropertySet.h"

namespace engine {

enum class ShadowCasting { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  ShadowCasting shadowCasting = ShadowCasting::On;
  bool receiveShadows = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first slot; null when there is none.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of the first slot (null without one).
  std::shared_ptr<Material> GetMaterial();
  // Own copies of every slot.
  std::vector<std::shared_ptr<Material>> GetMaterials();

  // The override block drawn over every material of this renderer.
  void SetPropertyOverrides(const PropertyOverrides& overrides);
  void GetPropertyOverrides(PropertyOverrides& out) const { out = overrides_; }
  // The block itself, to change a few values in place: as a get, the changes and a set,
  // without copying the block out and back.
  PropertyOverrides& EditPropertyOverrides() {
    hasOverrides_ = true;
    return overrides_;
  }
  bool HasPropertyOverrides() const { return hasOverrides_; }
  void ClearPropertyOverrides();

  // Axis-aligned, in world space.
  virtual Bounds WorldBounds() const = 0;

  bool IsDrawn() const { return IsActiveAndEnabled(); }

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;
  // A box in local space carried into world space by the transform.
  Bounds ToWorld(const Bounds& local) const;

 private:
  std::shared_ptr<Material> InstanceOf(std::size_t slot);
  std::vector<std::shared_ptr<Material>> materials_;
  Fresh<std::vector<bool>> instanced_;
  PropertyOverrides overrides_;
  bool hasOverrides_ = false;
};

}  // namespace engine
