/*
 * Keeps a renderer's material slots, its override block and the conversion of local boxes to world
 * space. materials_ and instanced_ run in parallel: a true flag means the slot already holds this
 * renderer's own copy. InstanceOf makes that copy, and the shared setters reset the flags.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_->assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
  // Only slot 0 is reset; copies in the other slots stay.
  instanced_->resize(materials_.size(), false);
  (*instanced_)[0] = false;
}

std::shared_ptr<Material> Renderer::InstanceOf(std::size_t slot) {
  instanced_->resize(materials_.size(), false);
  std::shared_ptr<Material>& m = materials_[slot];
  // A null slot is returned as it is and stays unflagged, so a material put there later is still
  // copied.
  if (!m || (*instanced_)[slot]) return m;
  auto copy = std::make_shared<Material>(*m);
  constexpr std::string_view suffix = " (Instance)";
  // Copying "Wood (Instance)" again keeps the name instead of adding a second suffix.
  if (!copy->name.ends_with(suffix)) copy->name += suffix;
  // The copy takes the slot, so SharedMaterial() returns it from now on.
  m = std::move(copy);
  (*instanced_)[slot] = true;
  return m;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return materials_.empty() ? nullptr : InstanceOf(0); }

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) InstanceOf(i);
  return materials_;
}

void Renderer::SetPropertyOverrides(const PropertyOverrides& overrides) {
  overrides_ = overrides;
  hasOverrides_ = true;
}

void Renderer::ClearPropertyOverrides() {
  overrides_.Clear();
  hasOverrides_ = false;
}

Bounds Renderer::ToWorld(const Bounds& local) const {
  const Matrix4x4 m = Transform().localToWorldMatrix();
  const glm::vec3 centre = m * glm::vec4(static_cast<glm::vec3>(local.center), 1.0f);
  // Each world extent is the sum of the local extents along the absolute matrix row.
  glm::vec3 extents(0.0f);
  // glm indexes by column first, hence m[col][row]. Absolute values stop terms cancelling: a 90
  // degree turn about z takes extents (2, 1, 0) to (1, 2, 0).
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) extents[row] += std::fabs(m[col][row]) * local.extents[col];
  }
  Bounds out;
  out.center = Vector3(centre);
  out.extents = Vector3(extents);
  return out;
}

}  // namespace engine
