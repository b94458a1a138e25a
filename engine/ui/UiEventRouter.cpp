/*
 * Turns the input state into raycasts and pointer events once a frame. The hub's hook calls
 * UpdatePointers on the router enabled last, which refreshes a record per pointer in Track, sends
 * events from that record in Dispatch, and finally forgets the pointers that are gone. Track has
 * to run before Dispatch, because hover and press read the hit it stored. Targets are kept in the
 * records as handles and looked up again before each send, since a handler may destroy any of
 * them. Records that are finished move to a spare list and are reused for later pointers.
 */
#include "engine/ui/UiEventRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// --- hub ---------------------------------------------------------------------------------------

UiEventHub::UiEventHub(Runtime& runtime) : runtime_(runtime) {
  // The router is looked up at every call, so a change of the current one takes effect without
  // touching the hook. The lambda holds this hub, which is why the destructor must remove it.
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
  // A second registration keeps the first place: the raycaster is asked once per raycast and ties
  // keep their order.
  if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end()) {
    raycasters_.push_back(&raycaster);
  }
}

void UiEventHub::Unregister(IUiRaycaster& raycaster) {
  // The stamp moves only when something really left, so removing an unknown raycaster does not set
  // off the searches in RaycastAll.
  if (std::erase(raycasters_, &raycaster) > 0) ++unregisterStamp_;
}

void UiEventHub::Enabled(UiEventRouter& system) {
  // Erasing first moves a router that is already listed to the back: with A, B listed, enabling A
  // gives B, A, and A is current.
  std::erase(systems_, &system);
  systems_.push_back(&system);
}

// When the current router leaves, the one enabled before it becomes current again.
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
  // A handler may switch the router off while it walks the records.
  if (dispatching_) {
    // Retiring here would take records out of the map that UpdatePointers is still walking, so the
    // flag leaves it to the end of that call.
    clearAfterDispatch_ = true;
  } else {
    // The records go without any exit, up or end-drag being sent.
    RetireAll();
  }
  if (UiEventHub* hub = UiEventHub::CurrentOrNull()) hub->Disabled(*this);
}

void UiEventRouter::SetDragThreshold(float pixels) {
  // NaN needs the finite test, as it passes the check against 0; in Drag every comparison with it
  // would be false and a drag would begin at once. A refused value leaves the old threshold in
  // place.
  if (!std::isfinite(pixels) || pixels < 0.0f) {
    Log::Warning(Format("[UI] Refused drag threshold {0}: it must be a finite value of 0 or more.", pixels), this);
    return;
  }
  dragThreshold_ = pixels;
}

namespace {

// A strict order: equal hits answer false both ways, which the stable sort relies on. Depth counts
// only within the same layer and order, so a hit on layer 1 with order 0 is above one on layer 0
// with order 9.
bool Above(const UiRaycastHit& a, const UiRaycastHit& b) {
  if (a.kind != b.kind) return a.kind == RaycasterKind::Graphic;
  if (a.kind == RaycasterKind::Graphic) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
    return a.depth > b.depth;
  }
  return a.distance < b.distance;
}

