/*
 * Builds the touch scenes' centred UI nodes, stacks text lines in panels, copies templates and
 * plays one-shot clips. An image or a text is a component added to the object of a node that
 * CentredNode has placed. StackedLines works its layout out anew from its children on each late
 * update and keeps nothing between frames.
 */
#include "samples/input/touch/TouchSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "samples/input/harness/SampleProbes.h"

namespace Samples::Touch {

engine::UiRect& CentredNode(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::Transform* parent) {
  Placement p;
  // Without a parent the centre counts from the lower left corner; under a parent it is an offset
  // from the parent's middle.
  p.anchorMin = p.anchorMax = parent ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0.0f, 0.0f};
  p.pivot = {0.5f, 0.5f};
  p.position = centre;
  p.size = size;
  return ctx.Node(name, p, parent, false);
}

engine::UiImage& CentredImage(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                              engine::Transform* parent) {
  return CentredNode(ctx, name, centre, size, parent).Owner().AddComponent<engine::UiImage>();
}

engine::UiText& CentredText(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            std::string text, engine::Transform* parent) {
  engine::UiText& t = CentredNode(ctx, name, centre, size, parent).Owner().AddComponent<engine::UiText>();
  t.text = std::move(text);
  t.raycastTarget = false;
  t.alignment = engine::TextAlignment::Center;
  // A box 20 high gives 14.4 and one 10 high is held at 14; std::clamp needs the text's default
  // size to be at least 14.
  t.fontSize = std::clamp(size.y * 0.72f, 14.0f, t.fontSize);  // a line fits the box's height
  return t;
}

engine::Object* ChildNamed(engine::Object& o, std::string_view name) {
  for (engine::Object* c : o.Transform().Children())
    if (c->Name() == name && !c->DestroyRequested()) return c;
  return nullptr;
}

void StackedLines::OnLateUpdate() {
  auto* panel = Owner().GetComponent<engine::UiRect>();
  if (!panel) return;
  const float width = panel->rect().width - 2.0f * padding;
  float y = padding;
  for (engine::Object* child : Owner().Transform().Children()) {
    if (!child->ActiveSelf() || child->DestroyRequested()) continue;
    auto* rect = child->GetComponent<engine::UiRect>();
    engine::UiText* text = child->GetComponent<engine::UiText>();
    engine::UiRect* inner = nullptr;
    // A child without a text of its own may hold it on its first child, which is then sized along
    // with it.
    if (!text && !child->Transform().Children().empty()) {
      engine::Object* first = child->Transform().Children().front();
      text = first->GetComponent<engine::UiText>();
      inner = first->GetComponent<engine::UiRect>();
    }
    if (!rect || !text) continue;
    // Without wrapping the width is unlimited, so long text does not add lines.
    const float h = std::ceil(text->GetPreferredValues(text->wordWrapping ? width : INFINITY).y);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -y});
    rect->SetSizeDelta({width, h});
    if (inner) {
      inner->SetAnchoredPosition({0.0f, 0.0f});
      inner->SetSizeDelta({width, h});
    }
    y += h + gap;
  }
}

engine::Object* InstantiateUnder(const engine::Handle<engine::Object>& prefab, const engine::Handle<engine::UiCanvas>& canvas) {
  engine::Object* source = prefab.Get();
  engine::UiCanvas* parent = canvas.Get();
  if (!source || !parent) return nullptr;
  engine::Object& copy = engine::Object::Instantiate(*source, &parent->Transform());
  copy.SetActive(true);
  return &copy;
}

void PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume) {
  if (!clip) return;
  engine::Object& o = engine::Object::Create("OneShotAudio");
  o.Transform().SetPosition(position);
  engine::AudioSource& s = o.AddComponent<engine::AudioSource>();
  s.SetPlayOnAwake(false);
  PlaySound(engine::HandleOf(s), clip, volume);
  // The extra tenth of a second keeps the source alive until the clip has ended.
  engine::Object::Destroy(o, clip->Length() + 0.1f);
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 4800, 1, 48000); }

}  // namespace Samples::Touch
