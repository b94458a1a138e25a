/*
 * Turns game things into tutorial holes: each Apply finds its subject through the game context,
 * projects or reads its screen rectangle and appends a focus to the step's runtime. The providers
 * of one step share that runtime, so they share the hole limit, and the order in which they run
 * decides who gets the last place. When the context, the subject or its rectangle is missing, a
 * focus provider returns early and leaves the runtime as it was.
 */
#include "tutorial/game/GameHighlights.h"

#include <algorithm>
#include <vector>

#include "engine/devices/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"

namespace Quorvel::Tutorial {

using BaseUI::Tutorial::StepRuntime;
using BaseUI::Tutorial::TutorialFocus;

namespace {
// A limit on the shared list, not on each provider: with 4 entries already there, no more are
// added.
constexpr std::size_t MaxHoles = 4;

// Gives null when the runtime has no context or one of another type, so callers have to check.
IQuorvelTutorialContext* GameContext(StepRuntime& runtime) {
  return dynamic_cast<IQuorvelTutorialContext*>(runtime.Context);
}
}  // namespace

void HudFocusHighlight::Apply(StepRuntime& runtime) {
  IQuorvelTutorialContext* ctx = GameContext(runtime);
  ITutorialHudAnchors* hud = ctx ? ctx->Hud() : nullptr;
  if (!hud || !_resolve) return;
  const engine::Handle<engine::UiRect> element = _resolve(*hud);
  engine::Rect rect;
  if (!TutorialFocus::TryGetScreenRect(element, rect)) return;
  // The first element found becomes the UI target; later providers add holes but do not replace
  // it. This happens even when the hole list is full.
  if (!runtime.UITarget) runtime.UITarget = element;
  if (runtime.Focus.size() < MaxHoles) runtime.Focus.push_back(TutorialFocus::Circle(rect, _passThrough, _scale));
}

void ActionHighlight::Apply(StepRuntime& runtime) {
  // The context is passed on even when null, so the action has to check it.
  if (_action) _action(GameContext(runtime));
}

void StageFocusHighlight::Apply(StepRuntime& runtime) {
  IQuorvelTutorialContext* ctx = GameContext(runtime);
  if (!ctx) return;
  Objects::IObjectRegistry* registry = ctx->Objects();
  engine::Camera* camera = ctx->WorldCamera();
  if (!registry || !camera) return;
  // Shared by every stage highlight; filled and emptied within one call.
  static std::vector<Objects::BaseObject*> list = [] {
    std::vector<Objects::BaseObject*> v;
    v.reserve(64);
    return v;
  }();
  // Clearing keeps the reserved capacity; the second clear after the loop means no object pointers
  // are held between calls.
  list.clear();
  registry->QueryRadius(engine::Vector3(), 10000.0f, list);
  bool any = false;
  engine::Bounds merged;
  for (Objects::BaseObject* object : list) {
    // Broken objects are left out, so the hole covers only what still stands.
    if (!object || object->IsBroken()) continue;
    engine::Bounds b;
    if (const auto* renderer = object->Owner().GetComponentInChildren<engine::MeshRenderer>()) {
      b = renderer->WorldBounds();
    } else {
      // An object without a mesh still counts, through a small box at its position.
      b = engine::Bounds(object->Transform().position(), engine::Vector3(0.5f, 0.5f, 0.5f));
    }
    if (any) {
      merged.Encapsulate(b);
    } else {
      // The first box replaces the default one, so only real objects shape the result. Boxes
      // spanning 1 to 2 and 4 to 5 on an axis merge to 1 to 5.
      merged = b;
      any = true;
    }
  }
  list.clear();
  engine::Rect rect;
  if (!any || !TutorialFocus::TryGetScreenRect(camera, merged, rect)) return;
  // The world target is set even if the hole list is full.
  runtime.HasWorldTarget = true;
  runtime.WorldTarget = merged.center;
  runtime.WorldSize = merged.size();
  if (runtime.Focus.size() < MaxHoles) runtime.Focus.push_back(TutorialFocus::Circle(rect, true, _scale));
}

void CannonFocusHighlight::Apply(StepRuntime& runtime) {
  IQuorvelTutorialContext* ctx = GameContext(runtime);
  if (!ctx) return;
  engine::Object* cannon = ctx->Cannon();
  engine::Camera* camera = ctx->WorldCamera();
  if (!cannon || !camera) return;
  bool any = false;
  engine::Bounds merged;
  for (engine::Renderer* renderer : cannon->GetComponentsInChildren<engine::Renderer>()) {
    if (!renderer || !renderer->IsDrawn()) continue;
    // Particle effects would stretch the box beyond the cannon's body.
    if (dynamic_cast<engine::ParticleSystemRenderer*>(renderer)) continue;
    const engine::Bounds b = renderer->WorldBounds();
    if (any) {
      merged.Encapsulate(b);
    } else {
      merged = b;
      any = true;
    }
  }
  engine::Rect rect;
  if (!any || !TutorialFocus::TryGetScreenRect(camera, merged, rect)) return;
  // Cuts the rectangle to the screen: -50 to 300 becomes 0 to 300. One wholly past the right edge,
  // say 1100 to 1200 on a width of 1080, becomes 1100 to 1080, and its negative width ends the
  // method below.
  const float xMin = std::max(0.0f, rect.xMin());
  const float yMin = std::max(0.0f, rect.yMin());
  const float xMax = std::min(static_cast<float>(engine::Screen::Width()), rect.xMax());
  const float yMax = std::min(static_cast<float>(engine::Screen::Height()), rect.yMax());
  rect = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (runtime.Focus.size() >= MaxHoles) return;
  if (_silhouette) {
    // Passes handles to the cannon and camera along with the rectangle, which the round hole does
    // not need.
    runtime.Focus.push_back(
        TutorialFocus::Silhouette(rect, cannon->GetHandle(), engine::HandleOf(*camera), _passThrough, _scale));
  } else {
    runtime.Focus.push_back(TutorialFocus::Circle(rect, _passThrough, _scale));
  }
}

}  // namespace Quorvel::Tutorial
