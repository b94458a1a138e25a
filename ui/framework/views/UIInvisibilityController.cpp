/*
 * Hides UI by writing HiddenAlpha into canvas groups and remembering the alpha to put back.
 * Initialize chooses the groups: a top canvas with no visible exception below it gets one entry
 * for its whole tree, while one that holds an exception is walked along the path to it and its
 * side branches get their own entries. Capture, Enforce and Restore then run over the three entry
 * lists through ForAll. While hidden, OnUpdate enforces the alpha and, at intervals, rebuilds the
 * entries if the hierarchy changed. Enabled controllers register in the shared s_active, which the
 * static EffectiveAlpha searches.
 */
#include "ui/framework/views/UIInvisibilityController.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"

namespace {
template <class T>
bool Contains(const std::vector<const T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
// Starts at the parent, so an object does not count as below itself.
bool IsBelow(const engine::Object& object, const engine::Object& root) {
  for (const engine::Transform* t = object.Transform().parent(); t; t = t->parent()) {
    if (&t->Owner() == &root) return true;
  }
  return false;
}
}  // namespace

std::vector<engine::UiCanvas*> UIInvisibilityController::Canvases() const {
  std::vector<engine::UiCanvas*> out;
  if (searchEntireScene) {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) out = rt->FindAll<engine::UiCanvas>(true);
  } else {
    for (const auto& h : targetCanvases) out.push_back(h.Get());
  }
  return out;
}

// An order-dependent hash in unsigned arithmetic, which may wrap without undefined behaviour. Ids
// 5 and 7 give 2, then 2 * 31 + 5 = 67, then 67 * 31 + 7 = 2084. A null canvas changes the result
// through the list size alone.
int UIInvisibilityController::Signature(const std::vector<engine::UiCanvas*>& canvases) {
  std::uint32_t sig = static_cast<std::uint32_t>(canvases.size());
  for (const engine::UiCanvas* c : canvases) {
    if (c) sig = sig * 31u + static_cast<std::uint32_t>(c->InstanceId());
  }
  return static_cast<int>(sig);
}

// Must run while the object's group holds its shown alpha, since that value becomes the one to
// restore. A group created here starts from 1 and is flagged so that CleanUp removes it again.
void UIInvisibilityController::AddEntry(Entries& list, engine::Object& object) {
  AlphaEntry e;
  engine::CanvasGroup* g = object.GetComponent<engine::CanvasGroup>();
  if (g) {
    e.OriginalAlpha = g->alpha;
  } else {
    g = &object.AddComponent<engine::CanvasGroup>();
    e.OriginalAlpha = 1;
    e.WasAddedByUs = true;
  }
  e.Group = engine::HandleOf(*g);
  list.push_back(e);
}

// Expects a parent that lies above a visible exception, so it cannot be dimmed itself. Exceptions
// and excluded canvases are tested before ancestors: an exception that contains another exception
// is left whole instead of being entered.
void UIInvisibilityController::Walk(engine::Transform& parent, const std::vector<const engine::Object*>& exceptions,
                                    const std::vector<const engine::Object*>& excluded,
                                    const std::vector<const engine::Object*>& ancestors) {
  // HierarchyChanged later compares these two parallel lists with the live tree, so they must grow
  // together.
  _walkedParents.push_back(parent.Owner().GetHandle());
  _walkedChildCounts.push_back(static_cast<int>(parent.Children().size()));
  const std::vector<engine::Object*> children = parent.Children();
  for (engine::Object* child : children) {
    if (Contains(exceptions, static_cast<const engine::Object*>(child)) ||
        Contains(excluded, static_cast<const engine::Object*>(child))) {
      continue;
    }
    if (Contains(ancestors, static_cast<const engine::Object*>(child))) {
      Walk(child->Transform(), exceptions, excluded, ancestors);
    } else {
      AddEntry(_selectiveEntries, *child);
    }
  }
}

