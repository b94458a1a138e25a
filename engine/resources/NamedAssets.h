#pragma once
// Assets reached by their registered name: one asset refers to another by that name, and
// a name nobody registered reads as absent. Pointers stay valid until the name is removed
// or the registry cleared (re-registering a name assigns in place). Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class T>
class NamedAssets {
 public:
  // Registers `asset` under `name`, replacing an earlier asset of that name.
  T& Register(std::string name, T asset) {
    return assets_.insert_or_assign(std::move(name), std::move(asset)).first->second;
  }
  T* Find(std::string_view name) {
    const auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
  }
  const T* Find(std::string_view name) const {
    const auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
  }
  bool Contains(std::string_view name) const { return assets_.find(name) != assets_.end(); }
  bool Remove(std::string_view name) {
    const auto it = assets_.find(name);
    if (it == assets_.end()) return false;
    assets_.erase(it);
    return true;
  }
  void Clear() { assets_.clear(); }
  std::size_t Count() const { return assets_.size(); }

 private:
  std::map<std::string, T, std::less<>> assets_;
};

}  // namespace engine
