/*
 * Turns a hole, given as a local rectangle or derived from a UI target or world box, into offsets
 * for the four panels and a position and size for the border. Lifting objects is a separate path:
 * a list of entries keeps their earlier sorting until ClearHighlights puts it back. The panel,
 * border and camera handles are public and must be assigned from outside, the panels before
 * creation prepares them.
 */
#pragma once
// The older tutorial overlay (no caller in the game): four dark panels around a rectangular
// hole, or one full dark panel, with a border framing the hole, and chosen objects lifted
// above the darkness by their sorting. It prepares and hides itself when created and
// otherwise waits for calls of its operations.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiRect.h"

enum class SpotlightMode : int { FourPanelHole = 0, SingleDarkPanel = 1 };

class TutorialSpotlightOverlay : public engine::Component {
 public:
  // What is needed to undo one lift. A canvas added for the lift is removed again, while sorting
  // that existed before is written back: a sprite at order 3 goes to 101 and returns to 3.
  struct HighlightEntry {
    engine::Handle<engine::Object> target;
    engine::Handle<engine::UiCanvas> addedCanvas;
    engine::Handle<engine::UiCanvasRaycaster> addedRaycaster;
    bool hadCanvas = false;
    int originalSortingOrder = 0;
    bool originalOverrideSorting = false;
    std::string originalSortingLayerName;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    std::string srOriginalSortingLayerID;
    int srOriginalSortingOrder = 0;
  };

  engine::Handle<engine::CanvasGroup> _canvasGroupFourPanels;
  engine::Handle<engine::UiRect> _panelTop, _panelBottom, _panelLeft, _panelRight;
  engine::Handle<engine::UiRect> _border;
  engine::Handle<engine::UiRect> _singleDarkPanel;
  // Lifted objects are drawn one step above this, so 100 here gives them 101.
  int _darkPanelSortingOrder = 100;
  std::string _darkPanelSortingLayer = "TutorialDark";
  // If this layer is not registered, a warning is logged and a lifted sprite keeps its own layer;
  // only its order rises.
  std::string _highlightSortingLayer = "TutorialHighlight";
  engine::Handle<engine::Camera> _worldCamera;
  float _overlayAlpha = 0.75f;
  float _fadeInDuration = 0.35f;
  float _moveDuration = 0.22f;
  // Added on both sides of each axis: a 40 x 20 target gets a 104 x 84 hole.
  engine::Vector2 _defaultPadding{32.0f, 32.0f};
  engine::Ease _moveEase = engine::Ease::OutQuad;

  void Show(engine::Handle<engine::UiRect> target, engine::Vector2 padding);
  void MoveTo(engine::Handle<engine::UiRect> target, engine::Vector2 padding);
  void ShowWorld(engine::Vector3 centre, engine::Vector3 size, engine::Vector2 padding);
  void MoveToWorld(engine::Vector3 centre, engine::Vector3 size, engine::Vector2 padding);
  void ShowHole(engine::Rect localRect, bool fadeIn);
  void MoveToHole(engine::Rect localRect);
  void ShowFullDark();
  void Hide();
  void HighlightObjects(const std::vector<engine::Handle<engine::Object>>& targets);
  void ClearHighlights();
  void SetMode(SpotlightMode mode);
  void SetPanelColor(engine::Color color);
  void SetPanelsVisible(bool visible);
  void ResetOverlayAppearance();
  void SetBlockRaycastsInDarkArea(bool block);
  void SetWorldCamera(engine::Handle<engine::Camera> camera);
  SpotlightMode ActiveMode() const { return _activeMode; }
  engine::Handle<engine::UiRect> SingleDarkPanelRect() const { return _singleDarkPanel; }
  bool IsVisible() const { return _isVisible; }
  float Opacity() const;
  // A reference to the live list, so its contents change with later highlight and clear calls.
  const std::vector<HighlightEntry>& Highlights() const { return _highlightedEntries; }

  // The hole of a UI target or a world box in the overlay's local space, grown by the
  // padding ((0, 0): the default); (-100, -100, 200, 200) without target, canvas or camera.
  engine::Rect HoleFor(const engine::Handle<engine::UiRect>& target, engine::Vector2 padding) const;
  engine::Rect HoleForWorld(engine::Vector3 centre, engine::Vector3 size, engine::Vector2 padding) const;

  static bool SortingLayerExists(const std::string& name);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Offsets {
    engine::Vector2 min, max;
  };
  std::vector<engine::UiRect*> Panels() const;
  // Offsets are relative to the edges of stretched panels. In a 400 x 300 rect centred on its
  // pivot, a hole top at y = 40 gives the top panel a lower offset of 40 + 150 = 190.
  std::vector<Offsets> PanelOffsetsFor(const engine::Rect& hole) const;
  void ApplyHole(const engine::Rect& hole);
  void FadeTo(float alpha, float seconds, engine::Ease ease, bool deactivateAfter);
  engine::Vector2 Padding(engine::Vector2 padding) const;
  void ApplyPanelColor();

  engine::Handle<engine::UiRect> _canvasRect;
  engine::Handle<engine::UiCanvas> _rootCanvas;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  bool _isVisible = false;
  engine::Tween _currentSeq;
  engine::Tween _moveTween;
  engine::Color _activePanelColor{0.0f, 0.0f, 0.0f, 0.75f};
  bool _panelsVisible = true;
  SpotlightMode _activeMode = SpotlightMode::FourPanelHole;
  std::vector<HighlightEntry> _highlightedEntries;
};
