/*
 * Ties two library symbol names to factories, each of which makes a new object whenever it is
 * called.
 */
#include "game/privacy/PrivacySymbols.h"

#include "game/privacy/BtnConfig.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerPrivacySymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("BtnConfigMc", [] { return fry::make<BtnConfig>(); });
  lib.registerClass("privacy_79", [] { return fry::make<Privacy79>(); });
}

}  // namespace frybloom
