/*
 * Declares a panel component that keeps handles to its nine part objects and its collider, and
 * takes its size through IBlockerPanel.
 */
#pragma once
// A framed blocker panel: a background, four edges and four corners of a border width.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/levels/IBlockerPanel.h"

namespace Quorvel::Gameplay {

class ResizableFrame : public engine::Component, public IBlockerPanel {
 public:
  engine::Handle<engine::Object> background;
  engine::Handle<engine::Object> topEdge;
  engine::Handle<engine::Object> bottomEdge;
  engine::Handle<engine::Object> leftEdge;
  engine::Handle<engine::Object> rightEdge;
  engine::Handle<engine::Object> topLeft;
  engine::Handle<engine::Object> bottomLeft;
  engine::Handle<engine::Object> topRight;
  engine::Handle<engine::Object> bottomRight;
  engine::Handle<engine::BoxCollider> boxCollider;
  float borderThickness = 0.25f;

  void SetSize(float width, float height) override;
  engine::Vector2 Size() const { return _size; }

 protected:
  // The handles name other objects, so a clone needs them turned from the source's parts to its
  // own; a handle added to this class needs the same.
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Reads as 1 x 1 at first; Size() hands out a copy.
  engine::Vector2 _size{1.0f, 1.0f};
};

}  // namespace Quorvel::Gameplay
