#pragma once
// The letters written on a title word's plate. The plate is one image cut into letters that
// the stories move one by one; each letter's glyph sits on its piece and follows it (offset,
// scale and tilt about the piece's foot, fade), the plate's own fade and its shatter.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class UILetterRevealMeshEffect;
class UIShatterMeshEffect;

class LoadingStoryLettering : public engine::Component {
 public:
  // Writes `word` on the plate, one glyph per letter piece (the plate's letter effect must be
  // cut into as many letters as the word has).
  static LoadingStoryLettering& Write(engine::UiImage& plate, const std::string& word, float fontSize);

  const std::vector<engine::Handle<engine::UiText>>& Glyphs() const { return _glyphs; }
  // Puts every glyph on its piece now (also run after every update).
  void Follow();

 protected:
  void OnLateUpdate() override { Follow(); }

 private:
  engine::Handle<engine::UiImage> _plate;
  std::vector<engine::Handle<engine::UiText>> _glyphs;
};