void UIInvisibilityController::Initialize() {
  // Puts the shown alphas back first; otherwise AddEntry would record HiddenAlpha as the original
  // of groups that are currently hidden.
  CleanUp();
  const std::vector<engine::UiCanvas*> canvases = Canvases();
  _canvasSignature = Signature(canvases);
  std::vector<const engine::Object*> excluded;
  for (const auto& h : excludedCanvases) {
    if (engine::UiCanvas* c = h.Get()) excluded.push_back(&c->Owner());
  }
  std::vector<engine::Object*> roots;
  for (engine::UiCanvas* c : canvases) {
    if (c && !Contains(excluded, static_cast<const engine::Object*>(&c->Owner()))) roots.push_back(&c->Owner());
  }
  std::vector<engine::Object*> top;
  for (engine::Object* r : roots) {
    // A canvas below another root is already covered by that root's entry. With A, B inside A, and
    // A listed twice, top ends up as just A.
    const bool nested = std::any_of(roots.begin(), roots.end(), [&](engine::Object* other) { return other != r && IsBelow(*r, *other); });
    if (!nested && std::find(top.begin(), top.end(), r) == top.end()) top.push_back(r);
  }
  std::vector<const engine::Object*> exceptions;
  for (const auto& h : visibleExceptions) {
    if (engine::Object* o = h.Get()) exceptions.push_back(o);
  }
  std::vector<const engine::Object*> ancestors;
  for (const engine::Object* e : exceptions) {
    for (const engine::Transform* t = e->Transform().parent(); t; t = t->parent()) {
      if (!Contains(ancestors, &t->Owner())) ancestors.push_back(&t->Owner());
    }
  }
  for (engine::Object* root : top) {
    // Dimming a root above an exception would dim the exception too, so such a root is split into
    // its branches.
    if (!exceptions.empty() && Contains(ancestors, static_cast<const engine::Object*>(root))) {
      Walk(root->Transform(), exceptions, excluded, ancestors);
    } else {
      AddEntry(_simpleEntries, *root);
    }
  }
  for (const auto& h : hiddenSubExceptions) {
    if (engine::Object* o = h.Get()) AddEntry(_subExEntries, *o);
  }
  _initialized = true;
  _managedCanvasCount = static_cast<int>(top.size());
  _exceptionCount = static_cast<int>(visibleExceptions.size());
  _hiddenSubCount = static_cast<int>(hiddenSubExceptions.size());
  // CleanUp leaves _isHidden as it was, so a rebuild during hiding dims the newly collected groups
  // at once.
  if (_isHidden) ForAll(&Capture);
}

void UIInvisibilityController::Capture(Entries& list) {
  for (AlphaEntry& e : list) {
    engine::CanvasGroup* g = e.Group.Get();
    if (!g) continue;
    // A group already at HiddenAlpha keeps its stored original. This matters when one object has
    // entries in two lists: the second entry meets the alpha the first has just written.
    if (g->alpha != HiddenAlpha) e.OriginalAlpha = g->alpha;
    g->alpha = HiddenAlpha;
  }
}

void UIInvisibilityController::Enforce(Entries& list) {
  for (AlphaEntry& e : list) {
    engine::CanvasGroup* g = e.Group.Get();
    if (!g || g->alpha == HiddenAlpha) continue;
    // An alpha other than HiddenAlpha was written by someone else during hiding and becomes the
    // new value to restore. If a fade writes 0.6, the entry stores 0.6, the group returns to
    // 0.0001, and showing the UI later yields 0.6.
    e.OriginalAlpha = g->alpha;
    g->alpha = HiddenAlpha;
  }
}

void UIInvisibilityController::Restore(Entries& list) {
  for (AlphaEntry& e : list) {
    if (engine::CanvasGroup* g = e.Group.Get()) g->alpha = e.OriginalAlpha;
  }
}

void UIInvisibilityController::ForAll(void (*op)(Entries&)) {
  op(_simpleEntries);
  op(_selectiveEntries);
  op(_subExEntries);
}

void UIInvisibilityController::CleanUp() {
  // Picks up alphas written since the last frame before Restore, which would otherwise overwrite
  // them with older values.
  if (_isHidden) ForAll(&Enforce);
  ForAll(&Restore);
  for (Entries* list : {&_simpleEntries, &_selectiveEntries, &_subExEntries}) {
    for (AlphaEntry& e : *list) {
      if (e.WasAddedByUs) {
        // Removed at once so that AddEntry, which may follow in the same Initialize, does not find
        // and adopt a group that is about to go.
        if (engine::CanvasGroup* g = e.Group.Get()) engine::Object::DestroyImmediate(*g);
      }
    }
    list->clear();
  }
  _walkedParents.clear();
  _walkedChildCounts.clear();
  _initialized = false;
  _managedCanvasCount = _exceptionCount = _hiddenSubCount = 0;
}

void UIInvisibilityController::HideUI() {
  if (!_initialized) Initialize();
  if (!_isHidden) ForAll(&Capture);
  _isHidden = true;
  _nextRescanTime = engine::Time::UnscaledNow() + rescanInterval;
}

void UIInvisibilityController::ShowUI() {
  if (!_initialized) Initialize();
  if (_isHidden) ForAll(&Enforce);
  ForAll(&Restore);
  _isHidden = false;
}

void UIInvisibilityController::Toggle() {
  if (_isHidden) {
    ShowUI();
  } else {
    HideUI();
  }
}

// The caller must rule out null, because an entry whose group is gone would match it.
const UIInvisibilityController::AlphaEntry* UIInvisibilityController::Find(const engine::CanvasGroup* group) const {
  for (const Entries* list : {&_simpleEntries, &_selectiveEntries, &_subExEntries}) {
    for (const AlphaEntry& e : *list) {
      if (e.Group.Get() == group) return &e;
    }
  }
  return nullptr;
}

