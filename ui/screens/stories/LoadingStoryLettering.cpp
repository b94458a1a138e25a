/*
 * Writes a word on a plate as separate glyph objects and keeps them glued to the plate's moving
 * pieces. Write creates the glyphs as children of the plate in letter order, and Follow then
 * copies each piece's offset, scale, tilt and fade onto the glyph with the same index. The plate's
 * effects are looked up on every pass, so they may be added after the writing.
 */
#include "ui/screens/stories/LoadingStoryLettering.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UiOutline.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/UILetterRevealMeshEffect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"

LoadingStoryLettering& LoadingStoryLettering::Write(engine::UiImage& plate, const std::string& word, float fontSize) {
  auto& lettering = plate.Owner().AddComponent<LoadingStoryLettering>();
  lettering._plate = engine::HandleOf(plate);
  const auto* cuts = plate.Owner().GetComponent<UILetterRevealMeshEffect>();
  // The size counts bytes, so the word must use one byte per letter.
  const int count = static_cast<int>(word.size());
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string("Letter") + word[static_cast<std::size_t>(i)];
    engine::Object& o = engine::Object::Create(name.c_str(), plate.Transform());
    auto& r = o.AddComponent<engine::UiRect>();
    // Without a letter effect the glyphs are spread evenly: the second of four sits at (1 + 0.5) /
    // 4 = 0.375 of the plate's width.
    const float x = cuts ? cuts->LetterCentre(i) : (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The glyph turns and grows about its piece's foot, as the piece does.
    r.SetAnchors({x, 0.0f}, {x, 1.0f});
    r.SetPivot({0.5f, 0.0f});
    // The vertical anchors span the whole plate, so a height delta of 0 makes the glyph as tall as
    // the plate, while its width is the font size.
    r.SetSizeDelta({fontSize, 0.0f});
    auto& t = o.AddComponent<engine::UiText>();
    t.text = std::string(1, word[static_cast<std::size_t>(i)]);
    t.fontSize = fontSize;
    t.bold = true;
    t.wordWrapping = false;
    t.alignment = engine::TextAlignment::Center;
    t.raycastTarget = false;
    auto& edge = o.AddComponent<engine::UiOutline>();
    edge.effectColor = engine::Color(0.12f, 0.05f, 0.02f, 0.9f);
    edge.effectDistance = engine::Vector2(3.0f, -3.0f);
    lettering._glyphs.push_back(engine::HandleOf(t));
  }
  // Places the glyphs at once, so they do not wait for the first late update.
  lettering.Follow();
  return lettering;
}

void LoadingStoryLettering::Follow() {
  engine::UiImage* plate = _plate.Get();
  if (!plate) return;
  const auto* cuts = plate->Owner().GetComponent<UILetterRevealMeshEffect>();
  const auto* shatter = plate->Owner().GetComponent<UIShatterMeshEffect>();
  // A scattered plate carries no writing: the letters come back as its pieces do.
  const float whole = shatter ? std::clamp(shatter->Assembly(), 0.0f, 1.0f) : 1.0f;
  // Squaring makes the writing fade faster than the pieces part: at assembly 0.5 a plate with
  // alpha 0.8 gives 0.8 × 0.25 = 0.2. A disabled plate hides its letters.
  const float plateAlpha = plate->Enabled() ? plate->color.a * whole * whole : 0.0f;
  for (std::size_t i = 0; i < _glyphs.size(); ++i) {
    engine::UiText* glyph = _glyphs[i].Get();
    // A glyph that is gone is skipped but keeps its slot, so the later ones still match their
    // pieces.
    if (!glyph) continue;
    const int letter = static_cast<int>(i);
    const float alpha = plateAlpha * (cuts ? std::clamp(cuts->LetterAlpha(letter), 0.0f, 1.0f) : 1.0f);
    if (glyph->color.a != alpha) glyph->color.a = alpha;
    auto* r = glyph->Owner().GetComponent<engine::UiRect>();
    if (!r) continue;
    // With no letter effect the glyph rests in place: no offset, scale 1, no tilt.
    const engine::Vector2 offset = cuts ? cuts->LetterOffset(letter) : engine::Vector2();
    const float scale = cuts ? cuts->LetterScale(letter) : 1.0f;
    const float tilt = cuts ? cuts->LetterRotation(letter) : 0.0f;
    if (r->anchoredPosition() != offset) r->SetAnchoredPosition(offset);
    if (glyph->Transform().localScale().x != scale) glyph->Transform().SetLocalScale({scale, scale, 1.0f});
    r->SetZRotation(tilt);
  }
}
