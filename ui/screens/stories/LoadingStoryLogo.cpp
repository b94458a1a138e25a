/*
 * Builds the loading logo as a tree of UI nodes in code and wires it to the motion that animates
 * it and the feedback that sounds it. Build makes the backdrop and the stage, fills the stage with
 * pictures, adds the letter and shatter effects, then hands handles to the motion. Attach builds
 * the same logo on a loading overlay's cover, registers the motion there and starts the story if
 * the cover is already up. Order matters in the wiring: cuts come before lettering, and the motion
 * before the feedback.
 */
#include "ui/screens/stories/LoadingStoryLogo.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/UILetterRevealMeshEffect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/screens/stories/LoadingLogoStoryMotion.h"
#include "ui/screens/stories/LoadingStoryAssets.h"
#include "ui/screens/stories/LoadingStoryFeedback.h"
#include "ui/screens/stories/LoadingStoryLettering.h"

using engine::Color;
using engine::UiImage;
using engine::UiRect;
using engine::Vector2;

namespace {
// Anchors and pivot are centred, so a position is the offset of the node's centre from its
// parent's centre.
UiRect& Node(const char* name, engine::Transform& parent, Vector2 pos, Vector2 size) {
  engine::Object& o = engine::Object::Create(name, parent);
  UiRect& r = o.AddComponent<UiRect>();
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetPivot({0.5f, 0.5f});
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

UiImage& Picture(const char* name, engine::Transform& parent, const char* sprite, Vector2 pos, Vector2 size,
                 Color color = Color::white()) {
  UiRect& r = Node(name, parent, pos, size);
  UiImage& i = r.Owner().AddComponent<UiImage>();
  i.sprite = sprite;
  i.color = color;
  // The logo is only for show, so its pictures must not catch pointer input.
  i.raycastTarget = false;
  return i;
}

// Evenly spaced, slightly slanted cuts between the letters of a word plate.
void CutLetters(UiImage& word, int letters) {
  // A word of n letters gets n - 1 cuts, each stored as two neighbouring values, one for each end
  // of the slanted line. With 5 letters the first cut is at 0.2 and is stored as 0.22 and 0.18.
  // One letter leaves the list empty.
  auto& fx = word.Owner().AddComponent<UILetterRevealMeshEffect>();
  fx.cuts.clear();
  for (int k = 1; k < letters; ++k) {
    const float x = static_cast<float>(k) / static_cast<float>(letters);
    fx.cuts.push_back(x + 0.02f);
    fx.cuts.push_back(x - 0.02f);
  }
}

void Shatters(UiImage& image, int seed) {
  auto& fx = image.Owner().AddComponent<UIShatterMeshEffect>();
  fx.seed = seed;
}
}  // namespace

// The offset moves backdrop and stage together. A null configuration is replaced by the loaded
// one, and the returned handles cover only part of the nodes made here.
LoadingStoryLogoParts LoadingStoryLogo::Build(engine::Transform& parent, std::shared_ptr<LoadingStoryConfig> config,
                                              Vector2 stageOffset) {
  LoadingStoryLogoParts parts;
  // The backdrop is a sibling of the stage, not its child, so moving the stage does not carry the
  // glow along.
  UiRect& backdrop = Node("LogoBackdrop", parent, stageOffset, {1000.0f, 820.0f});
  UiImage& glow = backdrop.Owner().AddComponent<UiImage>();
  glow.sprite = "dot_soft";
  glow.color = Color(0.35f, 0.55f, 1.0f, 0.35f);
  glow.raycastTarget = false;

  UiRect& stage = Node("LogoStage", parent, stageOffset, {900.0f, 700.0f});
  engine::Transform& st = stage.Transform();
  UiImage& source = Picture("AmmoSource", st, "coin", {330.0f, -300.0f}, {70.0f, 70.0f});
  UiImage& rocketL = Picture("RocketLeft", st, "booster_RocketStrike", {-370.0f, -70.0f}, {130.0f, 130.0f});
  UiImage& rocketR = Picture("RocketRight", st, "booster_RocketStrike", {370.0f, -70.0f}, {130.0f, 130.0f});
  UiImage& confetti = Picture("Confetti", st, "sparkle", {0.0f, 250.0f}, {620.0f, 220.0f}, Color(1.0f, 0.85f, 0.3f, 1.0f));
  UiImage& board = Picture("Board", st, "panel_frame", {0.0f, 110.0f}, {780.0f, 360.0f});
  UiImage& vardle = Picture("Vardle", st, "button_orange", {0.0f, 185.0f}, {620.0f, 120.0f});
  UiImage& tovar = Picture("Tovar", st, "button_blue", {0.0f, 45.0f}, {540.0f, 120.0f});
  UiImage& cannon = Picture("Cannon", st, "booster_BigCannon", {-250.0f, -210.0f}, {230.0f, 230.0f});
  // As a child of the cannon the muzzle moves and turns with it. At rest it lies at (-250 + 80,
  // -210 + 55) = (-170, -155) on the stage, close to the flame at (-160, -150).
  UiRect& muzzle = Node("Muzzle", cannon.Transform(), {80.0f, 55.0f}, {10.0f, 10.0f});
  muzzle.SetZRotation(20.6f);
  UiImage& flame = Picture("Flame", st, "sparkle", {-160.0f, -150.0f}, {120.0f, 120.0f}, Color(1.0f, 0.7f, 0.2f, 1.0f));
  UiImage& ball = Picture("Ball", st, "dot", {-20.0f, -90.0f}, {56.0f, 56.0f}, Color(0.25f, 0.25f, 0.3f, 1.0f));
  UiImage& ammo = Picture("Ammo", st, "dot", {0.0f, 0.0f}, {56.0f, 56.0f}, Color(1.0f, 0.9f, 0.4f, 0.0f));
  UiImage& flash = Picture("Flash", st, "white", {0.0f, 0.0f}, {900.0f, 700.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
  // Flash and ammo start both fully transparent and disabled, so neither shows before something
  // turns it on.
  flash.SetEnabled(false);
  ammo.SetEnabled(false);

  // The game's name across the two plates, one letter per piece.
  CutLetters(vardle, static_cast<int>(LoadingStoryLogo::FirstWord.size()));
  CutLetters(tovar, static_cast<int>(LoadingStoryLogo::SecondWord.size()));
  // The cuts must already be made here: Write asks the plate's letter effect for the letter
  // centres, and each word must have as many glyphs as its plate has pieces. Both counts come from
  // the same constant.
  LoadingStoryLettering::Write(vardle, std::string(LoadingStoryLogo::FirstWord), 96.0f);
  LoadingStoryLettering::Write(tovar, std::string(LoadingStoryLogo::SecondWord), 96.0f);
  // Each image gets a seed of its own. The two word plates carry both effects, so their letters
  // fade as the plate scatters.
  Shatters(board, 17);
  Shatters(vardle, 23);
  Shatters(tovar, 29);
  Shatters(cannon, 31);

  LoadingLogoStoryMotion& m = stage.Owner().AddComponent<LoadingLogoStoryMotion>();
  // The configuration is moved into the motion, so the parameter must not be read after this line.
  m.config = config ? std::move(config) : LoadingStoryAssets::Load();
  m.stage = engine::HandleOf(stage);
  m.board = engine::HandleOf(board);
  m.vardle = engine::HandleOf(vardle);
  m.tovar = engine::HandleOf(tovar);
  m.cannon = engine::HandleOf(cannon);
  m.flame = engine::HandleOf(flame);
  m.ball = engine::HandleOf(ball);
  m.rocketLeft = engine::HandleOf(rocketL);
  m.rocketRight = engine::HandleOf(rocketR);
  m.confetti = engine::HandleOf(confetti);
  m.muzzle = engine::HandleOf(muzzle);
  m.ammo = engine::HandleOf(ammo);
  // The motion wants the rect here, not the image. Node gave every picture one, so the lookup
  // cannot come back null.
  m.ammoSource = engine::HandleOf(*source.Owner().GetComponent<UiRect>());
  m.flash = engine::HandleOf(flash);
  m.backdrop = engine::HandleOf(backdrop);
  LoadingStoryFeedback& feedback = stage.Owner().AddComponent<LoadingStoryFeedback>();
  // Reset looks for the motion on the same object, so the motion has to be added to the stage
  // first.
  feedback.Reset();
  // The subscription is made on enable; the component was enabled before its motion was set.
  feedback.SetEnabled(false);
  // The first enable found no motion and subscribed to nothing, so this one leaves a single
  // subscription and each beat is handled once.
  feedback.SetEnabled(true);

  parts.motion = engine::HandleOf(m);
  parts.stage = engine::HandleOf(stage);
  parts.board = engine::HandleOf(board);
  parts.vardle = engine::HandleOf(vardle);
  parts.tovar = engine::HandleOf(tovar);
  parts.cannon = engine::HandleOf(cannon);
  parts.ball = engine::HandleOf(ball);
  parts.rocketLeft = engine::HandleOf(rocketL);
  parts.rocketRight = engine::HandleOf(rocketR);
  return parts;
}

LoadingStoryLogoParts LoadingStoryLogo::Attach(const LoadingOverlayParts& overlay,
                                               std::shared_ptr<LoadingStoryConfig> config) {
  Loading* loading = overlay.loading.Get();
  engine::Object* cover = overlay.cover.Get();
  // Without both the loading component and its cover nothing is built, and the caller gets empty
  // handles.
  if (!loading || !cover) {
    engine::Log::Warning("[LoadingStory] No loading overlay to attach the logo to.");
    return {};
  }
  LoadingStoryLogoParts parts = Build(cover->Transform(), std::move(config));
  // The overlay must know its motion before the story starts below, and later shows use it too.
  loading->motion = parts.motion;
  // Attached to a cover that is already up: its story starts now (the cover's minimum time
  // was read when it showed, so only a later show waits for the intro).
  if (loading->IsShown() && !loading->IsHiding())
    if (LoadingLogoStoryMotion* m = parts.motion.Get()) {
      // Progress goes in before the show begins, so the story starts with the value already on
      // screen. A cover that is hidden or on its way out starts nothing.
      m->OnLoadingProgress(loading->DisplayedProgress());
      m->PlayShow();
    }
  return parts;
}