float UIInvisibilityController::EffectiveAlpha(const engine::CanvasGroup* group) {
  if (!group) return 0;
  for (const UIInvisibilityController* c : s_active) {
    if (!c->_isHidden) continue;
    // A differing alpha was written after the last Enforce, so it is newer than the stored
    // original and is the one to report.
    if (const AlphaEntry* e = c->Find(group)) return group->alpha == HiddenAlpha ? e->OriginalAlpha : group->alpha;
  }
  return group->alpha;
}

void UIInvisibilityController::OnEnable() {
  if (std::find(s_active.begin(), s_active.end(), this) == s_active.end()) s_active.push_back(this);
  if (_initialized && _isHidden) ForAll(&Capture);
}

// Gives the alphas back but leaves _isHidden and the entries in place, so OnEnable can hide the
// same groups again.
void UIInvisibilityController::OnDisable() {
  std::erase(s_active, this);
  if (_initialized && _isHidden) {
    ForAll(&Enforce);
    ForAll(&Restore);
  }
}

void UIInvisibilityController::OnStart() {
  Initialize();
  if (hideOnStart) HideUI();
}

void UIInvisibilityController::OnDestroy() {
  std::erase(s_active, this);
  // ShowUI also clears _isHidden, so the CleanUp after it restores and removes groups without
  // enforcing again.
  if (_initialized) ShowUI();
  CleanUp();
}

bool UIInvisibilityController::CornerTapped() {
  bool pressed = false;
  engine::Vector2 p;
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    // A held or moving finger neither counts as a tap nor resets the series.
    if (t.phase != engine::TouchPhase::Began) return false;
    pressed = true;
    p = t.position;
  } else if (engine::Input::MouseDown(0)) {
    pressed = true;
    const engine::Vector3 m = engine::Input::MousePosition();
    p = {m.x, m.y};
  }
  if (!pressed) return false;
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const float s = cornerSize;
  bool inside = false;
  // Screen y grows upwards: with a height of 1920 and a cornerSize of 120, the top corners need y
  // above 1800.
  switch (tapCorner) {
    case TapCorner::TopLeft: inside = p.x < s && p.y > h - s; break;
    case TapCorner::TopRight: inside = p.x > w - s && p.y > h - s; break;
    case TapCorner::BottomLeft: inside = p.x < s && p.y < s; break;
    case TapCorner::BottomRight: inside = p.x > w - s && p.y < s; break;
  }
  if (!inside) {
    _cornerTapCount = 0;
    return false;
  }
  const float now = engine::Time::UnscaledNow();
  // The window limits the gap between neighbouring taps, not the whole series. With a window of
  // 1.5 and a tapCount of 5, taps at 0, 1, 2, 3 and 4 seconds succeed. The very low initial
  // _lastTapTime makes the first tap start at 1.
  _cornerTapCount = now - _lastTapTime > tapWindow ? 1 : _cornerTapCount + 1;
  _lastTapTime = now;
  if (_cornerTapCount < tapCount) return false;
  _cornerTapCount = 0;
  return true;
}

bool UIInvisibilityController::MultiFingerTapped() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  int down = 0, began = 0;
  for (const engine::Touch& t : touches) {
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    ++down;
    began += t.phase == engine::TouchPhase::Began;
  }
  if (down < fingerCount) {
    _multiFingerWasDown = false;
    return false;
  }
  if (_multiFingerWasDown) return false;
  _multiFingerWasDown = true;
  // The fingers must land in the same frame. For a fingerCount of 4, a fourth finger joining three
  // resting ones gives down 4 but began 1: the attempt fails, and the latch blocks another until
  // fewer than 4 are down.
  return began >= fingerCount;
}

bool UIInvisibilityController::HierarchyChanged() const {
  for (std::size_t i = 0; i < _walkedParents.size(); ++i) {
    const engine::Object* p = _walkedParents[i].Get();
    if (!p || static_cast<int>(p->Transform().Children().size()) != _walkedChildCounts[i]) return true;
  }
  // The scene search runs last, after the cheaper child counts have found no difference.
  return searchEntireScene && Signature(Canvases()) != _canvasSignature;
}

void UIInvisibilityController::OnUpdate() {
  if (toggleKey != engine::Key::None && engine::Input::KeyDown(toggleKey)) Toggle();
  if (enableCornerTap && CornerTapped()) Toggle();
  if (enableMultiFingerTap && MultiFingerTapped()) Toggle();
  if (!_isHidden || !_initialized) return;
  // Animations may write alpha at any time during hiding, so this runs on each update, not just at
  // rescans.
  ForAll(&Enforce);
  const float now = engine::Time::UnscaledNow();
  if (rescanInterval > 0 && now >= _nextRescanTime) {
    _nextRescanTime = now + rescanInterval;
    if (HierarchyChanged()) Initialize();
  }
}
