#pragma once
// The save kit's static events. Adding and removing handlers is safe from any thread: the
// handler list is immutable and replaced by compare-and-swap. Raising calls the handlers
// of the moment synchronously, in subscription order; a handler's exception is not caught.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/delegates/Delegate.h"
#include "kits/save/SaveResult.h"

namespace CoreModules::SaveLoadSystem {

template <class... Args>
class SaveEvent {
 public:
  using Handler = engine::Action<Args...>;

  void Add(Handler handler) {
    if (!handler) return;
    Update([&](std::vector<Handler>& list) { list.push_back(handler); });
  }
  // Removes the most recent subscription equal to the handler (same target and method).
  void Remove(const Handler& handler) {
    Update([&](std::vector<Handler>& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }
  SaveEvent& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  SaveEvent& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  void Clear() { handlers_.store(nullptr); }
  std::size_t Count() const {
    const auto list = handlers_.load();
    return list ? list->size() : 0;
  }

  void Raise(Args... args) const {
    const auto list = handlers_.load();
    if (!list) return;
    for (const Handler& h : *list) {
      if (h.IsAlive()) h(args...);
    }
  }

 private:
  using List = std::vector<Handler>;

  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      change(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (handlers_.compare_exchange_weak(current, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
};

class SaveEvents {
 public:
  static SaveEvent<const std::string&>& BeforeSave();
  static SaveEvent<const SaveResult&>& AfterSave();
  static SaveEvent<const std::string&>& BeforeLoad();
  static SaveEvent<const SaveResult&>& AfterLoad();
  static SaveEvent<const std::string&>& Tampered();
  static SaveEvent<const std::string&>& Deleted();
  // After AfterSave or AfterLoad, when the status is neither Ok nor NotFound.
  static SaveEvent<const SaveResult&>& Error();

  static void ClearAll();

  // Raised by the kit itself.
  static void RaiseBeforeSave(const std::string& slot) { BeforeSave().Raise(slot); }
  static void RaiseAfterSave(const SaveResult& result);
  static void RaiseBeforeLoad(const std::string& slot) { BeforeLoad().Raise(slot); }
  static void RaiseAfterLoad(const SaveResult& result);
  static void RaiseTampered(const std::string& slot) { Tampered().Raise(slot); }
  static void RaiseDeleted(const std::string& slot) { Deleted().Raise(slot); }
};

}  // namespace CoreModules::SaveLoadSystem
