/*
 * Lends out and takes back gesture records through one object pool per record type, all held in a
 * single static structure. The pools are created together, either by an explicit Initialize or by
 * the first Get or Return that finds its pool missing. Above them sits a second layer of Create
 * and Release calls that consults a global switch: with pooling on they forward to the pools, with
 * it off they allocate plain records and leave the release to the shared pointers. Callers should
 * pair a Create with a Release, or a Get with a Return, of the same type.
 */
#include "input/core/InputDataPool.h"

namespace CoreModules::InputManagerSystem {

namespace {

// The pointers are all null until Initialize runs, which fills every one of them. The lazy
// creation in Ensure and the single check in GetAllStatistics rely on this, so a new pool must
// also be added to Initialize, GetAllStatistics and ClearAll.
struct Pools {
  std::unique_ptr<ObjectPool<InputData>> inputData;
  std::unique_ptr<ObjectPool<TapData>> tap;
  std::unique_ptr<ObjectPool<DragData>> drag;
  std::unique_ptr<ObjectPool<SwipeData>> swipe;
  std::unique_ptr<ObjectPool<HoldData>> hold;
  std::unique_ptr<ObjectPool<PinchData>> pinch;
  std::unique_ptr<ObjectPool<RotateData>> rotate;
  std::unique_ptr<ObjectPool<FlickData>> flick;
  std::unique_ptr<ObjectPool<LongTapData>> longTap;
  std::unique_ptr<ObjectPool<MultiTouchData>> multiTouch;
};

Pools& P() {
  // Constructed on the first call, so the pools can be reached from another file's static
  // initialisation without depending on its order.
  static Pools pools;
  return pools;
}

// Takes the owning pointer by reference because Initialize fills that same member; after the call
// the reference sees the new pool. One missing pool leads to the creation of all ten, each given
// the sizes 10 and 100.
template <class T>
ObjectPool<T>& Ensure(std::unique_ptr<ObjectPool<T>>& pool) {
  if (!pool) InputDataPool::Initialize(10, 100);
  return *pool;
}

// Read only by the Create and Release layer; the Get and Return calls of InputDataPool use the
// pools whatever its value.
bool g_poolingEnabled = true;

}  // namespace

// Both sizes apply to each pool separately, not to the total. A second call replaces every pool
// with a new one. Records lent out earlier stay alive through their holders' shared pointers, and
// when returned they go to the pool that is current then. To choose sizes, call this before the
// first Get or Return, which would otherwise create the pools with the defaults.
void InputDataPool::Initialize(int initialSize, int maxSize) {
  Pools& p = P();
  p.inputData = std::make_unique<ObjectPool<InputData>>(initialSize, maxSize);
  p.tap = std::make_unique<ObjectPool<TapData>>(initialSize, maxSize);
  p.drag = std::make_unique<ObjectPool<DragData>>(initialSize, maxSize);
  p.swipe = std::make_unique<ObjectPool<SwipeData>>(initialSize, maxSize);
  p.hold = std::make_unique<ObjectPool<HoldData>>(initialSize, maxSize);
  p.pinch = std::make_unique<ObjectPool<PinchData>>(initialSize, maxSize);
  p.rotate = std::make_unique<ObjectPool<RotateData>>(initialSize, maxSize);
  p.flick = std::make_unique<ObjectPool<FlickData>>(initialSize, maxSize);
  p.longTap = std::make_unique<ObjectPool<LongTapData>>(initialSize, maxSize);
  p.multiTouch = std::make_unique<ObjectPool<MultiTouchData>>(initialSize, maxSize);
}

std::shared_ptr<InputData> InputDataPool::GetInputData() { return Ensure(P().inputData).Get(); }
// Returning can also be the first use and then creates the pools. The item is passed on as it is,
// null included; the null check is made in the Release functions.
void InputDataPool::ReturnInputData(const std::shared_ptr<InputData>& item) { Ensure(P().inputData).Return(item); }
std::shared_ptr<TapData> InputDataPool::GetTapData() { return Ensure(P().tap).Get(); }
void InputDataPool::ReturnTapData(const std::shared_ptr<TapData>& item) { Ensure(P().tap).Return(item); }
std::shared_ptr<DragData> InputDataPool::GetDragData() { return Ensure(P().drag).Get(); }
void InputDataPool::ReturnDragData(const std::shared_ptr<DragData>& item) { Ensure(P().drag).Return(item); }
std::shared_ptr<SwipeData> InputDataPool::GetSwipeData() { return Ensure(P().swipe).Get(); }
void InputDataPool::ReturnSwipeData(const std::shared_ptr<SwipeData>& item) { Ensure(P().swipe).Return(item); }
std::shared_ptr<HoldData> InputDataPool::GetHoldData() { return Ensure(P().hold).Get(); }
void InputDataPool::ReturnHoldData(const std::shared_ptr<HoldData>& item) { Ensure(P().hold).Return(item); }
std::shared_ptr<PinchData> InputDataPool::GetPinchData() { return Ensure(P().pinch).Get(); }
void InputDataPool::ReturnPinchData(const std::shared_ptr<PinchData>& item) { Ensure(P().pinch).Return(item); }
std::shared_ptr<RotateData> InputDataPool::GetRotateData() { return Ensure(P().rotate).Get(); }
void InputDataPool::ReturnRotateData(const std::shared_ptr<RotateData>& item) { Ensure(P().rotate).Return(item); }
std::shared_ptr<FlickData> InputDataPool::GetFlickData() { return Ensure(P().flick).Get(); }
void InputDataPool::ReturnFlickData(const std::shared_ptr<FlickData>& item) { Ensure(P().flick).Return(item); }
std::shared_ptr<LongTapData> InputDataPool::GetLongTapData() { return Ensure(P().longTap).Get(); }
void InputDataPool::ReturnLongTapData(const std::shared_ptr<LongTapData>& item) { Ensure(P().longTap).Return(item); }
std::shared_ptr<MultiTouchData> InputDataPool::GetMultiTouchData() { return Ensure(P().multiTouch).Get(); }
void InputDataPool::ReturnMultiTouchData(const std::shared_ptr<MultiTouchData>& item) { Ensure(P().multiTouch).Return(item); }

std::string InputDataPool::GetAllStatistics() {
  const Pools& p = P();
  // Asking for statistics does not create the pools. The first pointer stands for all of them,
  // since they are created together; without it the result is a fixed Vietnamese message saying
  // that the pools have not been initialised.
  if (!p.inputData) return "Pools chưa được khởi tạo.";
  std::string text = "=== InputDataPool Statistics ===\n";
  // Generic because each pool is a different type, and by reference because a unique_ptr cannot be
  // copied.
  const auto line = [&text](const auto& pool) {
    if (!pool) return;
    text += pool->GetStatistics();
    text += '\n';
  };
  line(p.inputData);
  line(p.tap);
  line(p.drag);
  line(p.swipe);
  line(p.hold);
  line(p.pinch);
  line(p.rotate);
  line(p.flick);
  line(p.longTap);
  line(p.multiTouch);
  return text;
}

// Empties the pools but keeps the pool objects, so the next Get does not go through Initialize
// again and the sizes chosen earlier remain. Does nothing before the first initialisation.
void InputDataPool::ClearAll() {
  Pools& p = P();
  const auto clear = [](auto& pool) {
    if (pool) pool->Clear();
  };
  clear(p.inputData);
  clear(p.tap);
  clear(p.drag);
  clear(p.swipe);
  clear(p.hold);
  clear(p.pinch);
  clear(p.rotate);
  clear(p.flick);
  clear(p.longTap);
  clear(p.multiTouch);
}

// --- pooling extensions ------------------------------------------------------------------

void InputManagerPoolingExtensions::SetPoolingEnabled(bool enabled) { g_poolingEnabled = enabled; }
bool InputManagerPoolingExtensions::IsPoolingEnabled() { return g_poolingEnabled; }

namespace {
// T is named by the caller, while the getter's type is deduced from the function pointer. With
// pooling off the getter is not called, so creating a record then does not bring the pools into
// being. Both branches give a shared_ptr of the same type, and the caller cannot tell which one it
// got.
template <class T, class GetFn>
std::shared_ptr<T> Create(GetFn get) {
  return g_poolingEnabled ? get() : std::make_shared<T>();
}
}  // namespace

std::shared_ptr<InputData> InputManagerPoolingExtensions::CreateInputData() { return Create<InputData>(&InputDataPool::GetInputData); }
// The switch is read again at release, not remembered from creation. A record made while pooling
// was off and released while it is on therefore enters the pool; one taken from the pool and
// released while it is off is simply freed when its last reference goes. The other Release
// functions follow the same rule.
void InputManagerPoolingExtensions::ReleaseInputData(const std::shared_ptr<InputData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnInputData(item);
}
std::shared_ptr<TapData> InputManagerPoolingExtensions::CreateTapData() { return Create<TapData>(&InputDataPool::GetTapData); }
void InputManagerPoolingExtensions::ReleaseTapData(const std::shared_ptr<TapData>& item) {
  // A null item is dropped before the pool is touched, so releasing an empty pointer does not
  // trigger the lazy initialisation.
  if (g_poolingEnabled && item) InputDataPool::ReturnTapData(item);
}
std::shared_ptr<DragData> InputManagerPoolingExtensions::CreateDragData() { return Create<DragData>(&InputDataPool::GetDragData); }
void InputManagerPoolingExtensions::ReleaseDragData(const std::shared_ptr<DragData>& item) {
  // The caller's own pointer is not cleared, as it comes in by const reference. Drop it after the
  // release, because the pool may lend the same record to someone else.
  if (g_poolingEnabled && item) InputDataPool::ReturnDragData(item);
}
std::shared_ptr<SwipeData> InputManagerPoolingExtensions::CreateSwipeData() { return Create<SwipeData>(&InputDataPool::GetSwipeData); }
void InputManagerPoolingExtensions::ReleaseSwipeData(const std::shared_ptr<SwipeData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnSwipeData(item);
}
std::shared_ptr<HoldData> InputManagerPoolingExtensions::CreateHoldData() { return Create<HoldData>(&InputDataPool::GetHoldData); }
void InputManagerPoolingExtensions::ReleaseHoldData(const std::shared_ptr<HoldData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnHoldData(item);
}
std::shared_ptr<PinchData> InputManagerPoolingExtensions::CreatePinchData() { return Create<PinchData>(&InputDataPool::GetPinchData); }
// Hands over the pinch record alone; nothing here releases the InputData records it refers to
// through Finger1, Finger2 and InputData.
void InputManagerPoolingExtensions::ReleasePinchData(const std::shared_ptr<PinchData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnPinchData(item);
}
std::shared_ptr<RotateData> InputManagerPoolingExtensions::CreateRotateData() {
  return Create<RotateData>(&InputDataPool::GetRotateData);
}
// As with a pinch, the two finger records are not released along with it.
void InputManagerPoolingExtensions::ReleaseRotateData(const std::shared_ptr<RotateData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnRotateData(item);
}
std::shared_ptr<FlickData> InputManagerPoolingExtensions::CreateFlickData() { return Create<FlickData>(&InputDataPool::GetFlickData); }
void InputManagerPoolingExtensions::ReleaseFlickData(const std::shared_ptr<FlickData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnFlickData(item);
}
std::shared_ptr<LongTapData> InputManagerPoolingExtensions::CreateLongTapData() {
  return Create<LongTapData>(&InputDataPool::GetLongTapData);
}
void InputManagerPoolingExtensions::ReleaseLongTapData(const std::shared_ptr<LongTapData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnLongTapData(item);
}
std::shared_ptr<MultiTouchData> InputManagerPoolingExtensions::CreateMultiTouchData() {
  return Create<MultiTouchData>(&InputDataPool::GetMultiTouchData);
}
// The type must match the pool: each record kind has its own, and the parameter type keeps a
// record of another kind from being passed in.
void InputManagerPoolingExtensions::ReleaseMultiTouchData(const std::shared_ptr<MultiTouchData>& item) {
  if (g_poolingEnabled && item) InputDataPool::ReturnMultiTouchData(item);
}

}  // namespace CoreModules::InputManagerSystem
