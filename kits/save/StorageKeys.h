#pragma once
// The rule every storage applies to keys: a key that is empty or holds a line feed, '/',
// '\', "..", a NUL or a carriage return is refused, as is a name a storage reserves for
// itself. Refusals are logged with the key made printable.

#include <string_view>

namespace CoreModules::SaveLoadSystem {

class StorageKeys {
 public:
  // True when the key may be used; otherwise logs "<storage>: refused key ..." and
  // answers false.
  static bool Accept(std::string_view storage, std::string_view key, std::string_view reserved = {});
  // The same check without a log line.
  static bool IsAcceptable(std::string_view key);
};

}  // namespace CoreModules::SaveLoadSystem
