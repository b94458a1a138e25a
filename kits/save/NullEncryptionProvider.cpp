/*
 * Hands out one shared pass-through provider, built on the first call and the same on later ones.
 */
#include "kits/save/NullEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

const std::shared_ptr<NullEncryptionProvider>& NullEncryptionProvider::Instance() {
  static const std::shared_ptr<NullEncryptionProvider> instance = std::make_shared<NullEncryptionProvider>();
  return instance;
}

}  // namespace CoreModules::SaveLoadSystem
