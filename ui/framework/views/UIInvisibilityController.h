#pragma once
// Hides all UI at once by driving canvas groups to a near-zero alpha (nothing is deactivated,
// so panels keep their state and animations) and shows it again. Visible exceptions stay
// visible, hidden sub-exceptions inside them hide anyway. Toggled by a key, a series of taps
// in one screen corner or a simultaneous multi-finger tap. Other UI asks EffectiveAlpha for
// the alpha a group would have without the tool.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace engine {
class CanvasGroup;
class UiCanvas;
class Object;
class Transform;
}  // namespace engine

class UIInvisibilityController : public engine::Component {
 public:
  static constexpr float HiddenAlpha = 0.0001f;

  struct AlphaEntry {
    engine::Handle<engine::CanvasGroup> Group;
    float OriginalAlpha = 1;
    bool WasAddedByUs = false;
  };
  enum class TapCorner : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  engine::Key toggleKey = engine::Key::F1;
  bool enableCornerTap = true;
  TapCorner tapCorner = TapCorner::TopLeft;
  float cornerSize = 120;
  int tapCount = 5;
  float tapWindow = 1.5f;
  bool enableMultiFingerTap = false;
  int fingerCount = 4;
  bool hideOnStart = false;
  bool searchEntireScene = true;
  std::vector<engine::Handle<engine::UiCanvas>> targetCanvases;
  std::vector<engine::Handle<engine::UiCanvas>> excludedCanvases;
  std::vector<engine::Handle<engine::Object>> visibleExceptions;
  std::vector<engine::Handle<engine::Object>> hiddenSubExceptions;
  float rescanInterval = 1;

  bool IsHidden() const { return _isHidden; }
  void Toggle();
  void HideUI();
  void ShowUI();
  static float EffectiveAlpha(const engine::CanvasGroup* group);
  int ManagedCanvasCount() const { return _managedCanvasCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  using Entries = std::vector<AlphaEntry>;

  void Initialize();
  void CleanUp();
  std::vector<engine::UiCanvas*> Canvases() const;
  static int Signature(const std::vector<engine::UiCanvas*>& canvases);
  void Walk(engine::Transform& parent, const std::vector<const engine::Object*>& exceptions,
            const std::vector<const engine::Object*>& excluded, const std::vector<const engine::Object*>& ancestors);
  void AddEntry(Entries& list, engine::Object& object);
  static void Capture(Entries& list);
  static void Enforce(Entries& list);
  static void Restore(Entries& list);
  void ForAll(void (*op)(Entries&));
  bool HierarchyChanged() const;
  bool CornerTapped();
  bool MultiFingerTapped();
  const AlphaEntry* Find(const engine::CanvasGroup* group) const;

  static inline std::vector<UIInvisibilityController*> s_active;

  bool _isHidden = false;
  int _managedCanvasCount = 0, _exceptionCount = 0, _hiddenSubCount = 0;
  std::vector<engine::Handle<engine::Object>> _walkedParents;
  std::vector<int> _walkedChildCounts;
  int _canvasSignature = 0;
  float _nextRescanTime = 0;
  Entries _simpleEntries, _selectiveEntries, _subExEntries;
  bool _initialized = false;
  int _cornerTapCount = 0;
  float _lastTapTime = -1e9f;
  bool _multiFingerWasDown = false;
};