// Stable, in place and without a buffer: the standard stable sort allocates one per call.
void SortTopmostFirst(std::vector<UiRaycastHit>& hits) {
  // An insertion sort: the hits before i are already in order, and hit i climbs only past those it
  // is strictly above, so ties stay as they were added.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    std::size_t j = i;
    while (j > 0 && Above(hits[i], hits[j - 1])) --j;
    // Rotating the range j to i puts hit i at j and shifts the rest down by one: with i = 2 and j
    // = 0, A B C becomes C A B.
    if (j != i) std::rotate(hits.begin() + static_cast<std::ptrdiff_t>(j), hits.begin() + static_cast<std::ptrdiff_t>(i),
                            hits.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

// The nearest object from start up that has an active, enabled I handler.
template <class I>
Object* FindHandler(Object* start) {
  // Answers the object, not the component, as Send then calls every matching handler on it. A
  // disabled handler does not end the climb; a null start gives null.
  for (Transform* t = start ? &start->Transform() : nullptr; t; t = t->parent()) {
    Object& o = t->Owner();
    for (const auto& c : o.Components()) {
      if (dynamic_cast<I*>(c.get()) && !c->DestroyRequested() && c->IsActiveAndEnabled()) return &o;
    }
  }
  return nullptr;
}

Handle<Object> HandleTo(Object* o) { return o ? o->GetHandle() : Handle<Object>(); }

// Calls every active, enabled I handler on the target; the list is taken first, so handlers
// that add or remove components do not disturb the walk.
template <class I, class Call>
void Send(Object* target, Call&& call) {
  UiEventHub* hub = UiEventHub::CurrentOrNull();
  if (!target || !hub) return;
  ScratchLists<Handle<Component>>::Lease list(hub->HandlerLists());
  for (const auto& c : target->Components()) {
    // Only the type is tested while collecting. Whether the handler is still alive and enabled is
    // asked right before its call, so one that an earlier handler destroyed or switched off is
    // skipped.
    if (dynamic_cast<I*>(c.get())) list->push_back(HandleOf(*c));
  }
  for (const Handle<Component>& h : *list) {
    Component* c = h.Get();
    if (!c || c->DestroyRequested() || !c->IsActiveAndEnabled()) continue;
    I* handler = dynamic_cast<I*>(c);
    Runtime::Guard(c, [&] { call(*handler); });
  }
}

}  // namespace

void UiEventRouter::RaycastAll(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) const {
  results.clear();
  UiEventHub* hub = UiEventHub::CurrentOrNull();
  if (!hub) return;
  // A raycaster may unregister while another one runs; work on a copy.
  ScratchLists<IUiRaycaster*>::Lease raycasters(hub->RaycasterLists());
  raycasters->assign(hub->Raycasters().begin(), hub->Raycasters().end());
  const std::uint64_t unregistered = hub->UnregisterStamp();
  for (IUiRaycaster* r : *raycasters) {
    const auto& live = hub->Raycasters();
    // The stamp makes the usual case cheap: the live list is searched only after some raycaster
    // has left, to see whether it was this one. Raycasters registered during the loop wait for the
    // next raycast.
    if (hub->UnregisterStamp() != unregistered && std::find(live.begin(), live.end(), r) == live.end()) continue;
    const std::size_t first = results.size();
    r->Raycast(pointer, results);
    // The kind is written here for every hit just added, because the sort below compares it first.
    for (std::size_t i = first; i < results.size(); ++i) results[i].kind = r->Kind();
  }
  SortTopmostFirst(results);
}

void UiEventRouter::RaycastAll(Vector2 screenPoint, std::vector<UiRaycastHit>& results) const {
  PointerEvent p;
  p.position = screenPoint;
  RaycastAll(p, results);
}

bool UiEventRouter::IsPointerOverGameObject(int pointerId) const {
  const PointerEvent* p = Pointer(pointerId);
  // The handle is asked now, so an object destroyed since the last update no longer counts.
  return p && p->hovered.IsAlive();
}

const PointerEvent* UiEventRouter::Pointer(int pointerId) const {
  const auto it = pointers_->find(pointerId);
  return it == pointers_->end() ? nullptr : &it->second;
}

std::map<int, PointerEvent>::iterator UiEventRouter::Retire(std::map<int, PointerEvent>::iterator it) {
  // The successor is taken first, since an extracted node no longer leads to the next one.
  const auto next = std::next(it);
  spare_->push_back(pointers_->extract(it));
  return next;
}

void UiEventRouter::RetireAll() {
  for (auto it = pointers_->begin(); it != pointers_->end();) it = Retire(it);
}

PointerEvent& UiEventRouter::Track(int pointerId, Vector2 position, bool pressed, bool began) {
  auto it = pointers_->find(pointerId);
  const bool fresh = it == pointers_->end();
  if (fresh && spare_->empty()) {
    it = pointers_->try_emplace(pointerId).first;
  } else if (fresh) {
    // A kept record starts as a new one would, keeping only its chain's room.
    std::map<int, PointerEvent>::node_type node = std::move(spare_->back());
    spare_->pop_back();
    // The chain is moved out before the record is reset, or the assignment would throw its room
    // away.
    std::vector<Handle<Object>> chain = std::move(node.mapped().hoverChain);
    chain.clear();
    node.mapped() = PointerEvent{};
    node.mapped().hoverChain = std::move(chain);
    // A key can be changed only while its node is outside the map.
    node.key() = pointerId;
    it = pointers_->insert(std::move(node)).position;
  }
  PointerEvent& p = it->second;
  p.pointerId = pointerId;
  // A new pointer has no earlier position, so its first delta is zero and not a jump from the
  // default one.
  p.delta = fresh ? Vector2::zero() : Vector2(position - p.position);
  p.position = position;
  // Compares with the pressed state of the last update, so it must come before that is
  // overwritten.
  if (began || (pressed && !p.pressed)) p.pressPosition = position;
  p.pressed = pressed;
  RaycastAll(p, *hits_);
  if (hits_->empty()) {
    p.topHit = UiRaycastHit{};
  } else {
    p.topHit = hits_->front();
  }
  p.hovered = p.topHit.object;
  return p;
}

void UiEventRouter::UpdatePointers() {
  InputState* input = Input::StateOrNull();
  present_->clear();
  dispatching_ = true;
  if (input) {
    // Without an input state no pointer is marked present, and the loop below forgets every
    // record.
    const bool touching = !input->Touches().empty();
    for (const Touch& t : input->Touches()) {
      present_->push_back(t.fingerId);
      const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      PointerEvent& p = Track(t.fingerId, t.position, !ended, t.phase == TouchPhase::Began);
      Dispatch(p, t.phase == TouchPhase::Began, ended, ended);
    }
    // The mouse record exists while a mouse is there, or while a touch drives the emulated one.
    if (input->MousePresent() || (input->SimulateMouseWithTouches() && touching)) {
      present_->push_back(PointerEvent::MouseId);
      PointerEvent& p = Track(PointerEvent::MouseId, input->MousePosition(), input->MouseHeld(0), input->MouseDown(0));
      if (!touching) Dispatch(p, input->MouseDown(0), input->MouseUp(0), false);
    }
  }
  for (auto it = pointers_->begin(); it != pointers_->end();) {
    // An ended finger is still present in its last frame and is dropped in the next. Release has
    // cleared its targets by then, so Forget sends no second up.
    if (std::find(present_->begin(), present_->end(), it->first) != present_->end()) {
      ++it;
      continue;
    }
    Forget(it->second);
    it = Retire(it);
  }
  dispatching_ = false;
  if (clearAfterDispatch_) {
    clearAfterDispatch_ = false;
    RetireAll();
  }
}

// The order is what handlers see: enter before down, and for a lifted finger up and click before
// exit. Release clears the drag target, so the Drag after it does nothing.
void UiEventRouter::Dispatch(PointerEvent& p, bool pressedNow, bool releasedNow, bool leaves) {
  if (!leaves) UpdateHover(p, p.hovered.Get());
  if (pressedNow) Press(p);
  if (releasedNow) Release(p);
  if (leaves) {
    UpdateHover(p, nullptr);  // a lifted finger is over nothing
  } else {
    Drag(p);
  }
}

void UiEventRouter::UpdateHover(PointerEvent& p, Object* target) {
  const Handle<Object> now = HandleTo(target);
  // The chain starts with the deepest object, so comparing its front with the target is enough; an
  // empty chain is settled when there is no target either.
  if (p.hoverChain.empty() ? !target : p.hoverChain.front() == now && target) return;
  std::vector<Handle<Object>>& chain = *chain_;
  chain.clear();
  for (engine::Transform* t = target ? &target->Transform() : nullptr; t; t = t->parent()) chain.push_back(t->Owner().GetHandle());
  auto in = [](const std::vector<Handle<Object>>& list, const Handle<Object>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
  };
  // Objects in both chains hear nothing: moving from A to B under one panel turns A, panel into B,
  // panel, so A gets an exit and B an enter.
  for (const Handle<Object>& old : p.hoverChain) {
    if (in(chain, old)) continue;
    Send<IUiPointerExit>(old.Get(), [&](IUiPointerExit& h) { h.OnPointerExit(p); });
  }
  if (target) p.enterEventCamera = p.topHit.camera;
  for (const Handle<Object>& fresh : chain) {
    if (in(p.hoverChain, fresh)) continue;
    Send<IUiPointerEnter>(fresh.Get(), [&](IUiPointerEnter& h) { h.OnPointerEnter(p); });
  }
  // Replaced last, because both loops compare against the old chain.
  p.hoverChain.assign(chain.begin(), chain.end());
}

void UiEventRouter::Press(PointerEvent& p) {
  Object* target = p.hovered.Get();
  p.eligibleForClick = true;
  p.dragging = false;
  p.pressPosition = p.position;
  p.pressHit = p.topHit;
  p.pressEventCamera = p.topHit.camera;
  p.rawPointerPress = HandleTo(target);
  Object* down = FindHandler<IUiPointerDown>(target);
  Object* click = FindHandler<IUiPointerClick>(target);
  p.pointerClick = HandleTo(click);
  // Without a down handler the click handler's object becomes the press target, so it still
  // receives the up.
  p.pointerPress = HandleTo(down ? down : click);
  p.pointerDrag = HandleTo(FindHandler<IUiDrag>(target));
  Send<IUiPointerDown>(down, [&](IUiPointerDown& h) { h.OnPointerDown(p); });
}

void UiEventRouter::Release(PointerEvent& p) {
  Send<IUiPointerUp>(p.pointerPress.Get(), [&](IUiPointerUp& h) { h.OnPointerUp(p); });
  // Searched from what is under the pointer now: a press on a button's label and a release on its
  // icon both lead up to the button, and it clicks.
  Object* click = FindHandler<IUiPointerClick>(p.hovered.Get());
  if (p.eligibleForClick && click && p.pointerClick.Get() == click) {
    Send<IUiPointerClick>(click, [&](IUiPointerClick& h) { h.OnPointerClick(p); });
  }
  if (p.dragging) Send<IUiEndDrag>(p.pointerDrag.Get(), [&](IUiEndDrag& h) { h.OnEndDrag(p); });
  p.eligibleForClick = false;
  p.dragging = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  p.pointerClick.Reset();
  p.pointerDrag.Reset();
}

void UiEventRouter::Drag(PointerEvent& p) {
  Object* drag = p.pointerDrag.Get();
  if (!p.pressed || !drag) return;
  if (!p.dragging) {
    // Measures the straight distance from the press, not the path travelled. With a threshold of
    // 10, an offset of (6, 8) has length 10 and begins the drag.
    if (Vector2(p.position - p.pressPosition).magnitude() < dragThreshold_) return;
    p.dragging = true;
    Send<IUiBeginDrag>(drag, [&](IUiBeginDrag& h) { h.OnBeginDrag(p); });
    // The drag takes the press over: the press target lets go and will not click.
    if (Object* press = p.pointerPress.Get(); press != drag) {
      // An object that takes both press and drag skips this and can still click on release.
      Send<IUiPointerUp>(press, [&](IUiPointerUp& h) { h.OnPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress.Reset();
      p.rawPointerPress.Reset();
    }
  }
  // The target is read again, as the begin-drag handler may have destroyed it.
  if (p.delta != Vector2::zero()) Send<IUiDrag>(p.pointerDrag.Get(), [&](IUiDrag& h) { h.OnDrag(p); });
}

// A pointer that vanishes while pressed gives its target an up but no click.
void UiEventRouter::Forget(PointerEvent& p) {
  Send<IUiPointerUp>(p.pointerPress.Get(), [&](IUiPointerUp& h) { h.OnPointerUp(p); });
  if (p.dragging) Send<IUiEndDrag>(p.pointerDrag.Get(), [&](IUiEndDrag& h) { h.OnEndDrag(p); });
  UpdateHover(p, nullptr);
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
