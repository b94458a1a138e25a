#pragma once
// The base kit's string-keyed event mechanism, beside the typed event bus: a process-wide
// table per argument list from event name to the handlers registered under it, in
// registration order. Adding and removing lock the table; dispatching takes the list
// under the lock and calls it outside, so handlers may add or remove listeners. An
// exception from a handler stops the remaining ones and reaches the caller. A handler
// whose target is gone is skipped and dropped.
//
//   EventDispacher<>::AddListener(EventName::On_Coin_Changed, {this, &CoinCounter::Refresh});
//   EventDispacher<float>::Dispatch(EventName::On_Energy_Time_Changed, 12.5f);

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/delegates/Delegate.h"

// A handler taking the given arguments; Callback<> takes none.
template <class... Args>
using Callback = engine::Action<Args...>;

class EventName {
 public:
  static constexpr std::string_view On_Coin_Changed = "On_Coin_Changed";
  static constexpr std::string_view On_Energy_Changed = "On_Energy_Changed";
  static constexpr std::string_view On_Energy_Time_Changed = "On_Energy_Time_Changed";
  static constexpr std::string_view On_Lose = "On_Lose";
  static constexpr std::string_view On_Win = "On_Win";
};

template <class... Args>
class EventDispacher {
 public:
  using Handler = Callback<Args...>;

  // Appends the handler; one added twice runs twice.
  static void AddListener(std::string_view eventType, Handler handler) {
    Table& t = Get();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(eventType);
    if (it == t.entries.end()) it = t.entries.emplace(std::string(eventType), std::make_shared<const List>()).first;
    if (!handler) return;
    auto list = std::make_shared<List>(*it->second);
    list->push_back(std::move(handler));
    it->second = std::move(list);
  }

  // Removes one registration equal to the handler; the name goes once none remains.
  static void RemoveListener(std::string_view eventType, const Handler& handler) {
    Table& t = Get();
    std::lock_guard lock(t.mutex);
    const auto it = t.entries.find(eventType);
    if (it == t.entries.end()) return;
    const List& old = *it->second;
    auto list = std::make_shared<List>();
    list->reserve(old.size());
    bool removed = false;
    for (const Handler& h : old) {
      if (!removed && h == handler) {
        removed = true;
        continue;
      }
      if (h.IsAlive()) list->push_back(h);
    }
    if (list->empty()) {
      t.entries.erase(it);
    } else {
      it->second = std::move(list);
    }
  }

  static void Dispatch(std::string_view eventType, Args... args) {
    std::shared_ptr<const List> list;
    {
      Table& t = Get();
      std::lock_guard lock(t.mutex);
      const auto it = t.entries.find(eventType);
      if (it == t.entries.end()) return;
      list = it->second;
    }
    bool sawDead = false;
    for (const Handler& h : *list) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      h(args...);
    }
    if (sawDead) DropDead(eventType);
  }

  // Whether the name has an entry in this form's table.
  static bool Contains(std::string_view eventType) {
    Table& t = Get();
    std::lock_guard lock(t.mutex);
    return t.entries.find(eventType) != t.entries.end();
  }

 private:
  using List = std::vector<Handler>;
  struct Table {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const List>, std::less<>> entries;
  };

  static Table& Get() {
    static Table table;
    return table;
  }

  static void DropDead(std::string_view eventType) {
    Table& t = Get();
    std::lock_guard lock(t.mutex);
    const auto it = t.entries.find(eventType);
    if (it == t.entries.end()) return;
    auto list = std::make_shared<List>();
    for (const Handler& h : *it->second) {
      if (h.IsAlive()) list->push_back(h);
    }
    if (list->empty()) {
      t.entries.erase(it);
    } else {
      it->second = std::move(list);
    }
  }
};
