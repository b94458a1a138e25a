#include "engine/ui/UiEventRouter.h"

#include <algorithm>
#include <set>

#include "engine/input/Input.h"

namespace engine {

// --- hub ---------------------------------------------------------------------------------------

UiEventHub::UiEventHub(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddHook(FramePhase::UiEvents, 0, [this] {
    if (UiEventRouter* s = Current()) s->UpdatePointers();
  });
}

UiEventHub::~UiEventHub() { runtime_.RemoveHook(hook_); }

UiEventHub* UiEventHub::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<UiEventHub>() : nullptr;
}

void UiEventHub::Register(IUiRaycaster& raycaster) {
  if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end()) {
    raycasters_.push_back(&raycaster);
  }
}

void UiEventHub::Unregister(IUiRaycaster& raycaster) { std::erase(raycasters_, &raycaster); }

void UiEventHub::Enabled(UiEventRouter& system) {
  std::erase(systems_, &system);
  systems_.push_back(&system);
}

void UiEventHub::Disabled(UiEventRouter& system) { std::erase(systems_, &system); }

// --- raycasters --------------------------------------------------------------------------------

void UiRaycasterComponent::OnEnable() { Runtime::Current().Extension<UiEventHub>().Register(*this); }

void UiRaycasterComponent::OnDisable() {
  if (UiEventHub* hub = UiEventHub::CurrentOrNull()) hub->Unregister(*this);
}

// --- event system ------------------------------------------------------------------------------

UiEventRouter* UiEventRouter::Current() {
  UiEventHub* hub = UiEventHub::CurrentOrNull();
  return hub ? hub->Current() : nullptr;
}

void UiEventRouter::OnEnable() { Runtime::Current().Extension<UiEventHub>().Enabled(*this); }

void UiEventRouter::OnDisable() {
  pointers_->clear();
  if (UiEventHub* hub = UiEventHub::CurrentOrNull()) hub->Disabled(*this);
}

namespace {

bool Above(const UiRaycastHit& a, const UiRaycastHit& b) {
  if (a.kind != b.kind) return a.kind == RaycasterKind::Graphic;
  if (a.kind == RaycasterKind::Graphic) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
    return a.depth > b.depth;
  }
  return a.distance < b.distance;
}

}  // namespace

void UiEventRouter::RaycastAll(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) const {
  results.clear();
  UiEventHub* hub = UiEventHub::CurrentOrNull();
  if (!hub) return;
  // A raycaster may unregister while another one runs; work on a copy.
  const std::vector<IUiRaycaster*> raycasters = hub->Raycasters();
  for (IUiRaycaster* r : raycasters) {
    const auto& live = hub->Raycasters();
    if (std::find(live.begin(), live.end(), r) == live.end()) continue;
    const std::size_t first = results.size();
    r->Raycast(pointer, results);
    for (std::size_t i = first; i < results.size(); ++i) {
      results[i].kind = r->Kind();
      results[i].sortOrder = r->SortOrder();
    }
  }
  std::stable_sort(results.begin(), results.end(), Above);
}

bool UiEventRouter::IsPointerOverGameObject(int pointerId) const {
  const PointerEvent* p = Pointer(pointerId);
  return p && p->hovered.IsAlive();
}

const PointerEvent* UiEventRouter::Pointer(int pointerId) const {
  const auto it = pointers_->find(pointerId);
  return it == pointers_->end() ? nullptr : &it->second;
}

void UiEventRouter::Track(int pointerId, Vector2 position, bool pressed, bool began,
                        std::vector<UiRaycastHit>& scratch) {
  auto [it, fresh] = pointers_->try_emplace(pointerId);
  PointerEvent& p = it->second;
  p.pointerId = pointerId;
  p.delta = fresh ? Vector2::zero() : Vector2(position - p.position);
  p.position = position;
  if (began || (pressed && !p.pressed)) p.pressPosition = position;
  p.pressed = pressed;
  RaycastAll(p, scratch);
  p.topHit = scratch.empty() ? UiRaycastHit{} : scratch.front();
  p.hovered = p.topHit.object;
}

void UiEventRouter::UpdatePointers() {
  InputState* input = Input::StateOrNull();
  std::set<int> present;
  std::vector<UiRaycastHit> scratch;
  if (input) {
    for (const Touch& t : input->Touches()) {
      present.insert(t.fingerId);
      const bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      Track(t.fingerId, t.position, down, t.phase == TouchPhase::Began, scratch);
    }
    // The mouse record exists while a mouse is there, or while a touch drives the emulated one.
    if (input->MousePresent() || (input->SimulateMouseWithTouches() && !input->Touches().empty())) {
      present.insert(PointerEvent::MouseId);
      Track(PointerEvent::MouseId, input->MousePosition(), input->MouseHeld(0), input->MouseDown(0), scratch);
    }
  }
  std::erase_if(*pointers_, [&](const auto& entry) { return present.count(entry.first) == 0; });
}

bool UiEventRouter::PointerOverUi(int pointerId) {
  const UiEventRouter* s = Current();
  return s && s->IsPointerOverGameObject(pointerId);
}

void UiEventRouter::RaycastCurrent(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) {
  if (const UiEventRouter* s = Current()) {
    s->RaycastAll(pointer, results);
  } else {
    results.clear();
  }
}

}  // namespace engine
